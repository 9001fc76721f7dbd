// The live feed: which levels reach the 3D control, and when.
#include "engine/visualizer/VisualizerFeed.h"

#include "engine/core/BinaryIo.h"
#include "engine/core/EditorProfile.h"
#include "engine/editor/RangeEditor.h"

#include "support/FakeOrvixVisualizer.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <random>
#include <tuple>

namespace brillor::test {
namespace {

// Runs the feed against a small show and a fake control that records each call as a line of text.
// A test sets levels, lets the feed tick and compares the lines, so the order of the calls counts
// as well.
class VisualizerFeedTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        show.channelCount = 512;
        show.redimForMoreUniverses(512);
        show.fixtureTypeCount = 2;
        show.fixtureTypeSlot(1).ChannelsUsed = 8;
        show.fixtureTypeSlot(2);
    }
    // Places fixture f, counted from 1, ten channels after the one before: fixture 1 starts at
    // channel 1, fixture 2 at 11. The count only grows, so the order of placing is free. Callers
    // fill in the channel fields through the returned reference after the patch notice has been
    // raised, and do so before load().
    PlacedFixture& fixture(int32_t f, int16_t type = 1)
    {
        PlacedFixture& p = show.fixtures[static_cast<std::size_t>(f)];
        p.fixtureType = type;
        p.fixtureStartChannel = 1 + 10 * (f - 1);
        show.fixtureCount = std::max<int16_t>(show.fixtureCount, static_cast<int16_t>(f));
        show.raisePatchChanged();
        return p;
    }
    void level(int32_t c, int32_t v) { show.dmxLevels[static_cast<std::size_t>(c)] = v; }
    // One tick; the calls it made.
    std::vector<std::string> tick(int32_t intervals = 1)
    {
        // Clearing first leaves only the calls of this tick in the result. A tick that fails
        // returns a text, which the expectation below reports.
        control.clear();
        EXPECT_EQ(feed.tick(intervals), "");
        return control.calls;
    }
    // The prefix may include the fixture number, as in "setFixtureIntensity 1", to leave out the
    // calls for fixture 2.
    std::vector<std::string> tickCalls(const std::string& prefix)
    {
        tick();
        return control.callsOf(prefix);
    }
    void load(std::vector<std::filesystem::path> textures = {}) { feed.load(textures, home.path()); }

    TempDir home;
    ShowState show;
    ChannelDisplayColours colours;
    FakeOrvixVisualizer control;
    // Declared last because it is built from the show, the control and the colours above, and
    // members are constructed in the order of their declaration.
    VisualizerFeed feed{show, control, colours};
};

using Calls = std::vector<std::string>;

TEST_F(VisualizerFeedTest, PanAndTiltWithFineAndInvert)
{
    PlacedFixture& p = fixture(1);
    p.fixturePanChannel = 1;
    p.fixturePanFineChannel = 2;
    p.fixtureTiltChannel = 3;
    p.fixtureDimmerChannel = 9; // keeps the dimmerless intensity out of the way
    load();
    struct Case {
        int32_t coarse, fine;
        bool inverted;
        const char* sent;
    };
    // The position is coarse x 255 + fine: 255 x 255 + 255 = 65280, and 3 x 255 + 77 = 842.
    // Inverted, it is (255 - coarse) x 255 without the fine part, so a coarse 0 with a fine 77
    // gives 65025.
    const Case cases[] = {{255, 255, false, "setFixturePan 1 65280"},
                          {1, 0, false, "setFixturePan 1 255"},
                          {0, 77, true, "setFixturePan 1 65025"},
                          {3, 77, false, "setFixturePan 1 842"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sent);
        show.invertChannel[1] = c.inverted;
        level(1, c.coarse);
        level(2, c.fine);
        EXPECT_EQ(tickCalls("setFixturePan"), Calls{c.sent});
    }
    // The fine channel alone moves the head; nothing changed sends nothing.
    level(2, 78);
    EXPECT_EQ(tickCalls("setFixturePan"), Calls{"setFixturePan 1 843"});
    EXPECT_EQ(tick(), Calls{});
    // Inverted, the fine channel is not looked at.
    show.invertChannel[1] = 1;
    // The coarse level is still 3, so neither switching the inversion on nor the new fine level
    // sends anything.
    level(2, 12);
    EXPECT_EQ(tickCalls("setFixturePan"), Calls{});
}

TEST_F(VisualizerFeedTest, PanWithoutTiltNeverMoves)
{
    PlacedFixture& p = fixture(1);
    p.fixturePanChannel = 1;
    p.fixtureDimmerChannel = 9;
    load();
    level(1, 200);
    // The level of the pan channel did change, but without a tilt channel the feed sends no pan at
    // all.
    EXPECT_EQ(tick(), Calls{});
}

TEST_F(VisualizerFeedTest, DimmerTimesFogDensity)
{
    fixture(1).fixtureDimmerChannel = 5;
    load();
    struct Case {
        float factor;
        int32_t level;
        const char* sent;
    };
    // The level is multiplied by the density and rounded: 0.45 x 255 = 114.75 goes out as 115, and
    // 0.65 x 255 = 165.75 as 166. The half in 0.45 x 10 = 4.5 goes down to 4.
    const Case cases[] = {{0.45f, 255, "setFixtureIntensity 1 115"},
                          {0.65f, 255, "setFixtureIntensity 1 166"},
                          {1.0f, 255, "setFixtureIntensity 1 255"},
                          {0.45f, 10, "setFixtureIntensity 1 4"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sent);
        feed.fogDensityFactor = c.factor;
        // The first three cases share the level 255. Without the forced resend the second and
        // third would find an unchanged channel and send nothing.
        feed.forceDimmerResend();
        level(5, c.level);
        EXPECT_EQ(tick(), Calls{c.sent});
    }
    // A dimmer at 0 is not sent again by the density change.
    level(5, 0);
    // Uses up the change from 10 to 0, so the tick below can only react to the forced resend.
    tick();
    feed.fogDensityFactor = 1.0f;
    feed.forceDimmerResend();
    EXPECT_EQ(tick(), Calls{});
}

TEST_F(VisualizerFeedTest, DimmerlessIntensityStopsAfterALastDimmerlessFixture)
{
    fixture(1); // no dimmer
    fixture(2).fixtureDimmerChannel = 15;
    load();
    // A fixture without a dimmer is lit at the full level under the starting density, 0.45 x 255
    // rounded to 115. While the last fixture has a dimmer, this is repeated on every tick.
    EXPECT_EQ(tickCalls("setFixtureIntensity 1"), Calls{"setFixtureIntensity 1 115"});
    EXPECT_EQ(tickCalls("setFixtureIntensity 1"), Calls{"setFixtureIntensity 1 115"});
    // Now the last fixture has no dimmer either: this tick sends, later ones do not.
    show.fixtures[2].fixtureDimmerChannel = 0;
    // The field above is written straight into the show, so the patch notice has to be raised by
    // hand.
    show.raisePatchChanged();
    EXPECT_EQ(tickCalls("setFixtureIntensity"), (Calls{"setFixtureIntensity 1 115", "setFixtureIntensity 2 115"}));
    EXPECT_EQ(tickCalls("setFixtureIntensity"), Calls{});
    // The flag is set by the tick in which the last fixture was dimmerless, and it keeps the later
    // ticks quiet.
    EXPECT_TRUE(feed.dimmerlessIntensitySent);
}

TEST_F(VisualizerFeedTest, DimmerlessIntensityGoesOnWhenTheLastFixtureIsAPixel)
{
    fixture(1);
    fixture(2).fixtureMatrixFlag = "YesMatrix";
    show.fixtures[2].fixturePanChannel = 11;
    show.fixtures[2].fixtureTiltChannel = 12;
    load();
    // Fixture 2 is a pixel and is passed over although it has no dimmer. It gets no intensity
    // itself and does not end the repeating for fixture 1 either.
    for (int n = 0; n < 3; ++n)
        EXPECT_EQ(tick(), Calls{"setFixtureIntensity 1 115"});
}

TEST_F(VisualizerFeedTest, SingleColourFromTheFirstRangeOfChannelOne)
{
    ClsFixture& t = show.fixtureTypeSlot(1);
    // This type has no colour channel, so the ranges of its channel 1 decide the colour. The
    // dimmer sits on the same channel, which is why one level change can give two calls.
    t.setProperties(1, rangeColumnOf(1), "255");
    t.setFrom(1, rangeColumnOf(1), 10);
    t.setToo(1, rangeColumnOf(1), 200);
    fixture(1).fixtureDimmerChannel = 1;
    load();
    level(1, 100);
    EXPECT_EQ(tick(), (Calls{"setFixtureIntensity 1 45", "setFixtureColor 1 255"}));
    // 220 lies above the range 10 to 200: the intensity follows with 0.45 x 220 = 99, but no
    // colour is sent.
    level(1, 220);
    EXPECT_EQ(tick(), (Calls{"setFixtureIntensity 1 99"}));
}

TEST_F(VisualizerFeedTest, ColourWheelRanges)
{
    ClsFixture& t = show.fixtureTypeSlot(1);
    t.setChannel_prop(3, "color");
    t.colorChannel = 3;
    auto range = [&](int r, const char* text, int16_t from, int16_t too) {
        t.setProperties(r, rangeColumnOf(3), text);
        t.setFrom(r, rangeColumnOf(3), from);
        t.setToo(r, rangeColumnOf(3), too);
    };
    range(1, "255", 0, 9);
    range(2, "65280", 10, 19);
    fixture(1).fixtureDimmerChannel = 9;
    load();
    struct Case {
        int32_t level;
        Calls sent;
    };
    // Level 30 lies above the last range, and unlike a level below the first one it sends no
    // colour.
    const Case cases[] = {{5, {"setFixtureColor 1 255"}}, {15, {"setFixtureColor 1 65280"}}, {30, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        level(3, c.level);
        EXPECT_EQ(tick(), c.sent);
    }
    // Ranges starting at 10: a level below the first range is grey.
    range(1, "255", 10, 19);
    range(2, "65280", 20, 29);
    show.raisePatchChanged();
    level(3, 5);
    // 8421504 is 0x808080, a middle grey.
    EXPECT_EQ(tick(), Calls{"setFixtureColor 1 8421504"});
    // A range text that is no number sends nothing.
    range(1, "Red", 10, 19);
    show.raisePatchChanged();
    level(3, 12);
    EXPECT_EQ(tick(), Calls{});
}

// The profile editor edits a patched type in place, with no patch change: the next wheel
// change still follows the ranges as they now read.
TEST_F(VisualizerFeedTest, ARangeEditedInPlaceReachesTheNextWheelChange)
{
    ClsFixture& t = show.fixtureTypeSlot(1);
    t.setChannel_prop(3, "color");
    t.colorChannel = 3;
    // Two neighbouring ranges, 0 to 9 and 10 to 19, so that level 15 answers with the second and
    // level 5 with the first.
    for (const auto& [r, text, from, too] : {std::tuple{1, "255", 0, 9}, std::tuple{2, "65280", 10, 19}}) {
        t.setProperties(r, rangeColumnOf(3), text);
        t.setFrom(r, rangeColumnOf(3), static_cast<int16_t>(from));
        t.setToo(r, rangeColumnOf(3), static_cast<int16_t>(too));
    }
    fixture(1).fixtureDimmerChannel = 9;
    load();
    level(3, 15);
    EXPECT_EQ(tick(), Calls{"setFixtureColor 1 65280"});

    EditorProfile editor;
    editor.setProfile(show.fixtureTypes[1]);
    ScriptedPrompter prompter;
    RangeEditor ranges(editor, home.path(), prompter, show);
    ranges.currentChannel = rangeColumnOf(3);
    ranges.currentProperty = 1;
    ranges.textChanged("16711680");
    // The editor must write into the very type object the show holds. If it worked on a copy, the
    // ticks below would prove nothing about edits in place.
    ASSERT_EQ(t.properties(1, rangeColumnOf(3)), "16711680");
    int patchChanges = 0;
    // Counting starts after the editor's change and covers the direct writes and ticks below. The
    // final count of 0 shows that the new colours did not come from a patch notice.
    const Subscription counting = show.patchChanged.subscribe([&patchChanges] { ++patchChanges; });
    level(3, 5);
    EXPECT_EQ(tick(), Calls{"setFixtureColor 1 16711680"});
    // A bound moved in place: level 2 now lies below the first range, grey.
    t.setFrom(1, rangeColumnOf(3), 3);
    t.setProperties(1, rangeColumnOf(3), "255");
    level(3, 2);
    EXPECT_EQ(tick(), Calls{"setFixtureColor 1 8421504"});
    EXPECT_EQ(patchChanges, 0);
}

TEST_F(VisualizerFeedTest, GoboPicturesMatchLoadedTextures)
{
    ClsFixture& t = show.fixtureTypeSlot(1);
    t.setChannel_prop(4, "gobo");
    t.goboChannel = 4;
    auto range = [&](int r, const char* text, int16_t from, int16_t too) {
        t.setProperties(r, rangeColumnOf(4), text);
        t.setFrom(r, rangeColumnOf(4), from);
        t.setToo(r, rangeColumnOf(4), too);
    };
    range(1, "open.bmp", 0, 9);
    range(2, "stars.bmp", 10, 19);
    range(3, "missing.bmp", 20, 29);
    fixture(1).fixtureDimmerChannel = 9;
    const auto images = home.path() / "images";
    // The number sent is the position in this list, counted from 1, not the number of the range:
    // stars.bmp is in range 2 and second here, open.bmp is in range 1 but third here.
    load({images / "circle.bmp", images / "stars.bmp", images / "open.bmp"});
    level(4, 15);
    EXPECT_EQ(tick(), Calls{"setFixtureGobo 1 2"});
    level(4, 3);
    EXPECT_EQ(tick(), Calls{"setFixtureGobo 1 3"});
    // The range matches, but its picture is not among the loaded textures, so there is no number
    // to send.
    level(4, 25);
    EXPECT_EQ(tick(), Calls{});
}

// The range loop as written out range by range: colour then gobo for r = 1..50, prev set
// as soon as a range answers, the loop ending at an empty gobo range once the colour
// ranges have ended. The feed's tables must give the same calls for every table and level.
Calls referenceRangeLoop(const ClsFixture& t, const std::vector<std::filesystem::path>& textures,
                         const std::filesystem::path& images, int32_t colourLevel, int32_t& colourPrev,
                         int32_t goboLevel, int32_t& goboPrev)
{
    Calls calls;
    bool ended = false;
    for (int r = 1; r <= 50; ++r) {
        // Checked anew for each row. Once a range has answered, colourPrev equals the level and
        // the remaining colour rows are passed over.
        if (colourLevel != colourPrev) {
            const std::string text = trimBlanks(t.properties(r, rangeColumnOf(3)));
            if (text.empty()) {
                // Only noted while the colour is still unanswered. After an answer, empty gobo
                // rows are skipped and do not end the loop.
                ended = true;
            } else if (colourLevel < t.from(r, rangeColumnOf(3))) {
                // Rows are taken in table order, not sorted by level. With 10 to 19 in row 1 and 0
                // to 9 in row 2, level 5 is already answered grey by row 1.
                calls.push_back("setFixtureColor 1 8421504");
                colourPrev = colourLevel;
            } else if (colourLevel <= t.too(r, rangeColumnOf(3))) {
                // A range with the text "x" answers the level, so later rows are not asked, but it
                // sends no colour.
                if (text != "x")
                    calls.push_back("setFixtureColor 1 " + text);
                colourPrev = colourLevel;
            }
        }
        if (goboLevel != goboPrev) {
            const std::string& text = t.properties(r, rangeColumnOf(4));
            if (trimBlanks(text).empty()) {
                // Leaving here also drops the colour rows further down. As long as the gobo rows
                // are filled, a colour row after a gap is still reached.
                if (ended)
                    break;
                continue;
            }
            if (t.from(r, rangeColumnOf(4)) <= goboLevel && goboLevel <= t.too(r, rangeColumnOf(4))) {
                // If no texture matches, goboPrev stays as it was, and a later row that covers the
                // same level can still answer.
                for (std::size_t j = 0; j < textures.size(); ++j)
                    if (textures[j] == images / text) {
                        calls.push_back("setFixtureGobo 1 " + std::to_string(j + 1));
                        goboPrev = goboLevel;
                        break;
                    }
            }
        }
    }
    return calls;
}

TEST_F(VisualizerFeedTest, RangeTablesAnswerAsTheRangeLoop)
{
    // The fixed seed repeats the same tables on every run with one standard library. The
    // distribution's results may differ between libraries, so a table number from a failure is
    // only comparable within one.
    std::mt19937 random(57);
    auto pick = [&random](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    const auto images = home.path() / "images";
    const std::vector<std::filesystem::path> textures{images / "circle.bmp", images / "a.bmp", images / "b.bmp"};
    ClsFixture& t = show.fixtureTypeSlot(1);
    t.setChannel_prop(3, "color");
    t.setChannel_prop(4, "gobo");
    t.colorChannel = 3;
    t.goboChannel = 4;
    fixture(1).fixtureDimmerChannel = 9;
    for (int table = 0; table < 200; ++table) {
        for (int r = 1; r <= 50; ++r) {
            // The limit is drawn again for every row: rows 1 and 2 are always in use, rows above
            // 12 never, and those between come out with gaps.
            const bool used = r <= pick(2, 12);
            const int16_t from = static_cast<int16_t>(pick(0, 255));
            // The upper bound may fall up to 5 below the lower one, which makes a range that no
            // level can lie in.
            const int16_t too = static_cast<int16_t>(std::min(255, from + pick(-5, 60)));
            t.setProperties(r, rangeColumnOf(3), used && pick(0, 6) ? (pick(0, 4) ? std::to_string(pick(1, 99999)) : "x") : "");
            t.setFrom(r, rangeColumnOf(3), from);
            t.setToo(r, rangeColumnOf(3), too);
            // c.bmp is not among the loaded textures, so some ranges match a level without having
            // a picture number.
            const char* gobos[] = {"", "a.bmp", "b.bmp", "c.bmp"};
            t.setProperties(r, rangeColumnOf(4), used && pick(0, 5) ? gobos[pick(1, 3)] : gobos[0]);
            t.setFrom(r, rangeColumnOf(4), static_cast<int16_t>(pick(0, 255)));
            t.setToo(r, rangeColumnOf(4), static_cast<int16_t>(std::min(255, t.from(r, rangeColumnOf(4)) + pick(0, 80))));
        }
        show.raisePatchChanged();
        load(textures);
        for (int round = 0; round < 20; ++round) {
            int32_t colourPrev = show.dmxLevels[3], goboPrev = show.dmxLevels[4];
            // Each level is left alone in some rounds, colour in every fourth and gobo in every
            // fifth, to cover unchanged channels. In round 19 both stay.
            if (round % 4 != 3)
                level(3, pick(0, 255));
            if (round % 5 != 4)
                level(4, pick(0, 255));
            // The feed's own previous levels are the levels of the tick before.
            colourPrev = feed.previousLevels[3];
            goboPrev = feed.previousLevels[4];
            const Calls expected = referenceRangeLoop(t, textures, images, show.dmxLevels[3], colourPrev,
                                                      show.dmxLevels[4], goboPrev);
            Calls got;
            // The loop above only models colour and gobo, so other calls are left out of the
            // comparison.
            for (const std::string& c : tick())
                if (c.rfind("setFixtureColor", 0) == 0 || c.rfind("setFixtureGobo", 0) == 0)
                    got.push_back(c);
            ASSERT_EQ(got, expected) << "table " << table << " round " << round;
        }
    }
}

TEST_F(VisualizerFeedTest, GoboRotationTurnsEveryTick)
{
    PlacedFixture& p = fixture(1);
    p.fixtureDimmerChannel = 9;
    p.fixtureGoboRotationChannel = 6;
    load();
    level(6, 100);
    EXPECT_EQ(tick(), Calls{"setFixtureGoboRotation 1 5"});
    EXPECT_EQ(tick(), Calls{"setFixtureGoboRotation 1 10"});
    // From 360 the next tick goes to 0, not to 5.
    p.fixtureVizRotation = 360;
    EXPECT_EQ(tick(), Calls{"setFixtureGoboRotation 1 0"});
    level(6, 0);
    EXPECT_EQ(tick(), Calls{});
    // Level 0 sends nothing but puts the stored angle back to 0, so a later turn starts from
    // there.
    EXPECT_EQ(p.fixtureVizRotation, 0);
}

TEST_F(VisualizerFeedTest, AutoRotationStepsTheCamera)
{
    load();
    feed.autoRotationOn = true;
    feed.autoRotationAngle = 359;
    // The view is reset and then turned by the whole angle on each tick. Index 2 in the checks
    // below is therefore the turn about Y. The angle passes 360, reaches 361 and then goes on at
    // 1.
    EXPECT_EQ(tick(), (Calls{"resetView", "rotateViewX 10", "rotateViewY 360", "rotateViewZ 0"}));
    EXPECT_EQ(tick()[2], "rotateViewY 361");
    EXPECT_EQ(tick()[2], "rotateViewY 1");
}

// The window feeds the ticks no frame could show at once: what turns by itself turns as far
// as those ticks would have turned it, past the wrap as tick by tick.
TEST_F(VisualizerFeedTest, TicksFedAtOnceTurnAsFarAsTheyWouldOneByOne)
{
    PlacedFixture& p = fixture(1);
    p.fixtureDimmerChannel = 9;
    p.fixtureGoboRotationChannel = 6;
    load();
    level(6, 100);
    // Three ticks of 5 degrees are gathered into one call with the final angle.
    EXPECT_EQ(tick(3), Calls{"setFixtureGoboRotation 1 15"});
    p.fixtureVizRotation = 355;
    EXPECT_EQ(tick(3), Calls{"setFixtureGoboRotation 1 5"}); // 360, then 0, then 5
    EXPECT_EQ(tick(0), Calls{"setFixtureGoboRotation 1 10"}); // at least one tick
    feed.autoRotationOn = true;
    feed.autoRotationAngle = 359;
    EXPECT_EQ(tick(4).back(), "rotateViewZ 0");
    EXPECT_EQ(feed.autoRotationAngle, 2); // 360, 361, 1, 2
}

TEST_F(VisualizerFeedTest, ColourMixersSendOneValuePerTick)
{
    ClsFixture& t = show.fixtureTypeSlot(1);
    t.setChannel_prop(1, "red");
    // Blanks around a role are ignored, so this counts as green.
    t.setChannel_prop(2, " green ");
    t.setChannel_prop(3, "Blue"); // another letter case is no colour role
    PlacedFixture& p = fixture(1);
    p.fixtureHasColorMixer = true;
    p.fixtureDimmerChannel = 9;
    load();
    colours.setColour(show, 1, 255); // as the colour values start: not sent
    colours.setColour(show, 2, 4096);
    colours.setColour(show, 3, 77);
    // The 4096 comes from channel 2. Channel 1 did not change, and the 77 of channel 3 is not sent
    // because "Blue" is no role.
    EXPECT_EQ(tick(), Calls{"setFixtureColor 1 4096"});
    EXPECT_EQ(tick(), Calls{});
    colours.setColour(show, 1, 65280);
    colours.setColour(show, 2, 65280);
    // Channels 1 and 2 both changed, but one tick sends one value. The second change waits for the
    // next tick, so the same colour goes out twice.
    EXPECT_EQ(tick(), Calls{"setFixtureColor 1 65280"});
    EXPECT_EQ(tick(), Calls{"setFixtureColor 1 65280"});
    EXPECT_EQ(tick(), Calls{});
}

TEST_F(VisualizerFeedTest, PixelsGetNothing)
{
    PlacedFixture& p = fixture(1);
    p.fixtureMatrixFlag = "YesMatrix";
    p.fixtureDimmerChannel = 1;
    fixture(2).fixtureDimmerChannel = 15;
    load();
    level(1, 255);
    // The dimmer of the pixel jumped to 255 without any call. Fixture 2 stays quiet because its
    // own dimmer is still at 0.
    EXPECT_EQ(tick(), Calls{});
}

TEST_F(VisualizerFeedTest, ChannelsAndTypesOutsideTheShowAreSkipped)
{
    PlacedFixture& p = fixture(1);
    p.fixturePanChannel = 600; // beyond channel 512
    p.fixtureTiltChannel = 3;
    // A negative dimmer channel does not count as having no dimmer, otherwise the tick would send
    // the intensity 115.
    p.fixtureDimmerChannel = -4;
    p.fixtureShutterChannel = 9999;
    fixture(2, 40); // no such type slot
    show.fixtures[2].fixtureDimmerChannel = 15;
    load();
    // The tilt channel is valid and changes, but the pan channel beside it lies outside the show,
    // so neither is sent.
    level(3, 10);
    level(15, 200);
    EXPECT_EQ(tick(), Calls{});
}

TEST_F(VisualizerFeedTest, ResetBeamsSendsEverythingAgain)
{
    PlacedFixture& p = fixture(1);
    p.fixtureDimmerChannel = 5;
    p.fixtureShutterChannel = 6;
    load();
    level(5, 0);
    level(6, 0);
    tick();
    control.clear();
    feed.resetBeams();
    // The reset itself sends the first gobo at once. The levels follow with the next tick, even
    // though both are 0 and have not changed.
    EXPECT_EQ(control.calls, Calls{"setFixtureGobo 1 1"});
    EXPECT_EQ(tick(), (Calls{"setFixtureIntensity 1 0", "setFixtureShutter 1 0"}));
}

TEST_F(VisualizerFeedTest, AFailingControlStopsTheTickWithItsDescription)
{
    fixture(1).fixtureDimmerChannel = 5;
    load();
    level(5, 10);
    control.failOn = "setFixtureIntensity";
    // Calls the feed directly, because the tick() helper expects an empty text.
    EXPECT_EQ(feed.tick(), "setFixtureIntensity failed");
}

} // namespace
} // namespace brillor::test
