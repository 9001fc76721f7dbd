/*
 * Checks the byte layout of the binary writer and that the reader gets the same values back, then
 * the helpers for blanks and whole files. The bytes carry no type marks, so reads must follow the
 * order and widths of the writes. A read that runs out of bytes raises FormatError.
 */
#include "engine/core/BinaryIo.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace brillor;
namespace fs = std::filesystem;

TEST(BinaryIo, LittleEndianLayout)
{
    BinaryWriter w;
    w.i16(-2);
    w.i32(0x01020304);
    w.boolean(true);
    w.boolean(false);
    w.u8(7);
    w.f32(1.0f);
    // A boolean takes two bytes, with true as FF FF, so the sum is 2 + 4 + 2 + 2 + 1 + 4 = 15. The
    // length is given because a zero byte would otherwise end the text.
    const std::string expected("\xFE\xFF\x04\x03\x02\x01\xFF\xFF\x00\x00\x07\x00\x00\x80\x3F", 15);
    EXPECT_EQ(w.bytes(), expected);

    BinaryReader r(w.bytes());
    EXPECT_EQ(r.i16(), -2);
    EXPECT_EQ(r.i32(), 0x01020304);
    EXPECT_TRUE(r.boolean());
    EXPECT_FALSE(r.boolean());
    EXPECT_EQ(r.u8(), 7);
    EXPECT_FLOAT_EQ(r.f32(), 1.0f);
    EXPECT_TRUE(r.atEnd());
    EXPECT_THROW(r.u8(), FormatError);
}

TEST(BinaryIo, TextsAreAnsiOnDisk)
{
    BinaryWriter w;
    // The width counts stored bytes: four letters in six places leave two blanks, and a longer
    // text is cut.
    w.fixedText("Caf\xC3\xA9", 6);       // é is one byte in Windows-1252
    w.fixedText("toolongtext", 4);
    w.varText("\xE2\x82\xAC" "5");        // the euro sign is 0x80
    EXPECT_EQ(w.bytes(), std::string("Caf\xE9  tool\x02\x00\x80" "5", 14));

    BinaryReader r(w.bytes());
    EXPECT_EQ(r.fixedText(6), "Caf\xC3\xA9  ");
    EXPECT_EQ(trimBlanks(r.fixedText(4)), "tool");
    EXPECT_EQ(r.varText(), "\xE2\x82\xAC" "5");
}

TEST(BinaryIo, ReadingPastTheEndOrANegativeLengthIsAFormatError)
{
    // The length says 5 but two bytes follow; in the next case FF FF reads as -1.
    EXPECT_THROW(BinaryReader(std::string("\x05\x00" "ab", 4)).varText(), FormatError);
    EXPECT_THROW(BinaryReader(std::string("\xFF\xFF", 2)).varText(), FormatError);
    EXPECT_THROW(BinaryReader("abc").fixedText(4), FormatError);
    EXPECT_THROW(BinaryReader("abc").seek(4), FormatError);
}

TEST(BinaryIo, Trims)
{
    EXPECT_EQ(trimBlanks("  a b  "), "a b");
    EXPECT_EQ(trimBlanks("    "), "");
    EXPECT_EQ(trimTrailingBlanks("  a  "), "  a");
    // Padding on either side of the eight-blank stride, and text that is only blanks.
    for (const std::size_t pad : {0u, 7u, 8u, 9u, 16u, 17u, 120u}) {
        SCOPED_TRACE(pad);
        EXPECT_EQ(trimBlanks(" x  y" + std::string(pad, ' ')), "x  y");
        EXPECT_EQ(trimBlanks(std::string(pad, ' ')), "");
        EXPECT_EQ(trimBlanks(std::string(pad, ' ') + "z"), "z");
    }
}

TEST(BinaryIo, ReadsAWholeFileLargerThanOneBlock)
{
    test::TempDir dir;
    std::string bytes(200'003, '\0');
    for (std::size_t k = 0; k < bytes.size(); ++k)
        bytes[k] = static_cast<char>(k * 7 % 256);
    ASSERT_EQ(writeFileAtomically(dir / "big.USF", bytes), "");
    EXPECT_EQ(readWholeFile(dir / "big.USF"), bytes);
}

TEST(BinaryIo, ReadingAMissingFileIsAFormatError)
{
    test::TempDir dir;
    EXPECT_THROW(readWholeFile(dir / "missing" / "x.ASQ"), FormatError);
}
