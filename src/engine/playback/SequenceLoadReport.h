#pragma once
// What loading a sequence file into a playback answers.

#include <string>

namespace brillor {

struct SequenceLoadReport {
    // The file was taken. A refused file (missing, damaged, too large) changed nothing.
    bool loaded = false;
    // What the operator is to be told (empty when nothing); the caller shows it, never from
    // a tick. A load can succeed with a message (a file with more universes than the show).
    std::string message;
};

} // namespace brillor
