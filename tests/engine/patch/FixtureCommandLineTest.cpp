// The stage view's command line, typed as the operator types it: selections, levels,
// groups, the view switch and the channels a higher playback keeps.
#include "PatchBench.h"

#include "engine/patch/FixtureCommandLine.h"

#include <functional>
#include <gmock/gmock.h>

#include <map>
#include <set>

namespace brillor::test {
namespace {

using ::testing::ElementsAre;

// Playback 2 outranks playback 1 here, 8 against 5, and a number not in the map has priority 0.
// Tests hand a channel to playback 2 when the command line must not be able to take it.
struct Priorities : PlaybackPriorityQuery {
    std::map<int32_t, int32_t> of{{1, 5}, {2, 8}};
    int32_t reportPlayBackPriority(int32_t n) const override
    {
        auto it = of.find(n);
        return it == of.end() ? 0 : it->second;
    }
    bool holdsSequence(int32_t) const override { return false; }
};

// The order fixes the channel sums used throughout: fixture f starts at (f - 1) * 6 + 1, with its
// shutter there, the dimmer one further and pan five further.
const std::vector<std::string> kPar{"shutter", "dimmer", "red", "green", "blue", "pan"};

// Ten "Par" fixtures of six channels (1..60); fixture 10 stands on "View 2". The shutter's
// "Open Shutter" range ends at 200 (channel 1's ranges lie in column 2).
struct LineBench : PatchBench {
    LineBench()
    {
        stage.setMainState(&ctx.mainState);
        stage.setDesk(&ctx.desk);
        for (int k = 1; k <= 10; ++k)
            place("Par " + std::to_string(k), "Par", (k - 1) * 6 + 1, kPar);
        ClsFixture& par = ctx.show.fixtureTypeSlot(1);
        par.setProperties(1, 2, "Open Shutter");
        par.setToo(1, 2, 200);
        par.setProperties(2, 2, "Open");
        par.setToo(2, 2, 90);
        fixture(10).fixtureView = "View 2";
        layOutAll();
        stage.changeFixtureLayer("View 1");
    }
    std::set<int32_t> selected()
    {
        std::set<int32_t> out;
        for (int32_t f = 1; f <= ctx.show.fixtureCount; ++f)
            if (stage.isSelected(f))
                out.insert(f);
        return out;
    }
    void select(std::initializer_list<int32_t> fs)
    {
        for (int32_t f : fs)
            stage.selectIcon(f, true);
    }
    // The dimmer is the second of six channels, so fixture 2 has it on (2 - 1) * 6 + 2 = 8.
    int32_t dimmerOf(int32_t f) { return ctx.show.dmxLevels[static_cast<std::size_t>((f - 1) * 6 + 2)]; }
    int32_t level(int32_t c) { return ctx.show.dmxLevels[static_cast<std::size_t>(c)]; }

    Priorities priorities;
    // The desk around the line: its group picks, with the Shift state they came with, and
    // the live edits a test listens to.
    struct Desk final : CommandLinePort {
        explicit Desk(LineBench& bench) : b(bench) {}
        // The Shift state is copied at the moment of the pick, because the command line puts it
        // back before keyUp() returns and a test could not see it afterwards.
        void selectgroup_Click(int32_t g) override { b.groupPicks.emplace_back(g, b.ctx.mainState.shiftButton); }
        void adjustPlayBackValuesInRealTime(int32_t playback, int32_t channel, int32_t level) override
        {
            if (liveEdit)
                liveEdit(playback, channel, level);
        }
        void updatePlaybacksColorMixers(int32_t) override {}
        void stageKeyUp(int32_t) override {}
        LineBench& b;
        std::function<void(int32_t, int32_t, int32_t)> liveEdit;
    } desk{*this};
    // Members are built in the order they are declared, so priorities and desk must stay above the
    // line that is made from them.
    FixtureCommandLine line{stage, priorities, desk};
    std::vector<std::pair<int32_t, bool>> groupPicks;
};

// A level is a percentage of 255 with the fraction dropped: 90 gives 229.5 and so 229. A single
// digit means tens, so "@ 7" equals "@ 70" at 178, and "@ 7.5" gives 204, which is 80 percent.
TEST(FixtureCommandLine, SelectionsAndLevels)
{
    struct Case {
        const char* command;
        // Fixtures selected beforehand show whether a command replaces the selection or adds to
        // it. "1 thru 4 + 8" drops fixture 6, "0 thru 3" keeps it, and the reversed "3 thru 1"
        // leaves nothing selected.
        std::vector<int32_t> before;
        std::set<int32_t> after;
        int32_t dimmer; // of every fixture selected after; -1: no level set
        const char* layer;
    } cases[] = {
        {"1 thru 5 @ 90", {}, {1, 2, 3, 4, 5}, 229, "View 1"},
        {"3 + 7 + 9 @ 5", {}, {3, 7, 9}, 127, "View 1"},
        {"1 thru 4 + 8", {6}, {1, 2, 3, 4, 8}, -1, "View 1"},
        {"4", {6}, {4}, -1, "View 1"},
        {"5 @ 7", {}, {5}, 178, "View 1"},
        {"5 @ 70", {}, {5}, 178, "View 1"},
        {"5 @ 7.5", {}, {5}, 204, "View 1"},
        {"5 @ 100", {}, {5}, 255, "View 1"},
        {"@ 30", {2, 3}, {2, 3}, 76, "View 1"},
        {"3 thru 1", {6}, {}, -1, "View 1"}, // a reversed range: nothing, and no view switch
        {"0 thru 3", {6}, {1, 2, 3, 6}, -1, "View 1"},
        {"8 thru 10", {}, {8, 9, 10}, -1, "View 2"},
        {"8 thru 100000000 @ 5", {2}, {8, 9, 10}, 127, "View 2"}, // a range stops at the last fixture
    };
    for (const Case& c : cases) {
        LineBench b;
        for (int32_t f : c.before)
            b.stage.selectIcon(f, true);
        EXPECT_EQ(b.line.keyUp(13, c.command), "") << c.command;
        EXPECT_EQ(b.selected(), c.after) << c.command;
        // Fixture 10 stands on "View 2", so a range that ends there switches the view, while the
        // commands that stay below it remain on "View 1".
        EXPECT_EQ(b.stage.currentFixtureLayer, c.layer) << c.command;
        for (int32_t f = 1; f <= 10; ++f) {
            const bool set = c.dimmer >= 0 && c.after.count(f);
            // Fixtures outside the selection are checked for 0 as well, so a level that reaches a
            // neighbour is noticed.
            EXPECT_EQ(b.dimmerOf(f), set ? c.dimmer : 0) << c.command << " fixture " << f;
            if (set) {
                EXPECT_EQ(b.level((f - 1) * 6 + 1), 200) << c.command; // the shutter opened
                EXPECT_EQ(b.level((f - 1) * 6 + 3), c.dimmer) << c.command; // colours follow
                EXPECT_EQ(b.level((f - 1) * 6 + 6), 0) << c.command;        // pan does not
                EXPECT_EQ(b.ctx.show.channelOwner[static_cast<std::size_t>((f - 1) * 6 + 2)], 1);
            }
        }
    }
}

TEST(FixtureCommandLine, ARefusedCommandChangesNothingAndSaysWhy)
{
    const char* const notANumber = "Not a numerical Value, Please Try Again";
    const char* const notALevel = "Levels go from 0 to 100, Please Try Again";
    // The number check is stricter than a plain conversion: "1e2" would read as 100 but is
    // refused. The bounds are the ten fixtures of the bench and 256 groups. Several cases have a
    // good first part, such as "3 + 12 @ 50", so the whole line must be checked before anything is
    // carried out.
    const std::pair<const char*, const char*> cases[] = {
        {"5 @ 150", notALevel},
        {"1 thru 4 @ 300", notALevel},
        {"5 @ x", notANumber},
        {"5 @ 1e2", notANumber},
        {"5 @ 50 @ 3", notANumber},
        {"5 @ ", notANumber},
        {"abc", notANumber},
        {"1 thru x", notANumber},
        {"1 + x @ 50", notANumber},
        {"1 + 2 thru 4", notANumber},
        {"12", "No fixture 12"},
        {"3 + 12 @ 50", "No fixture 12"},
        {"group 300", "No group 300"},
        {"group 1 + 0", "No group 0"},
    };
    for (const auto& [command, message] : cases) {
        LineBench b;
        // Fixture 2 is selected first because a command that cleared the selection before finding
        // its mistake would otherwise go unnoticed.
        b.select({2});
        EXPECT_EQ(b.line.keyUp(13, command), command) << "the command stays to be mended";
        EXPECT_THAT(b.prompter.messages(), ElementsAre(message)) << command;
        EXPECT_EQ(b.selected(), std::set<int32_t>{2}) << command;
        EXPECT_TRUE(b.groupPicks.empty()) << command;
        for (int32_t c = 1; c <= 60; ++c)
            EXPECT_EQ(b.level(c), 0) << command << " channel " << c;
    }
}

TEST(FixtureCommandLine, GroupRangesStopAtTheLastGroup)
{
    std::vector<std::pair<int32_t, bool>> all;
    for (int32_t g = 1; g <= 256; ++g)
        all.emplace_back(g, true);
    // Range ends are cut to 1..256, unlike single numbers, which are refused: "group 0 thru 2"
    // picks 1 and 2. The range ending at 2147483647 would overflow a 32-bit counter that stepped
    // past its end, and an end too long for any integer still counts as beyond 256.
    const std::pair<const char*, std::vector<std::pair<int32_t, bool>>> cases[] = {
        {"group 1 thru 100000000", all},
        {"group 2147483000 thru 2147483647", {}},
        {"group 255 thru 99999999999999999999999", {{255, true}, {256, true}}},
        {"group 0 thru 2", {{1, true}, {2, true}}},
    };
    for (const auto& [command, picks] : cases) {
        LineBench b;
        EXPECT_EQ(b.line.keyUp(13, command), "") << command;
        EXPECT_EQ(b.groupPicks, picks) << command;
        EXPECT_TRUE(b.prompter.messages().empty()) << command;
    }
}

TEST(FixtureCommandLine, GroupsRangesAndListsGoThroughTheGroupPick)
{
    // Ranges and lists pick each group with Shift down, a single group without it.
    const std::pair<const char*, std::vector<std::pair<int32_t, bool>>> cases[] = {
        {"group 2 @ 100", {{2, false}}},
        {"group 1 thru 3", {{1, true}, {2, true}, {3, true}}},
        {"group 1 + 4", {{1, true}, {4, true}}},
    };
    for (const auto& [command, picks] : cases) {
        LineBench b;
        b.line.keyUp(13, command);
        EXPECT_EQ(b.groupPicks, picks) << command;
        // Shift must be up again after the last pick, or the operator's next click would be taken
        // as a shifted one.
        EXPECT_FALSE(b.ctx.mainState.shiftButton);
    }
}

TEST(FixtureCommandLine, TypingSpellsOutTheOperators)
{
    LineBench b;
    // A "-" becomes " thru " and a "*" becomes " @ ", and the rewritten text is handed back for
    // the input field. Only key 13 carries a command out.
    EXPECT_EQ(b.line.keyUp('4', "2-4"), "2 thru 4");
    EXPECT_EQ(b.line.keyUp('9', "1-5*9"), "1 thru 5 @ 9");
    EXPECT_TRUE(b.selected().empty()); // nothing runs before Enter
}

TEST(FixtureCommandLine, ShutterFallsBackToTheOpenRange)
{
    LineBench b;
    ClsFixture& par = b.ctx.show.fixtureTypeSlot(1);
    // Renaming the first range leaves no "Open Shutter" on the type, so the range called "Open",
    // which ends at 90, decides the shutter level on channel 7.
    par.setProperties(1, 2, "Strobe");
    b.line.turnOnorOffaFixture(2, true, 50, false);
    EXPECT_EQ(b.level(7), 90);
    EXPECT_EQ(b.dimmerOf(2), 127);
}

TEST(FixtureCommandLine, AHigherPlaybackKeepsItsChannels)
{
    LineBench b;
    b.ctx.show.channelOwner[8] = 2; // fixture 2's dimmer belongs to a priority 8 playback
    b.ctx.show.dmxLevels[8] = 33;
    std::vector<std::array<int32_t, 3>> edits;
    b.desk.liveEdit = [&](int32_t p, int32_t c, int32_t v) { edits.push_back({p, c, v}); };
    // Playback 1 with priority 5 may not take channel 8 from playback 2 with priority 8, so the
    // dimmer keeps 33. The refusal is per channel: red on channel 9 still goes to 255.
    b.line.keyUp(13, "2 @ 100");
    EXPECT_EQ(b.dimmerOf(2), 33);
    EXPECT_EQ(b.ctx.show.channelOwner[8], 2);
    EXPECT_EQ(b.level(9), 255);
    // The shutter, red, green and blue went to the current playback's live edit.
    ASSERT_EQ(edits.size(), 4u);
    // Each edit holds playback, channel and level: playback 1, fixture 2's shutter on channel 7,
    // and the end of its "Open Shutter" range.
    EXPECT_EQ(edits[0], (std::array<int32_t, 3>{1, 7, 200}));
}

TEST(FixtureCommandLine, CheckHighLightLeavesOwnedChannels)
{
    LineBench b;
    b.select({1, 2});
    // Of the two selected fixtures only the first is highlighted, so it goes to full with its
    // shutter open, while the free dimmer of fixture 2 falls from 50 to 0. Fixture 3 keeps 99
    // because its dimmer has an owner.
    b.stage.icon(1).setWingHighLight(true);
    b.ctx.show.channelOwner[14] = 2; // fixture 3's dimmer, owned
    b.ctx.show.dmxLevels[14] = 99;
    b.ctx.show.dmxLevels[8] = 50; // fixture 2's dimmer, free
    b.line.CheckHighLight();
    EXPECT_EQ(b.dimmerOf(1), 255);
    EXPECT_EQ(b.level(1), 200);
    EXPECT_EQ(b.dimmerOf(2), 0);
    EXPECT_EQ(b.dimmerOf(3), 99);
    EXPECT_EQ(b.ctx.show.channelOwner[2], 0); // no channel changed owner
}

} // namespace
} // namespace brillor::test
