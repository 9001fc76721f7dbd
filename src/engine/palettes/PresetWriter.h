#pragma once
// Writing a preset file and reading back the channels it stores. A preset covers every
// placed fixture that has one of the chosen channel roles; the fixture list names the
// fixtures it is meant for. Presets from the live look store the channels' live levels;
// generated presets resolve the preset's name as a range of each fixture's own type.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace brillor {

class ShowContext;
class clsPalettePreset;

// The preset name a typed or given name is stored under: the part after the last
// backslash, without its last extension, made file-name safe ("Red:Blue" is "Red;Blue",
// "Red/Blue" is "Red+Blue"). Empty when nothing is left.
std::string presetFileName(std::string_view given);

struct PresetWriteRequest {
    std::string presetVisualDescription; // its text after the last backslash is stored
    std::vector<std::string> channelNames; // role names, in this order per fixture
    bool forceSelection = false; // list every fixture, selected or not
    bool overRide = false;       // generated: resolve the preset's name on each fixture
};

// Writes the preset `theFilename` (only its name is used) into the folder of the object's
// current palette type. On return theFilename holds the file's full path. The file is
// replaced whole, or not at all: a failure keeps any old file, is logged to app.log as
// "error generating presets:" and the reason, and is answered as that text; success answers
// an empty text. A preset without records is an empty file.
std::string makeCustomPresetFile(clsPalettePreset& preset, ShowContext& ctx,
                                 const std::function<bool(int32_t)>& isSelected, std::string& theFilename,
                                 const PresetWriteRequest& request);

// Appends the channel name of every record of the preset `theFilename` of the object's
// current palette type, in file order, duplicates kept. theFilename becomes the cleaned name
// looked up. A missing preset changes nothing; a damaged one is answered as an error text
// (also nothing appended).
std::string returnCheckBoxCollection(const clsPalettePreset& preset, const ShowContext& ctx, std::string& theFilename,
                                     std::vector<std::string>& theCheckCollection);

} // namespace brillor
