#pragma once
// The DMX input window's events as the running program carries them out: the window owns
// one event engine and sends every event of its rows through it.

#include "engine/output/InputEventRunner.h"
#include "engine/playback/clsEventEngine.h"

namespace brillor {

class EventEngineInputRunner final : public InputEventRunner {
public:
    explicit EventEngineInputRunner(StepCommandHost& host) : engine_(host) {}
    void callEvent(std::string& eventName, std::string& playback, std::string& target) override
    {
        engine_.callEvent(eventName, playback, target);
    }

private:
    clsEventEngine engine_;
};

} // namespace brillor
