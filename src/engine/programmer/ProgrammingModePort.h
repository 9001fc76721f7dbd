#pragma once
// Programming mode as the top bar holds it, and the switch to it, for the keys and panels
// that enter it on their own.

namespace brillor {

class ProgrammingModePort {
public:
    virtual ~ProgrammingModePort() = default;
    virtual bool inProgrammingMode() const = 0;
    virtual void switchToProgrammingMode() = 0;
};

} // namespace brillor
