/*
 * Pins small text helpers by exact results, mostly at their edges: empty input, letter case,
 * multi-byte characters. Successive replaceAll calls in a test share one changed flag, so the
 * order of checks matters.
 */
#include "engine/core/TextHelpers.h"

#include <gtest/gtest.h>

#include <string>

using namespace brillor;

TEST(ReplaceAll, ReplacementIsNotSearchedAgain)
{
    bool changed = false;
    EXPECT_EQ(replaceAll("aaa", "a", "aa", 0, changed), "aaaaaa");
    EXPECT_TRUE(changed);
    EXPECT_EQ(replaceAll("a/b/c", "/", "&", 1, changed), "a&b&c");
    EXPECT_TRUE(changed);
    // The flag is still true from the call before, so this also proves that a call without a match
    // clears it.
    EXPECT_EQ(replaceAll("abc", "x", "y", 1, changed), "abc");
    EXPECT_FALSE(changed);
    EXPECT_EQ(replaceAll("abcabc", "bc", "", 1, changed), "aa");
    EXPECT_TRUE(changed);
}

TEST(ReplaceAll, Modes)
{
    bool changed = true;
    EXPECT_EQ(replaceAll("Abc ABC abc", "abc", "x", 1, changed), "Abc ABC x");
    // Mode 2 ignores case; modes 0 and 1 match it exactly.
    EXPECT_EQ(replaceAll("Abc ABC abc", "abc", "x", 2, changed), "x x x");
    EXPECT_EQ(replaceAll("Abc", "abc", "x", 0, changed), "Abc");
    EXPECT_FALSE(changed);
    // Negative modes replace each character of the search text on its own.
    EXPECT_EQ(replaceAll("a-b_c", "-_", " ", -1, changed), "a b c");
    EXPECT_TRUE(changed);
    EXPECT_EQ(replaceAll("xXyY", "xy", "", -1, changed), "XY");
    EXPECT_EQ(replaceAll("xXyY", "xy", "", -2, changed), "");
    // Each character's pass starts again from the front: what 'a' became is seen by 'b'.
    EXPECT_EQ(replaceAll("a", "ab", "bb", -1, changed), "bbbb");
    // The accented letter is two bytes in UTF-8 yet gives one e; byte-wise passes would yield
    // cafeee.
    EXPECT_EQ(replaceAll("caf\u00E9!", "\u00E9!", "e", -1, changed), "cafee");
    EXPECT_EQ(replaceAll("abc", "", "x", 1, changed), "abc");
    EXPECT_FALSE(changed);
}

TEST(TextHelpers, SanitizeFileName)
{
    std::string name = " a<b>c:d?e ";
    EXPECT_EQ(sanitizeFileName(name), "a{b}c;d&e");
    // The argument is changed in place but keeps its outer blanks; only the returned text is
    // trimmed.
    EXPECT_EQ(name, " a{b}c;d&e ");
    std::string all = "<>:/\\|?*";
    EXPECT_EQ(sanitizeFileName(all), "{};+]!&@");
    std::string blanks = "   ";
    EXPECT_EQ(sanitizeFileName(blanks), "");
    std::string tab = "\tx\t";
    EXPECT_EQ(sanitizeFileName(tab), "\tx\t"); // only blanks are trimmed
}

TEST(TextHelpers, TrimControlChars)
{
    EXPECT_EQ(trimControlChars("\r\n\t  Name \x01\x1F"), "Name");
    EXPECT_EQ(trimControlChars("a b"), "a b");
    EXPECT_EQ(trimControlChars("\x01\x02 "), "");
    EXPECT_EQ(trimControlChars(""), "");
    // Bytes above 0x7F must survive, even where char is signed and they compare below a blank.
    EXPECT_EQ(trimControlChars(" \u00E9 "), "\u00E9");
}

TEST(TextHelpers, CountCharacter)
{
    EXPECT_EQ(countCharacter("a,b,,c", ","), 3);
    EXPECT_EQ(countCharacter("aAa", "a"), 2);
    // A search text of two characters counts nothing, even where it occurs.
    EXPECT_EQ(countCharacter("aaaa", "aa"), 0);
    EXPECT_EQ(countCharacter("abc", ""), 0);
    EXPECT_EQ(countCharacter("\u00E9t\u00E9", "\u00E9"), 2);
}

TEST(TextHelpers, FormatUniverseChannel)
{
    EXPECT_EQ(formatUniverseChannel(1), "U:1 CH:1");
    EXPECT_EQ(formatUniverseChannel(512), "U:1 CH:512");
    EXPECT_EQ(formatUniverseChannel(513), "U:2 CH:1");
    EXPECT_EQ(formatUniverseChannel(1024), "U:2 CH:512");
    // (4097 - 1) / 512 is 8 remainder 0, and both parts count from 1.
    EXPECT_EQ(formatUniverseChannel(4097), "U:9 CH:1");
}
