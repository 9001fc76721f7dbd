/*
 * Checks the bytes of an Art-Net data packet: buildArtDmx writes an 18-byte header and the levels
 * into the caller's buffer and returns the length used. nextArtNetSequence gives the packet's
 * sequence number and skips 0.
 */
#include "engine/output/ArtDmxPacket.h"

#include <gtest/gtest.h>

#include <vector>

namespace brillor {
namespace {

TEST(ArtDmxPacket, headerFieldsAndData)
{
    std::vector<uint8_t> data(512);
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<uint8_t>(i * 7);
    ArtDmxBuffer out{};
    const std::size_t size = buildArtDmx(out, 0x2A, 3, 0x1234, data);
    ASSERT_EQ(size, 530u);
    // The universe goes low byte first (0x34, 0x12), the length high byte first (0x02, 0x00 for
    // 512).
    const std::vector<uint8_t> header{'A', 'r', 't', '-', 'N', 'e', 't', 0x00, 0x00, 0x50, 0x00, 0x0E,
                                      0x2A, 0x03, 0x34, 0x12, 0x02, 0x00};
    EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + 18), header);
    EXPECT_EQ(std::vector<uint8_t>(out.begin() + 18, out.begin() + 530), data);
}

TEST(ArtDmxPacket, netKeepsSevenBitsAndShortDataIsPaddedToAnEvenLength)
{
    ArtDmxBuffer out{};
    out.fill(0xEE);
    const std::vector<uint8_t> data{1, 2, 3};
    // Three levels are padded to four, so 18 + 4 = 22.
    EXPECT_EQ(buildArtDmx(out, 1, 0, 0xFFFF, data), 22u);
    EXPECT_EQ(out[14], 0xFF);
    EXPECT_EQ(out[15], 0x7F);
    EXPECT_EQ(out[16], 0x00);
    EXPECT_EQ(out[17], 0x04);
    EXPECT_EQ(out[21], 0x00);
    // Even without levels two data bytes are sent.
    EXPECT_EQ(buildArtDmx(out, 1, 0, 0, {}), 20u);
}

TEST(ArtDmxPacket, sequenceRunsFromOneTo255AndRoundAgain)
{
    EXPECT_EQ(nextArtNetSequence(0), 1);
    EXPECT_EQ(nextArtNetSequence(1), 2);
    EXPECT_EQ(nextArtNetSequence(254), 255);
    EXPECT_EQ(nextArtNetSequence(255), 1);
}

} // namespace
} // namespace brillor
