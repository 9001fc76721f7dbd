#pragma once
// One byte in or out of an I/O port of the PC. The io layer implements it on the
// processor's port instructions; tests use an in-memory card.

#include <cstdint>

namespace brillor {

class PortIo {
public:
    virtual ~PortIo() = default;
    virtual void writePort(uint16_t port, uint8_t value) = 0;
    virtual uint8_t readPort(uint16_t port) = 0;
};

} // namespace brillor
