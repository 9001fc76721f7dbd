#include "engine/shell/ShellLayout.h"
#include "ShellFakes.h"

#include <gtest/gtest.h>

namespace brillor::test {
namespace {

TEST(ShellLayoutTest, BarHeightAndButtons)
{
    // A 1280 x 768 screen at 15 twips a pixel: 19200 x 11520 twips.
    const BarGeometry console = barLayout(19200, 11520, true);
    EXPECT_NEAR(console.height, 1612.8, 1e-9);
    EXPECT_NEAR(console.modeHeight, 0.42 * 1612.8, 1e-9);
    const BarGeometry plain = barLayout(19200, 11520, false);
    EXPECT_EQ(plain.height, 1245);
    EXPECT_NEAR(plain.modeHeight, 522.9, 1e-9);
    EXPECT_EQ(plain.modeWidth, 9400);
    EXPECT_EQ(plain.programmingLeft, 9600);
    EXPECT_EQ(plain.playbackLeft, 135);
    EXPECT_NEAR(plain.rowTop, 45 + 522.9 + 40, 1e-9);
    EXPECT_NEAR(plain.width, 0.995 * 19200, 1e-9);
    // The clock stands at the right end of the second row.
    EXPECT_EQ(plain.clockLeft, 19200 - 990 - 200);
    // The commands stay left of the layer buttons.
    const TwipsBox last = commandButtonBox(plain, 8);
    EXPECT_LT(last.left + last.width, plain.layer0Left);
}

TEST(ShellLayoutTest, PageButtonsInTheSecondRowOrTheTopRowInDualView)
{
    const BarGeometry bar = barLayout(19200, 11520, false);
    const PageButtonRow single = pageButtonRow(bar, false);
    EXPECT_EQ(single.top, 608); // 607.9 to the nearest whole twip
    EXPECT_EQ(single.height, 573); // 0.46 x 1245 = 572.7
    EXPECT_EQ(single.firstLeft, bar.programmingLeft);
    EXPECT_EQ(single.left(1), bar.programmingLeft + 905);
    const PageButtonRow dual = pageButtonRow(bar, true);
    EXPECT_EQ(dual.top, 0);
    EXPECT_EQ(dual.height, 1120); // 0.9 x 1245 = 1120.5, halves to even
    EXPECT_EQ(dual.firstLeft, bar.programmingLeft + bar.modeWidth + 400);
}

ShellScreen screen1280()
{
    return ShellScreen{19200, 15360, 1245, 12000};
}

TEST(ShellLayoutTest, OneMonitor)
{
    const MonitorTwips first{0, 0, 19200, 15360};
    const OneMonitorPlan maximised = oneMonitorLayout(screen1280(), first, true);
    EXPECT_FALSE(maximised.relayout);
    // Palette and stage take half the monitor's height: 7680 twips, room enough above the strip.
    EXPECT_EQ(maximised.programmingHeight, 7680);
    EXPECT_EQ(cutToStrip(screen1280(), 1245, maximised.programmingHeight), 7680);

    const OneMonitorPlan afterDual = oneMonitorLayout(screen1280(), first, false);
    EXPECT_TRUE(afterDual.relayout);
    EXPECT_NEAR(afterDual.pages.width, 0.995 * 19200, 1e-9);
    EXPECT_NEAR(afterDual.pages.height, 0.625 * 15360, 1e-9);
    EXPECT_EQ(afterDual.pages.top, 1245);
    EXPECT_NEAR(afterDual.submasters.top, 1245 + 9600 + 76.8, 1e-9);
    EXPECT_NEAR(afterDual.submasters.height, 0.21 * 15360, 1e-9);

    // A small work area, or a window standing low in it, is cut to end 100 twips above the
    // docked strip.
    ShellScreen small = screen1280();
    small.workAreaHeight = 5000;
    EXPECT_EQ(cutToStrip(small, 1245, 7680), 4900);
    EXPECT_EQ(cutToStrip(screen1280(), 1245 + 6000, 7680), 12000 - 6000 - 100);
}

TEST(ShellLayoutTest, SecondMonitorRightOfThePrimary)
{
    const MonitorTwips primary{0, 0, 19200, 15360};
    const MonitorTwips second{19200, 0, 19200, 15360}; // 1280 x 1024 at 1280
    const DualPlan plan = dualLayout(screen1280(), primary, second, TwipsBox{0, 0, 19200, 15000});
    EXPECT_TRUE(plan.moveMain);
    EXPECT_EQ(plan.main.width, 38400);
    EXPECT_EQ(plan.main.left, 0);
    EXPECT_EQ(plan.barWidth, 38400 - 600);
    EXPECT_EQ(plan.pages.left, 19200);
    EXPECT_EQ(plan.pages.top, 1245);
    EXPECT_NEAR(plan.pages.width, 18816, 1e-9);
    EXPECT_NEAR(plan.pages.height, (15360 - 1245) * 0.675, 1e-9);
    EXPECT_NEAR(plan.submasters.width, 18816, 1e-9);
    EXPECT_NEAR(plan.submasters.height, 3532.8, 1e-9);
    EXPECT_EQ(plan.submasters.left, 19200);
    EXPECT_NEAR(plan.submasters.top, plan.pages.top + plan.pages.height + 76.8, 1e-9);
    // The programming screen stays on the primary.
    EXPECT_EQ(plan.programming.paletteLeft, 0);
    EXPECT_LT(plan.programming.stage.left + plan.programming.stage.width, 19200 + 1);
}

TEST(ShellLayoutTest, AMainWindowAlreadySpanningBothIsLeftAlone)
{
    const MonitorTwips primary{0, 0, 19200, 15360};
    const MonitorTwips second{19200, 0, 19200, 15360};
    const DualPlan plan = dualLayout(screen1280(), primary, second, TwipsBox{0, 0, 38400, 12000});
    EXPECT_FALSE(plan.moveMain);
    EXPECT_EQ(plan.pages.left, 19200);
}

TEST(ShellLayoutTest, SecondMonitorLeftOfThePrimary)
{
    FakeScreens screens;
    screens.list = {FakeScreens::at(0, 0, 1920, 1080), FakeScreens::at(-1280, 0, 1280, 1024)};
    const clsMonitors monitors(screens);
    // The probe meets the left monitor first; the second of dual view is still that one,
    // and the primary keeps the programming screen.
    ASSERT_EQ(monitors.Monitors.size(), 2u);
    EXPECT_EQ(monitors.Monitors[0].Left, -1280);
    const clsMonitor* second = secondMonitor(monitors);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Left, -1280);
    const DualPlan plan = dualLayout(ShellScreen{28800, 16200, 1245, 12000}, monitorTwips(monitors.primary(), 15, 15),
                                     monitorTwips(*second, 15, 15), TwipsBox{0, 0, 28800, 16000});
    EXPECT_EQ(plan.main.left, -19200);
    EXPECT_EQ(plan.main.width, 19200 + 28800);
    EXPECT_EQ(plan.pages.left, 0);
    EXPECT_EQ(plan.programming.paletteLeft, 19200);
    EXPECT_EQ(plan.programming.stage.left, 19200 + 14400);
}

} // namespace
} // namespace brillor::test
