#pragma once
// ArtDmx, the Art-Net 4 packet that carries one universe of DMX:
//   "Art-Net\0", OpCode 0x5000 (low byte first), ProtVer 14 (high byte first), Sequence,
//   Physical, SubUni (low byte of the Port-Address), Net (its high 7 bits), Length (high
//   byte first, even, 2..512), then the levels.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace brillor {

constexpr uint16_t kArtNetPort = 6454;
constexpr uint16_t kArtDmxOpCode = 0x5000;
constexpr uint16_t kArtNetProtocolVersion = 14;
constexpr std::size_t kArtDmxHeaderSize = 18;
constexpr std::size_t kArtDmxMaxData = 512;

using ArtDmxBuffer = std::array<uint8_t, kArtDmxHeaderSize + kArtDmxMaxData>;

// Writes the packet into out and returns its size. data is cut to 512 bytes and padded
// with a zero to an even length of at least 2.
std::size_t buildArtDmx(ArtDmxBuffer& out, uint8_t sequence, uint8_t physical, uint16_t portAddress,
                        std::span<const uint8_t> data);

// The sequence number after s: 1..255 and round again; 0 (sequencing off) is never used.
constexpr uint8_t nextArtNetSequence(uint8_t s) { return s >= 255 ? 1 : static_cast<uint8_t>(s + 1); }

} // namespace brillor
