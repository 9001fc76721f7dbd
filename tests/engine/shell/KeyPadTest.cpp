/*
 * Drives a key pad through its click and key handlers and checks the text that builds up. type()
 * turns a string into button clicks, so a case reads as the keys a user would press. The Enter
 * cases first call open() with a target name and a write callback; cmdEnter_Click then writes,
 * closes or refuses, and a refusal is read back from the prompter's messages.
 */
#include "engine/shell/KeyPad.h"
#include "support/ScriptedPrompter.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace brillor::test {
namespace {

// Buttons by caption: the digits, "." and the block's keys.
void type(KeyPad& pad, const std::string& keys)
{
    // A button's index is not its digit: "1" to "9" sit at 0 to 8, "0" at 9 and the point at 10,
    // so '5' gives 4.
    for (char c : keys)
        pad.cmdButton_Click(c == '.' ? 10 : c == '0' ? 9 : c - '1');
}

TEST(KeyPadTest, PastAThousandTheTextTurnsToZero)
{
    ScriptedPrompter prompter;
    KeyPad pad{prompter};
    type(pad, "1000");
    EXPECT_EQ(pad.text(), "1000");
    // This makes 10000, over the limit, and the text falls to "0"; 1000 itself was still taken.
    type(pad, "0");
    EXPECT_EQ(pad.text(), "0");
    pad.setText("1000.5");
    EXPECT_EQ(pad.text(), "0");
    pad.setText("999.99");
    EXPECT_EQ(pad.text(), "999.99");
}

TEST(KeyPadTest, BackAndClear)
{
    ScriptedPrompter prompter;
    KeyPad pad{prompter};
    pad.cmdBackSpace_Click(); // on an empty text: nothing
    EXPECT_EQ(pad.text(), "");
    type(pad, "12.5");
    pad.cmdBackSpace_Click();
    EXPECT_EQ(pad.text(), "12.");
    pad.cmdClear_Click();
    EXPECT_EQ(pad.text(), "");
}

TEST(KeyPadTest, OnlyTheNumericBlockTypes)
{
    ScriptedPrompter prompter;
    KeyPad pad{prompter};
    EXPECT_EQ(pad.keyDown(53), KeyPad::Key::None); // the main block's 5
    EXPECT_EQ(pad.text(), "");
    EXPECT_EQ(pad.keyDown(101), KeyPad::Key::Typed); // the block's 5
    EXPECT_EQ(pad.keyDown(110), KeyPad::Key::Typed);
    EXPECT_EQ(pad.keyDown(96), KeyPad::Key::Typed);
    EXPECT_EQ(pad.text(), "5.0");
    // Code 8 drops the last character and 46 empties the text, yet both answer Typed, as a digit
    // does.
    EXPECT_EQ(pad.keyDown(8), KeyPad::Key::Typed);
    EXPECT_EQ(pad.text(), "5.");
    EXPECT_EQ(pad.keyDown(46), KeyPad::Key::Typed);
    EXPECT_EQ(pad.text(), "");
    EXPECT_EQ(pad.keyDown(13), KeyPad::Key::Enter);
}

TEST(KeyPadTest, EnterWritesTheRoundedValueToTheBoundTargetOrRefuses)
{
    struct Case {
        const char* target;
        const char* typed;
        std::optional<double> written; // none: nothing written
        bool closes;
        bool told;
    };
    // For "scroll" Enter closes with no write and no message, even with a good number typed. 0.125
    // is exact in binary, so that row is a true tie.
    const Case cases[] = {
        {"txtfadeTime", "2.346", 2.35, true, false},
        {"theGrid", "0.125", 0.12, true, false}, // halves to even
        {"crossFade", "", std::nullopt, false, true},
        {"crossFade", ".", std::nullopt, false, true},
        {"txtfadeTime", "1.2.3", std::nullopt, false, true},
        {"scroll", "", std::nullopt, true, false},
        {"scroll", "5", std::nullopt, true, false},
    };
    for (const Case& c : cases) {
        ScriptedPrompter prompter;
        KeyPad pad{prompter};
        std::optional<double> written;
        pad.open(c.target, 0, [&](double v) { written = v; });
        type(pad, c.typed);
        EXPECT_EQ(pad.cmdEnter_Click(), c.closes) << c.target << " " << c.typed;
        const std::vector<std::string> told = prompter.messages();
        EXPECT_EQ(written, c.written) << c.target << " " << c.typed;
        if (c.told) {
            EXPECT_EQ(told, std::vector<std::string>{"Not a numerical Value, Please Try Again"});
            EXPECT_EQ(pad.text(), c.typed) << "keeps its text";
        } else {
            EXPECT_TRUE(told.empty());
            EXPECT_EQ(pad.text(), "");
        }
    }
}

} // namespace
} // namespace brillor::test
