/*
 * Builds a monitor list from made-up desktops and checks its order, its handles, the centring of
 * forms and the dialog that picks a monitor. The list is found by probing the desktop at the
 * centres of a grid of cells, so a monitor may be met many times or not at all. The chooser scales
 * the same list into a picture with one button per monitor and answers with a handle, or 0 for no
 * choice. Sizes are in pixels for monitors and in twips for forms.
 */
#include "engine/shell/MonitorChooser.h"
#include "engine/shell/clsMonitors.h"
#include "ShellFakes.h"

#include <gtest/gtest.h>

namespace brillor::test {
namespace {

TEST(MonitorsTest, OneMonitor)
{
    FakeScreens screens;
    screens.list = {FakeScreens::at(0, 0, 1920, 1080)};
    const clsMonitors monitors(screens);
    ASSERT_EQ(monitors.Monitors.size(), 1u);
    EXPECT_EQ(clsMonitors::key(monitors.Monitors[0]), "1");
    EXPECT_EQ(monitors.Monitors[0].Right, 1920);
    EXPECT_EQ(monitors.Monitors[0].Bottom, 1080);
    bool fullScreen = false;
    const MonitorChooser chooser(monitors, 1, fullScreen);
    EXPECT_EQ(chooser.pictureWidth(), 480);
    EXPECT_EQ(chooser.pictureHeight(), 144);
    ASSERT_EQ(chooser.buttonCount(), 1u);
    const PixelRect b = chooser.buttonRect(0);
    EXPECT_EQ(b.left, 0);
    EXPECT_EQ(b.width, 480);
    EXPECT_EQ(b.height, 144);
}

TEST(MonitorsTest, TwoSideBySideEachAddedOnce)
{
    FakeScreens screens;
    screens.list = {FakeScreens::at(0, 0, 1920, 1080), FakeScreens::at(1920, 0, 1920, 1080)};
    // Each of these monitors covers several cell centres, the first one six: x = 320, 960 and 1600
    // on the rows y = 240 and 720. It must still be listed once.
    const clsMonitors monitors(screens);
    EXPECT_EQ(monitors.DesktopWidth(), 3840);
    ASSERT_EQ(monitors.Monitors.size(), 2u);
    EXPECT_EQ(monitors.Monitors[0].Left, 0);
    EXPECT_EQ(monitors.Monitors[1].Left, 1920);
    bool fullScreen = false;
    const MonitorChooser chooser(monitors, 1, fullScreen);
    EXPECT_EQ(chooser.pictureWidth(), 480);
    EXPECT_EQ(chooser.pictureHeight(), 288);
    // The picture is 480 wide for a desktop of 3840, so x = 1920 falls at 1920 x 480 / 3840 = 240.
    EXPECT_EQ(chooser.buttonRect(1).left, 240);
    EXPECT_EQ(chooser.buttonRect(1).width, 240);
}

TEST(MonitorsTest, AMonitorLeftOfThePrimaryIsItemOne)
{
    FakeScreens screens;
    screens.list = {FakeScreens::at(0, 0, 1920, 1080), FakeScreens::at(-1920, 0, 1920, 1080)};
    const clsMonitors monitors(screens);
    EXPECT_EQ(monitors.DesktopLeft(), -1920);
    // The list runs from the left of the desktop, not in the order the screens were given, so item
    // one need not be the primary; primary() finds that one by itself.
    ASSERT_EQ(monitors.Monitors.size(), 2u);
    EXPECT_EQ(monitors.Monitors[0].Left, -1920);
    EXPECT_EQ(monitors.Monitors[1].Left, 0);
    EXPECT_EQ(monitors.primary().Left, 0);
    bool fullScreen = false;
    const MonitorChooser chooser(monitors, 1, fullScreen);
    EXPECT_EQ(chooser.buttonRect(0).left, 0); // the left monitor's button at the picture's left
}

TEST(MonitorsTest, ASmallMonitorBetweenCellCentresIsMissed)
{
    FakeScreens screens;
    // Cell centres lie at x = 320 + 640k and y = 240 + 480k; this one holds none of them.
    screens.list = {FakeScreens::at(0, 0, 1920, 1080), FakeScreens::at(1930, 250, 600, 400)};
    const clsMonitors monitors(screens);
    ASSERT_EQ(monitors.Monitors.size(), 1u);
    EXPECT_EQ(monitors.Monitors[0].Width, 1920);
}

TEST(MonitorsTest, NoScreenGivesTheSingleScreenRecord)
{
    FakeScreens screens;
    const clsMonitors monitors(screens);
    ASSERT_EQ(monitors.Monitors.size(), 1u);
    EXPECT_EQ(monitors.Monitors[0].handle, 0);
    EXPECT_EQ(clsMonitors::key(monitors.Monitors[0]), "0");
    EXPECT_EQ(monitors.Monitors[0].Width, kFallbackScreenWidth);
    bool fullScreen = false;
    const MonitorChooser chooser(monitors, 7, fullScreen); // no monitor of that handle
    EXPECT_GT(chooser.pictureWidth(), 0);
    EXPECT_GT(chooser.pictureHeight(), 0);
}

TEST(MonitorsTest, CentringAFormOnAMonitor)
{
    FakeScreens screens;
    ScreenRect primary = FakeScreens::at(0, 0, 1920, 1080);
    // A 40-pixel panel along the top: the room is the work area, the offset the monitor's corner.
    primary.workTop = 40;
    // at() makes the work area equal to the monitor, so the height has to shrink along with the
    // moved top: 1080 - 40 = 1040.
    primary.workHeight = 1040;
    screens.list = {primary, FakeScreens::at(1920, 0, 1280, 1024)};
    const clsMonitors monitors(screens);
    const auto onPrimary = monitors.CenterFormOnMonitor(6000, 3000);
    // With no handle given the primary is used. Its work area in twips is 1920 x 15 = 28800 by
    // 1040 x 15 = 15600.
    EXPECT_EQ(onPrimary.left, (28800 - 6000) / 2);
    EXPECT_EQ(onPrimary.top, (15600 - 3000) / 2); // 300 twips above the work area's centre
    // The third argument is a monitor's handle, not an index. The odd sizes pin the rounding:
    // (19200 - 6001) / 2 drops the half and gives 6599.
    const auto onSecond = monitors.CenterFormOnMonitor(6001, 3001, 2);
    EXPECT_EQ(onSecond.left, 28800 + (19200 - 6001) / 2);
    EXPECT_EQ(onSecond.top, (15360 - 3001) / 2);
    // No monitor: the whole screen of the single-screen record.
    FakeScreens none;
    const clsMonitors fallback(none);
    const auto centred = fallback.CenterFormOnMonitor(1000, 1000);
    EXPECT_EQ(centred.left, (kFallbackScreenWidth * 15 - 1000) / 2);
    EXPECT_EQ(centred.top, (kFallbackScreenHeight * 15 - 1000) / 2);
}

TEST(MonitorChooserTest, Answers)
{
    FakeScreens screens;
    screens.list = {FakeScreens::at(0, 0, 1920, 1080), FakeScreens::at(1920, 0, 1920, 1080)};
    const clsMonitors monitors(screens);
    {
        bool fullScreen = false;
        MonitorChooser chooser(monitors, 1, fullScreen);
        EXPECT_EQ(chooser.ok(), 0); // OK without a pick
    }
    {
        bool fullScreen = false;
        MonitorChooser chooser(monitors, 1, fullScreen);
        chooser.clickMonitor(1);
        EXPECT_EQ(chooser.buttonColour(1), MonitorChooser::kPickedColour);
        EXPECT_EQ(chooser.buttonColour(0), MonitorChooser::kButtonColour);
        EXPECT_EQ(chooser.cancel(), 0);
    }
    {
        bool fullScreen = true;
        // The chooser holds on to this variable and writes to it. The box does not take its start
        // from the variable, so OK without a click on the box turns true into false.
        MonitorChooser chooser(monitors, 1, fullScreen);
        chooser.clickMonitor(1);
        // Buttons count from 0 but the answer is the monitor's handle, so button 1 gives 2.
        EXPECT_EQ(chooser.ok(), 2);
        EXPECT_FALSE(fullScreen); // OK writes the box's state
    }
    {
        bool fullScreen = false;
        MonitorChooser chooser(monitors, 1, fullScreen);
        // The click writes the variable at once rather than at OK, which is why Cancel cannot take
        // it back.
        chooser.clickFullScreen(true);
        EXPECT_TRUE(fullScreen);
        EXPECT_EQ(chooser.cancel(), 0);
        EXPECT_TRUE(fullScreen); // "Playback Fullscreen" then Cancel keeps it
    }
}

} // namespace
} // namespace brillor::test
