/*
 * Pins the byte layout of an interface's timing settings in both directions: the eight-byte reply
 * and the eleven-byte write record. Times travel as 2 µs steps from a base of 1204, 176 or 20. The
 * break-to-break time takes two bytes, high byte first; the other two take one byte each, where
 * values up to 0x80 count upwards and larger ones count down from 0xFF.
 */
#include "engine/output/DmxTimingRecord.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

namespace brillor {
namespace {

TEST(DmxTimingRecord, replyDecodesEachField)
{
    // For example, 0xFC is 3 steps below the base, 176 - 6 = 170, while 0x80 is 128 steps above
    // it, 176 + 256 = 432.
    struct Case {
        std::vector<uint8_t> reply;
        DmxTiming timing;
    };
    const Case cases[] = {
        {{0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x14, 0x14}, {false, 0, 1204, 176, 20, 20, 20}},
        {{0xFF, 0x01, 0x00, 0x01, 0xFC, 0xFE, 0x00, 0x00}, {true, 1, 1206, 170, 18, 0, 0}},
        {{0x00, 0x00, 0x01, 0x00, 0x80, 0x81, 0x00, 0x00}, {false, 0, 1716, 432, -232, 0, 0}},
        {{0x00, 0x00, 0x00, 0x64, 0x0C, 0x02, 0x05, 0x00}, {false, 0, 1404, 200, 24, 5, 0}},
        {{0x01}, {true, 0, 1204, 176, 20, 0, 0}}, // a short reply: the rest counts as 0
    };
    for (const Case& c : cases)
        EXPECT_EQ(decodeTimingReply(c.reply), c.timing) << c.timing.breakToBreakTime;
}

TEST(DmxTimingRecord, writeRecordEncodesEachField)
{
    // The flag is written as 0xFF, though a reply of 0x01 also reads as true.
    struct Case {
        DmxTiming timing;
        std::array<uint8_t, 11> bytes;
    };
    const Case cases[] = {
        {{false, 0, 1204, 176, 20, 0, 20}, {0x09, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x14, 0x00, 0x20}},
        {{true, 0, 1204, 176, 20, 0, 0}, {0x09, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x20}},
        {{false, 3, 1404, 170, 18, 7, 9}, {0x09, 0x00, 0x03, 0x00, 0x64, 0xFC, 0xFE, 0x07, 0x09, 0x00, 0x20}},
        // v = 200: the high byte counts 256 steps, as the reply does.
        {{false, 0, 1604, 176, 20, 0, 0}, {0x09, 0x00, 0x00, 0x00, 0xC8, 0x00, 0x00, 0x00, 0x00, 0x00, 0x20}},
        {{false, 0, 1716, 177, 21, 0, 0}, {0x09, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x20}},
        // Halves round to even: 179 µs is 1.5 steps -> 2.
        {{false, 0, 1207, 179, 23, 0, 0}, {0x09, 0x00, 0x00, 0x00, 0x02, 0x02, 0x02, 0x00, 0x00, 0x00, 0x20}},
        // Out of range: clamped to what a byte carries.
        {{false, 300, 1000, 1000, -1000, -4, 999}, {0x09, 0x00, 0xFF, 0x00, 0x00, 0x80, 0x81, 0x00, 0xFF, 0x00, 0x20}},
        // The extremes of the value range: clamped, not wrapped.
        {{false, 0, INT32_MIN, INT32_MIN, INT32_MAX, 0, 0}, {0x09, 0x00, 0x00, 0x00, 0x00, 0x81, 0x80, 0x00, 0x00, 0x00, 0x20}},
        {{false, 0, INT32_MAX, INT32_MAX, INT32_MIN, 0, 0}, {0x09, 0x00, 0x00, 0xFF, 0xFF, 0x80, 0x81, 0x00, 0x00, 0x00, 0x20}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(encodeTimingRecord(c.timing), c.bytes) << c.timing.breakToBreakTime << " " << c.timing.breakTime;
}

TEST(DmxTimingRecord, aRecordWrittenReadsBackTheSame)
{
    // These values lie a whole number of steps from their bases, since an odd distance would come
    // back rounded. The ends are the limits of the encoding: 132274 is 1204 + 2 * 65535, and -76
    // is 176 - 2 * 126.
    for (int32_t btb : {1204, 1206, 1460, 1716, 5000, 132274})
        for (int32_t brk : {-76, 90, 170, 176, 200, 432})
            for (int32_t mab : {-232, 0, 18, 20, 276}) {
                const DmxTiming t{true, 5, btb, brk, mab, 3, 20};
                const auto record = encodeTimingRecord(t);
                // Dropping the leading 0x09 and the last two bytes leaves the fields in the order
                // of a reply.
                EXPECT_EQ(decodeTimingReply(std::span(record).subspan(1, 8)), t) << btb << " " << brk << " " << mab;
            }
}

} // namespace
} // namespace brillor
