#pragma once
// A port-I/O DMX card: a plug-in card with its own memory behind three I/O ports at base
// B (B address low byte, B + 1 address high byte, B + 2 the data byte of the addressed
// cell), at one of 0x100, 0x120, 0x140 or 0x160. Every access resets the address latch
// first. These operations are offered only: nothing runs them at start-up or per tick, as
// probing writes to ports that other hardware may use.

#include "engine/output/PortIo.h"

#include <cstdint>
#include <filesystem>
#include <stdexcept>

namespace brillor {

class DmxCardError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct DmxCardLoad {
    int32_t base = 0;        // the card found (0: none, nothing written)
    int32_t bytes = 0;       // bytes written from the file
    int32_t mismatches = 0;  // bytes that read back differently
};

constexpr int32_t kDmxCardMaxFileBytes = 32767;

int32_t writeCardByte(PortIo& io, int32_t base, int32_t address, int32_t value);
int32_t readCardByte(PortIo& io, int32_t base, int32_t address);
// Writes 0xAA into address 0 of every candidate, then reads it back from each; the highest
// base that answers becomes dmxCardBaseAddress (0 when none does).
int32_t probeDmxCard(PortIo& io, int32_t& dmxCardBaseAddress);
// Probes, writes the file into card memory from address 0 (reading each byte back) and
// clears 1024..1535. A file that cannot be read or is longer than 32767 bytes throws
// DmxCardError before anything is written.
DmxCardLoad loadDmxCardFile(PortIo& io, int32_t& dmxCardBaseAddress, const std::filesystem::path& path);
// Zeroes card memory 1024..4095 of the card found by the last probe; no card, no write.
void EraseAll(PortIo& io, int32_t dmxCardBaseAddress);

} // namespace brillor
