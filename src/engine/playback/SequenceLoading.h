#pragma once
// Loading a sequence file into a playback and claiming its channels, the refreshes that
// claim them again later, and priority 10's whole-fixture take-over.
//
// Loading reads and checks the whole file before it touches the playback, so a damaged
// file changes nothing and claims nothing. It does not stop or clear the playback first:
// members the file does not set keep what they held.

#include "engine/playback/Playback.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace brillor {

struct SequenceLoadReport {
    bool loaded = false;
    // What the operator is to be told (empty when nothing); the caller shows it, never from
    // a tick.
    std::string message;
};

// crossFade: 0 takes the fade-from-current settings from the file, 1 always fades in from
// the current output, anything else leaves them as they are.
SequenceLoadReport loadSeqenceIntoMemory(Playback& playback, const std::filesystem::path& fileNameSeq,
                                         int16_t crossFade);

// Claims the playback's channels again: from memory for a live or altered playback, from
// its file otherwise.
SequenceLoadReport refreshPlaybackChannels(Playback& playback);
// From memory: steps with a value take free channels (every channel for a live or altered
// playback); the current step's level is written at once for channels that do not fade.
void newRefreshPlaybackChannels(Playback& playback);
// From the file: values changed on disk come in where priority, holds and live edits allow,
// and the mask claims by priority. Falls back to memory when the file is gone.
SequenceLoadReport oldrefreshPlaybackChannels(Playback& playback);

// Priority 10 takes the whole of every fixture it owns more than 35 % of.
void takeOverHighPriorityChannels(Playback& playback);

// The text of the message for a sequence file that has more universes than the show.
std::string missingUniversesMessage(int32_t missing);

} // namespace brillor
