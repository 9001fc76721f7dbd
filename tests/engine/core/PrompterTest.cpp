// A prompter without a number box asks through its input box: the typed text is read as
// a whole number and kept within the range.
#include "support/ScriptedPrompter.h"

#include <gtest/gtest.h>

namespace brillor::test {
namespace {

TEST(PrompterInputNumber, ReadsTheInputBoxWithinTheRange)
{
    struct Case {
        const char* typed;
        std::optional<int32_t> answer;
    };
    const Case cases[] = {
        {"", std::nullopt},    // cancelled
        {"17", 17},            {"10", 10}, {"200", 200},
        {"3", 10},             // under the range: its lower end
        {"999", 200},          // over it: its upper end
        {"12a", std::nullopt}, {"abc", std::nullopt}, {" 5", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ScriptedPrompter prompter;
        prompter.inputAnswers.push_back(c.typed);
        EXPECT_EQ(prompter.inputNumber("Red", "Fine Adjust", 10, 10, 200), c.answer);
        ASSERT_EQ(prompter.asked.size(), 1u);
        EXPECT_EQ(prompter.asked[0].text, "Red");
        EXPECT_EQ(prompter.asked[0].preset, "10"); // the box starts at the start value
    }
}

} // namespace
} // namespace brillor::test
