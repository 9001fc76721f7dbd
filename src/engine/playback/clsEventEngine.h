#pragma once
// Runs step commands for a playback and the named events of the DMX input window.

#include "engine/playback/StepCommandHost.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace brillor {

class clsEventEngine {
public:
    explicit clsEventEngine(StepCommandHost& host) : host_(host) {}

    // Runs one command text for theplayback, whose loaded file is fromSequence. Errors go
    // to the error log; what was done before them stays.
    void readAndExecuteEventString(std::string_view theString, int32_t theplayback, const std::string& fromSequence);
    // A named event: "Sequence Shortcut", "Stop Sequence Shortcut", "Submaster", "Sub & Go";
    // the media events and any other name do nothing.
    // "Submaster" and "Sub & Go" while there are no submaster faders at all log that once.
    void callEvent(std::string_view eventName, std::string_view chaserToExecuteOn, std::string_view theFilename);

    // The stored file of a load or schedule command (a full path from the file dialog, or
    // a path relative to the Sequences folder) under the Sequences folder; empty when it
    // leaves it.
    std::filesystem::path sequenceFileOf(std::string_view stored) const;
    // The stored file of a media command the same way under the Palettes folder.
    std::filesystem::path mediaFileOf(std::string_view stored) const;

private:
    void execute(std::string_view theString, int32_t theplayback, const std::string& fromSequence);

    StepCommandHost& host_;
};

} // namespace brillor
