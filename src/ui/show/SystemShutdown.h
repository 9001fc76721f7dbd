#pragma once
// Powers the computer off through the system's own command, without waiting for it.
// Start-up and quit reach it only when the operator allowed it in the settings.

#include "engine/show/ComputerShutdown.h"

namespace brillor {

class SystemShutdown : public ComputerShutdown {
public:
    void powerOff() override;
};

} // namespace brillor
