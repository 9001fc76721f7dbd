#pragma once
// The commands behind the shortcut buttons of a playback window and of the master shortcut
// panel. A button's tool tip is its sequence file's path relative to the Sequences folder;
// it is resolved under that folder and refused when it would leave it.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace brillor {

class PlaybackOperations;
class PlaybackRegistry;
class Prompter;
class Trash;

// Starts the file on the playback it was saved for (1 when the stored number is not in
// 1..31999), which becomes the current playback, at the dimmer that playback has. Nothing for an empty tool tip, "*.ASQ" or
// a file that is not there. Answers the playback number used, 0 when nothing was started.
// A dimmer given sets the playback's dimmer instead (the MASTER panel starts at 0).
int32_t loadShortcutSequence(PlaybackRegistry& registry, PlaybackOperations& operations,
                             const std::filesystem::path& programFolder, const std::string& tooltip,
                             std::optional<int32_t> dimmer = std::nullopt);

// Asks, then moves the button's file (only the .ASQ) to the trash. True when it went.
bool deleteShortcutFile(Prompter& prompter, Trash& trash, const std::filesystem::path& programFolder,
                        const std::string& tooltip);

// The name the rename dialog offers: the tool tip's path without its ".ASQ".
std::string renameOfferText(const std::string& tooltip);

} // namespace brillor
