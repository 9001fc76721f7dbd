#pragma once
// The text the programming desk shows for the current playback on its playback button.

#include <cstdint>
#include <string>

namespace brillor {

class PlaybackRegistry;

// "<number> - <sequence base name>"; the live name of a live or altered playback;
// "Programmer - <number>" when nothing is loaded or no window carries the number.
std::string returnSequenceNameForCurrentChaser(const PlaybackRegistry& registry, int32_t currentPlayback);

} // namespace brillor
