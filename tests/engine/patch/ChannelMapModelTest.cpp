// The patch dialog's channel map as the operator uses it: colours and tips, the start
// search, adding universes, resetting a channel and moving a fixture by its start box.
#include "PatchBench.h"

#include "engine/patch/ChannelMapModel.h"

#include <gmock/gmock.h>

#include <functional>

namespace brillor::test {
namespace {

using ::testing::ElementsAre;

std::vector<std::string> roles(int n)
{
    std::vector<std::string> r{"dimmer"};
    for (int k = 2; k <= n; ++k)
        r.push_back("ch" + std::to_string(k));
    return r;
}

// The program and the window around the dialog's model: they count the timer's stops and
// starts, keep the moves asked for and hand the rest to functions a test may set.
struct MapBench : PatchBench, ChannelMapPort, ChannelMapView {
    explicit MapBench(int universes = 1) : PatchBench(universes) {}
    ChannelMapModel& model()
    {
        if (!map)
            map = std::make_unique<ChannelMapModel>(ctx, stage.analyses(), *this, *this);
        return *map;
    }
    void stopOutputTimer() override { ++timerStops; }
    void startOutputTimer() override { ++timerStarts; }
    void afterMoreUniverses(int32_t channelCount) override { onMoreUniverses(channelCount); }
    void moveSequenceData(int32_t os, int32_t ns, int32_t oe, int32_t ne, int32_t u) override
    {
        moves.push_back({os, ns, oe, ne, u});
    }
    void mapChanged() override { onChanged(); }

    std::function<void(int32_t)> onMoreUniverses = [](int32_t) {};
    std::function<void()> onChanged = [] {};
    std::unique_ptr<ChannelMapModel> map;
    int timerStops = 0, timerStarts = 0;
    std::vector<std::array<int32_t, 5>> moves;
};

TEST(ChannelMap, ColoursTipsAndTheFreeStartAfterAPatchedFixture)
{
    MapBench b;
    b.place("Spot 1", "Spot", 1, roles(16));
    b.layOutAll();
    b.editProfile("Spot", roles(16));
    ChannelMapModel& m = b.model();
    m.load();
    EXPECT_EQ(m.box(1).back, kBoxStart);
    EXPECT_EQ(m.box(1).fore, kBoxStartText);
    EXPECT_EQ(m.box(1).tip, "Spot 1 dimmer");
    EXPECT_EQ(m.box(2).back, kBoxOccupied);
    EXPECT_TRUE(m.isGrey(16));
    EXPECT_EQ(m.box(17).back, kBoxFree);
    EXPECT_EQ(m.box(17).tip, "");
    EXPECT_EQ(m.startText, "17");
    EXPECT_TRUE(m.okEnabled);
    EXPECT_FALSE(m.changeStartChannelShown);
    EXPECT_THAT(m.universeItems, ElementsAre("Universe 1"));
    EXPECT_EQ(m.countCaption(), "How many Spot(s) would you like to add?");
    EXPECT_TRUE(b.prompter.messages().empty());
}

TEST(ChannelMap, StartSearchThatFindsNothingTellsAtMostOnceAndKeepsOkDisabled)
{
    {
        // No profile in the editor: never free, no message, the search runs off the map.
        MapBench b;
        b.model().load();
        EXPECT_EQ(b.model().startText, "513");
        EXPECT_FALSE(b.model().okEnabled);
        EXPECT_TRUE(b.model().changeStartChannelShown);
        EXPECT_TRUE(b.prompter.messages().empty());
    }
    {
        // A profile but the editor window closed: nothing to patch from, never free.
        MapBench b;
        b.editProfile("Spot", roles(16));
        b.ctx.editorProfile.windowShown = false;
        b.model().load();
        EXPECT_EQ(b.model().startText, "513");
        EXPECT_FALSE(b.model().okEnabled);
    }
    {
        // 40 fixtures of 16 channels do not fit one universe: told once for the whole search.
        MapBench b;
        b.editProfile("Spot", roles(16));
        b.model().countText = "40";
        b.model().displayChannelBoxes();
        EXPECT_FALSE(b.model().okEnabled);
        ASSERT_EQ(b.prompter.messages().size(), 1u);
        EXPECT_THAT(b.prompter.messages()[0], ::testing::StartsWith(kMoreUniversesNeeded));
        // A typed start then tells again (one search, one message).
        b.model().setStartText("1");
        EXPECT_EQ(b.prompter.messages().size(), 2u);
    }
}

TEST(ChannelMap, TypedStartOnPatchedChannelsWarnsAndDisablesOk)
{
    MapBench b;
    b.place("Par 1", "Par", 10, roles(4));
    b.layOutAll();
    b.editProfile("Par", roles(4));
    ChannelMapModel& m = b.model();
    m.load();
    EXPECT_EQ(m.startText, "1");
    m.setStartText("8"); // 8..11 runs into the fixture at 10
    EXPECT_FALSE(m.okEnabled);
    EXPECT_TRUE(m.changeStartChannelShown);
    m.setStartText("14");
    EXPECT_TRUE(m.okEnabled);
    EXPECT_FALSE(m.changeStartChannelShown);
    m.setStartText("abc"); // not a number: never free
    EXPECT_FALSE(m.okEnabled);
}

// Numbers typed into the dialog's boxes with the shipped RGB par (3 channels) in the
// editor: a whole number is taken within its box's range, anything else is refused with
// "Numbers Only" and changes nothing; no message names an internal error.
TEST(ChannelMap, TypedNumbersAreTakenWithinTheirRangeOrRefused)
{
    enum Box { Start, Count, Width, Height };
    struct Case {
        Box box;
        const char* typed;
        const char* start;  // the fields afterwards
        const char* count;
        const char* width;
        bool refused;       // answered "Numbers Only"
        bool ok;
    } cases[] = {
        {Start, "abc", "1", "1", "1", true, true},
        {Start, "", "1", "1", "1", true, true},
        {Start, "2.5", "1", "1", "1", true, true},
        {Start, " 300 ", "300", "1", "1", false, true},
        {Start, "600", "512", "1", "1", false, false}, // 512..514 is past the show
        {Start, "0", "1", "1", "1", false, true},
        {Start, "-4", "1", "1", "1", false, true},
        {Start, "99999999999999999999", "512", "1", "1", false, false},
        {Count, "x", "1", "1", "1", true, true},
        {Count, "170", "1", "170", "1", false, true},
        {Count, "99999", "1", "512", "1", false, false},
        {Count, "0", "1", "1", "1", false, true},
        {Width, "abc", "1", "1", "1", true, true},
        {Width, "4", "1", "4", "4", false, true},
        {Width, "1e9", "1", "512", "512", false, false},
        {Height, "", "1", "1", "1", true, true},
    };
    for (const Case& c : cases) {
        const std::string what = std::to_string(static_cast<int>(c.box)) + " '" + c.typed + "'";
        MapBench b;
        b.editShippedProfile("Generic RGB Par");
        ChannelMapModel& m = b.model();
        m.load();
        ASSERT_EQ(m.startText, "1");
        int notices = 0;
        b.onChanged = [&] { ++notices; };
        if (c.box == Start || c.box == Count)
            m.typeNumber(c.box == Start ? NumberBox::Start : NumberBox::Count, c.typed);
        else
            m.typeMatrixSize(c.box == Width ? c.typed : "1", c.box == Height ? c.typed : "1");
        EXPECT_EQ(m.startText, c.start) << what;
        EXPECT_EQ(m.countText, c.count) << what;
        EXPECT_EQ(m.widthText, c.width) << what;
        EXPECT_EQ(m.heightText, "1") << what;
        EXPECT_EQ(m.okEnabled, c.ok) << what;
        EXPECT_GE(notices, 1) << what << ": the box shows the taken number";
        EXPECT_EQ(b.prompter.wasAsked("Numbers Only"), c.refused) << what;
        for (const std::string& message : b.prompter.messages()) {
            EXPECT_THAT(message, ::testing::Not(::testing::HasSubstr("mismatch"))) << what;
            EXPECT_THAT(message, ::testing::Not(::testing::HasSubstr("Subscript"))) << what;
            EXPECT_THAT(message, ::testing::Not(::testing::HasSubstr("Overflow"))) << what;
        }
        if (!c.ok && !c.refused) {
            EXPECT_TRUE(b.prompter.wasAsked(kMoreUniversesNeeded)) << what;
        }
    }
}

TEST(ChannelMap, AddUniverseGrowsByOneUniverseWithTheTimerRestartedAndStopsAt64)
{
    MapBench b;
    int32_t grownTo = 0;
    b.onMoreUniverses = [&](int32_t n) { grownTo = n; };
    ChannelMapModel& m2 = b.model();
    m2.load();
    m2.addUniverse();
    EXPECT_EQ(b.ctx.show.channelCount, 1024);
    EXPECT_EQ(grownTo, 1024);
    EXPECT_EQ(b.ctx.show.channelFunction[1024], "none");
    EXPECT_THAT(m2.universeItems, ElementsAre("Universe 1", "Universe 2"));
    EXPECT_EQ(b.timerStops, 1);
    EXPECT_EQ(b.timerStarts, 1);

    b.ctx.show.channelCount = kMaxUniverses * kChannelsPerUniverse;
    b.ctx.show.redimForMoreUniverses(b.ctx.show.channelCount);
    m2.addUniverse();
    EXPECT_EQ(b.ctx.show.channelCount, 32768);
    ASSERT_EQ(b.prompter.messages().size(), 1u);
    EXPECT_EQ(b.timerStops, b.timerStarts);
}

TEST(ChannelMap, ShiftPressResetsAChannelOnlyOnYes)
{
    MapBench b;
    b.place("Par 1", "Par", 1, roles(4));
    b.layOutAll();
    ChannelMapModel& m = b.model();
    m.load();
    b.prompter.messageAnswers = {MessageAnswer::No};
    m.pressBox(2, true);
    EXPECT_EQ(b.ctx.show.channelFunction[2], "ch2");
    b.prompter.messageAnswers = {MessageAnswer::Yes};
    m.pressBox(1, true);
    EXPECT_EQ(b.ctx.show.channelFunction[1], "none");
    EXPECT_EQ(b.ctx.show.channelFixtureName[1], "");
    EXPECT_EQ(b.ctx.show.channelFixtureType[1], "");
    EXPECT_EQ(m.box(1).back, kBoxFree);
    EXPECT_EQ(b.prompter.messages()[0], kResetChannelQuestion);
}

TEST(ChannelMap, DecimalToBinary)
{
    const std::pair<int16_t, const char*> cases[] = {
        {0, "00000000"}, {1, "00000001"}, {2, "00000010"}, {5, "00000101"}, {255, "11111111"}, {256, "100000000"},
    };
    for (const auto& [n, text] : cases)
        EXPECT_EQ(decimaltobinary(n), text) << n;
}

TEST(ChannelMap, DroppingAStartBoxOnFreeChannelsMovesTheFixtureAndItsSequences)
{
    MapBench b;
    b.place("Par 1", "Par", 1, {"dimmer", "red", "green", "blue"});
    b.place("Par 2", "Par", 5, {"dimmer", "red", "green", "blue"});
    b.layOutAll();
    ShowState& s = b.ctx.show;
    s.invertChannel[2] = 1;
    s.channelMax[3] = 200;
    ChannelMapModel& m = b.model();
    m.load();
    m.dropBox(1, 101);
    EXPECT_TRUE(b.prompter.messages().empty());
    EXPECT_EQ(b.fixture(1).fixtureStartChannel, 101);
    EXPECT_EQ(s.channelFixtureName[101], "Par 1");
    EXPECT_EQ(s.channelFunction[102], "red");
    EXPECT_EQ(s.invertChannel[102], 1);
    EXPECT_EQ(s.channelMax[103], 200);
    EXPECT_EQ(s.channelFixtureType[104], "Par");
    for (int c = 1; c <= 4; ++c) {
        EXPECT_EQ(s.channelFunction[c], "none") << c;
        EXPECT_EQ(s.channelFixtureName[c], "") << c;
        EXPECT_EQ(s.invertChannel[c], 0) << c;
        EXPECT_EQ(s.channelMax[c], 0) << c;
    }
    EXPECT_EQ(m.box(101).back, kBoxStart);
    EXPECT_EQ(m.box(1).back, kBoxFree);
    ASSERT_EQ(b.moves.size(), 1u);
    EXPECT_EQ(b.moves[0], (std::array<int32_t, 5>{1, 101, 5, 104, 1}));
    EXPECT_EQ(m.dragFixture, 0);
}

TEST(ChannelMap, RefusedDropsSelfDropsAndDropsOfOtherBoxes)
{
    MapBench b;
    b.place("Par 1", "Par", 1, {"dimmer", "red", "green", "blue"});
    b.place("Par 2", "Par", 5, {"dimmer", "red", "green", "blue"});
    b.layOutAll();
    ChannelMapModel& m = b.model();
    m.load();
    // Onto a range overlapping its own channels: refused, nothing changes.
    m.dropBox(1, 3);
    EXPECT_THAT(b.prompter.messages(), ElementsAre(kMoveRefused));
    EXPECT_EQ(b.fixture(1).fixtureStartChannel, 1);
    EXPECT_EQ(b.ctx.show.channelFunction[1], "dimmer");
    // Onto itself: its channels are shown red for one redraw.
    m.dropBox(5, 5);
    EXPECT_EQ(m.box(5).back, kBoxHighlight);
    EXPECT_EQ(m.box(8).fore, kBoxHighlightText);
    EXPECT_EQ(m.box(9).back, kBoxFree);
    m.displayChannelBoxes();
    EXPECT_EQ(m.box(5).back, kBoxStart);
    // A box that is no fixture's start acts as a click on the target.
    m.dropBox(2, 40);
    EXPECT_EQ(m.startText, "40");
    EXPECT_EQ(b.fixture(1).fixtureStartChannel, 1);
    EXPECT_TRUE(b.moves.empty());
}

TEST(ChannelMap, MatrixSizeBoxesSetTheCount)
{
    MapBench b;
    ChannelMapModel& m = b.model();
    m.widthText = "4";
    m.heightText = "3";
    m.matrixSizeChanged();
    EXPECT_EQ(m.countText, "12");
    EXPECT_TRUE(m.matrix);
    EXPECT_FALSE(m.countEnabled());
    m.widthText = "";
    m.matrixSizeChanged();
    EXPECT_EQ(m.countText, "12");
    EXPECT_THAT(b.prompter.messages(), ElementsAre("Numbers Only"));
    m.matrixNameClicked();
    EXPECT_EQ(m.matrixName, "");
    m.matrixName = "Wall";
    m.matrixNameClicked();
    EXPECT_EQ(m.matrixName, "Wall");
}

TEST(ChannelMap, StartChannelViewShowsTheFixtureInItsUniverse)
{
    MapBench b(2);
    b.place("Par 1", "Par", 512 + 20, {"dimmer", "red"});
    b.layOutAll();
    ChannelMapModel& m = b.model();
    m.load();
    m.setStartEnd(20, 22, 2);
    m.myState = 1;
    m.displayChannelBoxes();
    EXPECT_EQ(m.caption(), "Dmx Configuration");
    EXPECT_EQ(m.selectedUniverse, 2);
    EXPECT_EQ(m.box(20).back, kBoxHighlight);
    EXPECT_EQ(m.box(21).back, kBoxHighlight);
    EXPECT_EQ(m.box(22).back, kBoxFree);
    EXPECT_EQ(m.startText, "1"); // no start search in this view
    // Box 512 of the last universe is the show's last channel.
    EXPECT_EQ(m.channelOfBox(512), 1024);
}

} // namespace
} // namespace brillor::test
