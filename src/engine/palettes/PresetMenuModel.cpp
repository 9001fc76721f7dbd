/*
 * Builds the entries of the palettes menu from the preset files and carries out the operator's
 * choice through a PresetApplier made for the call. The applying and fine-adjusting methods first
 * point the shared preset_ at a palette type, since another call may have left it on a different
 * one. applyPreset records the type and name that fineAdjustRange and fineAdjust work from later;
 * applyColour leaves that record alone.
 */
#include "engine/palettes/PresetMenuModel.h"

#include "engine/core/BinaryIo.h"
#include "engine/core/TextHelpers.h"
#include "engine/palettes/PaletteFolders.h"
#include "engine/palettes/UsfFile.h"
#include "engine/show/ShowContext.h"
#include "engine/show/clsPalettePreset.h"

#include <algorithm>
#include <filesystem>

namespace brillor {

namespace {

std::string lowered(std::string text)
{
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char above 127 can give.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

bool isPresetFile(const std::filesystem::path& file)
{
    return equalsIgnoringCase(file.extension().string(), ".usf");
}

} // namespace

PaletteFolders PresetMenuModel::folders() const
{
    return PaletteFolders(services_.ctx.programFolder, services_.ctx.show.currentConfigurationFile);
}

std::vector<PresetMenuType> PresetMenuModel::types() const
{
    std::vector<PresetMenuType> out;
    const PaletteFolders palettes = folders();
    for (const char* type : PaletteFolders::kMadeFolders) {
        const std::filesystem::path folder = palettes.folder(type);
        std::error_code error;
        if (folder.empty() || !std::filesystem::is_directory(folder, error))
            continue;
        // The lowered file name is the sort key, so "blue.usf" comes before "Red.USF"; the path
        // decides between equal keys.
        std::vector<std::pair<std::string, std::filesystem::path>> files;
        for (const auto& entry : std::filesystem::directory_iterator(folder, error))
            if (entry.is_regular_file(error) && isPresetFile(entry.path()))
                files.emplace_back(lowered(entry.path().filename().string()), entry.path());
        if (files.empty())
            continue;
        std::sort(files.begin(), files.end());
        PresetMenuType menu{type, {}};
        for (const auto& [key, file] : files) {
            PresetMenuItem item;
            item.name = file.stem().string();
            const UsfFile::ReadResult read = UsfFile::read(file);
            // A file that can't be read still gets an item, captioned by its base name.
            item.caption = read.ok ? trimBlanks(read.decoded.preset.trailer.presetName) : std::string();
            if (item.caption.empty())
                item.caption = item.name;
            menu.items.push_back(std::move(item));
        }
        out.push_back(std::move(menu));
    }
    return out;
}

void PresetMenuModel::applyPreset(const std::string& type, const std::string& name)
{
    setFilenameToLoadPresets(preset_, type);
    std::string file = name;
    applier().executePreset(file, -1, true);
    // Recorded after the call, so a preset whose applying throws does not become the last one.
    lastType_ = type;
    lastName_ = file;
}

void PresetMenuModel::applyColour(int32_t colour)
{
    setFilenameToLoadPresets(preset_, "Color");
    // The name carries the number itself after a blank: pure red gives " 255".
    std::string name = " " + std::to_string(colour);
    applier().executePreset(name, -1, false);
    lastColour_ = colour;
}

std::optional<clsMinMax> PresetMenuModel::fineAdjustRange()
{
    if (lastName_.empty())
        return std::nullopt;
    setFilenameToLoadPresets(preset_, lastType_);
    std::string name = lastName_;
    std::optional<clsMinMax> range = applier().mouseWheelProperties(name);
    // A range of 10 to 11 is accepted, 10 to 10 is not.
    if (!range || range->MAX() - range->min() < 1)
        return std::nullopt;
    return range;
}

void PresetMenuModel::fineAdjust(int32_t value)
{
    if (lastName_.empty())
        return;
    setFilenameToLoadPresets(preset_, lastType_);
    std::string name = lastName_;
    applier().executePreset(name, value, false);
}

std::string PresetMenuModel::lastPresetCaption() const
{
    return lastName_.empty() ? std::string() : lastType_ + ": " + lastName_;
}

} // namespace brillor
