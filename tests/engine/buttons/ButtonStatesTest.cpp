// The state words of a page from what the playbacks, multis, auto-pilot and scheduler run,
// and the one write of the changed states.
#include "ButtonPagesFixture.h"

#include "engine/core/IniFile.h"
#include "support/RecordingSaveCalls.h"

#include <algorithm>

namespace brillor::test {
namespace {

class ButtonStatesTest : public ButtonPagesFixture {};

TEST_F(ButtonStatesTest, EachKindFollowsWhatRunsIt)
{
    addFiles("Page 1", {"run.ASQ", "go.ASQ", "auto.ASQ", "fading.ASQ", "x.Asq", "idle.ASQ", "pilot.ATO",
                        "m1.MUL", "m2.MUL", "m3.MUL", "show.ASC"});
    model.loadPageButtons();
    runs(1, page("Page 1") / "run.ASQ").priority = 10;
    FakePlaybackWindow& go = runs(2, page("Page 1") / "go.ASQ");
    go.running = false;
    go.triggerType = 3; // waits in GO mode
    FakePlaybackWindow& autoGo = runs(3, page("Page 1") / "auto.ASQ");
    autoGo.running = false;
    autoGo.waitsForGo = true;
    runs(4, page("Page 1") / "fading.ASQ").fadeOutClears = true; // fades out to clear: off
    registry.clkAddPlaybackControl(5, false, false, false);
    runs(5, page("Page 1") / "X.ASQ"); // the file as the playback names it: another name
    registry.clkAddPlaybackControl(6, false, false, false);
    runs(6, page("Page 1") / "x.asq"); // the same button, the extension in another case
    model.run.runningMultiNames = {"m1", " m2 "};
    model.run.runningAutoPilotName = "pilot";
    model.run.scheduleRunning = true;
    model.run.currentScheduleName = "show";
    model.cmdPages_Click(1);

    // Buttons: auto fading go idle run x | pilot | m1 m2 m3 | show
    std::vector<std::string> names;
    for (const auto& b : model.buttons())
        names.push_back(b.name);
    ASSERT_EQ(names, (std::vector<std::string>{"auto", "fading", "go", "idle", "run", "x", "pilot", "m1", "m2", "m3",
                                               "show"}));
    EXPECT_EQ(tags(), (std::vector<std::string>{"on", "off", "on", "off", "on", "on", "auto on", "multi on",
                                                "multi on", "multi off", "timeline on"}));
    EXPECT_TRUE(model.button(5).locked);
    EXPECT_FALSE(model.button(1).locked);
    EXPECT_EQ(model.getButtonPlayback("x"), 6);
    EXPECT_EQ(model.getButtonPlayback("fading"), 0);
    // Each running sequence button once in the running list.
    EXPECT_EQ(model.shortcutCollection.size(), 4u);

    // The schedule stops and a multi ends: the next refresh turns them off.
    model.run.scheduleRunning = false;
    model.run.runningMultiNames = {"m2"};
    model.refreshPageOnly();
    EXPECT_EQ(model.button(11).tag, "timeline off");
    EXPECT_EQ(model.button(8).tag, "multi off");
    EXPECT_EQ(model.button(9).tag, "multi on");
}

// The stored words follow the playbacks on every page: a stop stores "off" in one write; a
// sequence no press started is lit but not stored; one its press started is stored "on"
// again when its playback runs it again.
TEST_F(ButtonStatesTest, ARefreshStoresWhatStoppedOnEveryPageInOneWrite)
{
    addFiles("Page 1", {"a.ASQ", "b.ASQ", "c.ASQ"});
    addFiles("Page 2", {"d.ASQ"});
    const auto status = dir / "Sequences" / "Demo" / "shortcutsStatus.ini";
    // As the presses of a, b and d stored them.
    for (const auto& [name, pageName] : std::vector<std::pair<std::string, std::string>>{
             {"a", "Page 1"}, {"b", "Page 1"}, {"d", "Page 2"}})
        writeIniString(status, name, pageName, "on");
    model.loadPageButtons();
    runs(1, page("Page 1") / "a.ASQ");
    runs(2, page("Page 1") / "b.ASQ");
    runs(3, page("Page 1") / "c.ASQ");
    runs(4, page("Page 2") / "d.ASQ");
    model.cmdPages_Click(1);
    {
        RecordingSaveCalls calls;
        UseSaveCalls use(calls);
        model.refreshPageOnly();
        const auto steps = calls.steps();
        EXPECT_EQ(std::count(steps.begin(), steps.end(), SaveStep::Rename), 0) << "nothing changed";
    }
    EXPECT_EQ(tags(), (std::vector<std::string>{"on", "on", "on"}));
    EXPECT_EQ(readIniString(status, "c", "Page 1", "missing"), "missing") << "no press started it";

    // b stops on its playback, d's playback lets go of it on the page not shown.
    windows[1]->running = false;
    windows[3]->sequenceFile.clear();
    windows[3]->running = false;
    {
        RecordingSaveCalls calls;
        UseSaveCalls use(calls);
        model.refreshPageOnly();
        model.updateCurrentPage(); // nothing changed since: nothing written
        const auto steps = calls.steps();
        EXPECT_EQ(std::count(steps.begin(), steps.end(), SaveStep::Rename), 1);
    }
    EXPECT_EQ(readIniString(status, "a", "Page 1", ""), "on");
    EXPECT_EQ(readIniString(status, "b", "Page 1", ""), "off");
    EXPECT_EQ(readIniString(status, "d", "Page 2", ""), "off");
    EXPECT_EQ(tags(), (std::vector<std::string>{"on", "off", "on"}));

    // A running button its press started runs again on the playback that held it: "on"
    // again. The one found running (c) stays unstored through the same.
    clsSequence pressed;
    pressed.myPage = "Page 1";
    pressed.theName = "b";
    pressed.myPlayback = 2;
    pressed.pressed = true;
    model.shortcutCollection.erase("b");
    model.addRunningButton("b", pressed);
    windows[2]->running = false;
    model.refreshPageOnly();
    windows[1]->running = true;
    windows[2]->running = true;
    model.refreshPageOnly();
    EXPECT_EQ(readIniString(status, "b", "Page 1", ""), "on");
    EXPECT_NE(readIniString(status, "c", "Page 1", "missing"), "on");
    EXPECT_EQ(tags(), (std::vector<std::string>{"on", "on", "on"}));
}

TEST_F(ButtonStatesTest, AFailedStoreInsideTheTickIsLoggedOnce)
{
    addFiles("Page 1", {"a.ASQ", "b.ASQ"});
    for (const char* name : {"a", "b"})
        writeIniString(dir / "Sequences" / "Demo" / "shortcutsStatus.ini", name, "Page 1", "on");
    model.loadPageButtons();
    model.cmdPages_Click(1);
    runs(1, page("Page 1") / "a.ASQ");
    runs(2, page("Page 1") / "b.ASQ");
    RecordingSaveCalls calls;
    calls.failAt = SaveStep::Rename;
    UseSaveCalls use(calls);
    windows[0]->running = false;
    model.refreshPageOnly();
    windows[1]->running = false;
    model.refreshPageOnly();
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_TRUE(logged[0].starts_with("Error IN RefreshPage:  ")) << logged[0];
    EXPECT_TRUE(prompter.messages().empty());
}

} // namespace
} // namespace brillor::test
