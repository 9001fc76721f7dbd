#include "engine/core/Ansi.h"

#include <gtest/gtest.h>

#include <string>

using namespace brillor;

TEST(Ansi, EveryByteSurvivesARoundTrip)
{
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
