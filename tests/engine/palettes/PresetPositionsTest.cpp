// The move grid, the saved button places of a tab, the recorded tab captions and the
// default flow of button trios.
#include "engine/palettes/PresetPositions.h"

#include "engine/core/IniFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace brillor {
namespace {

TEST(SnapToGrid, NearestMultipleOfTheGridHalfRoundingUp)
{
    struct Case {
        float in;
        float out;
    };
    // A grid of 0.05 is 72 units wide here. 107 is just under one and a half cells and goes down
    // to 72, 108 is exactly one and a half and goes up to 144; 35 and 36 show the same edge around
    // half a cell.
    for (const Case& c : {Case{108, 144}, Case{107, 72}, Case{35, 0}, Case{36, 72}, Case{144, 144}, Case{0, 0}}) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(snapToGrid(c.in, c.in, 0.05), (SnappedPoint{c.out, c.out}));
    }
    // The two coordinates are snapped independently: 108 goes up while 100 goes down.
    EXPECT_EQ(snapToGrid(108, 100, 0.05), (SnappedPoint{144, 72}));
}

TEST(PresetPositions, XHoldsTheTopYTheLeftAndBothMustBeSet)
{
    test::TempDir dir;
    const auto file = PresetPositions::pageSettingFile(dir.path() / "Palettes" / "Demo", "Color");
    EXPECT_EQ(file, dir.path() / "Palettes" / "Demo" / "Color" / "presetPageSetting.ini");
    // The tab's folder has to exist before a position can be written into the file.
    std::filesystem::create_directories(file.parent_path());
    const PresetPositions positions(file);
    ASSERT_TRUE(positions.savePresetPosition("Red", 72, 144));
    EXPECT_EQ(readIniString(file, "Red", "x", ""), "72");
    EXPECT_EQ(readIniString(file, "Red", "y", ""), "144");
    const auto red = positions.readPresetPosition("Red");
    ASSERT_TRUE(red);
    EXPECT_EQ(red->x, 72);
    EXPECT_EQ(red->y, 144);
    // Zero counts as not set: y is 500, but x is 0, so no position is returned, the same as for a
    // name that was never saved.
    ASSERT_TRUE(writeIniString(file, "Blue", "x", "0"));
    ASSERT_TRUE(writeIniString(file, "Blue", "y", "500"));
    EXPECT_FALSE(positions.readPresetPosition("Blue"));
    EXPECT_FALSE(positions.readPresetPosition("Green"));
    // Reset deletes the whole settings file and so forgets every saved place of the tab. The
    // second call finds nothing to delete and returns false.
    EXPECT_TRUE(positions.reset());
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_FALSE(positions.reset());
}

TEST(TabCaptions, RecordedUnderTheButtonName)
{
    test::TempDir dir;
    const TabCaptions captions(dir.path());
    EXPECT_EQ(captions.read("cmdMisc1"), "");
    ASSERT_TRUE(captions.write("cmdMisc1", "Moves"));
    EXPECT_EQ(readIniString(dir.path() / "presets.ini", "Presets", "cmdMisc1", ""), "Moves");
    // The caption was written as cmdMisc1, so the lookup ignores letter case.
    EXPECT_EQ(captions.read("CMDMISC1"), "Moves");
}

TEST(FlowPresetButtons, WrapsPastTheWidthLessOneButton)
{
    std::map<int32_t, PresetButton> buttons;
    for (int32_t i = 0; i <= 2; ++i)
        buttons[i].label.width = 1000;
    buttons[0].label.left = 200;
    buttons[0].label.top = 500;
    // Button 0 is the starting point. Button 1 goes 1000 + 150 to its right, at 1350. Button 2
    // would land at 2500, past 3000 - 1000 = 2000, so it returns to the left edge at 200 and moves
    // down by 1050. Its frame sits 25 left of the label.
    flowPresetButtons(buttons, 3000);
    EXPECT_EQ(buttons[1].label.left, 1350);
    EXPECT_EQ(buttons[1].label.top, 500);
    EXPECT_EQ(buttons[2].label.left, 200);
    EXPECT_EQ(buttons[2].label.top, 1550);
    EXPECT_EQ(buttons[2].frame.left, 175);
    EXPECT_TRUE(buttons[2].labelVisible && buttons[2].pictureVisible && buttons[2].frameVisible);
}

} // namespace
} // namespace brillor
