/*
 * Lays out one ArtDmx packet in the caller's buffer: the fixed header byte by byte, then the
 * levels and their padding.
 */
#include "engine/output/ArtDmxPacket.h"

#include <algorithm>
#include <cstring>

namespace brillor {

std::size_t buildArtDmx(ArtDmxBuffer& out, uint8_t sequence, uint8_t physical, uint16_t portAddress,
                        std::span<const uint8_t> data)
{
    const std::size_t n = std::min(data.size(), kArtDmxMaxData);
    // Rounds up to even: 5 bytes give 6, 6 stay 6, and none give 2.
    std::size_t length = std::max<std::size_t>(2, (n + 1) & ~std::size_t{1});
    std::memcpy(out.data(), "Art-Net", 8); // with its terminating zero
    out[8] = kArtDmxOpCode & 0xFF;
    out[9] = kArtDmxOpCode >> 8;
    out[10] = kArtNetProtocolVersion >> 8;
    out[11] = kArtNetProtocolVersion & 0xFF;
    out[12] = sequence;
    out[13] = physical;
    out[14] = static_cast<uint8_t>(portAddress & 0xFF);
    out[15] = static_cast<uint8_t>((portAddress >> 8) & 0x7F);
    out[16] = static_cast<uint8_t>(length >> 8);
    out[17] = static_cast<uint8_t>(length & 0xFF);
    std::copy_n(data.begin(), n, out.begin() + kArtDmxHeaderSize);
    // Clears from the last level to the even length, since a reused buffer may still hold older
    // levels there: with 5 levels this writes byte 23.
    std::fill(out.begin() + static_cast<std::ptrdiff_t>(kArtDmxHeaderSize + n),
              out.begin() + static_cast<std::ptrdiff_t>(kArtDmxHeaderSize + length), uint8_t{0});
    return kArtDmxHeaderSize + length;
}

} // namespace brillor
