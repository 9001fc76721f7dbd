/*
 * Keeps event calls as text lines in arrival order until a test collects them.
 */
#pragma once
// Records every callEvent the DMX input makes, as "name|playback|target".

#include "engine/output/InputEventRunner.h"

#include <string>
#include <vector>

namespace brillor::test {

class RecordingEventRunner : public InputEventRunner {
public:
    void callEvent(std::string& eventName, std::string& playback, std::string& target) override
    {
        calls.push_back(eventName + "|" + playback + "|" + target);
    }
    // Swapping with an empty vector leaves calls empty, so the next take() returns only what came
    // in between.
    std::vector<std::string> take()
    {
        std::vector<std::string> out;
        out.swap(calls);
        return out;
    }
    std::vector<std::string> calls;
};

} // namespace brillor::test
