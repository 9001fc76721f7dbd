#pragma once
// Where the operator left the preset buttons of a palette tab, and the layouts that do not
// come from the preset files: the move grid, the saved positions of presetPageSetting.ini
// (one per tab folder; a section per preset, "x" holding the label's Top and "y" its Left,
// in twips), the tab captions of presets.ini, and the default flow of button trios.

#include "engine/palettes/PresetButton.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace brillor {

struct SnappedPoint {
    float x = 0;
    float y = 0;
    bool operator==(const SnappedPoint&) const = default;
};

// Each coordinate to the nearest multiple of the grid (inches, 1440 twips each), a remainder
// of exactly half a grid rounding up: on the 0.05 inch grid 108 -> 144, 107 -> 72, 35 -> 0.
SnappedPoint snapToGrid(float x, float y, double gridInches);

// A saved place: x is the label's Top, y its Left.
struct SavedPosition {
    float x = 0;
    float y = 0;
};

class PresetPositions {
public:
    // The tab's file: <show's palette folder>\<palette type>\presetPageSetting.ini.
    explicit PresetPositions(std::filesystem::path pageSettingFile) : file_(std::move(pageSettingFile)) {}

    static std::filesystem::path pageSettingFile(const std::filesystem::path& showPaletteFolder,
                                                 std::string_view paletteType);

    // The preset's saved place; none unless both keys read as non-zero numbers.
    std::optional<SavedPosition> readPresetPosition(std::string_view presetName) const;
    // The same from the file's bytes as read once (a tab's read looks up every preset).
    static std::optional<SavedPosition> readPresetPosition(std::string_view fileBytes, std::string_view presetName);
    // Stores x = top, y = left (whole twips). False when the file could not be written.
    bool savePresetPosition(std::string_view presetName, int32_t top, int32_t left) const;
    // Deletes the file, so that every button takes its default place. False when it could
    // not be deleted (no such file included).
    bool reset() const;

    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
};

// presets.ini of a show's palette folder: section "Presets", key = a tab button's control
// name, value = the caption the operator gave it.
class TabCaptions {
public:
    explicit TabCaptions(const std::filesystem::path& showPaletteFolder);
    // The recorded caption; empty when none.
    std::string read(std::string_view buttonName) const;
    bool write(std::string_view buttonName, std::string_view caption) const;

private:
    std::filesystem::path file_;
};

// The default flow of buttons 1 and up after button 0: 150 twips right of the one before,
// a new row 1050 twips lower at left 200 once the left passes windowWidth - 1050. Every trio
// it places is made visible.
void flowPresetButtons(std::map<int32_t, PresetButton>& buttons, int32_t windowWidth);

} // namespace brillor
