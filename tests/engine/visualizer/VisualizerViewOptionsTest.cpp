// The visualizer's view and rendering options and its window layout.
#include "EditingRig.h"

#include <gtest/gtest.h>

namespace brillor::test {
namespace {

using Calls = std::vector<std::string>;

TEST(VisualizerViewOptions, BeamQualityReachesEveryFixtureAndResetsTheBeams)
{
    for (int32_t detail : {6, 8, 18}) {
        SCOPED_TRACE(detail);
        EditingRig rig;
        rig.show.dmxLevels[1] = 200;
        ASSERT_EQ(rig.feed.tick(), ""); // the levels are sent once
        rig.control.clear();
        rig.options.setBeamQuality(detail);
        EXPECT_EQ(rig.options.beamQuality(), detail);
        const std::string d = std::to_string(detail);
        EXPECT_EQ(rig.control.callsOf("setFixtureBeamQuality"),
                  (Calls{"setFixtureBeamQuality 1 " + d, "setFixtureBeamQuality 2 " + d, "setFixtureBeamQuality 3 " + d,
                         "setFixtureBeamQuality 4 " + d}));
        // resetBeams: every gobo back to the open beam, every level sent again.
        EXPECT_EQ(rig.control.callsOf("setFixtureGobo").size(), 4u);
        // Channel 1 still holds 200, so a feed that remembered its earlier send would stay silent
        // on this tick. An intensity call shows that the reset took effect.
        rig.control.clear();
        rig.feed.tick();
        EXPECT_FALSE(rig.control.callsOf("setFixtureIntensity 1 ").empty());
    }
}

TEST(VisualizerViewOptions, BeamQualityWithNothingPatchedStillMovesTheMark)
{
    EditingRig rig;
    rig.show.fixtureCount = 0;
    rig.options.setBeamQuality(18);
    EXPECT_EQ(rig.options.beamQuality(), 18);
    EXPECT_TRUE(rig.control.callsOf("setFixtureBeamQuality").empty());
}

TEST(VisualizerViewOptions, FogDensityScalesTheNextDimmerSend)
{
    EditingRig rig;
    rig.show.dmxLevels[1] = 255; // fixture 1's dimmer; fixture 2's stays 0
    rig.options.setFogDensity(0.45f);
    rig.control.clear();
    rig.feed.tick();
    // 255 x 0.45 = 114.75, and the expected 115 shows that the scaled level is rounded, not cut
    // off.
    EXPECT_EQ(rig.control.callsOf("setFixtureIntensity 1 "), Calls{"setFixtureIntensity 1 115"});
    // Channel 1 stays at 255 between the two ticks, so the changed density alone has to bring
    // about a second send. At 1.0 the level passes unscaled.
    rig.options.setFogDensity(1.0f);
    EXPECT_EQ(rig.options.fogDensity(), 1.0f);
    rig.control.clear();
    rig.feed.tick();
    EXPECT_EQ(rig.control.callsOf("setFixtureIntensity 1 "), Calls{"setFixtureIntensity 1 255"});
    EXPECT_TRUE(rig.control.callsOf("setFixtureIntensity 2 ").empty()); // a dimmer at 0 sends nothing
}

TEST(VisualizerViewOptions, ShadowsSwitchAndRedraw)
{
    EditingRig rig;
    rig.options.setShadows(true);
    rig.options.setShadows(false);
    // The whole call list is compared, so each switch must be followed by its own refresh, and an
    // extra or swapped call fails as well.
    EXPECT_EQ(rig.control.calls, (Calls{"setShadows 1", "refresh", "setShadows 0", "refresh"}));
    EXPECT_FALSE(rig.options.shadowsOn());
}

TEST(VisualizerViewOptions, TheEightViews)
{
    const struct {
        ViewOrientation view;
        const char* x;
        const char* y;
    } cases[] = {{ViewOrientation::Front, "0", "0"},        {ViewOrientation::Back, "0", "180"},
                 {ViewOrientation::Left, "0", "90"},        {ViewOrientation::Right, "0", "-90"},
                 {ViewOrientation::Top, "90", "0"},         {ViewOrientation::Bottom, "-90", "0"},
                 {ViewOrientation::IsometricTop, "4", "0"}, {ViewOrientation::IsometricSide, "4", "25"}};
    for (const auto& c : cases) {
        EditingRig rig;
        rig.feed.autoRotationOn = true;
        rig.options.setView(c.view);
        // resetView has to come before the rotations, and a rotation goes out for each axis even
        // when its angle is 0.
        EXPECT_EQ(rig.control.calls, (Calls{"resetView", std::string("rotateViewX ") + c.x,
                                            std::string("rotateViewY ") + c.y, "rotateViewZ 0"}));
        EXPECT_FALSE(rig.feed.autoRotationOn);
    }
}

TEST(VisualizerViewOptions, FrontStopsAutoRotationWhichResumesFromItsAngle)
{
    EditingRig rig;
    rig.options.autoRotation();
    ASSERT_EQ(rig.feed.tick(), "");
    ASSERT_EQ(rig.feed.tick(), "");
    const float angle = rig.feed.autoRotationAngle;
    // With an angle of 0 the checks below could not tell a kept angle from one set back to the
    // start.
    EXPECT_NE(angle, 0);
    rig.options.setView(ViewOrientation::Front);
    rig.feed.tick();
    EXPECT_EQ(rig.feed.autoRotationAngle, angle);
    rig.options.autoRotation();
    rig.control.clear();
    rig.feed.tick();
    // One tick advances the angle by 1; a restart from 0 would give 1 here instead.
    EXPECT_EQ(rig.feed.autoRotationAngle, angle + 1);
    EXPECT_FALSE(rig.control.callsOf("rotateViewY").empty());
}

TEST(VisualizerViewOptions, ViewModeTwiceIsNormalAgain)
{
    EditingRig rig;
    int toggles = 0;
    // The handler counts its calls, so the 2 at the end means that leaving the virtual view
    // notifies the window just as entering it does.
    rig.sceneWindow.onToggleVirtualView = [&] { ++toggles; };
    rig.options.toggleViewMode();
    EXPECT_EQ(rig.options.viewModeCaption(), "Virtual View Mode");
    EXPECT_TRUE(rig.options.virtualViewChecked());
    rig.options.toggleViewMode();
    EXPECT_EQ(rig.options.viewModeCaption(), "Normal View Mode");
    EXPECT_FALSE(rig.options.virtualViewChecked());
    EXPECT_EQ(toggles, 2);
}

TEST(VisualizerViewOptions, DetachStoresTheSettingAndRepositions)
{
    EditingRig rig;
    std::vector<bool> stored;
    rig.sceneWindow.onStoreDetached = [&](bool d) { stored.push_back(d); };
    // Fixture 2 has a place of its own; the others were never stored and keep the layout's.
    rig.show.extras.vizDetachedX[2] = 5600 + 2100;
    // The index is the fixture number. The stored pair 7700 and 2000 has to come out as X 3 and Z
    // 2: the stored Y becomes the control's Z. The layout's own X for this fixture is 2, so the
    // two sources can be told apart.
    rig.show.extras.vizDetachedY[2] = 1600 + 400;
    rig.options.toggleDetach();
    EXPECT_TRUE(rig.options.detachedFromLayout());
    EXPECT_TRUE(rig.build.detachedFromLayout());
    EXPECT_EQ(rig.control.callsOf("setFixturePositionX 1 "), Calls{"setFixturePositionX 1 1"});
    EXPECT_EQ(rig.control.callsOf("setFixturePositionX 2 "), Calls{"setFixturePositionX 2 3"});
    EXPECT_EQ(rig.control.callsOf("setFixturePositionZ 2 "), Calls{"setFixturePositionZ 2 2"});
    EXPECT_EQ(rig.control.callsOf("setFixturePositionZ 1 "), Calls{"setFixturePositionZ 1 0"});
    rig.control.clear();
    rig.options.toggleDetach();
    EXPECT_EQ(stored, (std::vector<bool>{true, false}));
    EXPECT_EQ(rig.control.callsOf("setFixturePositionX 2 "), Calls{"setFixturePositionX 2 2"}); // the layout's
}

TEST(VisualizerViewOptions, LayoutKeepsTheControlInATinyWindow)
{
    VisualizerLayoutIn in;
    in.boxWidth = 1050;
    in.titleWidth = 4500;
    in.panelHeight = 2250;
    in.controlWidth = 7000;
    in.controlHeight = 6000;
    // 111 and 222 match no computed result, so finding them in the output proves that the panel
    // was passed through.
    in.panelTop = 111;
    in.panelWidth = 222;
    // A resize needs a width above 500 and a height above 1500. At 500 or 1500 the 7000 x 6000
    // passed in is kept, while 501 x 1501 gives 501 - 250 = 251 and 1501 - 825 = 676. In edit mode
    // the panel takes the full width and the control gives up height: 8145 leaves 5701 instead of
    // 7320.
    const struct {
        int32_t w, h;
        bool edit;
        int32_t controlW, controlH, panelTop, panelW;
    } cases[] = {{8850, 8145, false, 8600, 7320, 111, 222},     {8850, 8145, true, 8600, 5701, 4870, 8850},
                 {500, 8145, true, 7000, 6000, 111, 222},       {8850, 1500, false, 7000, 6000, 111, 222},
                 {501, 1501, false, 251, 676, 111, 222}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        in.width = c.w;
        in.height = c.h;
        in.editMode = c.edit;
        const VisualizerLayoutOut out = layoutVisualizerWindow(in);
        EXPECT_EQ(out.controlWidth, c.controlW);
        EXPECT_EQ(out.controlHeight, c.controlH);
        EXPECT_EQ(out.panelTop, c.panelTop);
        EXPECT_EQ(out.panelWidth, c.panelW);
        // The right-hand boxes and the title follow the width in every case.
        EXPECT_EQ(out.rightBoxLeft, c.w - 3300);
        EXPECT_EQ(out.rightLabelLeft, c.w - 3300 + 1060);
        // 2250 is half of titleWidth, which centres the title. The division is integral, so a
        // width of 501 gives 250 - 2250 = -2000.
        EXPECT_EQ(out.titleLeft, c.w / 2 - 2250);
    }
}

} // namespace
} // namespace brillor::test
