#include "engine/patch/TypeSlotChoice.h"

#include "engine/core/BinaryIo.h"

#include <algorithm>

namespace brillor {

namespace {

// The type's role words are those of the channels from start on.
bool rolesMatch(ShowState& show, int16_t slot, int32_t start)
{
    const ClsFixture& type = show.fixtureTypeSlot(slot);
    if (type.ChannelsUsed < 1 || !show.validChannel(start) || !show.validChannel(start + type.ChannelsUsed - 1))
        return false;
    for (int j = 1; j <= std::min<int>(type.ChannelsUsed, ClsFixture::maxChannels); ++j)
        if (trimBlanks(show.channelFunction[static_cast<std::size_t>(start + j - 1)]) != trimBlanks(type.Channel_prop(j)))
            return false;
    return true;
}

} // namespace

std::vector<int16_t> typeSlotsNamed(ShowState& show, const std::string& trimmedName)
{
    std::vector<int16_t> candidates;
    for (int32_t t = 1; t <= show.fixtureTypeCount; ++t)
        if (trimBlanks(show.fixtureTypeSlot(t).Name) == trimmedName)
            candidates.push_back(static_cast<int16_t>(t));
    return candidates;
}

int16_t chooseTypeSlot(ShowState& show, const std::vector<int16_t>& candidates, int32_t start, int16_t current)
{
    if (candidates.size() <= 1)
        return candidates.empty() ? 0 : candidates.front();
    std::vector<int16_t> matching;
    for (int16_t s : candidates)
        if (rolesMatch(show, s, start))
            matching.push_back(s);
    const std::vector<int16_t>& pool = matching.empty() ? candidates : matching;
    if (std::find(pool.begin(), pool.end(), current) != pool.end())
        return current;
    return pool.back();
}

} // namespace brillor
