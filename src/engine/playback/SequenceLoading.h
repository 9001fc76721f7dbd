#pragma once
// Loading a sequence file into a playback and claiming its channels, the refreshes that
// claim them again later, and priority 10's whole-fixture take-over.
//
// Loading reads and checks the whole file before it touches the playback, so a damaged,
// missing or too large file changes nothing and claims nothing: not the playback's file
// name, flags or steps, nor the current playback. It does not stop or clear the playback first:
// members the file does not set keep what they held.

#include "engine/playback/Playback.h"
#include "engine/playback/SequenceFile.h"
#include "engine/playback/SequenceLoadReport.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace brillor {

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
// and the mask claims by priority. Falls back to memory when the file is gone. A file that
// has not changed on disk since it was read is taken from the context's SequenceFileCache,
// and the steps that already hold its values are passed over: a refresh runs inside an
// output tick.
SequenceLoadReport oldrefreshPlaybackChannels(Playback& playback);

// Priority 10 takes the whole of every fixture it owns more than 35 % of.
void takeOverHighPriorityChannels(Playback& playback);

// The memory one sequence load may take (the file, the decoded sequence and the
// playback's tables), in MB: zel.ini [Main] "Sequence Memory Limit MB", 1024 when the key is
// missing or not a number of at least 1. A sequence above it is refused before anything is
// sized for it.
inline constexpr const char* kSequenceMemoryLimitSection = "Main";
inline constexpr const char* kSequenceMemoryLimitKey = "Sequence Memory Limit MB";
inline constexpr std::uintmax_t kDefaultSequenceMemoryLimitMB = 1024;
std::uintmax_t sequenceMemoryLimitBytes(const ZelIni& settings);
// What loading a sequence of that shape into a playback would take, in bytes.
std::uintmax_t sequenceLoadBytes(const SequenceFile::Shape& shape, int32_t channelCount, int32_t playbackSteps,
                                 bool mainDeskLinked);
std::string sequenceTooLargeMessage(int32_t steps, int32_t universes, std::uintmax_t neededBytes,
                                    std::uintmax_t limitBytes);

// The text of the message for a sequence file that has more universes than the show.
std::string missingUniversesMessage(int32_t missing);

} // namespace brillor
