/*
 * Saves preset events to .UQF files and loads them back, leaving the file format to UqfFile and
 * settling here who holds the list afterwards. Saving the desk's list puts an empty one in its
 * place on success, while saving a preset's own list leaves it alone. Loading gives the preset and
 * the desk one shared list. Failures come back as text, and an empty text means success.
 */
#include "engine/show/PresetEventsFile.h"

#include "engine/show/UqfFile.h"
#include "engine/show/DeskPresetEvents.h"
#include "engine/show/clsPalettePreset.h"

#include <memory>

namespace brillor {

namespace {

std::string afterWrite(DeskPresetEvents& desk, const std::string& error)
{
    if (!error.empty())
        return "Error Saving File " + error;
    // A new object rather than a clear: after a load the preset shares the old list and must keep
    // its events.
    desk.eventCollection = std::make_shared<EventCollection>();
    return {};
}

} // namespace

std::string saveAsFixtureData(DeskPresetEvents& desk, std::string& lastDialogPath,
                              const std::filesystem::path& fileName, int32_t maxSteps)
{
    lastDialogPath = fileName.string();
    return afterWrite(desk, UqfFile::write(fileName, *desk.eventCollection, maxSteps));
}

std::string saveMyEventCollection(const clsPalettePreset& preset, const std::filesystem::path& fileName,
                                  std::optional<int32_t> maxSteps)
{
    const std::string error =
        UqfFile::write(fileName, *preset.myEventCollection, maxSteps.value_or(UqfFile::kKeepSteps));
    return error.empty() ? std::string() : "Error Saving File " + error;
}

std::filesystem::path presetEventsPath(const std::filesystem::path& sequenceFile)
{
    std::filesystem::path p = sequenceFile;
    return p.replace_extension(".UQF");
}

std::string loadEventsIntoCollection(clsPalettePreset& preset, DeskPresetEvents& desk,
                                     std::filesystem::path& filename, std::uintmax_t limitBytes)
{
    filename = presetEventsPath(filename);
    UqfFile::ReadResult read = UqfFile::read(filename, limitBytes);
    if (read.tooLarge) {
        constexpr std::uintmax_t mb = 1024 * 1024;
        // Needed memory is rounded up and the limit down, so 1048577 bytes against 1048576 reads
        // as 2 MB against 1 MB.
        return "Preset Events Not Loaded: the " + std::to_string(read.records) + " preset events of " +
               filename.filename().string() + " would take " + std::to_string((read.neededBytes + mb - 1) / mb) +
               " MB of memory, more than the " + std::to_string(limitBytes / mb) + " MB a sequence may take";
    }
    if (!read.ok)
        return "Sequence Not Recognized " + read.error;
    preset.myEventCollection = std::make_shared<EventCollection>(std::move(read.events));
    desk.eventCollection = preset.myEventCollection;
    return {};
}

} // namespace brillor
