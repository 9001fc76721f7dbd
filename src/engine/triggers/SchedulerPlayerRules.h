#pragma once
// What a scheduler media player's change of play state does to the video output window.
// A file whose name ends in "wav" or "mp3" (any case) is sound only: once it plays, the
// output is minimised and titled with the file's name and the player shows no picture.
// Any other file (no extension included) restores the output, untitled, at every change.
// A player that starts playing comes up above the other windows.

#include <cstdint>
#include <string>
#include <string_view>

namespace brillor {

// Play states of a scheduler player: 0 the file ended (or nothing opened), 1 stopped,
// 2 paused, 3 playing.
inline constexpr int32_t kPlayerEnded = 0;
inline constexpr int32_t kPlayerStopped = 1;
inline constexpr int32_t kPlayerPaused = 2;
inline constexpr int32_t kPlayerPlaying = 3;

bool isSoundOnlyMediaFile(std::string_view file);

struct PlayerStateEffect {
    enum class Output { Leave, Restore, MinimiseTitled };
    Output output = Output::Leave;
    std::string title;        // the output's caption for MinimiseTitled
    bool hidePicture = false; // the player's picture goes (sound only)
    bool raisePlayer = false; // the player window comes up, shown
    bool operator==(const PlayerStateEffect&) const = default;
};

// `playState` is the player's state as it is read in the handler, `newState` the one the
// change reports.
PlayerStateEffect playerStateChanged(std::string_view file, int32_t playState, int32_t newState);

} // namespace brillor
