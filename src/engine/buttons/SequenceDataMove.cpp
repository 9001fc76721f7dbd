#include "engine/buttons/SequenceDataMove.h"

#include "engine/core/BinaryIo.h"
#include "engine/core/FileHelpers.h"
#include "engine/core/TextHelpers.h"
#include "engine/playback/Playback.h"
#include "engine/playback/SequenceFile.h"

#include <algorithm>
#include <system_error>

namespace brillor {

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> sortedEntries(const fs::path& folder, bool directories)
{
    std::vector<fs::path> out;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (directories ? it->is_directory(typeError) : it->is_regular_file(typeError))
            out.push_back(it->path());
    }
    std::sort(out.begin(), out.end());
    return out;
}

bool isSequenceFile(const fs::path& file)
{
    return equalsIgnoringCase(file.extension().string(), ".ASQ");
}

} // namespace

std::vector<fs::path> showPageFolders(const fs::path& showFolder) { return sortedEntries(showFolder, true); }

std::vector<fs::path> pageSequenceFiles(const fs::path& pageFolder)
{
    std::vector<fs::path> files = sortedEntries(pageFolder, false);
    std::erase_if(files, [](const fs::path& f) { return !isSequenceFile(f); });
    return files;
}

SequenceMoveResult moveSequenceFiles(const fs::path& showFolder, int32_t oldStart, int32_t newStart, int32_t newEnd,
                                     int32_t activeUniverse)
{
    SequenceMoveResult result;
    const int32_t count = newEnd - newStart + 1;
    const auto inRange = [](int32_t a) { return a >= 1 && a <= kSequenceAddresses; };
    if (count < 1 || !inRange(oldStart) || !inRange(newStart) || !inRange(newEnd) ||
        !inRange(oldStart + count - 1) || activeUniverse < 1 || activeUniverse > kMaxSequenceUniverses) {
        result.refused = "Channel range outside the universe";
        return result;
    }
    for (const fs::path& page : showPageFolders(showFolder)) {
        for (const fs::path& file : pageSequenceFiles(page)) {
            std::string bytes;
            try {
                bytes = readWholeFile(file);
                // The loader's own checks: a file it would refuse is not rewritten either.
                (void)SequenceFile::decode(bytes);
            } catch (const std::exception& e) {
                result.skipped.emplace_back(file, e.what());
                continue;
            }
            BinaryReader header(bytes);
            header.seek(asq::kStepTotal);
            const int32_t steps = header.i16();
            header.seek(bytes.size() - kSequenceRecordSize + asq::kUniverseTotal);
            const int32_t universes = header.i32();
            if (activeUniverse > universes) {
                continue; // the sequence has no records of that universe: nothing to move
            }
            // Universe u's step records and then its mask record.
            const std::size_t first = static_cast<std::size_t>(activeUniverse - 1) * static_cast<std::size_t>(steps + 1);
            for (std::size_t r = first; r <= first + static_cast<std::size_t>(steps); ++r) {
                char* levels = bytes.data() + r * kSequenceRecordSize + asq::kLevels;
                for (int32_t k = 0; k < count; ++k) {
                    levels[newStart - 1 + k] = levels[oldStart - 1 + k];
                    levels[oldStart - 1 + k] = 0;
                }
            }
            const std::string error = writeFileAtomically(file, bytes);
            if (!error.empty())
                result.skipped.emplace_back(file, error);
            else
                result.moved.push_back(file);
        }
    }
    return result;
}

void moveLoadedSequenceChannels(Playback& playback, int32_t oldChannel, int32_t newChannel, int32_t count)
{
    const int32_t channels = playback.tableChannelCount();
    if (count < 1 || oldChannel < 1 || newChannel < 1 || oldChannel + count - 1 > channels ||
        newChannel + count - 1 > channels)
        return;
    for (int32_t s = 0; s <= playback.stepCapacity(); ++s) {
        int32_t* row = playback.stepRow(s);
        for (int32_t k = 0; k < count; ++k) {
            row[newChannel + k] = row[oldChannel + k];
            row[oldChannel + k] = 0;
        }
    }
    auto& held = playback.channelInSequence;
    if (static_cast<int32_t>(held.size()) > std::max(oldChannel, newChannel) + count - 1) {
        for (int32_t k = 0; k < count; ++k) {
            held[static_cast<std::size_t>(newChannel + k)] = held[static_cast<std::size_t>(oldChannel + k)];
            held[static_cast<std::size_t>(oldChannel + k)] = 0;
        }
    }
}

SequenceMoveResult moveSequenceData(const fs::path& showFolder, int32_t oldStart, int32_t newStart, int32_t /*oldEnd*/,
                                    int32_t newEnd, int32_t activeUniverse, const SequenceMoveServices& services)
{
    SequenceMoveResult result = moveSequenceFiles(showFolder, oldStart, newStart, newEnd, activeUniverse);
    const auto say = [&](const std::string& text) {
        if (services.message)
            services.message(text);
    };
    if (!result.ok()) {
        say("Error (" + result.refused + ") in procedure moveSequenceData of Form frmSequenceShortcuts");
        return result;
    }
    const int32_t base = (activeUniverse - 1) * kSequenceAddresses;
    if (services.followLoaded && !result.moved.empty())
        services.followLoaded(result.moved, base + oldStart, base + newStart, newEnd - newStart + 1);
    if (!result.skipped.empty()) {
        std::string text = "These sequence files could not be changed and keep their old channels:";
        for (const auto& [file, why] : result.skipped)
            text += "\n" + file.filename().string() + " (" + why + ")";
        say(text);
    }
    if (services.refreshCurrentlyPlaying)
        services.refreshCurrentlyPlaying();
    if (services.saveConfiguration)
        services.saveConfiguration();
    return result;
}

} // namespace brillor
