#pragma once
// Reads the preset files of the open palette tab's folder into preset buttons: which
// presets apply to the fixtures selected now, where each button goes (row after row, or
// where the operator left it), and how it looks (a colour swatch, a picture from the
// program's images folder, or its text).
//
// A damaged preset file never hides the presets after it: a file shorter than its trailer
// is passed over with one line in app.log, and an empty one is deleted (once; a file that
// cannot be deleted is passed over).

#include "engine/palettes/FileList.h"
#include "engine/palettes/PresetButton.h"
#include "engine/palettes/PresetPositions.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace brillor {

class TickErrorLog;

struct PresetTabInput {
    int32_t fixtureCount = 0;
    // Whether fixture n is selected on the stage; whether it mixes colours.
    std::function<bool(int32_t)> isSelected;
    std::function<bool(int32_t)> hasColorMixer;
    // The palette window's width (twips), for the row wrap.
    int32_t windowWidth = 0;
    // The Color tab starts its first row below the Create New button, beside the picker.
    bool colorTab = false;
    // On the Video tab captions keep their look.
    bool videoTab = false;
    // Where pictures named by a representation are found.
    std::filesystem::path imagesFolder;
    // The tab's saved button positions.
    PresetPositions positions{std::filesystem::path()};
    // Deletes an empty preset file; false when it stays. Unset: from the disk.
    std::function<bool(const std::filesystem::path&)> removeFile;
};

struct PresetTab {
    // 0 is the Create New button; a preset file that was passed over has no button.
    std::map<int32_t, PresetButton> buttons;
    // Per button from 1, the channel name of its file's first record; index 0 unused. Never
    // shorter than two entries.
    std::vector<std::string> presetChannelNames;
};

class PresetTabReader {
public:
    static constexpr const char* kCreateNewCaption = "Create New  Preset";

    // Refreshes the list and reads every file of it; a file passed over is reported to log.
    static PresetTab readInPalettePresets(FileList& files, const PresetTabInput& in, TickErrorLog& log);
    // The Create New button as the tab shows it.
    static PresetButton createNewButton();
};

// Whether a preset whose trailer lists `fixtureList` is shown for the selection: every
// selected fixture must be listed, or, for a preset named by a plain colour number, mix
// colours. The list is read up to its first entry that names no fixture.
bool presetAppliesToSelection(std::string_view fixtureList, std::string_view presetName, int32_t fixtureCount,
                              const std::function<bool(int32_t)>& isSelected,
                              const std::function<bool(int32_t)>& hasColorMixer);
// "255" is a plain number; "0255", "255.0", " 255" and "" are not.
bool isPlainNumber(std::string_view text);
// Sets the button's look from its caption (see the header's note on pictures).
void applyButtonLook(PresetButton& button, const std::filesystem::path& imagesFolder);

} // namespace brillor
