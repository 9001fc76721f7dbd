#pragma once
// The Joystick tab's model: the pad, the movement buttons and the movement-shape controls
// over one set of services, joined where they reach each other (the locks guard the pad,
// the centre marker follows shapes and arrows, the pad's centre move rebuilds the shape).

#include "engine/palettes/JoystickPad.h"
#include "engine/palettes/JoystickServices.h"
#include "engine/palettes/MovementButtons.h"
#include "engine/palettes/ShapeControls.h"

namespace brillor {

class JoystickTab : private ShapeCentrePort {
public:
    explicit JoystickTab(JoystickServices services);
    JoystickTab(const JoystickTab&) = delete;
    JoystickTab& operator=(const JoystickTab&) = delete;

    JoystickServices& services() { return s_; }

    // The tab opened in a palette window of this size (twips) on a screen this wide.
    void open(int32_t formWidth, int32_t formHeight, int32_t screenWidth);
    const JoystickLayout& layout() const { return layout_; }
    // The output tick's refresh (loadTheIcons false) or a new selection (true); the view is
    // told only when something it shows changed.
    void follow(bool loadTheIcons);
    // Focus or grab lost in the middle of a press: nothing may stay held or hidden.
    void releaseLost();

    // The highest selected fixture; 0 when none.
    int32_t getLastSelectedFixture() const;
    // The view told that something it shows changed.
    void shownChanged() override;

private:
    // ShapeCentrePort: the pad's marker, the selection, the view.
    void showShapeCenter(int32_t fixture) override { pad.showShapeCenter(fixture); }
    void centerMarkerToMiddle() override { pad.centerMarkerToMiddle(); }
    int32_t lastSelectedFixture() const override { return getLastSelectedFixture(); }

    JoystickServices s_;

public:
    ShapeControls shapes;
    MovementButtons buttons;
    JoystickPad pad;

private:
    JoystickLayout layout_;
};

} // namespace brillor
