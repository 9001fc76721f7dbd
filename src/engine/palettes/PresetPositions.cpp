/*
 * Rounds button coordinates to the move grid, keeps button places and tab captions in ini files,
 * and lays out buttons in rows. Reading a place runs both keys through coordinate and then
 * bothSet, where zero means not set. An empty file path means there is no show folder: reads then
 * answer nothing and writes answer false.
 */
#include "engine/palettes/PresetPositions.h"

#include "engine/core/IniFile.h"
#include "engine/core/VbNumbers.h"

#include <cmath>
#include <system_error>

namespace brillor {

namespace {
// On a grid of 72, 250 leaves 34 and falls to 216, while 252 leaves 36 and rises to 288. For -10
// the remainder is negative and the floor is cell -1, giving -72.
float snapOne(float v, int32_t grid)
{
    // The remainder keeps the sign of v, so a negative coordinate always rounds down.
    const int32_t whole = roundHalfEven(v);
    const int32_t r = whole % grid;
    const double cell = std::floor(static_cast<double>(v) / grid);
    if (r >= grid / 2.0)
        return static_cast<float>((cell + 1) * grid);
    return static_cast<float>(cell * grid);
}

float coordinate(const std::string& text)
{
    return static_cast<float>(leadingNumberOrZero(text));
}

// A missing key reads as "0" and so can't be told from a stored zero: a place saved with Top 0
// reads back as none.
std::optional<SavedPosition> bothSet(float x, float y)
{
    if (x == 0 || y == 0)
        return std::nullopt;
    return SavedPosition{x, y};
}
} // namespace

SnappedPoint snapToGrid(float x, float y, double gridInches)
{
    const int32_t grid = roundHalfEven16(gridInches * 1440.0);
    // A grid that rounds to zero or less leaves the point as it is, and keeps snapOne from
    // dividing by zero.
    if (grid <= 0)
        return {x, y};
    return {snapOne(x, grid), snapOne(y, grid)};
}

std::filesystem::path PresetPositions::pageSettingFile(const std::filesystem::path& showPaletteFolder,
                                                       std::string_view paletteType)
{
    if (showPaletteFolder.empty() || paletteType.empty())
        return {};
    return showPaletteFolder / std::string(paletteType) / "presetPageSetting.ini";
}

std::optional<SavedPosition> PresetPositions::readPresetPosition(std::string_view presetName) const
{
    if (file_.empty() || presetName.empty())
        return std::nullopt;
    return bothSet(coordinate(readIniString(file_, presetName, "x", "0")),
                   coordinate(readIniString(file_, presetName, "y", "0")));
}

std::optional<SavedPosition> PresetPositions::readPresetPosition(std::string_view fileBytes, std::string_view presetName)
{
    if (fileBytes.empty() || presetName.empty())
        return std::nullopt;
    return bothSet(coordinate(readIniStringFromBytes(fileBytes, presetName, "x", "0")),
                   coordinate(readIniStringFromBytes(fileBytes, presetName, "y", "0")));
}

bool PresetPositions::savePresetPosition(std::string_view presetName, int32_t top, int32_t left) const
{
    if (file_.empty() || presetName.empty())
        return false;
    // y is written only once x has been stored.
    return writeIniString(file_, presetName, "x", std::to_string(top)) &&
           writeIniString(file_, presetName, "y", std::to_string(left));
}

bool PresetPositions::reset() const
{
    std::error_code ec;
    // remove answers false without an error code when the file does not exist.
    return !file_.empty() && std::filesystem::remove(file_, ec) && !ec;
}

// Without the empty check the path would be a bare "presets.ini" in the working directory.
TabCaptions::TabCaptions(const std::filesystem::path& showPaletteFolder)
    : file_(showPaletteFolder.empty() ? std::filesystem::path() : showPaletteFolder / "presets.ini")
{
}

std::string TabCaptions::read(std::string_view buttonName) const
{
    return file_.empty() ? std::string() : readIniString(file_, "Presets", buttonName, "");
}

bool TabCaptions::write(std::string_view buttonName, std::string_view caption) const
{
    return !file_.empty() && writeIniString(file_, "Presets", buttonName, caption);
}

void flowPresetButtons(std::map<int32_t, PresetButton>& buttons, int32_t windowWidth)
{
    // Also guarantees that std::next below has an element to step over.
    if (buttons.size() < 2)
        return;
    auto previous = buttons.begin();
    // The map runs in ascending button number, and previous takes the button just handled, so gaps
    // in the numbering leave no gaps in the layout.
    for (auto it = std::next(buttons.begin()); it != buttons.end(); previous = it++) {
        PresetButton& b = it->second;
        const TwipRect& before = previous->second.label;
        int32_t left = before.left + before.width + 150;
        int32_t top = before.top;
        // In a window 10000 wide the limit is 8950: a left of 8950 stays in the row, 8951 starts
        // the next one.
        if (left > windowWidth - 1050) {
            top = before.top + 1050;
            left = 200;
        }
        b.placeAt(left, top);
        b.labelVisible = b.pictureVisible = b.frameVisible = true;
    }
}

} // namespace brillor
