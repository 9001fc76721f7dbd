#include "engine/output/DmxInputDispatch.h"
#include "engine/show/ShowState.h"
#include "support/RecordingEventRunner.h"

#include <gtest/gtest.h>

namespace brillor {
namespace {

using Calls = std::vector<std::string>;

struct DispatchFixture : ::testing::Test {
    DispatchFixture()
    {
        show.channelCount = 512;
        show.redimForMoreUniverses(512);
    }
    // Sets one input slot and runs the tick; the events it sent.
    Calls input(int slot, int level)
    {
        engine.inputLevels[slot] = level;
        engine.tick(rows, show, runner);
        return runner.take();
    }
    ShowState show;
    DmxInputDispatch engine;
    test::RecordingEventRunner runner;
    std::vector<DmxInputRow> rows;
};

TEST_F(DispatchFixture, SequenceShortcutSendsOnlyWhenItsSlotCrossesTheThreshold)
{
    rows = {{"Sequence Shortcut", "Songs\\A.ASQ", "128", "5", "1"},
            {"Start Media File", "clip.mp3", "10", "6", "2"}};
    struct Step {
        int slot, level;
        Calls expected;
    };
    const Step steps[] = {
        // The first pass sends each row's state once.
        {5, 127, {"Stop Sequence Shortcut|1|Songs\\A.ASQ", "Stop Media File|2|clip.mp3"}},
        {5, 128, {"Sequence Shortcut|1|Songs\\A.ASQ"}},
        // Still above: a held fader does not press the button again.
        {5, 200, {}},
        // Another slot moves: neither row repeats its event.
        {9, 50, {}},
        {6, 10, {"Start Media File|2|clip.mp3"}},
        {5, 127, {"Stop Sequence Shortcut|1|Songs\\A.ASQ"}},
        // No change at all: no pass.
        {5, 127, {}},
    };
    for (const Step& s : steps)
        EXPECT_EQ(input(s.slot, s.level), s.expected) << "slot " << s.slot << " level " << s.level;
}

TEST_F(DispatchFixture, SubmasterRowsSendTheirLevelWhenTheirOwnSlotChanges)
{
    rows = {{"Submaster", "Not Applicable", "1", "7", "3"}, {"Sub & Bump Go", "Not Applicable", "1", "8", "0"}};
    EXPECT_EQ(input(7, 255), (Calls{"Submaster|3|255"}));
    EXPECT_EQ(input(7, 128), (Calls{"Submaster|3|128"}));
    EXPECT_EQ(input(9, 40), Calls{});
    // Playback 0 acts as 1; "Sub & Bump Go" runs as "Sub & Go".
    EXPECT_EQ(input(8, 255), (Calls{"Sub & Go|1|255"}));
    // Below the threshold a fader row sends nothing.
    EXPECT_EQ(input(7, 0), Calls{});
}

TEST_F(DispatchFixture, AnEditedRowSendsItsStateAgain)
{
    rows = {{"Sequence Shortcut", "A.ASQ", "128", "5", "1"}};
    EXPECT_EQ(input(5, 200), (Calls{"Sequence Shortcut|1|A.ASQ"}));
    rows[0].target = "B.ASQ";
    EXPECT_EQ(input(9, 1), (Calls{"Sequence Shortcut|1|B.ASQ"}));
}

TEST_F(DispatchFixture, RowsOutsideTheInputSlotsAndOtherTypesSendNothing)
{
    rows = {{"Sequence Shortcut", "A.ASQ", "1", "0", "1"},
            {"Sequence Shortcut", "B.ASQ", "1", "513", "1"},
            {"Sequence Shortcut", "C.ASQ", "1", "0.4", "1"},
            {"VEZ-Odiva Shortcut", "D", "1", "5", "1"},
            {"Load Schedule", "E.asc", "1", "5", "1"}};
    EXPECT_EQ(input(5, 255), Calls{});
}

TEST_F(DispatchFixture, PatchCopiesSlotsToChannelsFromTheInputStart)
{
    struct Case {
        const char* inputStart;
        int firstChannel; // where slot 1 lands
    };
    for (const Case c : {Case{"101", 101}, Case{"503", 503}, Case{"0", 1}, Case{"", 1}}) {
        ShowState fresh;
        fresh.channelCount = 512;
        fresh.redimForMoreUniverses(512);
        DmxInputDispatch patch;
        for (int i = 1; i <= 10; ++i)
            patch.inputLevels[i] = 200 + i;
        patch.tick({{"Patch 1 To 1", "Not Applicable", "1", "10", c.inputStart}}, fresh, runner);
        for (int i = 1; i <= 10; ++i)
            EXPECT_EQ(fresh.dmxLevels[c.firstChannel + i - 1], 200 + i) << c.inputStart << " slot " << i;
        for (int ch = 1; ch <= 512; ++ch) {
            const bool target = ch >= c.firstChannel && ch < c.firstChannel + 10;
            if (!target) {
                ASSERT_EQ(fresh.dmxLevels[ch], 0) << c.inputStart << " channel " << ch;
            }
            EXPECT_EQ(fresh.chaserRecordMarks[ch] != 0, ch <= 10) << c.inputStart << " mark " << ch;
        }
        EXPECT_TRUE(runner.take().empty());
    }
}

TEST_F(DispatchFixture, PatchDropsTargetsBeyondTheShowAndClampsSlots)
{
    for (int i = 1; i <= 512; ++i)
        engine.inputLevels[i] = i % 256;
    // Slot 10 of input start 504 would be channel 513: dropped, never written to channel 10.
    rows = {{"Patch 1 To 1", "", "1", "10", "504"}, {"Patch 1 To 1", "", "-5", "900", "-600"}};
    engine.tick(rows, show, runner);
    EXPECT_EQ(show.dmxLevels[512], 9);
    EXPECT_EQ(show.dmxLevels[10], 0);
    // The second row's slots 1..512 would land on channels -600..-89: none exists.
    EXPECT_EQ(show.dmxLevels[1], 0);
    EXPECT_NE(show.chaserRecordMarks[512], 0); // its slots were clamped to 1..512
}

TEST_F(DispatchFixture, ThePatchFollowsTheInputOnlyWhenTheInputChanged)
{
    rows = {{"Patch 1 To 1", "", "1", "1", "20"}};
    EXPECT_TRUE([&] { engine.inputLevels[1] = 77; return engine.tick(rows, show, runner); }());
    EXPECT_EQ(show.dmxLevels[20], 77);
    show.dmxLevels[20] = 5; // something else wrote the channel since
    EXPECT_FALSE(engine.tick(rows, show, runner));
    EXPECT_EQ(show.dmxLevels[20], 5);
}

} // namespace
} // namespace brillor
