// Bytes to the chain's texts, the repeat filter and the time code.
#include "engine/remote/MidiDecoder.h"
#include "engine/remote/MidiTimeCode.h"

#include <gtest/gtest.h>

#include <vector>

namespace brillor {
namespace {

TEST(MidiDecoderTest, MessagesBecomeNoteChannelCodeAndVelocity)
{
    const struct {
        std::vector<uint8_t> bytes;
        std::optional<MidiNote> decoded;
    } cases[] = {
        {{0x90, 0x3C, 0x64}, MidiNote{60, 1, 127}},
        {{0x90, 0x3C, 0x00}, MidiNote{60, 1, 0}},
        {{0x80, 0x3C, 0x40}, MidiNote{60, 1, 0}}, // a Note Off is a release
        {{0x9F, 0x10, 0x01}, MidiNote{16, 16, 127}},
        {{0xB0, 0x30, 0x40}, MidiNote{48, 33, 64}},
        {{0xA0, 0x30, 0x05}, MidiNote{48, 17, 5}},
        {{0xE1, 0x00, 0x40}, MidiNote{0, 82, 64}},
        {{0xFE}, MidiNote{0, 111, 0}},
        {{0xF1, 0x23}, std::nullopt},
        {{0x3C, 0x40}, std::nullopt}, // running status without its status byte
        {{}, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decodeMidiMessage(c.bytes), c.decoded) << int(c.bytes.empty() ? 0 : c.bytes[0]);
}

// The count is shared across values: a run of a new value is held back as soon as the
// count has passed 1.
TEST(MidiDecoderTest, TheRepeatFilterHoldsBackAnEqualValueOnceTheCountPassedOne)
{
    RepeatFilter filter;
    std::vector<bool> seen;
    for (int32_t v : {5, 5, 5, 5, 6, 6, 6})
        seen.push_back(filter.isNewValue(v));
    EXPECT_EQ(seen, (std::vector<bool>{true, true, false, true, true, false, true}));
}

void frame(MidiTimeCode& tc, int32_t h, int32_t m, int32_t s, int32_t f, int32_t rate)
{
    const int32_t values[] = {f & 15, f >> 4, s & 15, s >> 4, m & 15, m >> 4, h & 15, (h >> 4) | (rate << 1)};
    for (int32_t piece = 0; piece < 8; ++piece)
        tc.decodeQuarterFrame(static_cast<uint8_t>(piece << 4 | values[piece]));
}

TEST(MidiDecoderTest, TimeCodeIsReadAfterADisorderAndKeepsItsFormat)
{
    MidiTimeCode tc;
    frame(tc, 1, 2, 3, 4, 1);
    EXPECT_EQ(tc.text(), "01:02:03.04");
    EXPECT_EQ(tc.format, "") << "a stream that starts in order leaves the format";

    tc.decodeQuarterFrame(0x30); // out of order
    tc.decodeQuarterFrame(0x10); // still waiting for piece 0
    frame(tc, 4, 3, 2, 1, 1);
    EXPECT_EQ(tc.text(), "04:03:02.01");
    EXPECT_EQ(tc.format, "SMPTE 25");
    frame(tc, 4, 3, 2, 2, 3);
    EXPECT_EQ(tc.format, "SMPTE 25") << "read only after a disorder";
    EXPECT_EQ(tc.frames, 2);
}

} // namespace
} // namespace brillor
