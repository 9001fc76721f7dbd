#pragma once
// The Joystick tab's pan/tilt pad (the frame "Movement"): every selected fixture whose type
// has a pan channel shows as an icon where its live pan and tilt point; a left drag sets pan
// and tilt, coarse and fine, of all selected fixtures or of the one whose icon was picked; a
// right drag moves the centre of the movement shape the current playback plays. All in
// twips relative to the pad; pan grows to the left and tilt upwards.

#include "engine/palettes/JoystickServices.h"
#include "engine/palettes/PresetButton.h"

#include <array>
#include <cstdint>
#include <utility>
#include <functional>
#include <string>
#include <vector>

namespace brillor {

class MovementButtons;
class ShapeControls;

enum class PadPicture { Plain = 0, Held = 1, Marked = 2 };

struct PadIcon {
    int32_t fixture = 0;
    int32_t left = 0;
    int32_t top = 0;
    PadPicture picture = PadPicture::Plain;
    bool operator==(const PadIcon&) const = default;
};

// Where the tab's controls stand in the palette window (twips).
struct JoystickLayout {
    TwipRect pad, sizeX, sizeY, lblPan, lblTilt, cLockPan, cLockTilt, lblFixtureName, frmShapeGenrator, frmMove;
};

class JoystickPad {
public:
    // The room an icon takes at the right and bottom, its hit square, the centre marker.
    static constexpr int32_t kIconRoom = 300;
    static constexpr int32_t kIconHit = 250;
    static constexpr int32_t kCenterImageSize = 300;
    // Designed sizes of the controls around the pad.
    static constexpr int32_t kSliderThickness = 255;
    static constexpr int32_t kLabelWidth = 1500, kLabelHeight = 255;
    static constexpr int32_t kLockHeight = 330;
    static constexpr int32_t kMoveWidth = 1800, kMoveHeight = 2700;
    static constexpr int32_t kFixtureNameWidth = 3000;

    JoystickPad(JoystickServices& services, ShapeControls& shapes, const MovementButtons& buttons);

    // The tab's layout for a palette window of this size on a screen this wide.
    static JoystickLayout layoutTab(int32_t formWidth, int32_t formHeight, int32_t screenWidth);
    void setSize(int32_t width, int32_t height);
    int32_t width() const { return width_; }
    int32_t height() const { return height_; }

    // The position value of a pointer coordinate along a side: 256 at the left or top edge,
    // 0 at side - 300.
    static float positionValue(float p, int32_t side);

    // The tab opened: icons loaded, the centre marker and the generator's centre in the middle,
    // then onto the shape centre of the last selected fixture.
    void open(int32_t lastSelectedFixture);
    // Places the icons (loading them anew for the selection with loadTheIcons); true when
    // any place or picture changed. A tick reads only the loaded icons' channels: a change
    // of the selection reloads them.
    bool loadAllSelectedFixturePositions(bool loadTheIcons);
    const std::vector<PadIcon>& icons() const { return icons_; }

    // Writes pan and tilt for a pointer position.
    void applyJoystickPosition(float x, float y);

    // The pad's mouse (button 1 left, 2 right).
    void mouseDown(int32_t button, int32_t shift, float x, float y);
    void mouseMove(int32_t button, int32_t shift, float x, float y);
    void mouseUp(int32_t button, int32_t shift, float x, float y);
    // A release that never came: the pointer is shown and the drag forgotten.
    void releaseLost();

    // The centre marker.
    void showShapeCenter(int32_t fixture);
    void centerMarkerToMiddle();
    int32_t centerLeft() const { return centerLeft_; }
    int32_t centerTop() const { return centerTop_; }

    int32_t grabbedFixture() const { return grabbedFixture_; }
    int32_t grabbedIcon() const { return grabbedIcon_; }
    const std::string& lblPan() const { return lblPan_; }
    const std::string& lblTilt() const { return lblTilt_; }
    const std::string& lblFixtureName() const { return lblFixtureName_; }
    // The four-way pointer while a centre moves; the crosshair otherwise.
    bool sizingPointer() const { return sizingPointer_; }
    bool pointerHidden() const { return pointerHidden_; }

private:
    // An icon's inputs and what it was last placed by, side by side: a tick whose levels
    // and flags match these leaves the icon as it is.
    struct IconSource {
        int32_t panChannel = 0;
        int32_t tiltChannel = 0; // 0: the type has none
        int32_t seenPan = 0;
        int32_t seenTilt = 0;
        Flag seenHold = 0; // the pan channel's
        Flag seenMark = 0;
    };
    void loadIcons();
    int32_t hitIcon(float x, float y) const;
    bool running() const;
    void writeAxis(int32_t channel, int32_t fineChannel, float v, bool running);
    void pointerShown();

    JoystickServices& s_;
    ShapeControls& shapes_;
    const MovementButtons& buttons_;
    int32_t width_ = 3300;
    int32_t height_ = 3300;
    std::vector<PadIcon> icons_{PadIcon{}}; // element 0 is the template
    std::vector<IconSource> sources_{IconSource{}};
    std::pair<int32_t, int32_t> placesFor_{0, 0};
    // New icons or a new pad size: the next follow places every icon whole.
    bool placeWhole_ = true;
    std::array<int32_t, 256> leftOf_{};
    std::array<int32_t, 256> topOf_{};
    int32_t grabbedFixture_ = 0;
    int32_t grabbedIcon_ = 0;
    int32_t centerLeft_ = 0;
    int32_t centerTop_ = 0;
    std::string lblPan_ = "000:PAN:000";
    std::string lblTilt_ = "000:TILT:000";
    std::string lblFixtureName_ = "Move over Fixture";
    bool sizingPointer_ = false;
    bool pointerHidden_ = false;
};

} // namespace brillor
