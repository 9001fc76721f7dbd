#pragma once

namespace brillor {

// Powers the computer off after the program ends. Only used when the operator has
// allowed it in the settings.
class ComputerShutdown {
public:
    virtual ~ComputerShutdown() = default;
    virtual void powerOff() = 0;
};

} // namespace brillor
