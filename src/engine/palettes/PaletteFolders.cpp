/*
 * Maps a show file and a palette type to folders under Palettes, and creates or empties those
 * folders. The paths are built on the show's folder, so an empty answer there passes through the
 * other lookups and leaves making and deleting with nothing to do. Errors from creating or
 * removing an entry are dropped, and the loop goes on to the next.
 */
#include "engine/palettes/PaletteFolders.h"

#include "engine/core/ParsePath.h"
#include "engine/core/StoredPath.h"
#include "engine/show/clsPalettePreset.h"

#include <system_error>
#include <utility>

namespace brillor {

namespace fs = std::filesystem;

std::string PaletteFolders::folderText(std::string_view typeName)
{
    static constexpr std::pair<std::string_view, std::string_view> table[] = {
        {"Color", "Color"},       {"Gobo", "Gobo"},         {"Shutter", "Shutter"},     {"Beam", "Beam"},
        {"Function", "Function"}, {"Rotation", "Rotation"}, {"Speed", "Speed"},         {"Position", "Position"},
        {"User", "User"},         {"Misc1", "Misc1"},       {"Misc2", "Misc2"},         {"Video", "Misc3"},
        {"Misc3", "Misc3"},       {"Misc4", "Misc4"},       {"Misc5", "Misc5"},         {"ShapeShortcuts", "Shapes"},
        {"RGBProfiles", "RGB"},
    };
    for (const auto& [name, folder] : table) {
        if (name == typeName)
            return "\\" + std::string(folder) + "\\";
    }
    return {};
}

fs::path PaletteFolders::showFolder() const
{
    if (showFile_.empty())
        return {};
    const std::string base = parsePath(showFile_, 4);
    // With ".." the text below would be Palettes\.., the program folder itself, and "." would name
    // Palettes, which all shows share.
    if (base.empty() || base == "." || base == "..")
        return {};
    return resolveStoredPath(programFolder_, "Palettes\\" + base);
}

fs::path PaletteFolders::folder(std::string_view folderName) const
{
    const fs::path show = showFolder();
    if (show.empty() || folderName.empty())
        return {};
    return resolveStoredPath(show, folderName);
}

fs::path PaletteFolders::presetFile(std::string_view typeName, std::string_view name) const
{
    const fs::path show = showFolder();
    if (show.empty() || typeName.empty() || name.empty())
        return {};
    // The type name serves as the folder name as it stands, without folderText: "Misc3" and "Clip"
    // give Misc3\Clip.USF, while "Video" would look in a folder called Video.
    return resolveStoredPath(show, std::string(typeName) + "\\" + std::string(name) + ".USF");
}

void PaletteFolders::make() const
{
    const fs::path show = showFolder();
    if (show.empty())
        return;
    std::error_code ec;
    // create_directory makes one level only, so parents come first.
    fs::create_directory(show.parent_path(), ec);
    fs::create_directory(show, ec);
    for (const char* name : kMadeFolders) {
        const fs::path target = folder(name);
        if (!target.empty())
            fs::create_directory(target, ec);
    }
}

void PaletteFolders::deletePresets() const
{
    for (const char* name : kEmptiedFolders) {
        const fs::path target = folder(name);
        std::error_code ec;
        // symlink_status looks at the entry itself, so a palette folder that is a link is skipped.
        if (target.empty() || !fs::is_directory(fs::symlink_status(target, ec)))
            continue;
        for (const auto& entry : fs::directory_iterator(target, ec)) {
            std::error_code entryError;
            // is_regular_file follows links, so the second test is what spares a link to a file.
            if (entry.is_regular_file(entryError) && !entry.is_symlink(entryError))
                fs::remove(entry.path(), entryError);
        }
    }
}

std::string setFilenameToLoadPresets(clsPalettePreset& preset, std::string_view typeName)
{
    // Set even for a name outside the table, when the answer is empty.
    preset.currentTypeName = std::string(typeName);
    return PaletteFolders::folderText(typeName);
}

} // namespace brillor
