#pragma once
// What the DMX input window runs its events through: the playback engine's event class
// (callEvent with an event name, a playback or submaster number and a target, all texts).
// The playback area implements it; tests record the calls.

#include <string>

namespace brillor {

class InputEventRunner {
public:
    virtual ~InputEventRunner() = default;
    virtual void callEvent(std::string& eventName, std::string& playback, std::string& target) = 0;
};

} // namespace brillor
