#pragma once
// The visualizer window's view and rendering choices: beam detail, fog density, shadows,
// the eight camera views and auto rotation, normal or virtual view, the edit mode, and
// whether the fixtures' places follow the 2D layout. Only the layout setting is stored;
// every window load starts from low fog, no shadows and the isometric top view.

#include "engine/show/ShowState.h"
#include "engine/visualizer/OrvixVisualizer.h"

#include <array>
#include <cstdint>
#include <string>

namespace brillor {

class SceneBuild;
class VisualizerFeed;

inline constexpr const char* kNormalViewCaption = "Normal View Mode";
inline constexpr const char* kVirtualViewCaption = "Virtual View Mode";

enum class ViewOrientation { Front, Back, Left, Right, Top, Bottom, IsometricTop, IsometricSide };

struct CameraAngles {
    float aboutX, aboutY, aboutZ;
};
CameraAngles cameraAnglesOf(ViewOrientation view);

// What the view options ask of the window they belong to.
class ViewOptionsPort {
public:
    virtual ~ViewOptionsPort() = default;
    // The control's own switch between the normal and the virtual view.
    virtual void toggleVirtualView() = 0;
    // Stores the "Disconnect" setting.
    virtual void storeDetached(bool detached) = 0;
    // Switches the live feed off while the fixtures move, and on again.
    virtual void runFeed(bool on) = 0;
};

class VisualizerViewOptions {
public:
    // The three beam details and fog densities, in menu order.
    static constexpr std::array<int32_t, 3> kBeamQualities{6, 8, 18};
    static constexpr std::array<float, 3> kFogDensities{0.45f, 0.65f, 1.0f};

    VisualizerViewOptions(ShowState& show, OrvixVisualizer& control, VisualizerFeed& feed, SceneBuild& build,
                          int32_t screenWidth, ViewOptionsPort& window);

    // Check marks. Beam quality: the checked item's detail (the low one until chosen).
    int32_t beamQuality() const { return beamQuality_; }
    float fogDensity() const;
    bool shadowsOn() const { return shadowsOn_; }
    bool virtualViewChecked() const { return virtualView_; }
    std::string viewModeCaption() const { return virtualView_ ? kVirtualViewCaption : kNormalViewCaption; }
    bool editMode() const { return editMode_; }
    bool detachedFromLayout() const;

    // Every fixture's beam detail, the check marks, then resetBeams.
    void setBeamQuality(int32_t detail);
    // The fog factor, the check marks, then every dimmer sent again.
    void setFogDensity(float factor);
    void setShadows(bool on);
    // The camera view; auto rotation stops.
    void setView(ViewOrientation view);
    // Auto rotation runs from its angle (the feed turns the camera).
    void autoRotation();
    // Normal and virtual view in turn; toggleVirtualView is the control's switch.
    void toggleViewMode();
    void toggleEditMode();
    // Follows the 2D layout or stands on its own: the setting is stored and every fixture
    // moves to the place of the new mode.
    void toggleDetach();
    // Every built fixture on x and z again, from the mode's source.
    void repositionFixtures();


private:
    ShowState& show_;
    OrvixVisualizer& control_;
    VisualizerFeed& feed_;
    SceneBuild& build_;
    int32_t screenWidth_;
    ViewOptionsPort& window_;
    int32_t beamQuality_ = 6;
    bool shadowsOn_ = false;
    bool virtualView_ = false;
    bool editMode_ = false;
};

// Where the window's parts go for a window of W x H twips (layoutVisualizerWindow). The
// control keeps its size under 501 x 1501 twips; the right-hand boxes and the title line
// always follow the width.
struct VisualizerLayoutIn {
    int32_t width = 0, height = 0;
    bool editMode = false;
    int32_t panelHeight = 0;
    int32_t boxWidth = 0;   // of box 0
    int32_t titleWidth = 0; // of box 6
    int32_t controlWidth = 0, controlHeight = 0; // kept when too small
    int32_t panelTop = 0, panelWidth = 0;        // kept when too small or not in edit mode
};
struct VisualizerLayoutOut {
    int32_t controlWidth = 0, controlHeight = 0;
    int32_t panelTop = 0, panelWidth = 0;
    int32_t rightBoxLeft = 0;   // boxes 3..5
    int32_t rightLabelLeft = 0; // labels and arrows 3..5
    int32_t titleLeft = 0;      // box 6 and the drop-down button
};
VisualizerLayoutOut layoutVisualizerWindow(const VisualizerLayoutIn& in);

} // namespace brillor
