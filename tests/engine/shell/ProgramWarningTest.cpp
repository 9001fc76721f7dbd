/*
 * Checks a warning bar that names the running sequence and offers three ways on. Warning is both
 * the fixture and the port the bar asks for the current file and caption, and it records the
 * playback actions the bar requests. Each button closes the bar, whether or not it asked for
 * anything.
 */
#include "engine/shell/ProgramWarning.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brillor::test {
namespace {

struct Warning : ProgramWarningPort {
    // show() asks the port for the current file, so it runs in the body, when the strings declared
    // after bar exist.
    Warning() { bar.show(); }
    std::string currentSequenceFile() const override { return file; }
    std::string currentCaption() const override { return caption; }
    void newPlayback() override { calls.push_back("new"); }
    void setCurrentBlind() override { calls.push_back("blind"); }
    void warningShownChanged() override {}

    ProgramWarning bar{*this};
    std::string file = "Sequences\\Warm Chase.asq";
    std::string caption = "Warm Chase";
    std::vector<std::string> calls;
};

TEST(ProgramWarningTest, TheMessageNamesTheCurrentSequenceOrNothing)
{
    Warning w;
    EXPECT_EQ(w.bar.message(), "Playback(s) is currently running : Warm Chase : \n Please select an option on the "
                               "Right or proceed as normal");
    w.file.clear();
    EXPECT_EQ(w.bar.message(), "Playback(s) is currently running :  : \n Please select an option on the Right or "
                               "proceed as normal");
}

// With no sequence in the current playback there is nothing to name and nothing the next
// programming would change: the bar stays closed until the current playback holds one.
TEST(ProgramWarningTest, ItShowsOnlyWhileTheCurrentPlaybackHoldsASequence)
{
    Warning w;
    // The fixture opened the bar already, so it is closed first; otherwise the check below would
    // see that earlier opening.
    w.bar.unload();
    w.file.clear();
    w.bar.show();
    EXPECT_FALSE(w.bar.shown());
    // The name comes from the file, not from the caption, which is still "Warm Chase": folders and
    // extension are cut off, with the extension in either case.
    w.file = "Sequences\\Demo\\Page 1\\Dimmer Fade.ASQ";
    w.bar.show();
    EXPECT_TRUE(w.bar.shown());
    EXPECT_NE(w.bar.message().find(": Dimmer Fade :"), std::string::npos) << w.bar.message();
}

TEST(ProgramWarningTest, EachButtonActsAndCloses)
{
    struct Case {
        const char* caption;
        void (ProgramWarning::*button)();
        std::vector<std::string> calls;
    };
    // The caption decides whether New has work to do. Create Blind asks for a new playback even on
    // "Programmer 1", and that must come before the blind setting, which applies to the current
    // playback.
    const Case cases[] = {
        {"Warm Chase", &ProgramWarning::cmdNewButton_Click, {"new"}},
        {"Programmer 1", &ProgramWarning::cmdNewButton_Click, {}}, // already an empty playback
        {"Programmer 1", &ProgramWarning::cmdCreateBlind_Click, {"new", "blind"}},
        {"Warm Chase", &ProgramWarning::cmdEditCurrent_Click, {}},
    };
    for (const Case& c : cases) {
        Warning w;
        w.caption = c.caption;
        (w.bar.*c.button)();
        EXPECT_EQ(w.calls, c.calls) << c.caption;
        EXPECT_FALSE(w.bar.shown()) << c.caption;
    }
}

} // namespace
} // namespace brillor::test
