// A multi or auto-pilot button's file name that cannot be one is refused with why: each
// kind of fault is named to the operator, and a name every system holds passes.
#include "engine/buttons/ButtonFileChoice.h"

#include <gtest/gtest.h>

#include <string>

namespace brillor::test {
namespace {

TEST(ButtonFileChoiceTest, ARefusedNameSaysWhy)
{
    struct Case {
        std::string fileName;
        std::string reason; // a part of the message; empty when the name is taken
    };
    const Case cases[] = {
        {"Warm Wash.MUL", ""},
        {"Club Night 2.ATO", ""},
        {".MUL", "Please enter a name for the button."},
        {"   .ATO", "Please enter a name for the button."},
        {"a:b.MUL", "\"a:b.MUL\" cannot be the name of a button file: it holds :,"},
        {"Red|Blue.MUL", "it holds |,"},
        {"..", "\"..\" names the folder above"},
        {"Line\tBreak.MUL", "cannot hold control characters"},
        {"Chase.", "a name ending in a blank or a point"},
        {"Club.new~", "kept for the program's own temporary files"},
        {".Club.a1b2c3.tmp", "kept for the program's own temporary files"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileName);
        const std::string problem = ButtonFileChoice::fileNameProblem(c.fileName);
        if (c.reason.empty()) {
            EXPECT_EQ(problem, "");
            continue;
        }
        EXPECT_NE(problem.find(c.reason), std::string::npos) << problem;
        EXPECT_TRUE(problem.ends_with("Please use another name.") || problem.ends_with("Please choose another name.") ||
                    problem == "Please enter a name for the button.")
            << problem;
    }
}

} // namespace
} // namespace brillor::test
