/*
 * Walks the show's preset folders and renumbers the fixtures in their files. run collects the file
 * paths of a folder, decodes each through UsfFile and hands the preset to fixPreset, which edits
 * it in memory. Its answer decides whether the file is written back, so files that don't mention
 * an affected fixture stay untouched on disk.
 */
#include "engine/palettes/PresetFixUp.h"

#include "engine/core/AppLog.h"
#include "engine/core/TextHelpers.h"
#include "engine/palettes/PaletteFolders.h"
#include "engine/palettes/UsfFile.h"

#include <algorithm>
#include <system_error>

namespace brillor {

namespace fs = std::filesystem;

const std::vector<const char*>& PresetFixUp::folders()
{
    static const std::vector<const char*> names{"Position", "Color", "Gobo",  "Beam",  "Shutter", "Function", "Rotation",
                                                "Speed",    "Misc3", "Misc4", "User",  "Misc1",   "Misc2",    "Misc5"};
    return names;
}

bool PresetFixUp::fixPreset(PresetFile& preset, int32_t removed, int32_t fixtureCount)
{
    // With removed 3 and fixtureCount 5, the numbers 4 and 5 move to 3 and 4, while 6 stays.
    const auto moves = [&](int32_t n) { return n > removed && n <= fixtureCount; };
    const bool named = removed >= 1 && removed <= fixtureCount;
    bool changed = false;

    std::vector<int32_t> list = fixtureListNumbers(preset.trailer.fixtureNumberList);
    if (named) {
        const auto first = std::find(list.begin(), list.end(), removed);
        if (first != list.end()) {
            list.erase(first);
            changed = true;
        }
    }
    for (int32_t& n : list) {
        if (moves(n)) {
            --n;
            changed = true;
        }
    }
    // At this point changed speaks for the list alone, so an unaffected list keeps its stored
    // text.
    if (changed)
        preset.trailer.fixtureNumberList = fixtureListText(list);

    auto& records = preset.records;
    const std::size_t before = records.size();
    // The erase must come before the lowering below: with removed 3, records of fixture 4 become 3
    // and would otherwise be deleted too.
    if (named)
        std::erase_if(records, [removed](const PresetChannelRecord& r) { return r.fixtureNumber == removed; });
    changed = changed || records.size() != before;
    for (PresetChannelRecord& r : records) {
        if (moves(r.fixtureNumber)) {
            --r.fixtureNumber;
            changed = true;
        }
    }
    return changed;
}

std::vector<std::string> PresetFixUp::run(const PaletteFolders& paletteFolders, int32_t removed, int32_t fixtureCount,
                                          const fs::path& appLog)
{
    std::vector<std::string> reports;
    for (const char* name : folders()) {
        const fs::path folder = paletteFolders.folder(name);
        std::error_code ec;
        // symlink_status does not follow links, so a linked folder is skipped like a missing one.
        if (folder.empty() || !fs::is_directory(fs::symlink_status(folder, ec)))
            continue;
        // Paths are gathered before anything is written, so rewriting files can't disturb the
        // directory iteration. Sorting then gives the reports a stable order.
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(folder, ec)) {
            std::error_code entryError;
            if (entry.is_symlink(entryError) || !entry.is_regular_file(entryError))
                continue;
            if (equalsIgnoringCase(entry.path().extension().string(), ".USF"))
                files.push_back(entry.path());
        }
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            std::error_code sizeError;
            // When the size can't be determined the file goes on to the read, whose failure is
            // reported.
            if (fs::file_size(file, sizeError) == 0 && !sizeError)
                continue;
            UsfFile::ReadResult read = UsfFile::read(file);
            if (!read.ok) {
                reports.push_back(read.error + " " + file.string());
                continue;
            }
            if (!read.decoded.clampNote.empty())
                writeAppLog(appLog, read.decoded.clampNote + ": " + file.string());
            PresetFile& preset = read.decoded.preset;
            if (!fixPreset(preset, removed, fixtureCount))
                continue;
            const std::string error = UsfFile::write(file, preset);
            if (!error.empty())
                reports.push_back(error + " " + file.string());
        }
    }
    return reports;
}

} // namespace brillor
