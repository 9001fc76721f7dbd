#include "engine/output/FtdiEeprom.h"

#include <gtest/gtest.h>

#include <vector>

namespace brillor {
namespace {

// A 128-byte image with strings of 10, 16 and 18 bytes from 0x18.
std::vector<uint8_t> image()
{
    std::vector<uint8_t> im(0x80, 0);
    im[0x0E] = 0x98; im[0x0F] = 10;
    im[0x10] = 0xA2; im[0x11] = 16;
    im[0x12] = 0xB2; im[0x13] = 18;
    return im;
}

TEST(FtdiEeprom, userAreaLiesBetweenTheStringsAndTheChecksum)
{
    auto im = image();
    const EepromUserArea area = ftdiUserArea(im);
    EXPECT_EQ(area.offset, 0x44u);        // 0x32 + 18
    EXPECT_EQ(area.size, 0x7Eu - 0x44u);
    im[0x13] = 17;                        // an odd end starts the area on the next word
    EXPECT_EQ(ftdiUserArea(im).offset, 0x44u);
}

TEST(FtdiEeprom, noUserAreaWhenTheImageIsBlankFullOrOfAnotherSize)
{
    EXPECT_EQ(ftdiUserArea(std::vector<uint8_t>(0x80, 0xFF)).size, 0u);
    auto full = image();
    full[0x13] = 0x4C;                    // strings reach the checksum
    EXPECT_EQ(ftdiUserArea(full).size, 0u);
    EXPECT_EQ(ftdiUserArea(std::vector<uint8_t>(100, 0)).size, 0u);
}

TEST(FtdiEeprom, checksumOfAKnownImage)
{
    // Worked by hand: the checksum starts at 0xAAAA and each word is xor-ed in, then the
    // result is rotated left by one.
    std::vector<uint8_t> im(0x80, 0);
    uint16_t expected = 0xAAAA;
    for (int i = 0; i < 63; ++i)
        expected = static_cast<uint16_t>((expected << 1) | (expected >> 15));
    EXPECT_EQ(ftdiEepromChecksum(im), expected);
    im[0] = 0x01;
    uint16_t withWord = static_cast<uint16_t>(0xAAAA ^ 0x0001);
    for (int i = 0; i < 63; ++i)
        withWord = static_cast<uint16_t>((withWord << 1) | (withWord >> 15));
    EXPECT_EQ(ftdiEepromChecksum(im), withWord);

    fixFtdiEepromChecksum(im);
    EXPECT_EQ(im[0x7E], withWord & 0xFF);
    EXPECT_EQ(im[0x7F], withWord >> 8);
    EXPECT_EQ(ftdiEepromChecksum(im), withWord); // the checksum word is not part of the sum
}

} // namespace
} // namespace brillor
