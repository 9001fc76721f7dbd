#pragma once
// Where a show's presets live: Palettes/<show file's base name> in the program folder, one
// folder per palette type. Type names map to folders exactly (letter case counts); preset
// files already on disk are found whatever their letter case. Nothing here ever reaches
// outside the show's palette set.

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

namespace brillor {

class clsPalettePreset;

class PaletteFolders {
public:
    // The folders a show's palette set is made of, in the order they are made.
    static constexpr std::array<const char*, 14> kMadeFolders{"Color", "Gobo",  "Shutter", "Beam",  "Function",
                                                              "Rotation", "Speed", "Position", "User", "Misc1",
                                                              "Misc2", "Misc3", "Misc4", "Misc5"};
    // The folders that regenerating the palettes empties: all but Misc3, whose video presets
    // and thumbnails are the operator's.
    static constexpr std::array<const char*, 13> kEmptiedFolders{"Color", "Gobo", "Shutter", "Beam", "Function",
                                                                 "Rotation", "Speed", "User", "Position",
                                                                 "Misc1", "Misc2", "Misc4", "Misc5"};

    PaletteFolders(std::filesystem::path programFolder, std::string showFile)
        : programFolder_(std::move(programFolder)), showFile_(std::move(showFile))
    {
    }

    // "\Color\" for "Color", "\Misc3\" for "Video", "\Shapes\" for "ShapeShortcuts", "\RGB\"
    // for "RGBProfiles"; empty for a name outside the table.
    static std::string folderText(std::string_view typeName);

    // The show's palette set; empty while no show file is named or when its name would lead
    // outside the Palettes folder.
    std::filesystem::path showFolder() const;
    // Makes Palettes, the show's folder and its palette folders; each one on its own, what
    // exists or cannot be made is passed over. Nothing without a show file.
    void make() const;
    // Deletes the ordinary files of the emptied folders. Folders, links (and what they lead
    // to), sub-folders and the show folder's own files stay.
    void deletePresets() const;
    // The file of the preset `name` (a file-name-safe base name) in the folder named by
    // typeName, with ".USF"; empty when it would leave the show's palette set.
    std::filesystem::path presetFile(std::string_view typeName, std::string_view name) const;
    // The folder of a palette set (a folder name such as "Position"); empty as above.
    std::filesystem::path folder(std::string_view folderName) const;

private:
    std::filesystem::path programFolder_;
    std::string showFile_;
};

// Makes typeName the preset object's current palette type and answers its folder text.
std::string setFilenameToLoadPresets(clsPalettePreset& preset, std::string_view typeName);

} // namespace brillor
