#pragma once
// Files dropped on the programming window: one sequence file loads and plays on the
// current playback, one fixture profile opens in the profile editor; shows and scenes
// are not taken this way; anything else, or more than one file, does nothing.

#include <filesystem>
#include <string>
#include <vector>

namespace brillor {

class ShowContext;

enum class DropAction { Nothing, PlaySequence, OpenProfile, NotSupported };

inline constexpr const char* kDropNotSupportedMessage = " Not Suported Yet";

DropAction fileDropAction(const std::vector<std::filesystem::path>& files);

class FileDropTargets {
public:
    virtual ~FileDropTargets() = default;
    // Loads the sequence into the playback and starts it.
    virtual void loadAndPlaySequence(int playback, const std::filesystem::path& file) = 0;
    // Opens the profile editor with the profile.
    virtual void openProfileEditor(const std::filesystem::path& file) = 0;
};

// Carries out the drop; a failure is shown as "Error Occured: " and its description.
void handleFileDrop(ShowContext& ctx, const std::vector<std::filesystem::path>& files, FileDropTargets& targets);

} // namespace brillor
