#pragma once
// The DMX512 timing record of a USB-to-DMX interface: the 8-byte reply to the read
// command and the 11-byte write command.
//
// Break and mark-after-break travel as (time - 176) / 2 and (time - 20) / 2 in steps of
// 2 µs, a negative step count as count + 255 (a received byte above 128 is count - 255).
// Break-to-break travels as v = (time - 1204) / 2 split into a high and a low byte; both
// directions weigh the high byte 256 steps, so a record read back equals the one written.

#include <array>
#include <cstdint>
#include <span>

namespace brillor {

struct DmxTiming {
    bool doNotUseConfigData = false;
    int32_t startCode = 0;
    int32_t breakToBreakTime = 1204; // µs
    int32_t breakTime = 176;         // µs
    int32_t markAfterBreak = 20;     // µs
    int32_t repeatDataTime = 0;      // raw byte
    int32_t interByteDelay = 0;      // raw byte
    bool operator==(const DmxTiming&) const = default;
};

constexpr uint8_t kReadTimingCommand = 0x08;
constexpr uint8_t kWriteTimingCommand = 0x09;
constexpr std::size_t kTimingReplySize = 8;
constexpr std::size_t kTimingRecordSize = 11;

// The write command, command byte first. Values beyond what a byte carries are clamped.
std::array<uint8_t, kTimingRecordSize> encodeTimingRecord(const DmxTiming& timing);

// The reply to the read command; bytes the interface did not send count as 0.
DmxTiming decodeTimingReply(std::span<const uint8_t> reply);

} // namespace brillor
