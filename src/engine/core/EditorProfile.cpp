/*
 * Creates the working profile on first use and sizes the role grid from the channel count text
 * while editing.
 */
#include "engine/core/EditorProfile.h"

#include <charconv>

namespace brillor {

const std::shared_ptr<ClsFixture>& EditorProfile::sharedProfile()
{
    if (!profile_)
        profile_ = std::make_shared<ClsFixture>();
    // Refers to the member itself, so a caller keeping the profile past release() needs its own
    // copy.
    return profile_;
}

void EditorProfile::clear()
{
    fields.channelCount.clear();
    fields.name.clear();
    fields.roleNames.assign(clearedGridRows, std::string{});
    editing = true;
    release();
}

void EditorProfile::setChannelCountText(std::string text)
{
    fields.channelCount = std::move(text);
    if (!editing)
        return;
    // Only a plain whole number sizes the grid; "3x" or "" leave it as it is.
    const std::string& t = fields.channelCount;
    int n = 0;
    // A leading space or "+" is refused too; "-4" parses but fails the range check.
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
    if (ec != std::errc{} || end != t.data() + t.size())
        return;
    if (n > 0 && n <= maxGridRowsByCount)
        setGridRows(n);
}

void EditorProfile::setGridRows(int rows)
{
    // Unclamped, -1 would become a huge size.
    fields.roleNames.resize(static_cast<std::size_t>(rows < 0 ? 0 : rows));
}

std::string EditorProfile::gridRowLabel(int row)
{
    return "Channel " + std::to_string(row + 1) + ":";
}

} // namespace brillor
