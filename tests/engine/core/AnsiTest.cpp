/*
 * Checks the conversion between UTF-8 text and Windows-1252 bytes in both directions, and the
 * message that says what storing a text would change. The cases run from bytes that survive
 * unharmed, through single known characters, to input with no counterpart, which turns into
 * question marks without an error. That loss is silent, so ansiStorageProblem is the call that
 * reports it.
 */
#include "engine/core/Ansi.h"

#include <gtest/gtest.h>

#include <string>

using namespace brillor;

TEST(Ansi, EveryByteSurvivesARoundTrip)
{
    // The values include 0x00 and bytes such as 0x81 that Windows-1252 leaves unassigned, so each
    // one needs a UTF-8 form of its own or the way back would lose it.
    std::string all;
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    const std::string utf8 = ansiToUtf8(all);
    EXPECT_TRUE(isValidUtf8(utf8));
    EXPECT_EQ(utf8ToAnsi(utf8), all);
}

TEST(Ansi, KnownCharacters)
{
    EXPECT_EQ(ansiToUtf8("\x80"), "\u20AC");         // euro sign
    EXPECT_EQ(ansiToUtf8("\x92"), "\u2019");         // right single quote
    EXPECT_EQ(ansiToUtf8("caf\xE9"), "caf\u00E9");   // Latin-1 range
    EXPECT_EQ(utf8ToAnsi("\u20AC 5"), "\x80 5");
    EXPECT_EQ(utf8ToAnsi("\u0178"), "\x9F");         // Y with diaeresis
    EXPECT_EQ(utf8ToAnsi("na\u00EFve"), "na\xEFve");
}

TEST(Ansi, UnmappableAndBrokenBecomeQuestionMarks)
{
    EXPECT_EQ(utf8ToAnsi("a\u4E2Db"), "a?b");        // CJK: one '?' per character
    EXPECT_EQ(utf8ToAnsi("\U0001F600"), "?");        // outside the BMP
    EXPECT_EQ(utf8ToAnsi("x\xC3"), "x?");            // cut sequence
    // Neither byte can start a valid character here, so each gets its own question mark instead of
    // one for the pair.
    EXPECT_EQ(utf8ToAnsi("\xC0\xAF"), "??");         // overlong '/'
    EXPECT_EQ(utf8ToAnsi("\xED\xA0\x80"), "???");    // surrogate
}

TEST(Ansi, FileTextIsUtf8WhenValidElseWindows1252)
{
    EXPECT_FALSE(isValidUtf8("caf\xE9"));
    EXPECT_EQ(textFileToUtf8("caf\xE9"), "caf\u00E9");
    EXPECT_EQ(textFileToUtf8("caf\u00E9"), "caf\u00E9");
    EXPECT_EQ(textFileToUtf8(""), "");
}

TEST(Ansi, StorageProblemNamesWhatTheFormatsWouldChange)
{
    struct Case {
        std::string text;
        std::size_t maxBytes;
        std::string expected; // empty: stored as it is
    };
    // Messages are compared whole: a repeated character is named once, and when both problems
    // apply the characters come first and the length second.
    const Case cases[] = {
        {"", 10, ""},
        {"Spot 1 caf\u00E9 \u20AC?", kAnsiTextMaxBytes, ""}, // '?' itself and Windows-1252 letters are fine
        {"Spot \u03A9 \u03A9 \u4E2D", kAnsiTextMaxBytes, "has characters Windows-1252 cannot hold: \u03A9 \u4E2D"},
        {"\U0001F600", kAnsiTextMaxBytes, "has characters Windows-1252 cannot hold: \U0001F600"},
        {"abc\xC3", kAnsiTextMaxBytes, "holds bytes that are not text"},
        // The limit counts stored bytes: "\u00E9" is two bytes here and one in the file.
        {"\u00E9\u00E9\u00E9", 3, ""},
        {"abcd", 3, "is 4 characters long, more than the 3 that can be stored"},
        {"\u03A9bcd", 3,
         "has characters Windows-1252 cannot hold: \u03A9; is 4 characters long, more than the 3 that can be stored"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ansiStorageProblem(c.text, c.maxBytes), c.expected) << c.text;

    // A text of exactly the limit still fits; one byte more is reported.
    EXPECT_EQ(ansiStorageProblem(std::string(kAnsiTextMaxBytes, 'x')), "");
    EXPECT_NE(ansiStorageProblem(std::string(kAnsiTextMaxBytes + 1, 'x')), "");
}
