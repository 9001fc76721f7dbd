#pragma once
// The movement buttons beside the joystick pad: four arrows that nudge pan and tilt of the
// selected fixtures while held (one step per tick of the 50 ms move timer), three step
// sizes, the fan modes that spread the fixtures as they move, the pad's pan and tilt locks,
// and "360 Flip". The arrows' flags, the locks, the step size and the fan mode are the state;
// the buttons' colours and captions derive from it.

#include "engine/palettes/JoystickServices.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace brillor {

enum class Arrow { Left, Up, Right, Down };
enum class StepSizeButton { None, c1, c128, c255 };
enum class FanMode { Off, Center, Start, End };

class MovementButtons {
public:
    static constexpr int32_t kArrowHeldColour = 255;
    static constexpr int32_t kArrowRestColour = 16576;
    static constexpr int32_t kStepActiveColour = 65280;
    static constexpr int32_t kStepColour = 255;
    static constexpr int32_t kLockedColour = 255;
    static constexpr int32_t kUnlockedColour = 8421504;
    static constexpr int32_t kFanOnColour = 16576;
    static constexpr int32_t kFanOffColour = 0;
    static constexpr int32_t kMoveInterval = 50; // ms

    MovementButtons(JoystickServices& services, ShapeCentrePort& centre) : s_(services), centre_(centre) {}

    // Step size: 32, 127 or 256 per fine step, 0 with none chosen.
    void stepSizeClick(StepSizeButton button);
    void cycleStepSize();
    StepSizeButton stepSize() const { return stepSize_; }
    int32_t getStepSize() const;
    int32_t stepColour(StepSizeButton button) const;

    // The arrows: a press marks it, sets its flag and starts the move timer; its release
    // names the live playback "JoyStick" and stops them.
    void arrowMouseDown(Arrow arrow);
    void arrowMouseUp(Arrow arrow);
    bool held(Arrow arrow) const { return held_[index(arrow)]; }
    bool moveFlag(Arrow arrow) const { return flags_[index(arrow)]; }
    int32_t arrowColour(Arrow arrow) const { return held(arrow) ? kArrowHeldColour : kArrowRestColour; }
    // The wing marks an arrow and sets its flag, then asks for one step.
    void markArrow(Arrow arrow);
    void stopArrowMove();
    void joystickStep(int16_t& tiltDirection, int16_t& panDirection);
    // A release that never came (focus moved, grab lost): the timer stops and every arrow
    // is back at rest.
    void releaseLost();

    // The move timer.
    bool moveTimerEnabled() const { return moveTimer_; }
    void moveTimer_Timer();
    // One step of the selected fixtures by the set flag.
    void moveSelectedFixtures();
    int32_t moveStep = 1;

    // Fan.
    void initFanBounds();
    void FanButton_Click();
    FanMode fanMode() const { return fan_; }
    std::string fanCaption() const;
    int32_t fanColour() const { return fan_ == FanMode::Off ? kFanOffColour : kFanOnColour; }
    int32_t fanSelectedCount = 0;
    int32_t fanFirstFixture = 0;
    int32_t fanLastFixture = 0;
    float fanCenter = 1.3f;

    // The pad's locks (the arrows ignore them).
    void cLockPan_Click() { panLocked_ = !panLocked_; }
    void cLockTilt_Click() { tiltLocked_ = !tiltLocked_; }
    bool panLocked() const { return panLocked_; }
    bool tiltLocked() const { return tiltLocked_; }
    static std::string lockCaption(bool locked) { return locked ? "Locked" : "Unlocked"; }
    static int32_t lockColour(bool locked) { return locked ? kLockedColour : kUnlockedColour; }

    // "360 Flip": fixtures with more than 360 degrees of pan turn by a full turn.
    void command360Flip_Click();
    void flipSelectedFixtures();


private:
    static std::size_t index(Arrow a) { return static_cast<std::size_t>(a); }
    void setTimer(bool on);
    void reportOnce(const std::string& text);

    JoystickServices& s_;
    ShapeCentrePort& centre_;
    StepSizeButton stepSize_ = StepSizeButton::c255;
    std::array<bool, 4> held_{};
    std::array<bool, 4> flags_{};
    bool moveTimer_ = false;
    FanMode fan_ = FanMode::Off;
    bool panLocked_ = false;
    bool tiltLocked_ = false;
    std::string lastReported_;
};

} // namespace brillor
