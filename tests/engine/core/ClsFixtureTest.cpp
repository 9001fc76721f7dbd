/*
 * Checks how a fixture object turns the word set for a channel into a role: the setter stores the
 * channel number in the field for that role and updates flags such as rgbFixture. Roles build up
 * call by call, so the order of the words matters, and a role once given stays even when its word
 * is replaced. Channels count from 1, which leaves 0 in a role field to mean that no channel has
 * it.
 */
#include "engine/core/ClsFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using brillor::ClsFixture;

namespace {
// The first word goes to channel 1. The type is set before the words because the role of a dimmer
// depends on it at the moment its word is set. An empty word gives no role but still uses up a
// channel number.
ClsFixture withWords(const std::vector<std::string>& words, const std::string& kind = {})
{
    ClsFixture f;
    f.fixtureType = kind;
    for (std::size_t i = 0; i < words.size(); ++i)
        f.setChannel_prop(static_cast<int>(i) + 1, words[i]);
    return f;
}
} // namespace

TEST(ClsFixture, NewObjectIsEmpty)
{
    ClsFixture f;
    EXPECT_FALSE(f.taken);
    EXPECT_EQ(f.panChannel, 0);
    EXPECT_EQ(f.goboRotationChannel, 0);
    EXPECT_EQ(f.redChannelN[8], 0);
    EXPECT_EQ(f.greenChannelN[1], 0);
    EXPECT_FALSE(f.rgbFixture || f.cmyFixture || f.rgbMulti || f.hasWhiteOrAmber || f.is16BitFixture);
    // 50 and 37 are the last valid indices, so this also shows that the tables reach that far.
    EXPECT_EQ(f.Channel_prop(37), "");
    EXPECT_EQ(f.properties(50, 37), "");
}

TEST(ClsFixture, IndicesOutsideTheTablesThrow)
{
    ClsFixture f;
    // Both ends are tried: channels run from 1 to 37, and the other index from 1 to 50.
    EXPECT_THROW(f.Channel_prop(38), std::out_of_range);
    EXPECT_THROW(f.Channel_prop(0), std::out_of_range);
    EXPECT_THROW(f.setChannel_prop(38, "pan"), std::out_of_range);
    EXPECT_THROW(f.properties(51, 1), std::out_of_range);
    EXPECT_THROW(f.setFrom(0, 1, 3), std::out_of_range);
    EXPECT_THROW(f.too(1, 38), std::out_of_range);
    f.setProperties(50, 37, "Open");
    f.setFrom(50, 37, 10);
    f.setToo(50, 37, 20);
    EXPECT_EQ(f.properties(50, 37), "Open");
    EXPECT_EQ(f.from(50, 37), 10);
    EXPECT_EQ(f.too(50, 37), 20);
    // The entry next to the one written stays 0, which a wrong index calculation would break.
    EXPECT_EQ(f.from(49, 37), 0);
}

TEST(RoleAnalysis, MovingHead)
{
    auto f = withWords({"pan", "tilt", "panfine", "tiltfine", "dimmer", "shutter", "color", "gobo"});
    EXPECT_EQ(f.panChannel, 1);
    EXPECT_EQ(f.tiltChannel, 2);
    EXPECT_EQ(f.panFineChannel, 3);
    EXPECT_EQ(f.tiltFineChannel, 4);
    EXPECT_TRUE(f.is16BitFixture);
    EXPECT_EQ(f.dimmmerChannel, 5);
    EXPECT_EQ(f.shutterChannel, 6);
    EXPECT_EQ(f.colorChannel, 7);
    EXPECT_EQ(f.goboChannel, 8);
    EXPECT_FALSE(f.rgbFixture || f.cmyFixture || f.rgbMulti || f.hasWhiteOrAmber);
}

TEST(RoleAnalysis, RgbwPar)
{
    auto f = withWords({"red", "green", "blue", "white"});
    EXPECT_TRUE(f.rgbFixture);
    EXPECT_TRUE(f.hasWhiteOrAmber);
    EXPECT_EQ(f.whiteChannel, 4);
    // Plain colour words make one RGB group; the multi flag and the segment count belong to the
    // numbered words.
    EXPECT_FALSE(f.rgbMulti);
    EXPECT_EQ(f.colorSegmentCount, 0);
}

TEST(RoleAnalysis, NumberedCellsSetOnlyTheirOwnNumber)
{
    // amber10 and amber11 both begin with amber1, so matching by prefix would wrongly fill entry
    // 1.
    auto f = withWords({"white4", "amber4", "amber10", "amber11"});
    EXPECT_EQ(f.whiteNChannel[4], 1);
    EXPECT_EQ(f.amberNChannel[4], 2);
    EXPECT_EQ(f.amberNChannel[10], 3);
    EXPECT_EQ(f.amberNChannel[11], 4);
    EXPECT_EQ(f.whiteNChannel[2], 0);
    EXPECT_EQ(f.amberNChannel[3], 0);
    EXPECT_EQ(f.amberNChannel[1], 0);
    EXPECT_TRUE(f.hasWhiteOrAmber);
}

TEST(RoleAnalysis, LedBarSegments)
{
    // Segment n lies on channels 3n - 2 to 3n, so red3 is channel 7 and blue3 is channel 9.
    auto f = withWords({"red1", "green1", "blue1", "red2", "green2", "blue2", "red3", "green3", "blue3"});
    EXPECT_EQ(f.redChannelN[1], 1);
    EXPECT_EQ(f.greenChannelN[1], 2);
    EXPECT_EQ(f.blueChannelN[1], 3);
    EXPECT_EQ(f.redChannelN[3], 7);
    EXPECT_EQ(f.blueChannelN[3], 9);
    EXPECT_TRUE(f.rgbMulti);
    EXPECT_EQ(f.colorSegmentCount, 3);
    EXPECT_FALSE(f.rgbFixture);
}

TEST(RoleAnalysis, SegmentCountIsTheLastSegmentWordNotTheHighest)
{
    // red2 on channel 1 sets the count to 2, then red1 on channel 5 sets it back to 1.
    auto f = withWords({"red2", "", "", "", "red1"});
    EXPECT_EQ(f.colorSegmentCount, 1);
}

TEST(RoleAnalysis, WordTable)
{
    struct Case {
        const char* word;
        // A pointer to member lets one loop check a different field for each word.
        int32_t ClsFixture::*channel;
    };
    const Case cases[] = {
        {"cyan", &ClsFixture::cyanChannel},           {"magenta", &ClsFixture::magentaChannel},
        {"yellow", &ClsFixture::YellowChannel},       {"amber", &ClsFixture::amberChannel},
        {"color1", &ClsFixture::colorChannel1},       {"color2", &ClsFixture::colorChannel2},
        {"strobe rate", &ClsFixture::shutterChannel}, {"strobe intensity", &ClsFixture::dimmmerChannel},
        {"gobo1", &ClsFixture::goboChannel1},         {"gobo2", &ClsFixture::goboChannel2},
        {"intensity", &ClsFixture::dimmmerChannel},   {"iris", &ClsFixture::irisChannel},
        {"rotating gobo", &ClsFixture::goboRotationChannel}, {"gobo rotation", &ClsFixture::goboRotationChannel},
        {"rotgobo", &ClsFixture::goboRotationChannel}, {"prism", &ClsFixture::prismChannel},
        {"effects wheel", &ClsFixture::prismChannel}, {"focus", &ClsFixture::focusChannel},
        {"frost", &ClsFixture::frostChannel},         {"control", &ClsFixture::controlChannel},
        {"zoom", &ClsFixture::zoomChannel},           {"color function", &ClsFixture::theColorFunctionChannel},
        {"color function 1", &ClsFixture::colorFunction1}, {"color function 2", &ClsFixture::colorFunction2},
        {"gobo function", &ClsFixture::goboFunctionChannel}, {"function", &ClsFixture::functionChannel},
        {"m speed", &ClsFixture::speedChannel},       {"speed", &ClsFixture::speed1Channel},
        {"effect rotate", &ClsFixture::effectRotationChannel}, {"prism rotation", &ClsFixture::prismRotationChannel},
        {"prism rotate", &ClsFixture::prismRotationChannel}, {"gobo1 rotation", &ClsFixture::gobo1RotationChannel},
        {"gobo2 rotation", &ClsFixture::gobo2RotationChannel},
    };
    for (const Case& c : cases) {
        // Each word gets a new object because roles are not cleared. Three words share
        // goboRotationChannel, and with one object the first would hide a failure of the other
        // two.
        ClsFixture f;
        f.setChannel_prop(6, c.word);
        EXPECT_EQ(f.*(c.channel), 6) << c.word;
    }
}

TEST(RoleAnalysis, DimmerOfAParIsItsColourChannelToo)
{
    // Both par types have their dimmer on channel 1 entered as the colour channel too, while the
    // LED type gets the dimmer role alone.
    EXPECT_EQ(withWords({"dimmer"}, "Par 64").colorChannel, 1);
    EXPECT_EQ(withWords({"dimmer"}, "Par 36").colorChannel, 1);
    auto led = withWords({"dimmer"}, "LED");
    EXPECT_EQ(led.dimmmerChannel, 1);
    EXPECT_EQ(led.colorChannel, 0);
}

TEST(RoleAnalysis, LaterChannelWinsAndNothingIsCleared)
{
    // Both words fill shutterChannel, first with 2 and then with 5.
    auto f = withWords({"", "strobe rate", "", "", "shutter"});
    EXPECT_EQ(f.shutterChannel, 5);

    ClsFixture g;
    g.setChannel_prop(1, "red");
    // Overwriting red with pan adds a role and takes none away, so changing words on a used object
    // does not give the same result as a new one.
    g.setChannel_prop(1, "pan");
    EXPECT_EQ(g.panChannel, 1);
    EXPECT_EQ(g.redChannel, 1);
    EXPECT_TRUE(g.rgbFixture);
}

TEST(RoleAnalysis, CaseAndBlanksCount)
{
    EXPECT_EQ(withWords({"Pan"}).panChannel, 0);
    EXPECT_EQ(withWords({"pan "}).panChannel, 0);
    // Words are matched whole: red12 is not red1 followed by something, and red0 is no segment
    // because numbering starts at 1.
    EXPECT_EQ(withWords({"red12"}).redChannelN[1], 0);
    EXPECT_FALSE(withWords({"red0"}).rgbMulti);
}

TEST(RoleAnalysis, WordsBeyondChannelsUsedStillCount)
{
    ClsFixture f;
    // The count of used channels does not limit the analysis, so a word left on a higher channel
    // still sets its role.
    f.ChannelsUsed = 2;
    f.setChannel_prop(37, "zoom");
    EXPECT_EQ(f.zoomChannel, 37);
}
