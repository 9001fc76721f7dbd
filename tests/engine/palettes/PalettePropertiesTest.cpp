// Collecting the generated palettes' names from the show's fixture types.
#include "engine/palettes/PaletteProperties.h"

#include "engine/show/DeskPresetEvents.h"
#include "engine/show/clsPalettePreset.h"
#include "support/SmallPresetShow.h"

#include <gtest/gtest.h>

namespace brillor {
namespace {

using Names = std::vector<std::string>;
using test::SmallPresetShow;

// Builds small fixture types in a show, runs the collection over them and compares the name lists
// left in the preset, order included. Each test adds its types with type(), names their channel
// ranges through the SmallPresetShow helper, then calls collect(). The lists live in the one
// preset object, so a second collect() in a test starts from what the first left there. The slot
// numbers passed to type() count from 1, as do the channel positions.
class PalettePropertiesTest : public ::testing::Test {
protected:
    PalettePropertiesTest() { show.fixtureTypeCount = 0; }
    ClsFixture& type(int slot, const std::string& kind, const Names& roles)
    {
        ClsFixture& t = SmallPresetShow::typeIn(show, slot, "T" + std::to_string(slot), roles);
        t.fixtureType = kind;
        // The role texts and the kind are set before this lookup, which fills channel fields such
        // as shutterChannel.
        t.findColorGoboDimmerChannels();
        return t;
    }
    void collect() { addPropertiesToCollection(preset, show); }

    ShowState show;
    DeskPresetEvents desk;
    // Built from desk, so desk has to stay declared above it: members are constructed in
    // declaration order.
    clsPalettePreset preset{desk};
};

// Names are compared without regard to case but with their spaces. "RED" is dropped because "Red"
// came first, while " Blue" and "Blue" differ by a space and both stay.
TEST_F(PalettePropertiesTest, FirstSpellingWinsBlanksAreKeptAndBlankSlotsSkipped)
{
    ClsFixture& a = type(1, "Moving Yoke", {"color"});
    SmallPresetShow::range(a, 1, 1, "Red", 0, 9);
    SmallPresetShow::range(a, 1, 2, "   ", 10, 19); // blanks only: not a name
    // slot 3 empty, slot 4 named: still read
    SmallPresetShow::range(a, 1, 4, " Blue", 30, 39);
    ClsFixture& b = type(2, "Moving Yoke", {"color1"});
    SmallPresetShow::range(b, 1, 1, "RED", 0, 9);
    SmallPresetShow::range(b, 1, 2, "Blue", 10, 19);
    b.taken = false; // not in use: still read
    collect();
    EXPECT_EQ(preset.colorProperties, (Names{"Red", " Blue", "Blue"}));
}

// "Dots" on both gobo channels gives one entry, yet it appears again under shutter, so duplicates
// are judged list by list. The names on the "function", "speed", "pan" and "red" channels must not
// turn up in the lists checked here.
TEST_F(PalettePropertiesTest, EachRoleFillsItsOwnList)
{
    ClsFixture& t = type(1, "Moving Yoke",
                         {"color", "gobo", "gobo1", "shutter", "iris", "control", "gobo rotation", "m speed",
                          "function", "speed", "pan", "red"});
    const struct {
        int position;
        const char* name;
    } ranges[] = {{1, "Red"},   {2, "Dots"}, {3, "Dots"},   {4, "Open"},  {5, "Small"}, {6, "Reset"},
                  {7, "Spin"},  {8, "Fast"}, {9, "Macro"},  {10, "Slow"}, {11, "Left"}, {12, "Full"}};
    for (const auto& r : ranges)
        SmallPresetShow::range(t, r.position, 1, r.name, 0, 9);
    SmallPresetShow::range(t, 4, 2, "Dots", 10, 19); // the same name in another list
    collect();
    EXPECT_EQ(preset.colorProperties, (Names{"Red"}));
    EXPECT_EQ(preset.goboProperties, (Names{"Dots"}));
    EXPECT_EQ(preset.shutterProperties, (Names{"Open", "Dots"}));
    EXPECT_EQ(preset.beamProperties, (Names{"Small"}));
    EXPECT_EQ(preset.functionProperties, (Names{"Reset"}));
    EXPECT_EQ(preset.rotationProperties, (Names{"Spin"}));
    EXPECT_EQ(preset.speedProperties, (Names{"Fast"}));
}

// The kind decides: the "Par 64" dimmer name goes to colour and beam, the "LED" one to beam alone.
TEST_F(PalettePropertiesTest, ParDimmerNamesStandInColorAndBeam)
{
    ClsFixture& par = type(1, "Par 64", {"dimmer"});
    SmallPresetShow::range(par, 1, 1, "Intensity", 0, 255);
    ClsFixture& led = type(2, "LED", {"dimmer"});
    SmallPresetShow::range(led, 1, 1, "Full", 0, 255);
    collect();
    EXPECT_EQ(preset.colorProperties, (Names{"Intensity"}));
    EXPECT_EQ(preset.beamProperties, (Names{"Intensity", "Full"}));
}

// Slot 1 of both channels is read before slot 2, hence Near, Dim, Far. The dimmer has no second
// name, so Far follows directly, and the next type's Soft comes last.
TEST_F(PalettePropertiesTest, FocusAndDimmerInterleaveBySlotAndFocusStandsAlone)
{
    ClsFixture& both = type(1, "Moving Yoke", {"focus", "dimmer"});
    SmallPresetShow::range(both, 1, 1, "Near", 0, 9);
    SmallPresetShow::range(both, 1, 2, "Far", 10, 19);
    SmallPresetShow::range(both, 2, 1, "Dim", 0, 9);
    ClsFixture& focus = type(2, "Moving Yoke", {"focus"});
    SmallPresetShow::range(focus, 1, 1, "Soft", 0, 9);
    collect();
    EXPECT_EQ(preset.beamProperties, (Names{"Near", "Dim", "Far", "Soft"}));
}

TEST_F(PalettePropertiesTest, ChannelThirtySixIsReadAndThirtySevenHasNoRanges)
{
    Names roles(37, "x");
    roles[35] = "gobo";    // position 36: ranges at index 37
    roles[36] = "shutter"; // position 37: no range table
    ClsFixture& t = type(1, "Moving Yoke", roles);
    // Writes the range table directly: position 36 keeps its ranges at 36 + 1 = 37.
    t.setProperties(1, 37, "Stars");
    ClsFixture& next = type(2, "Moving Yoke", {"shutter"});
    SmallPresetShow::range(next, 1, 1, "Open", 0, 9);
    collect();
    // The role itself was recognised, so the absent shutter name is due to the position and not to
    // a failed lookup.
    EXPECT_EQ(t.shutterChannel, 37);
    EXPECT_EQ(preset.goboProperties, (Names{"Stars"}));
    EXPECT_EQ(preset.shutterProperties, (Names{"Open"})); // the scan went on
}

TEST_F(PalettePropertiesTest, ACountOfZeroEmptiesEveryList)
{
    ClsFixture& t = type(1, "Moving Yoke", {"color", "m speed"});
    SmallPresetShow::range(t, 1, 1, "Red", 0, 9);
    SmallPresetShow::range(t, 2, 1, "Fast", 0, 9);
    collect();
    // Without names here first, the emptiness checks below would pass even if collecting never
    // cleared a list.
    ASSERT_FALSE(preset.speedProperties.empty());
    show.fixtureTypeCount = 0;
    collect();
    EXPECT_TRUE(preset.colorProperties.empty());
    EXPECT_TRUE(preset.speedProperties.empty());
}

} // namespace
} // namespace brillor
