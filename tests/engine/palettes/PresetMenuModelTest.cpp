// The palettes menu's rules: which types and presets it offers and in what order, what an
// item applies, and the fine adjust of the last preset.
#include "engine/palettes/PresetMenuModel.h"

#include "support/LivePresetRig.h"

#include <gtest/gtest.h>

namespace brillor {
namespace {

// The rig is a base class, so its preset and services exist before the model member that is built
// from them.
class PresetMenuModelTest : public ::testing::Test, protected test::LivePresetRig {
protected:
    PresetMenuModel model{preset, services()};
};

TEST_F(PresetMenuModelTest, TypesWithPresetsInFileNameOrderCaptionedByStoredName)
{
    // The mixed letter case tests the sort: ignoring case gives amber, blue, Red, while a plain
    // byte comparison would put Red first. The amber preset has no records and is still offered.
    writePreset("blue", {record(1, "Blue", "color")});
    writePreset("Red", {record(1, "Red", "color")});
    writePreset("amber", {});
    writePreset("Centre", {record(1, std::nullopt, "pan", 128)}, "Position");
    PresetFile named;
    // The caption comes from the trailer with its trailing space removed, while the item's name
    // stays the file name without extension, g1.
    named.trailer.presetName = "Wide Beam ";
    named.records.push_back(record(1, "Open", "gobo"));
    ASSERT_EQ(UsfFile::write(PaletteFolders(dir.path(), "Demo.ACF").folder("Gobo") / "g1.usf", named), "");
    // Beam holds no preset file, so the type must be missing from the menu altogether.
    test::writeFileBytes(PaletteFolders(dir.path(), "Demo.ACF").folder("Beam") / "notes.txt", "x");

    const std::vector<PresetMenuType> types = model.types();
    std::vector<std::string> seen;
    for (const PresetMenuType& t : types) {
        std::string line = t.type + ":";
        for (const PresetMenuItem& i : t.items)
            line += " " + i.caption + "=" + i.name;
        seen.push_back(line);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Color: amber=amber blue=blue Red=Red", "Gobo: Wide Beam=g1",
                                              "Position: Centre=Centre"}));
}

TEST_F(PresetMenuModelTest, ItemsApplyToTheSelectionAndFineAdjustTheLastPreset)
{
    writePreset("Red", {record(1, "Red", "color")});
    writePreset("Centre", {record(1, std::nullopt, "pan", 128)}, "Position");
    selected = {1, 2};
    EXPECT_FALSE(model.fineAdjustRange().has_value());

    model.applyPreset("Color", "Red");
    EXPECT_EQ(level(3), 10);
    EXPECT_EQ(model.lastPresetCaption(), "Color: Red");
    // The range belongs to the look just applied: Red starts at 10 and runs to 19, so fine adjust
    // can move channel 3 to 15 without leaving the colour.
    const std::optional<clsMinMax> range = model.fineAdjustRange();
    ASSERT_TRUE(range.has_value());
    EXPECT_EQ(range->min(), 10);
    EXPECT_EQ(range->MAX(), 19);
    model.fineAdjust(15);
    EXPECT_EQ(level(3), 15);

    model.applyPreset("Position", "Centre"); // a look without ranges: nothing to adjust
    EXPECT_EQ(level(1), 128);
    EXPECT_FALSE(model.fineAdjustRange().has_value());

    EXPECT_EQ(model.lastColour(), 0);
    // 65280 is 255 times 256, that is full green with no red or blue, which is why channel 9 goes
    // to 255. Applying a colour also sets the current type back from Position to Color.
    model.applyColour(65280);
    EXPECT_EQ(level(9), 255);
    EXPECT_EQ(model.lastColour(), 65280);
    EXPECT_EQ(preset.currentTypeName, "Color");
}

} // namespace
} // namespace brillor
