/*
 * Turns the view choices of the 3D window into calls on the control, the feed and the scene
 * builder, and remembers the switches for shadows, beam quality, edit mode and view mode. Changing
 * the detach switch also moves the fixtures, with the feed paused meanwhile. A separate function
 * works out the window's layout from plain numbers and touches no state.
 */
#include "engine/visualizer/VisualizerViewOptions.h"

#include "engine/visualizer/SceneBuild.h"
#include "engine/visualizer/VisualizerFeed.h"

namespace brillor {

CameraAngles cameraAnglesOf(ViewOrientation view)
{
    switch (view) {
    case ViewOrientation::Front:
        return {0, 0, 0};
    case ViewOrientation::Back:
        return {0, 180, 0};
    case ViewOrientation::Left:
        return {0, 90, 0};
    case ViewOrientation::Right:
        return {0, -90, 0};
    case ViewOrientation::Top:
        return {90, 0, 0};
    case ViewOrientation::Bottom:
        return {-90, 0, 0};
    case ViewOrientation::IsometricTop:
        return {4, 0, 0};
    case ViewOrientation::IsometricSide:
        return {4, 25, 0};
    }
    // Reached only by a value outside the enumerators; it gets the same angles as IsometricTop.
    return {4, 0, 0};
}

VisualizerViewOptions::VisualizerViewOptions(ShowState& show, OrvixVisualizer& control, VisualizerFeed& feed,
                                             SceneBuild& build, int32_t screenWidth, ViewOptionsPort& window)
    : show_(show), control_(control), feed_(feed), build_(build), screenWidth_(screenWidth), window_(window)
{
}

float VisualizerViewOptions::fogDensity() const { return feed_.fogDensityFactor; }
bool VisualizerViewOptions::detachedFromLayout() const { return build_.detachedFromLayout(); }

void VisualizerViewOptions::setBeamQuality(int32_t detail)
{
    for (int32_t i = 1; i <= show_.fixtureCount; ++i)
        control_.setFixtureBeamQuality(i, detail);
    beamQuality_ = detail;
    // The channels then count as changed, so the next tick sends their levels again even if
    // nothing moved.
    feed_.resetBeams();
}

void VisualizerViewOptions::setFogDensity(float factor)
{
    feed_.fogDensityFactor = factor;
    // The tick sends a dimmer only when its channel changed, so without this a steady light would
    // keep the intensity of the old fog factor.
    feed_.forceDimmerResend();
}

void VisualizerViewOptions::setShadows(bool on)
{
    control_.setShadows(on ? 1 : 0);
    shadowsOn_ = on;
    control_.refresh();
}

void VisualizerViewOptions::setView(ViewOrientation view)
{
    const CameraAngles a = cameraAnglesOf(view);
    feed_.setCameraView(a.aboutX, a.aboutY, a.aboutZ);
    // A camera that went on turning by itself would drift away from the view just chosen.
    feed_.autoRotationOn = false;
}

void VisualizerViewOptions::autoRotation() { feed_.autoRotationOn = true; }

void VisualizerViewOptions::toggleViewMode()
{
    // The control's own switch; a space key would reach the hot keys (strobe) first.
    window_.toggleVirtualView();
    // A mirror of the window's switch, flipped alongside it, so it stays right only while each
    // toggle comes through here.
    virtualView_ = !virtualView_;
}

void VisualizerViewOptions::toggleEditMode() { editMode_ = !editMode_; }

void VisualizerViewOptions::toggleDetach()
{
    const bool detached = !build_.detachedFromLayout();
    // Must come before the repositioning, which asks the builder how each fixture is placed.
    build_.setDetachedFromLayout(detached);
    window_.storeDetached(detached);
    repositionFixtures();
}

void VisualizerViewOptions::repositionFixtures()
{
    // Pauses the feed while positions change; it is started again at the end, whether or not it
    // ran before.
    window_.runFeed(false);
    const auto& extras = show_.extras;
    for (int32_t i = 1; i <= show_.fixtureCount; ++i) {
        if (!build_.builds(i))
            continue;
        const PlacedFixture& f = show_.fixtures[static_cast<std::size_t>(i)];
        const auto index = static_cast<std::size_t>(i);
        const bool detached = build_.placedDetached(i);
        // A detached coordinate of 0 means none was stored, and that axis alone falls back to the
        // layout icon.
        const double depth =
            detached && extras.vizDetachedY[index] != 0 ? extras.vizDetachedY[index] : f.fixtureIconTop;
        // Only the icon's position is measured from the middle of the screen: left 1660 on a width
        // of 1920 gives 700, which becomes 700 / 700 - 8 = -7 below.
        const double across = detached && extras.vizDetachedX[index] != 0
                                  ? extras.vizDetachedX[index]
                                  : f.fixtureIconLeft - screenWidth_ / 2.0;
        control_.setFixturePositionX(i, static_cast<float>(across / 700.0 - 8));
        control_.setFixturePositionZ(i, static_cast<float>(depth / 200.0 - 8));
    }
    window_.runFeed(true);
}

VisualizerLayoutOut layoutVisualizerWindow(const VisualizerLayoutIn& in)
{
    // The incoming sizes are the defaults, so a window that is too small in either direction keeps
    // its control and panel as they were.
    VisualizerLayoutOut out;
    out.controlWidth = in.controlWidth;
    out.controlHeight = in.controlHeight;
    out.panelTop = in.panelTop;
    out.panelWidth = in.panelWidth;
    if (in.width > 500 && in.height > 1500) {
        out.controlWidth = in.width - 250;
        out.controlHeight = in.height - 825;
        if (in.editMode) {
            out.panelTop = in.height - in.panelHeight - 1025;
            out.panelWidth = in.width;
            // Replaces the height set above: a window 8000 high gives 7175 normally and 5600 in
            // edit mode.
            out.controlHeight = static_cast<int32_t>(in.height * 0.7);
        }
    }
    // These positions follow the width at any window size, outside the check above.
    out.rightBoxLeft = in.width - 3300;
    out.rightLabelLeft = in.width - 3300 + in.boxWidth + 10;
    out.titleLeft = in.width / 2 - in.titleWidth / 2;
    return out;
}

} // namespace brillor
