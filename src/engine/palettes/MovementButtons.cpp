/*
 * Moves the pan and tilt of the selected fixtures by writing their DMX levels straight into the
 * show. Two sets of marks run side by side: held_ gives the arrows' colours and the calls to the
 * playback registry, while flags_ tells moveSelectedFixtures which way to step. An arrow press
 * sets both, takes the fan bounds the step relies on and switches the timer on; each tick then
 * makes one step and asks for auto-record. joystickStep raises a flag for a single step, without
 * the timer or held_. The timer here is just a switch, and moveTimer_Timer does the work of a tick
 * when it is called.
 */
#include "engine/palettes/MovementButtons.h"

#include "engine/core/VbNumbers.h"
#include "engine/mainwindow/PlaybackOperations.h"
#include "engine/patch/PropertyLookup.h"
#include "engine/show/ShowState.h"

#include <cmath>
#include <exception>

namespace brillor {

namespace {
// The channel is used as an index unchecked, so callers must first make sure that it is above 0.
int32_t& level(ShowState& show, int32_t channel) { return show.dmxLevels[static_cast<std::size_t>(channel)]; }

// One step of a coarse channel with its fine channel (fine 0: none) down or up by a fine
// step F or, on a carry or without a fine step, by the coarse step S plus the fan term t.
void stepDown(ShowState& show, int32_t coarse, int32_t fine, bool fineRule, int32_t F, int32_t S, float t)
{
    if (fineRule) {
        // While the fine level can give F, only it moves: 100 with F 32 becomes 68. At 20 it
        // cannot, so the coarse level drops by S + t and the fine level restarts at 255: coarse 90
        // becomes 89 with S 1 and no fan.
        if (level(show, fine) - F >= 0 && S <= 1) {
            level(show, fine) -= F;
            return;
        }
        const float v = static_cast<float>(level(show, coarse)) - static_cast<float>(S) - t;
        // Past the lower end both levels stop at 0. A negative fan term can also lift v to 256 or
        // more, and then neither level is written.
        if (v < 0) {
            level(show, coarse) = 0;
            level(show, fine) = 0;
        } else if (v < 256) {
            level(show, coarse) = roundHalfEven(v);
            level(show, fine) = 255;
        }
        return;
    }
    // Without the fine rule a step that would go below 0 is dropped, not cut short: coarse 1 with
    // S 2 and no fan stays 1.
    const float v = static_cast<float>(level(show, coarse)) - static_cast<float>(S) - t;
    if (v >= 0)
        level(show, coarse) = roundHalfEven(v);
}

void stepUp(ShowState& show, int32_t coarse, int32_t fine, bool fineRule, int32_t F, int32_t S, float t)
{
    if (fineRule) {
        // The mirror of stepDown: fine 240 with F 32 would reach 272, so the coarse level rises
        // and the fine level restarts at 0. From coarse 255 that carry goes past the end, and both
        // levels are held at 255.
        if (level(show, fine) + F > 255 || S > 1) {
            const float v = static_cast<float>(level(show, coarse)) + static_cast<float>(S) + t;
            if (v > 255) {
                level(show, coarse) = 255;
                level(show, fine) = 255;
            } else {
                level(show, coarse) = roundHalfEven(v);
                level(show, fine) = 0;
            }
        } else {
            level(show, fine) += F;
        }
        return;
    }
    const float v = static_cast<float>(level(show, coarse)) + static_cast<float>(S) + t;
    // As in stepDown, a step past the end is left out whole: coarse 254 with S 5 and no fan stays
    // 254.
    if (v <= 255)
        level(show, coarse) = roundHalfEven(v);
}
} // namespace

void MovementButtons::stepSizeClick(StepSizeButton button) { stepSize_ = button; }

void MovementButtons::cycleStepSize()
{
    switch (stepSize_) {
    case StepSizeButton::c1: stepSize_ = StepSizeButton::c128; break;
    case StepSizeButton::c128: stepSize_ = StepSizeButton::c255; break;
    case StepSizeButton::c255: stepSize_ = StepSizeButton::c1; break;
    // With no size chosen, cycling does not pick one; that takes a click on a size.
    case StepSizeButton::None: break;
    }
}

int32_t MovementButtons::getStepSize() const
{
    // 127 carries on every third step from 0 (127, 254, then past 255), while 256 is more than a
    // fine level can hold, so each step goes to the coarse channel. With 0 and a coarse step of 1,
    // a channel that has a fine partner stays still.
    switch (stepSize_) {
    case StepSizeButton::c1: return 32;
    case StepSizeButton::c128: return 127;
    case StepSizeButton::c255: return 256;
    case StepSizeButton::None: break;
    }
    return 0;
}

int32_t MovementButtons::stepColour(StepSizeButton button) const
{
    return button == stepSize_ ? kStepActiveColour : kStepColour;
}

void MovementButtons::setTimer(bool on)
{
    if (moveTimer_ == on)
        return;
    moveTimer_ = on;
}

void MovementButtons::arrowMouseDown(Arrow arrow)
{
    held_[index(arrow)] = true;
    // Must come before the first tick, so that the fan term is worked out from the fixtures
    // selected now.
    initFanBounds();
    flags_[index(arrow)] = true;
    setTimer(true);
}

void MovementButtons::arrowMouseUp(Arrow arrow)
{
    held_[index(arrow)] = false;
    int32_t playback = s_.show.currentPlayback;
    s_.playbacks.registry().setPlaybackAlias("JoyStick", playback, "Joystick");
    // Written back from the local, so that a number changed by the alias call would take effect in
    // the show.
    s_.show.currentPlayback = static_cast<int16_t>(playback);
    flags_[index(arrow)] = false;
    setTimer(false);
}

void MovementButtons::markArrow(Arrow arrow)
{
    // Leaves the timer alone: the step is made by stopArrowMove, which has to follow.
    held_[index(arrow)] = true;
    flags_[index(arrow)] = true;
}

void MovementButtons::stopArrowMove()
{
    // The step reads the marks, so it must run before they are cleared.
    moveTimer_Timer();
    held_.fill(false);
    flags_.fill(false);
}

void MovementButtons::releaseLost()
{
    // Unlike arrowMouseUp, this gives the playback no alias; it only puts the arrows and the timer
    // to rest.
    held_.fill(false);
    flags_.fill(false);
    setTimer(false);
}

void MovementButtons::reportOnce(const std::string& text)
{
    // A held arrow ticks every 50 ms: the same failure is written once.
    if (text == lastReported_)
        return;
    lastReported_ = text;
    s_.port.log(text);
}

void MovementButtons::moveTimer_Timer()
{
    try {
        ShowState& show = s_.show;
        PlaybackRegistry& registry = s_.playbacks.registry();
        bool first = true;
        for (int32_t f = 1; f <= show.fixtureCount; ++f) {
            if (!s_.selected(f))
                continue;
            // The shape centre is shown for the first selected fixture only.
            if (first)
                centre_.showShapeCenter(f);
            first = false;
            const PlacedFixture& fx = show.fixtures[static_cast<std::size_t>(f)];
            const int32_t P = fx.fixturePanChannel;
            const int32_t T = fx.fixtureTiltChannel;
            // The registry is called only for fixtures with both channels; moveSelectedFixtures
            // below still steps a fixture that has just the one being moved.
            if (P <= 0 || T <= 0)
                continue;
            // The signs match the levels: right and down are -1 and lower the level, left and up
            // are 1 and raise it. The other axis is passed 0.
            if (held(Arrow::Right)) {
                registry.movePanAndTilt(-1, P);
                registry.movePanAndTilt(0, T);
            } else if (held(Arrow::Left)) {
                registry.movePanAndTilt(1, P);
                registry.movePanAndTilt(0, T);
            } else if (held(Arrow::Up)) {
                registry.movePanAndTilt(1, T);
                registry.movePanAndTilt(0, P);
            } else if (held(Arrow::Down)) {
                registry.movePanAndTilt(-1, T);
                registry.movePanAndTilt(0, P);
            }
        }
        moveSelectedFixtures();
        s_.port.autoRecord();
        // A tick that succeeds forgets the last failure, so the same text is logged again if it
        // comes back later.
        lastReported_.clear();
    } catch (const std::exception& e) {
        reportOnce(std::string("Error In Move Function: ") + e.what());
    }
}

void MovementButtons::moveSelectedFixtures()
{
    ShowState& show = s_.show;
    const int32_t F = getStepSize();
    int32_t S = moveStep;
    // The smallest step size forces a coarse step of 1, and the result is stored in moveStep. A
    // moveStep of 5 is thus 1 from then on, even after a larger size is chosen.
    if (F == 32)
        S = 1;
    if (S < 1)
        S = 1;
    moveStep = S;
    int32_t G = 0;
    for (int32_t f = 1; f <= show.fixtureCount; ++f) {
        if (!s_.selected(f))
            continue;
        ++G;
        const PlacedFixture& fx = show.fixtures[static_cast<std::size_t>(f)];
        const int32_t P = fx.fixturePanChannel, T = fx.fixtureTiltChannel;
        const int32_t PF = fx.fixturePanFineChannel, TF = fx.fixtureTiltFineChannel;
        if (P != 0 && T != 0) {
            // A playback that already owns the pan channel becomes the current one, and both
            // channels are then given to it. Tilt's own owner is not looked at, and with several
            // fixtures the last owner found stays current.
            const int16_t owner = show.channelOwner[static_cast<std::size_t>(P)];
            if (owner != 0)
                show.currentPlayback = owner;
            show.channelOwner[static_cast<std::size_t>(P)] = show.currentPlayback;
            show.channelOwner[static_cast<std::size_t>(T)] = show.currentPlayback;
        }
        float t = 0;
        // G is the fixture's place in the selection, from 1, and a positive t lengthens the step
        // in both directions. With fixtures 1 to 4 selected, Center gives -2.3, -1.3, -0.3 and
        // 0.7, Start gives 1 to 4, and End gives 2, 1, 0 and -1.
        switch (fan_) {
        case FanMode::Center: t = static_cast<float>(G) - fanCenter; break;
        case FanMode::Start: t = static_cast<float>(G); break;
        case FanMode::End: t = static_cast<float>((fanLastFixture - fanFirstFixture) - G); break;
        case FanMode::Off: break;
        }
        // Pan keeps the fine rule at larger coarse steps too, so its fine level is reset along
        // with the coarse one, where tilt's is left as it was.
        if (moveFlag(Arrow::Right)) {
            if (P > 0)
                stepDown(show, P, PF, PF > 0, F, S, t);
        } else if (moveFlag(Arrow::Left)) {
            if (P > 0)
                stepUp(show, P, PF, PF > 0, F, S, t);
        } else if (moveFlag(Arrow::Down)) {
            // Tilt takes the fine step only while the coarse step is 1.
            if (T > 0)
                stepDown(show, T, TF, TF > 0 && S <= 1, F, S, t);
        } else if (moveFlag(Arrow::Up)) {
            if (T > 0)
                stepUp(show, T, TF, TF > 0 && S <= 1, F, S, t);
        }
    }
}

void MovementButtons::joystickStep(int16_t& tiltDirection, int16_t& panDirection)
{
    ShowState& show = s_.show;
    const bool running = s_.playbacks.getChaserFlag(show.currentPlayback);
    for (int32_t f = 1; f <= show.fixtureCount; ++f) {
        // Channels are marked only while the chaser of the current playback runs, and before the
        // step changes their levels.
        if (!running || !s_.selected(f))
            continue;
        const PlacedFixture& fx = show.fixtures[static_cast<std::size_t>(f)];
        if (fx.fixturePanChannel > 0)
            show.chaserRecordMarks[static_cast<std::size_t>(fx.fixturePanChannel)] = 1;
        if (fx.fixtureTiltChannel > 0)
            show.chaserRecordMarks[static_cast<std::size_t>(fx.fixtureTiltChannel)] = 1;
    }
    Arrow arrow;
    // Pan is asked first, so a diagonal push moves pan alone. With neither direction at 1 or -1
    // nothing moves, but auto-record is still asked for.
    if (panDirection == 1)
        arrow = Arrow::Right;
    else if (panDirection == -1)
        arrow = Arrow::Left;
    else if (tiltDirection == 1)
        arrow = Arrow::Down;
    else if (tiltDirection == -1)
        arrow = Arrow::Up;
    else {
        s_.port.autoRecord();
        return;
    }
    // The flag is up for this one step only, and held_ is not touched, so the arrow button keeps
    // its resting colour.
    flags_[index(arrow)] = true;
    initFanBounds();
    moveSelectedFixtures();
    flags_[index(arrow)] = false;
    if (running) {
        const bool pan = arrow == Arrow::Right || arrow == Arrow::Left;
        for (int32_t f = 1; f <= show.fixtureCount; ++f) {
            if (!s_.selected(f))
                continue;
            const PlacedFixture& fx = show.fixtures[static_cast<std::size_t>(f)];
            // Only the coarse channel of the axis that moved is passed on, after the step, so that
            // the playback gets the new level.
            const int32_t c = pan ? fx.fixturePanChannel : fx.fixtureTiltChannel;
            if (c > 0)
                s_.playbacks.adjustPlayBackValuesInRealTime(show.currentPlayback, c, level(show, c));
        }
    }
    setTimer(false);
    s_.port.autoRecord();
}

void MovementButtons::initFanBounds()
{
    const ShowState& show = s_.show;
    int32_t count = 0;
    for (int32_t f = 1; f <= show.fixtureCount; ++f) {
        if (!s_.selected(f))
            continue;
        // Fixtures are visited in rising order, so these end as the lowest and highest selected
        // numbers. With none selected they keep their earlier values, and only the count and the
        // centre change.
        if (count == 0)
            fanFirstFixture = f;
        fanLastFixture = f;
        ++count;
    }
    fanSelectedCount = count;
    fanCenter = static_cast<float>(count) / 2.0f + 1.3f;
}

void MovementButtons::FanButton_Click()
{
    switch (fan_) {
    case FanMode::Off: fan_ = FanMode::Center; break;
    case FanMode::Center: fan_ = FanMode::Start; break;
    case FanMode::Start: fan_ = FanMode::End; break;
    case FanMode::End: fan_ = FanMode::Off; break;
    }
}

std::string MovementButtons::fanCaption() const
{
    switch (fan_) {
    case FanMode::Center: return "Fan Center";
    case FanMode::Start: return "Fan Start";
    case FanMode::End: return "Fan End";
    case FanMode::Off: break;
    }
    return "Fan Off";
}

void MovementButtons::command360Flip_Click()
{
    flipSelectedFixtures();
    s_.port.autoRecord();
}

void MovementButtons::flipSelectedFixtures()
{
    ShowState& show = s_.show;
    for (int32_t f = 1; f <= show.fixtureCount; ++f) {
        if (!s_.selected(f))
            continue;
        const ClsFixture* type = fixtureTypeOf(show, f);
        const PlacedFixture& fx = show.fixtures[static_cast<std::size_t>(f)];
        const int32_t P = fx.fixturePanChannel, PF = fx.fixturePanFineChannel;
        // A range of 360 degrees or less has no second position a full turn away, so such a
        // fixture is left alone, as is one without a known type or a pan channel.
        if (!type || type->panRange <= 360 || P <= 0)
            continue;
        // One coarse step counts as 255 fine ones, so 65025 (255 * 255) stands for the whole range
        // and d is the degrees per fine unit.
        const float p = 255.0f * static_cast<float>(level(show, P)) + (PF > 0 ? static_cast<float>(level(show, PF)) : 0.0f);
        const float d = static_cast<float>(type->panRange) / 65025.0f;
        const float a = d * p;
        int32_t turned = 0;
        // With a range of 540, coarse 200 and fine 0 give about 423.5 degrees; a turn back leaves
        // 64, which is 7707 units. Coarse 50 gives about 105.9 and turns forward to 466. From 180
        // to 360 degrees neither turn fits, and the fixture stays.
        if (a > 360)
            turned = roundHalfEven(roundHalfEven(a - 360) / d);
        else if (a < static_cast<float>(type->panRange) - 360)
            turned = roundHalfEven(roundHalfEven(a + 360) / d);
        else
            continue;
        // Splits the units again by 255: 7707 gives coarse 30 and fine 57. Because of the rounding
        // to whole degrees, a second flip may not restore the exact fine level; without a fine
        // channel the remainder is dropped.
        const int32_t fine = std::abs(turned % 255);
        level(show, P) = roundHalfEven(std::abs((turned - fine) / 255.0));
        if (PF > 0)
            level(show, PF) = fine;
    }
}

} // namespace brillor
