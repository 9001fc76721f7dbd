// The preset engine's lookups: ranges read at index position + 1, the range key, the
// file-name-safe second try, and the small colour and fixture-list helpers.
#include "engine/patch/PropertyLookup.h"

#include "support/SmallPresetShow.h"

#include <gtest/gtest.h>

namespace brillor {
namespace {

using test::SmallPresetShow;

// Checks how a property name is resolved to a value range in a small show. A role word picks the
// fixture's channel, the name is then compared with that channel's ranges, and the match carries
// slot, bounds, channel and the name last tried. Slot 0 means that no range was found, with
// PRESET_NOT_FOUND in both bounds, while the channel stays filled in if the role exists. Further
// tests cover the lookup from a value back to a range text, and the colour and list helpers.
TEST(PropertyResolution, FindsRangesAtTheIndexAboveTheChannel)
{
    SmallPresetShow s;
    const struct {
        int32_t fixture;
        const char* property;
        const char* role;
        int32_t slot, from, too, channel;
    } cases[] = {
        {1, "Red", "color", 2, 10, 19, 3},          // not the decoy at the position's own index
        {1, "red", " COLOR ", 2, 10, 19, 3},        // case and blanks ignored
        {1, "Gobo 2", "gobo", 2, 10, 19, 4},        // a picture path compares by its base name
        {1, "GOBO 2 ", "gobo", 2, 10, 19, 4},
        {1, "Gobo 2.gif", "gobo", 0, PRESET_NOT_FOUND, PRESET_NOT_FOUND, 4},
        {1, "Open Shutter", "shutter", 2, 10, 200, 5},
        {1, "Red", "pan", 0, PRESET_NOT_FOUND, PRESET_NOT_FOUND, 1}, // the channel has no such range
        {1, "Red", "zoom", 0, PRESET_NOT_FOUND, PRESET_NOT_FOUND, 0}, // no channel of the role
        {1, "   ", "color", 0, PRESET_NOT_FOUND, PRESET_NOT_FOUND, 3},
        {1, "", "color", 0, PRESET_NOT_FOUND, PRESET_NOT_FOUND, 3},
        {4, "Green", "color", 1, 0, 127, 12},
        {4, "Red", "color", 0, PRESET_NOT_FOUND, PRESET_NOT_FOUND, 12},
        {2, "Red", "color", 0, PRESET_NOT_FOUND, PRESET_NOT_FOUND, 0},
        {5, "Red", "color", 0, PRESET_NOT_FOUND, PRESET_NOT_FOUND, 0}, // beyond the patch
    };
    for (const auto& c : cases) {
        const PropertyMatch m = findPropertyRange(s.show, c.fixture, c.property, c.role);
        EXPECT_EQ(m.slot, c.slot) << c.fixture << " " << c.property << " / " << c.role;
        EXPECT_EQ(m.from, c.from) << c.property;
        EXPECT_EQ(m.too, c.too) << c.property;
        EXPECT_EQ(m.channel, c.channel) << c.property;
        // The short lookup returns the range's upper bound, so it has to agree with too, on misses
        // as well.
        EXPECT_EQ(returnAValueForAPropertyName(s.show, c.fixture, c.property, c.role), c.too) << c.property;
    }
}

// The name is first tried as given on slot 1. Once that misses, / becomes + and : becomes ;, and
// the changed name is tried on the same slot and kept for the later ones. So Red/Blue behind White
// is no longer found in slot 2, while Red+Blue there is.
TEST(PropertyResolution, SecondTryUsesTheFileNameSafeNameForEveryLaterSlot)
{
    // One channel whose ranges are given per case.
    const struct {
        // Range texts by slot, starting at slot 1. A text is cut at its dot like a file name, so
        // Strobe 2.5 Hz answers to Strobe 2.
        std::vector<std::string> ranges;
        const char* property;
        int32_t slot;
        const char* nameAfter;
    } cases[] = {
        {{"Red/Blue"}, "Red/Blue", 1, "Red/Blue"},
        {{"White", "Red/Blue"}, "Red/Blue", 0, "Red+Blue"},
        {{"White", "Red+Blue"}, "Red/Blue", 2, "Red+Blue"},
        {{"Red;Blue"}, "Red:Blue", 1, "Red;Blue"},
        {{"Dots", "dots"}, "DOTS", 1, "DOTS"}, // the lower slot wins
        {{"Strobe 2.5 Hz"}, "Strobe 2", 1, "Strobe 2"},
    };
    for (const auto& c : cases) {
        // A fresh show for each case, so that no range of an earlier case is left in a later slot.
        SmallPresetShow s;
        ClsFixture& t = s.type(5, "Wheel", {"color"});
        for (std::size_t i = 0; i < c.ranges.size(); ++i)
            SmallPresetShow::range(t, 1, static_cast<int>(i) + 1, c.ranges[i], static_cast<int16_t>(i * 10),
                                   static_cast<int16_t>(i * 10 + 9));
        s.place(5, "Wheel", 5, 20);
        // Fixtures beyond fixtureCount are not looked up, so the count has to take in the new one.
        s.show.fixtureCount = 5;
        const PropertyMatch m = findPropertyRange(s.show, 5, c.property, "color");
        EXPECT_EQ(m.slot, c.slot) << c.property;
        EXPECT_EQ(m.name, c.nameAfter) << c.property;
    }

    // A name of zero bytes is not blank, yet matches no range, not even a blank one.
    SmallPresetShow s;
    SmallPresetShow::range(s.show.fixtureTypeSlot(1), 1, 1, "", 0, 0);
    // Built with a length, since a plain literal would end at its first zero byte and give an
    // empty name.
    EXPECT_FALSE(findPropertyRange(s.show, 1, std::string(3, '\0'), "pan").found());
}

TEST(PropertyResolution, MatchModesAndChannelLookups)
{
    SmallPresetShow s;
    // WholeText compares the full path without cutting it to its base name, though letter case is
    // still ignored.
    EXPECT_EQ(findPropertyRange(s.show, 1, "Gobo 2", "gobo", RangeMatch::WholeText).slot, 0);
    EXPECT_EQ(findPropertyRange(s.show, 1, "gobos\\gobo 2.gif", "gobo", RangeMatch::WholeText).slot, 2);
    // KeyOnly makes no second try, so the name keeps its slash.
    EXPECT_EQ(findPropertyRange(s.show, 1, "Red/Blue", "color", RangeMatch::KeyOnly).name, "Red/Blue");

    // Position 37 has no index above it: its role is never found.
    ClsFixture& wide = s.type(6, "Wide", {});
    wide.setChannel_prop(37, "color");
    EXPECT_EQ(returnAChannelForAPropertyName(s.show, "color", 6), 0);
    EXPECT_EQ(returnAChannelForAPropertyName(s.show, " GOBO ", 1), 4);
    EXPECT_EQ(returnAChannelForAPropertyName(s.show, "gobo", 30), 0);

    // The stored role word must equal the name lower-cased.
    EXPECT_EQ(returnAChannelNumberForAChannelName(s.show, "Red", 2), 8);
    // The name asked for is lower-cased but the stored word is taken as it stands, so red is
    // compared with Red and misses.
    s.show.fixtureTypeSlot(2).setChannel_prop(2, "Red");
    EXPECT_EQ(returnAChannelNumberForAChannelName(s.show, "Red", 2), 0);
    EXPECT_EQ(returnAChannelNumberForAChannelName(s.show, "dimmer", 3), 11);
}

TEST(PropertyResolution, RangeTextForAValue)
{
    SmallPresetShow s;
    ClsFixture& t = s.type(5, "Wheel", {"color"});
    SmallPresetShow::range(t, 1, 1, "Open", 0, 10);
    SmallPresetShow::range(t, 1, 2, "Red", 11, 20);
    SmallPresetShow::range(t, 1, 3, "Blue", 21, 30);
    s.place(5, "Wheel", 5, 20);
    s.show.fixtureCount = 5;
    EXPECT_EQ(returnAPropertiesNameForAValue(s.show, 11, 5, 20), "Red");
    // 15 lies inside Red's 11 to 20, yet the answer is Blue: what counts is the first range whose
    // lower bound is at or above the value. 11 meets Red's bound exactly, and 31 is above all
    // three.
    EXPECT_EQ(returnAPropertiesNameForAValue(s.show, 15, 5, 20), "Blue");
    EXPECT_EQ(returnAPropertiesNameForAValue(s.show, 31, 5, 20), "");
    EXPECT_EQ(returnAPropertiesNameForAValue(s.show, 10, 1, 3), "Red");
}

TEST(PropertyResolution, ColourTextsAndFixtureLists)
{
    EXPECT_EQ(colortorgb(255), "255,0,0");
    // Red is the low byte, so 16711680, which is 255 x 65536, is pure blue.
    EXPECT_EQ(colortorgb(16711680), "0,0,255");
    EXPECT_EQ(colortorgb(-1), "255,0,0");
    EXPECT_EQ(rgbtocolor(1, 2, 3), 1 + 2 * 256 + 3 * 65536);
    EXPECT_TRUE(isColorMixChannelName("white1"));
    EXPECT_FALSE(isColorMixChannelName("Red"));
    EXPECT_FALSE(isColorMixChannelName("white2"));

    // Entries are compared as whole numbers and not as text: 1 is not found inside 10, and 03
    // equals 3. Empty entries between commas are passed over, and an empty list does not contain
    // 0.
    const struct {
        const char* list;
        const char* number;
        bool in;
    } cases[] = {{" 10, 12, 15,", "1", false}, {" 10, 12, 15,", "12", true}, {" 15,", "1", false},
                 {"3,4,7", "7", true},          {",,3,", " 03 ", true},      {"", "0", false}};
    for (const auto& c : cases)
        EXPECT_EQ(isFixtureInList(c.list, c.number), c.in) << c.list << " / " << c.number;
}

} // namespace
} // namespace brillor
