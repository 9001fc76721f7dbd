/*
 * Packs the timing values into the write command and unpacks the reply. The reply has no command
 * byte, so each field sits one index lower than in the record written.
 */
#include "engine/output/DmxTimingRecord.h"

#include "engine/core/VbNumbers.h"

#include <algorithm>

namespace brillor {

namespace {

uint8_t byteOf(int32_t v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); }

// Steps of 2 µs above a base, as one byte: -126..128 steps, negatives carried as + 255.
uint8_t signedSteps(int32_t time, int32_t base)
{
    // The floor of -126 becomes byte 129, the lowest that decodes as negative; -127 would become
    // 128 and read back as +128. For base 176, a time of 100 gives -38 steps, byte 217, and
    // decodes to 100 again.
    const double exact = std::clamp((time - static_cast<double>(base)) / 2.0, -126.0, 128.0);
    int32_t steps = roundHalfEven(exact);
    if (steps < 0)
        steps += 255;
    return static_cast<uint8_t>(steps);
}

int32_t fromSignedSteps(uint8_t b, int32_t base)
{
    const int32_t steps = b > 128 ? b - 255 : b;
    return steps * 2 + base;
}

} // namespace

std::array<uint8_t, kTimingRecordSize> encodeTimingRecord(const DmxTiming& t)
{
    // 2000 µs gives 398 steps, sent as 1 and 142.
    const int32_t v = roundHalfEven(std::clamp((t.breakToBreakTime - 1204.0) / 2.0, 0.0, 65535.0));
    return {kWriteTimingCommand,
            static_cast<uint8_t>(t.doNotUseConfigData ? 0xFF : 0x00),
            byteOf(t.startCode),
            static_cast<uint8_t>(v / 256),
            static_cast<uint8_t>(v % 256),
            signedSteps(t.breakTime, 176),
            signedSteps(t.markAfterBreak, 20),
            byteOf(t.repeatDataTime),
            byteOf(t.interByteDelay),
            0x00,
            0x20};
}

DmxTiming decodeTimingReply(std::span<const uint8_t> reply)
{
    // Zero filling makes an empty reply decode to 1204, 176 and 20 µs.
    std::array<uint8_t, kTimingReplySize> b{};
    std::copy_n(reply.begin(), std::min(reply.size(), b.size()), b.begin());
    DmxTiming t;
    t.doNotUseConfigData = b[0] != 0;
    t.startCode = b[1];
    t.breakToBreakTime = (b[2] * 256 + b[3]) * 2 + 1204;
    t.breakTime = fromSignedSteps(b[4], 176);
    t.markAfterBreak = fromSignedSteps(b[5], 20);
    t.repeatDataTime = b[6];
    t.interByteDelay = b[7];
    return t;
}

} // namespace brillor
