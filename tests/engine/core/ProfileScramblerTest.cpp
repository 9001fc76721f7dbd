#include "engine/core/ProfileScrambler.h"

#include <gtest/gtest.h>

#include <string>

using brillor::scrambleProfileText;

TEST(ProfileScrambler, IsItsOwnInverseAndKeepsBlanks)
{
    std::string everyByte;
    for (int b = 1; b < 256; ++b)
        everyByte.push_back(static_cast<char>(b));
    const std::string texts[] = {
        "", " ", "   ", "pan", "  lead, inner  blanks and trail  ", "Strobe slow-fast",
        std::string(300, 'a'), everyByte,
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 40));
        const std::string once = scrambleProfileText(text, "Version2");
        ASSERT_EQ(once.size(), text.size());
        EXPECT_EQ(scrambleProfileText(once, "Version2"), text);
        for (std::size_t p = 0; p < text.size(); ++p)
            EXPECT_EQ(once[p] == ' ', text[p] == ' ') << "position " << p;
    }
    EXPECT_NE(scrambleProfileText("pan", "Version2"), "pan");
}

TEST(ProfileScrambler, KeyTableIsFixed)
{
    // Profiles already on disk depend on these keys: S^49 t^5B r^4A o^E1 b^87 e^E2.
    EXPECT_EQ(scrambleProfileText("Strobe", "Version2"), "\x1A\x2F\x38\x8E\xE5\x87");
    // 'i' XOR the first key (0x49) would be a blank, so it stays.
    EXPECT_EQ(scrambleProfileText("i", "Version2"), "i");
    // Position 129 meets the first key again, advanced by the step (0x49 + 0x35 = 0x7E).
    const std::string long129 = scrambleProfileText(std::string(129, 'a'), "Version2");
    EXPECT_EQ(long129[0], static_cast<char>('a' ^ 0x49));
    EXPECT_EQ(long129[128], static_cast<char>('a' ^ 0x7E));
}

TEST(ProfileScrambler, OtherMarkersLeaveTheTextAlone)
{
    for (const char* marker : {"Version1", "", "version2", "Version2 ", " Version2"})
        EXPECT_EQ(scrambleProfileText("Gobo 1 shake", marker), "Gobo 1 shake") << '"' << marker << '"';
}
