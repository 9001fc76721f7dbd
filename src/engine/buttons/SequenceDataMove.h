#pragma once
// Moving a re-patched fixture's values in the show's sequence files: every .ASQ of every
// page folder of the show gets the values of the old address range in the new one (the old
// addresses zeroed), in its step records and its mask record of the fixture's universe.
//
// Every file is checked first by the sequence loader's own rules (header, counts, length);
// a damaged file is skipped and listed, never half rewritten. Each file is rewritten through
// a temporary file, so a failure leaves it whole. Playbacks holding a moved file get the
// same move in memory, so a later save of theirs does not bring the old channels back.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace brillor {

class Playback;

struct SequenceMoveResult {
    std::vector<std::filesystem::path> moved;
    // Files left as they were, each with the reason.
    std::vector<std::pair<std::filesystem::path, std::string>> skipped;
    // A range outside 1..512 or a bad universe: nothing was touched.
    std::string refused;
    bool ok() const { return refused.empty(); }
};

// The page folders of a show folder (its sub-folders, in name order) and the sequence files
// of a page (.ASQ, letter case forgiven, in name order).
std::vector<std::filesystem::path> showPageFolders(const std::filesystem::path& showFolder);
std::vector<std::filesystem::path> pageSequenceFiles(const std::filesystem::path& pageFolder);

// Addresses are 1..512 within activeUniverse (1-based); the new range is newStart..newEnd,
// the old one starts at oldStart with the same length (oldEnd is not needed). The two
// ranges do not overlap (the patch only moves onto free channels).
SequenceMoveResult moveSequenceFiles(const std::filesystem::path& showFolder, int32_t oldStart, int32_t newStart,
                                     int32_t newEnd, int32_t activeUniverse);

// The same move on a loaded sequence: step values and the channels it holds, by absolute
// channel numbers (the old range starts at oldChannel, the new one at newChannel).
void moveLoadedSequenceChannels(Playback& playback, int32_t oldChannel, int32_t newChannel, int32_t count);

// What the move asks of the program around it.
struct SequenceMoveServices {
    // The loaded playbacks whose sequence is one of the moved files take the move in memory
    // (absolute channels: oldChannel, newChannel, count).
    std::function<void(const std::vector<std::filesystem::path>& moved, int32_t oldChannel, int32_t newChannel,
                       int32_t count)>
        followLoaded;
    std::function<void()> refreshCurrentlyPlaying;
    std::function<void()> saveConfiguration;
    std::function<void(const std::string&)> message;
};

// The whole command: the files, the loaded playbacks, the buttons and the show saved; one
// message lists the files skipped. Answers the file result.
SequenceMoveResult moveSequenceData(const std::filesystem::path& showFolder, int32_t oldStart, int32_t newStart,
                                    int32_t oldEnd, int32_t newEnd, int32_t activeUniverse,
                                    const SequenceMoveServices& services);

} // namespace brillor
