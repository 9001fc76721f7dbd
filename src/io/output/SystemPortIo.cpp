/*
 * Drives a DMX card's ports with the x86 in and out instructions. Each access first passes through
 * ensureAccess, which asks the kernel for the port range and remembers only a success: after a
 * refusal the next access asks again and throws again.
 */
#include "io/output/SystemPortIo.h"

#include "engine/output/DmxCard.h"

#include <cerrno>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <sys/io.h>
#define BRILLOR_HAS_PORT_IO 1
#endif

namespace brillor {

namespace {
// The ports of every candidate card: 0x100 .. 0x162.
constexpr unsigned long kFirstPort = 0x100;
// A count, not a last port: 0x100 + 0x63 - 1 = 0x162.
constexpr unsigned long kPortCount = 0x63;
} // namespace

void SystemPortIo::ensureAccess()
{
    if (granted_)
        return;
#ifdef BRILLOR_HAS_PORT_IO
    if (ioperm(kFirstPort, kPortCount, 1) != 0)
        throw DmxCardError(std::string("Port I/O access refused (needs root or CAP_SYS_RAWIO): ") +
                           std::strerror(errno));
    granted_ = true;
#else
    throw DmxCardError("Port I/O is not available on this machine");
#endif
}

void SystemPortIo::writePort(uint16_t port, uint8_t value)
{
    ensureAccess();
#ifdef BRILLOR_HAS_PORT_IO
    // outb takes the value first and the port second, the reverse of writePort.
    outb(value, port);
#else
    (void)port;
    (void)value;
#endif
}

uint8_t SystemPortIo::readPort(uint16_t port)
{
    ensureAccess();
#ifdef BRILLOR_HAS_PORT_IO
    return inb(port);
#else
    (void)port;
    return 0;
#endif
}

} // namespace brillor
