#pragma once
// PortIo on the processor's port instructions (x86 only, with root or CAP_SYS_RAWIO).
// Access to the card's port range is asked for once, on the first use; where it is refused
// or the machine has no port I/O, every call throws DmxCardError with the reason.

#include "engine/output/PortIo.h"

#include <string>

namespace brillor {

class SystemPortIo final : public PortIo {
public:
    void writePort(uint16_t port, uint8_t value) override;
    uint8_t readPort(uint16_t port) override;

private:
    void ensureAccess();
    bool granted_ = false;
};

} // namespace brillor
