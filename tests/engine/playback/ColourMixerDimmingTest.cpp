// Colour mixers: the immediate rewrite of dimmer-less colour channels and the display
// colour numbers of the cells a playback drives.
#include "PlaybackTestSupport.h"

#include "engine/playback/ColourMixerDimming.h"

#include <algorithm>

using namespace brillor;
using namespace brillor::test;

namespace {

// Two values matter for each channel: the playback's unscaled fade value, which a rewrite scales
// into the live level, and that live level, which the display colour scales once more. A cell's
// colour is red + 256 x green + 65536 x blue, and it is stored one index past each of its
// channels: a cell on channels 1 to 3 has it at 2, 3 and 4.
class ColourMixers : public PlaybackFixture {
protected:
    // Places a fixture of a type built from role words at a start channel.
    void place(int32_t fixture, int32_t typeSlot, int32_t start, const std::vector<std::string>& roles)
    {
        auto& s = context.show;
        ClsFixture& type = s.fixtureTypeSlot(typeSlot);
        // Type channels count from 1. The slot is written again on every call, so fixtures sharing
        // a slot need the same roles.
        for (std::size_t i = 0; i < roles.size(); ++i)
            type.setChannel_prop(static_cast<int>(i + 1), roles[i]);
        type.ChannelsUsed = static_cast<int16_t>(roles.size());
        s.fixtures[fixture].fixtureType = static_cast<int16_t>(typeSlot);
        s.fixtures[fixture].fixtureStartChannel = static_cast<int16_t>(start);
        // Keeps the highest fixture number, so fixtures may be placed in any order and with gaps.
        s.fixtureCount = std::max<int16_t>(s.fixtureCount, static_cast<int16_t>(fixture));
        // Channels past the show's end stay unpatched, which lets a test place a fixture that
        // hangs over it.
        for (std::size_t i = 0; i < roles.size(); ++i)
            if (start + static_cast<int32_t>(i) <= s.channelCount)
                patch(start + static_cast<int32_t>(i), roles[i], true, true);
    }
    // Leaves the live level alone. A test that reads display colours without a rewrite first has
    // to set dmxLevels itself.
    void own(Playback& p, int32_t c, float value)
    {
        context.show.channelOwner[c] = static_cast<int16_t>(p.myPlaybackNumber);
        p.currentChannelValues[c] = value;
    }
    int32_t colourAt(int32_t index) const { return context.displayColours.colour(context.show, index); }
};

TEST_F(ColourMixers, RgbWithoutDimmerIsRewrittenAndItsColourStored)
{
    for (int32_t start : {1, 101}) {
        SCOPED_TRACE(start);
        // Gives every entry a known text, so the last check can tell that the entry at the start
        // index was not written.
        std::fill(context.show.channelValueText.begin(), context.show.channelValueText.end(), "0");
        place(1, 1, start, {"red", "green", "blue"});
        auto p = makePlayback(1);
        own(*p, start, 255);
        own(*p, start + 1, 128);
        own(*p, start + 2, 0);
        p->sliderDimmer = 50;
        p->dimmerScrolled();
        // The levels come from the fade values, as own() set no live ones: 255 x 0.5 = 127.5
        // rounds to 128, and 128 becomes 64.
        EXPECT_TRUE(p->applyDimmerToColorMixers(1));
        EXPECT_EQ(level(start), 128);
        EXPECT_EQ(level(start + 1), 64);
        EXPECT_EQ(level(start + 2), 0);
        p->updateColorMixers();
        // R 64, G 32, B 0: the live levels scaled once more.
        for (int32_t i : {start + 1, start + 2, start + 3})
            EXPECT_EQ(colourAt(i), 8256) << i;
        // The text is where the stage simulation and the matrix preview read it.
        EXPECT_EQ(context.show.channelValueText[static_cast<std::size_t>(start + 3)], "8256");
        // Entries begin one past the first channel, so the index equal to the red channel keeps
        // its "0".
        EXPECT_EQ(context.show.channelValueText[static_cast<std::size_t>(start)], "0");
    }
}

TEST_F(ColourMixers, RgbWithDimmerWritesTheDimmerInstead)
{
    place(1, 1, 1, {"dimmer", "red", "green", "blue"});
    context.show.fixtures[1].fixtureDimmerChannel = 1;
    auto p = makePlayback(1);
    own(*p, 1, 200);
    own(*p, 2, 255);
    own(*p, 3, 255);
    own(*p, 4, 255);
    for (int c = 2; c <= 4; ++c)
        context.show.dmxLevels[c] = 255;
    p->currentStep = 1;
    EXPECT_FALSE(p->applyDimmerToColorMixers(1));
    // Moving the slider also refreshes the display colour; no updateColorMixers call is needed
    // here. The dimmer goes from 200 to 100, and 255 x 0.5 = 127.5 is shown as 128.
    p->setTheSliderValue(50, false);
    EXPECT_EQ(level(1), 100);
    EXPECT_EQ(level(2), 255); // colour channels untouched
    // The display colour is still scaled: 128 each.
    EXPECT_EQ(colourAt(3), 128 + 256 * 128 + 65536 * 128);
}

TEST_F(ColourMixers, ColourChannelOfAnotherPlaybackIsNeverRewritten)
{
    place(1, 1, 1, {"red", "green", "blue"});
    auto p = makePlayback(1);
    own(*p, 1, 200);
    own(*p, 3, 200);
    // Only green belongs to someone else. Red and blue are still rewritten, 200 to 100, so the
    // call returns true.
    context.show.channelOwner[2] = 6;
    context.show.dmxLevels[2] = 99;
    p->sliderDimmer = 50;
    p->dimmerScrolled();
    EXPECT_TRUE(p->applyDimmerToColorMixers(1));
    EXPECT_EQ(level(1), 100);
    EXPECT_EQ(level(2), 99);
    EXPECT_EQ(level(3), 100);
}

TEST_F(ColourMixers, CellsOneToThreeAreHandledNotFour)
{
    place(1, 1, 1, {"red1", "green1", "blue1", "red2", "green2", "blue2", "red3", "green3", "blue3", "red4",
                    "green4", "blue4"});
    ASSERT_TRUE(context.show.fixtureTypes[1]->rgbMulti);
    auto p = makePlayback(1);
    for (int c = 1; c <= 12; ++c) {
        own(*p, c, 100);
        context.show.dmxLevels[c] = 100;
    }
    // The slider has not been moved, so 100 is rewritten as 100: the result tells that the fixture
    // was handled, not that a level changed.
    EXPECT_TRUE(p->applyDimmerToColorMixers(1));
    for (int c = 1; c <= 9; ++c)
        EXPECT_EQ(level(c), 100) << c;
    p->sliderDimmer = 50;
    p->dimmerScrolled();
    p->applyDimmerToColorMixers(1);
    for (int c = 1; c <= 9; ++c)
        EXPECT_EQ(level(c), 50) << c;
    for (int c = 10; c <= 12; ++c)
        EXPECT_EQ(level(c), 100) << c;
    // The live 50 is halved again to 25. Cell 4 starts at channel 10, so its first entry would be
    // 11.
    p->updateColorMixers();
    EXPECT_EQ(colourAt(2), 25 + 256 * 25 + 65536 * 25);
    EXPECT_EQ(colourAt(11), ChannelDisplayColours::none); // cell 4
}

TEST_F(ColourMixers, SubtractiveColourIsInvertedAndNeverRewritten)
{
    place(1, 1, 1, {"cyan", "magenta", "yellow"});
    auto p = makePlayback(1);
    own(*p, 1, 255);
    own(*p, 2, 0);
    own(*p, 3, 0);
    // Each part is 255 minus the live level: cyan 255 gives red 0, magenta and yellow at 0 give
    // green and blue 255, so 256 x 255 + 65536 x 255 = 16776960.
    context.show.dmxLevels[1] = 255;
    EXPECT_FALSE(p->applyDimmerToColorMixers(1));
    p->updateColorMixers();
    for (int i : {2, 3, 4})
        EXPECT_EQ(colourAt(i), 16776960) << i; // red 0, green 255, blue 255
}

TEST_F(ColourMixers, FreeRedChannelStillShowsThisPlaybacksScale)
{
    place(1, 1, 1, {"red", "green", "blue"});
    auto p = makePlayback(1);
    // Red keeps owner 0. One free channel is enough for this playback to refresh the cell, and the
    // live 200 is shown as 100.
    context.show.channelOwner[2] = 5;
    context.show.channelOwner[3] = 5;
    context.show.dmxLevels[1] = 200;
    p->sliderDimmer = 50;
    p->dimmerScrolled();
    p->updateColorMixers();
    EXPECT_EQ(colourAt(2), 100);
    // A cell wholly owned by another playback is left alone.
    context.show.channelOwner[1] = 5;
    // A refresh would now store 5, so the old 100 shows that the cell was skipped.
    context.show.dmxLevels[1] = 10;
    p->updateColorMixers();
    EXPECT_EQ(colourAt(2), 100);
}

TEST_F(ColourMixers, WhiteAndAmberOnlyIsLeftAlone)
{
    place(1, 1, 1, {"white", "amber"});
    // The type counts as an RGB fixture without any red, green or blue role, so that flag alone
    // must not lead to a rewrite.
    ASSERT_TRUE(context.show.fixtureTypes[1]->rgbFixture);
    auto p = makePlayback(1);
    own(*p, 1, 200);
    own(*p, 2, 200);
    // Differs from the fade value of 200, so a rewrite would show.
    context.show.dmxLevels[1] = 7;
    EXPECT_FALSE(p->applyDimmerToColorMixers(1));
    p->updateColorMixers();
    EXPECT_EQ(level(1), 7);
    EXPECT_EQ(colourAt(2), ChannelDisplayColours::none);
}

TEST_F(ColourMixers, LastChannelsOfTheShowAndBadFixtureRowsDoNotStopThePass)
{
    auto& s = context.show;
    const int32_t last = s.channelCount;
    // Ends exactly on the last channel, while the next fixture has its third channel one past it.
    place(1, 1, last - 2, {"red", "green", "blue"});
    place(2, 2, last - 1, {"red", "green", "blue"}); // runs past the show
    s.fixtures[3].fixtureType = 0;                   // no type
    s.fixtures[3].fixtureStartChannel = 5;
    s.fixtures[4].fixtureType = 99;                  // beyond the table
    s.fixtures[4].fixtureStartChannel = 5;
    place(5, 1, 10, {"red", "green", "blue"});
    s.fixtureCount = 5;
    auto p = makePlayback(1);
    for (int c : {last - 2, last - 1, last, 10, 11, 12}) {
        own(*p, c, 100);
        s.dmxLevels[c] = 100;
    }
    p->sliderDimmer = 50;
    p->dimmerScrolled();
    // Rows 3 and 4 have no usable type. They must be skipped without ending the pass, because
    // fixture 5 comes after them.
    for (int f = 1; f <= 5; ++f)
        p->applyDimmerToColorMixers(f);
    p->updateColorMixers();
    EXPECT_EQ(level(last), 50);
    EXPECT_EQ(colourAt(last), 25 + 256 * 25 + 65536 * 25);
    // The blue channel is the last of the show, so its entry would fall past the end; that index
    // reads as none.
    EXPECT_EQ(colourAt(last + 1), ChannelDisplayColours::none);
    EXPECT_EQ(colourAt(11), 25 + 256 * 25 + 65536 * 25); // the fixture after them still updated
    EXPECT_EQ(level(10), 50);
    EXPECT_TRUE(host.logs.empty());
}

TEST_F(ColourMixers, TextWrittenByAnotherWindowIsOverwrittenByTheNextRefresh)
{
    context.displayColours.setColour(context.show, 4, 255);
    EXPECT_EQ(context.show.channelValueText[4], "255");
    context.displayColours.setText(context.show, 4, "65280");
    EXPECT_EQ(context.displayColours.colour(context.show, 4), 65280);
    EXPECT_EQ(context.displayColours.text(context.show, 4), "65280");
    // A text that is not a number reads back as none.
    context.displayColours.setText(context.show, 4, "red");
    EXPECT_EQ(context.displayColours.colour(context.show, 4), ChannelDisplayColours::none);
    // A fixture at channel 1 refreshed by its playback writes its colour over it again.
    place(1, 1, 1, {"red", "green", "blue"});
    auto p = makePlayback(1);
    // Owning blue alone brings the whole cell into the refresh. The colour comes from the live
    // level 2, not from the fade value 0: 2 x 65536 = 131072.
    own(*p, 3, 0);
    context.show.dmxLevels[3] = 2;
    p->updateColorMixers();
    EXPECT_EQ(context.show.channelValueText[4], "131072");
    EXPECT_EQ(context.show.channelValueText[2], "131072");
    // A text written straight into the table (a show reset, the desk's colour setter) is
    // replaced by the next refresh, though the colour has not changed.
    context.show.channelValueText[4] = "0";
    context.show.channelValueText[3] = "1310720";
    p->updateColorMixers();
    EXPECT_EQ(context.show.channelValueText[4], "131072");
    EXPECT_EQ(context.show.channelValueText[3], "131072");
}

} // namespace
