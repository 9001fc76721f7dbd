// Strobe all on a small show: which channels a press strobes and to what level, and what
// the release gives back (level, hold, record mark), with the settings as zel.ini holds them.
#include "engine/effects/StrobeEngine.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace brillor::test {
namespace {

// Fake priority source for the engine. An owner gets the number a test put in the map, and one
// without an entry gets 0, so a test sets up just the owners it cares about.
struct Playbacks : PlaybackPriorityQuery {
    std::map<int32_t, int32_t> priority;
    // Mutable because the query that counts is const. OwnerPriorityIsAskedOncePerOwner reads it to
    // see how often the engine asked.
    mutable int asked = 0;
    int32_t reportPlayBackPriority(int32_t n) const override
    {
        ++asked;
        // Looked up with find, since operator[] would insert an entry and so cannot be used in a
        // const method.
        const auto it = priority.find(n);
        return it == priority.end() ? 0 : it->second;
    }
    // Every owner claims to hold a sequence, so owners differ here by their priority number alone.
    bool holdsSequence(int32_t) const override { return true; }
};

// Channel 10 of fixture 1, channel 20 of fixture 2, channel 30 free; pan 1 and tilt 2.
struct StrobeShow {
    // The member order matters: the engine is built from the show, the playbacks and the
    // selection, so these are declared before it. The recording comes last because it needs the
    // engine and its callback writes to events; being destroyed first, it is gone before either of
    // them.
    ShowState show;
    Playbacks playbacks;
    std::set<int32_t> selected;
    struct Selection final : StrobeSelection {
        explicit Selection(const std::set<int32_t>& s) : fixtures(s) {}
        bool isFixtureSelected(int32_t f) const override { return fixtures.count(f) != 0; }
        // A reference to the set, not a copy, so a test can change the selected fixtures after the
        // engine has been built.
        const std::set<int32_t>& fixtures;
    } selection{selected};
    StrobeEngine engine{show, playbacks, selection};
    std::vector<std::pair<std::string, std::string>> events;
    Subscription recording = engine.eventForSchedule.subscribe([this](std::string_view file, std::string_view type) {
        // Copied into strings, because the views need not outlive the call.
        events.emplace_back(std::string(file), std::string(type));
    });

    StrobeShow()
    {
        show.channelCount = 512;
        show.redimForMoreUniverses(512);
        show.fixtureCount = 2;
        for (int c : {1, 2, 10})
            show.channelFixture[c] = 1;
        show.channelFixture[20] = 2;
        show.channelFunction[1] = "pan ";
        show.channelFunction[2] = "tilt";
        show.channelFunction[10] = "shutter";
        show.channelFunction[20] = "strobe rate";
        show.channelFunction[30] = "dimmer";
        // Raised after the fixtures and roles are filled in, so that whoever listens meets the
        // finished patch.
        show.raisePatchChanged();
    }
};

struct Case {
    std::string name;
    Flag rateMark, intensityMark, chase;
    int32_t min, max;
    // Given as intensity, then rate: {77, 50} is intensity 77 and rate 50. Empty braces leave both
    // at their default of 100.
    StrobeSettings settings;
    int32_t channel;            // 10 (fixture 1), 20 (fixture 2) or 30 (free)
    std::set<int32_t> selected; // fixtures selected on the stage view
    int32_t ownerPriority;      // 0: no owner
    std::string role;           // empty: as patched
    int32_t pressed;            // level while held (40: untouched)
    bool held;
};

TEST(StrobeEngine, PressAndReleaseByTable)
{
    // A rate channel gets min + (max - min) * rate / 100: rate 50 on 10..200 gives 10 + 95 = 105,
    // and on 5..6 it gives 5.5, written as 6. An intensity channel gets the intensity itself as
    // its level, whatever its range. The rate wins when both marks are set, hence 100 and not 77
    // on 0..200.
    const std::vector<Case> cases = {
        {"rate 50 on 10..200", 1, 0, 0, 10, 200, {100, 50}, 10, {}, 0, "", 105, true},
        {"defaults: intensity 100", 0, 1, 0, 0, 255, {}, 10, {}, 0, "", 100, true},
        {"defaults: rate gives max", 1, 0, 0, 0, 220, {}, 10, {}, 0, "", 220, true},
        {"both marks take the rate", 1, 1, 0, 0, 200, {77, 50}, 10, {}, 0, "", 100, true},
        {"chase state alone strobes as rate", 0, 0, 1, 20, 120, {77, 50}, 30, {}, 0, "", 70, true},
        {"rate 50 of 5..6 rounds half to even", 1, 0, 0, 5, 6, {100, 50}, 10, {}, 0, "", 6, true},
        {"unselected fixture stays", 1, 0, 0, 0, 255, {}, 20, {1}, 0, "", 40, false},
        {"selected fixture strobes", 1, 0, 0, 0, 255, {}, 20, {2}, 0, "", 255, true},
        {"free channel stays while a fixture is selected", 0, 0, 1, 10, 20, {}, 30, {1}, 0, "", 40, false},
        {"free channel strobes without a selection", 0, 0, 1, 10, 20, {}, 30, {}, 0, "", 20, true},
        {"owner at priority 10 keeps it", 1, 0, 0, 0, 255, {}, 10, {}, 10, "", 40, false},
        {"owner at priority 9 loses it", 1, 0, 0, 0, 255, {}, 10, {}, 9, "", 255, true},
        {"role none never", 1, 1, 1, 0, 255, {}, 10, {}, 0, "none", 40, false},
        {"no marks never", 0, 0, 0, 0, 255, {}, 10, {}, 0, "", 40, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        StrobeShow s;
        const int c = k.channel;
        s.show.strobeRateChannel[c] = k.rateMark;
        s.show.strobeIntensityChannel[c] = k.intensityMark;
        s.show.strobeChaseState[c] = k.chase;
        s.show.strobeRateMin[c] = k.min;
        s.show.strobeRateMax[c] = k.max;
        if (!k.role.empty())
            s.show.channelFunction[c] = k.role;
        // Priority 0 leaves the channel without an owner. Otherwise playback 3 owns it, and the
        // rows with 9 and 10 stand on either side of the limit from which an owner keeps its
        // channel.
        if (k.ownerPriority > 0) {
            s.show.channelOwner[c] = 3;
            s.playbacks.priority[3] = k.ownerPriority;
        }
        s.selected = k.selected;
        s.engine.settings = k.settings;
        s.show.dmxLevels[c] = 40;

        s.engine.StrobeButton_MouseDown();
        EXPECT_EQ(s.show.dmxLevels[c], k.pressed);
        EXPECT_EQ(s.show.spotlightChannel[c] != 0, k.held);
        EXPECT_EQ(s.show.chaserRecordMarks[c] != 0, k.held);

        // For an owner that kept its channel, 90 plays the part of a level written during the
        // press. The release must leave that 90 alone instead of going back to 40. In the other
        // rows this line changes nothing.
        s.show.dmxLevels[c] = k.ownerPriority >= 10 ? 90 : s.show.dmxLevels[c]; // the owner moves on
        s.engine.StrobeButton_MouseUp();
        EXPECT_EQ(s.show.dmxLevels[c], k.ownerPriority >= 10 ? 90 : 40);
        EXPECT_EQ(s.show.spotlightChannel[c], 0);
        EXPECT_EQ(s.show.chaserRecordMarks[c], 0);
    }
}

// Unlike a channel kept by its owner, a strobe channel passed over because its fixture is
// unselected is restored: channel 20 goes from 99 back to 7. Pan and tilt levels are copied to
// snapshotLevels at the press, and the release copies them anew, so channel 1 reads 128 first and
// 30 afterwards.
TEST(StrobeEngine, ReleaseRestoresUnselectedStrobeChannelsAndRecordsBothEvents)
{
    StrobeShow s;
    for (int c : {10, 20}) {
        s.show.strobeRateChannel[c] = 1;
        s.show.strobeRateMax[c] = 255;
        s.show.dmxLevels[c] = 7;
    }
    s.selected = {1};
    s.show.dmxLevels[1] = 128;
    s.show.dmxLevels[2] = 64;
    s.engine.StrobeButton_MouseDown();
    EXPECT_EQ(s.show.snapshotLevels[1], 128);
    EXPECT_EQ(s.show.snapshotLevels[2], 64);
    s.show.dmxLevels[20] = 99; // a playback writes the unselected strobe channel meanwhile
    s.show.dmxLevels[1] = 30;
    s.engine.StrobeButton_MouseUp();
    EXPECT_EQ(s.show.dmxLevels[10], 7);
    EXPECT_EQ(s.show.dmxLevels[20], 7);
    EXPECT_EQ(s.show.snapshotLevels[1], 30);
    // Comparing the whole list also checks the order and that no further event was raised. The
    // file part is empty for both.
    const std::vector<std::pair<std::string, std::string>> expected = {{"", "Strobe All"}, {"", "Strobe All Off"}};
    EXPECT_EQ(s.events, expected);
}

TEST(StrobeEngine, OwnerPriorityIsAskedOncePerOwner)
{
    StrobeShow s;
    for (int c = 100; c < 200; ++c) {
        s.show.channelFunction[c] = "strobe intensity";
        // Even channels belong to owner 1 and odd ones to owner 2, so a hundred channels may cost
        // just two queries. Both owners have priority 5, low enough to lose the channel, and
        // channel 150 therefore takes the default intensity of 100.
        s.show.strobeIntensityChannel[c] = 1;
        s.show.channelOwner[c] = static_cast<int16_t>(1 + c % 2);
    }
    // The roles were changed after the constructor announced the patch, so it is announced again
    // before the press.
    s.show.raisePatchChanged();
    s.playbacks.priority = {{1, 5}, {2, 5}};
    s.engine.StrobeButton_MouseDown();
    EXPECT_EQ(s.playbacks.asked, 2);
    EXPECT_EQ(s.show.dmxLevels[150], 100);
}

// The faults of the keyboard path: a release whose press was ignored, a second press,
// and a channel solo held and marked before the press.
TEST(StrobeEngine, ReleaseWithoutPressChangesNothing)
{
    StrobeShow s;
    s.show.strobeRateChannel[10] = 1;
    s.show.strobeRateMax[10] = 255;
    s.show.dmxLevels[10] = 60;
    // A hold set by something other than a press. The release has no press to undo, so it must
    // neither clear this hold nor write a level nor raise an event.
    s.show.spotlightChannel[10] = 1;
    s.engine.StrobeButton_MouseUp();
    EXPECT_EQ(s.show.dmxLevels[10], 60);
    EXPECT_EQ(s.show.spotlightChannel[10], 1);
    EXPECT_TRUE(s.events.empty());
}

TEST(StrobeEngine, SecondPressKeepsTheFirstSnapshot)
{
    StrobeShow s;
    s.show.strobeRateChannel[10] = 1;
    s.show.strobeRateMax[10] = 255;
    s.show.dmxLevels[10] = 60;
    s.engine.StrobeButton_MouseDown();
    // By now channel 10 is at 255 and held by the first press. A new snapshot here would make the
    // release give back 255 and a hold, instead of level 60 and none.
    s.engine.StrobeButton_MouseDown();
    s.engine.StrobeButton_MouseUp();
    EXPECT_EQ(s.show.dmxLevels[10], 60);
    EXPECT_EQ(s.show.spotlightChannel[10], 0);
}

TEST(StrobeEngine, ReleaseGivesBackTheHoldAndMarkOfThePress)
{
    StrobeShow s;
    s.show.strobeRateChannel[10] = 1;
    s.show.strobeRateMax[10] = 255;
    s.show.spotlightChannel[10] = 1; // solo holds it
    s.show.chaserRecordMarks[10] = 1;
    s.show.strobeIntensityChannel[20] = 1;
    // The press sets hold and mark together, so the release has to remember each separately:
    // channel 20 gets its hold back but must end without a mark.
    s.show.spotlightChannel[20] = 1; // held, not marked
    s.engine.StrobeButton_MouseDown();
    s.engine.StrobeButton_MouseUp();
    EXPECT_EQ(s.show.spotlightChannel[10], 1);
    EXPECT_EQ(s.show.chaserRecordMarks[10], 1);
    EXPECT_EQ(s.show.spotlightChannel[20], 1);
    EXPECT_EQ(s.show.chaserRecordMarks[20], 0);
}

TEST(StrobeEngine, ChaseStateFollowsTheStrobeRangeOfTheShowInHand)
{
    StrobeShow s;
    s.show.strobeRateMin[10] = 16;
    s.show.strobeRateMax[10] = 200;
    s.show.strobeChaseState[30] = 1; // left by the previous show: channel 30 is a plain dimmer now
    // Works both ways: channel 10, with its range of 16..200, gains the chase state and channel 30
    // loses the stale one. Neither has a rate or intensity mark, so the press that follows depends
    // on this state alone: channel 10 goes to its maximum of 200 and channel 30 is not touched.
    s.engine.recomputeChaseState();
    EXPECT_EQ(s.show.strobeChaseState[10], 1);
    EXPECT_EQ(s.show.strobeChaseState[30], 0);
    s.show.dmxLevels[30] = 200;
    s.engine.StrobeButton_MouseDown();
    EXPECT_EQ(s.show.dmxLevels[30], 200);
    EXPECT_EQ(s.show.dmxLevels[10], 200);
}

TEST(StrobeSettings, ReadClampedOrDefaultAndWritten)
{
    TempDir dir;
    const ZelIni ini(dir.path() / "zel.ini");
    const struct {
        std::string rate, intensity;
        // Rate is kept within 1..100 and intensity within 0..255, so "300" becomes 100 for one and
        // 255 for the other. Text that is no number, or empty, gives the default of 100 instead of
        // a limit.
        int32_t expectRate, expectIntensity;
    } cases[] = {{"50", "20", 50, 20}, {"x", "", 100, 100}, {"300", "300", 100, 255}, {"0", "-4", 1, 0}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.rate + "/" + k.intensity);
        ini.setText("Strobe", "Rate", k.rate);
        ini.setText("Strobe", "Intensity", k.intensity);
        const StrobeSettings s = readStrobeSettings(ini);
        EXPECT_EQ(s.rate, k.expectRate);
        EXPECT_EQ(s.intensity, k.expectIntensity);
    }
    // A folder of its own, so that the values written by the cases above cannot pass for defaults.
    // Writing back what was read from an empty file must put the defaults there, the chase speed
    // of 50 included.
    const TempDir fresh;
    const ZelIni empty(fresh.path() / "zel.ini");
    ASSERT_TRUE(writeStrobeSettings(empty, readStrobeSettings(empty)));
    EXPECT_EQ(empty.text("Strobe", "Intensity", ""), "100");
    EXPECT_EQ(empty.text("Strobe", "Chase Speed", ""), "50");
    EXPECT_EQ(empty.text("Strobe", "Rate", ""), "100");
}

} // namespace
} // namespace brillor::test
