/*
 * Finds a DMX card by probing, copies a file into its memory with a read-back check, and zeroes
 * ranges of that memory. Each cell access goes through setAddress and then the data port. The base
 * found lives in the caller's variable, not here, so a probe or load has to fill it before
 * EraseAll does anything.
 */
#include "engine/output/DmxCard.h"

#include "engine/core/BinaryIo.h"

#include <array>
#include <string>

namespace brillor {

namespace {
constexpr std::array<int32_t, 4> kCandidateBases{0x100, 0x120, 0x140, 0x160};
constexpr uint8_t kProbeByte = 0xAA;
constexpr int32_t kClearFirst = 1024, kClearLast = 1535;
constexpr int32_t kEraseFirst = 1024, kEraseLast = 4095;

uint16_t port(int32_t base, int32_t offset)
{
    return static_cast<uint16_t>(base + offset);
}

// Address 1535 (0x5FF) goes out as 0xFF on the low port, then 0x05 on the high port.
void setAddress(PortIo& io, int32_t base, int32_t address)
{
    io.writePort(port(base, 0), 0);
    io.writePort(port(base, 1), 0);
    io.writePort(port(base, 0), static_cast<uint8_t>(address & 0xFF));
    io.writePort(port(base, 1), static_cast<uint8_t>((address >> 8) & 0xFF));
}
} // namespace

int32_t writeCardByte(PortIo& io, int32_t base, int32_t address, int32_t value)
{
    // Checked before the ports are touched, so a refused value leaves the latch and the cell as
    // they were.
    if (value < 0 || value > 255)
        throw DmxCardError("A card byte must lie between 0 and 255");
    setAddress(io, base, address);
    io.writePort(port(base, 2), static_cast<uint8_t>(value));
    return 0;
}

int32_t readCardByte(PortIo& io, int32_t base, int32_t address)
{
    setAddress(io, base, address);
    return io.readPort(port(base, 2));
}

int32_t probeDmxCard(PortIo& io, int32_t& dmxCardBaseAddress)
{
    // Cleared first, so a probe without an answer leaves no stale base for EraseAll to write to.
    dmxCardBaseAddress = 0;
    for (int32_t base : kCandidateBases) {
        io.writePort(port(base, 0), 0);
        io.writePort(port(base, 1), 0);
        io.writePort(port(base, 2), kProbeByte);
    }
    // Every answering base is taken in turn, so the highest one stands.
    for (int32_t base : kCandidateBases) {
        io.writePort(port(base, 0), 0);
        io.writePort(port(base, 1), 0);
        if (io.readPort(port(base, 2)) == kProbeByte)
            dmxCardBaseAddress = base;
    }
    return dmxCardBaseAddress;
}

DmxCardLoad loadDmxCardFile(PortIo& io, int32_t& dmxCardBaseAddress, const std::filesystem::path& path)
{
    std::string bytes;
    try {
        bytes = readWholeFile(path);
    } catch (const FormatError& e) {
        throw DmxCardError(e.what());
    }
    if (bytes.size() > static_cast<std::size_t>(kDmxCardMaxFileBytes))
        throw DmxCardError("The file is too long for the DMX card (at most 32767 bytes): " + path.string());
    DmxCardLoad result;
    result.base = probeDmxCard(io, dmxCardBaseAddress);
    if (result.base == 0)
        return result;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto address = static_cast<int32_t>(i);
        // Goes through uint8_t because char may be signed: 0xAA could otherwise arrive as -86 and
        // make writeCardByte throw.
        const int32_t value = static_cast<uint8_t>(bytes[i]);
        writeCardByte(io, result.base, address, value);
        // A mismatch is only counted and the load goes on, so the caller has to look at the count.
        if (readCardByte(io, result.base, address) != value)
            ++result.mismatches;
    }
    result.bytes = static_cast<int32_t>(bytes.size());
    // Runs after the copy, so these cells end at 0 whatever the file put there.
    for (int32_t a = kClearFirst; a <= kClearLast; ++a)
        writeCardByte(io, result.base, a, 0);
    return result;
}

void EraseAll(PortIo& io, int32_t dmxCardBaseAddress)
{
    if (dmxCardBaseAddress == 0)
        return;
    for (int32_t a = kEraseFirst; a <= kEraseLast; ++a)
        writeCardByte(io, dmxCardBaseAddress, a, 0);
}

} // namespace brillor
