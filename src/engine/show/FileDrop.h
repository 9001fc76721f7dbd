#pragma once
// Files dropped on the program from the desktop. Each file of a drop is taken in turn: the
// first sequence loads and plays on the playback under the pointer (else the current
// playback), each further sequence of the same drop on a free playback, so that none
// replaces another; a fixture profile opens in the profile editor. Shows and scenes are
// not taken this way, and the operator is told about every file that is not taken.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace brillor {

class ShowContext;

enum class DropAction { Nothing, PlaySequence, OpenProfile, NotSupported };

inline constexpr const char* kDropNotSupportedMessage = " Not Suported Yet";
// Followed by the names of the files, separated by ", ".
inline constexpr const char* kDropUnknownMessage = "These files are not sequences or fixture profiles: ";

// What a drop does with one file, by its extension in upper case.
DropAction fileDropAction(const std::filesystem::path& file);

class FileDropTargets {
public:
    virtual ~FileDropTargets() = default;
    // Loads the sequence into the playback (0: a free one) and starts it; answers the
    // playback number used.
    virtual int32_t loadAndPlaySequence(int32_t playback, const std::filesystem::path& file) = 0;
    // Opens the profile editor with the profile.
    virtual void openProfileEditor(const std::filesystem::path& file) = 0;
};

// Carries out the drop. playbackUnderPointer is the number of the playback window the files
// were dropped on, 0 when they landed elsewhere. A failure on one file is shown as
// "Error Occured: " and its description, and the drop goes on with the next file.
void handleFileDrop(ShowContext& ctx, const std::vector<std::filesystem::path>& files, FileDropTargets& targets,
                    int32_t playbackUnderPointer = 0);

} // namespace brillor
