#pragma once
// Moving a re-patched fixture's values in the show's sequence files: every .ASQ of every
// page folder of the show gets the values of the old address range in the new one (the old
// addresses zeroed), in its step records and its mask record of the fixture's universe.
//
// Every file is checked first by the sequence loader's own rules (header, counts, length);
// a damaged file is skipped and listed, never half rewritten. The move is one step with the
// show save (see SequenceMoveJournal): the files and the show end up on the new channels
// together, or all stay as they were. A folder that cannot be read refuses the whole move.
// Playbacks holding a moved file get the same move in memory, so a later save of theirs
// does not bring the old channels back.

#include "engine/core/FolderListing.h"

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
    // Why nothing was moved (a range outside 1..512, a bad universe, a folder that cannot be
    // read, a file that could not be written, the show not saved): every file is as it was.
    std::string refused;
    // The move is decided, but these steps of putting the files in place failed; the next
    // start finishes them.
    std::vector<std::string> unfinished;
    bool ok() const { return refused.empty(); }
};

// The same move on a loaded sequence: step values and the channels it holds, by absolute
// channel numbers (the old range starts at oldChannel, the new one at newChannel).
void moveLoadedSequenceChannels(Playback& playback, int32_t oldChannel, int32_t newChannel, int32_t count);

// What the move asks of the program around it.
class SequenceMovePort {
public:
    virtual ~SequenceMovePort() = default;
    // The loaded playbacks whose sequence is one of the moved files take the move in memory
    // (absolute channels: oldChannel, newChannel, count).
    virtual void followLoaded(const std::vector<std::filesystem::path>& moved, int32_t oldChannel,
                              int32_t newChannel, int32_t count) = 0;
    // The buttons' playing marks, once the move is over.
    virtual void refreshCurrentlyPlaying() = 0;
    // Saves the show with the new patch (into SequenceMoveServices::showFile).
    virtual void saveConfiguration() = 0;
    virtual void message(const std::string& text) = 0;
};

// Where the move reads and what decides it.
struct SequenceMoveServices {
    // The file the show save writes. The move counts as saved once that file holds other
    // bytes than before; empty: the move is decided on its own, after the save.
    std::filesystem::path showFile;
    // Where the folders are read; the file system's unless a test stands in.
    FolderLister listFolder = brillor::listFolder;
};

// The whole command. Addresses are 1..512 within activeUniverse (1-based); the new range is
// newStart..newEnd, the old one starts at oldStart with the same length (oldEnd is not
// needed). The two ranges do not overlap (the patch only moves onto free channels). The
// files, the show saved, the loaded playbacks, the buttons; one message lists the files
// skipped. Answers the file result.
SequenceMoveResult moveSequenceData(const std::filesystem::path& showFolder, int32_t oldStart, int32_t newStart,
                                    int32_t oldEnd, int32_t newEnd, int32_t activeUniverse, SequenceMovePort& port,
                                    const SequenceMoveServices& services = {});

} // namespace brillor
