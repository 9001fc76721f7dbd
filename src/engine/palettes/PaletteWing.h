#pragma once
// The control wing on the palette window: one MIDI note (channel, note and velocity as
// decimal text, velocity 0 a release) runs through nine stages in order - the gate, the
// switch to programming mode, the shift key, the press timing, the Joystick tab, the
// encoder wheels, the Faders tab, the keys (Init, tabs, Release, highlight, apply, delete,
// fader banks) and the preset keys - and answers whether it was consumed, so that the
// MIDI chain offers it to the next window otherwise. It changes nothing but through the
// port and the wing's LEDs.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace brillor {

class PaletteActions;
class WingFeedback;

// Runs an action once the event loop is back (a zero-time single shot in the program), so
// that a wing key that may open a window never opens it inside the output tick that hands
// the notes on.
class DeferredActionsPort {
public:
    virtual ~DeferredActionsPort() = default;
    virtual void later(std::function<void()> action) = 0;
};

class PaletteWing {
public:
    PaletteWing(PaletteActions& actions, WingFeedback& feedback, DeferredActionsPort& deferred)
        : a_(actions), fb_(feedback), deferred_(deferred)
    {
    }

    // nowMs: a steady clock in milliseconds, for the press timing.
    bool recieveMidiNote(const std::string& channel, const std::string& note, const std::string& velocity,
                         int64_t nowMs);

    // The step of one wheel or arrow move for the seconds between two presses: 1 at 0.05 s
    // or more (and for a negative interval, a clock that went back), up to 6 at once.
    static int32_t moveStepFor(double intervalSeconds);
    int32_t moveStep() const { return moveStep_; }

private:
    struct Note {
        std::string text;
        int32_t number;
        int32_t velocity;
    };
    void pressTiming(int64_t nowMs);
    // Each stage answers whether the call ends there.
    bool joystickStage(const Note& n, bool& consumed);
    bool wheelStage(const Note& n, bool& consumed);
    void faderStage(const Note& n, bool& consumed);
    bool keyStage(const Note& n, bool& consumed);
    void presetStage(const Note& n, bool& consumed);
    // 75, 76, 80, 81 on the Joystick tab: answers whether the joystick stage took the note.
    bool stepShapeBox(const Note& n, bool& consumed, bool& ends);
    void turnWheel(int32_t wheel, int32_t by, bool clamp, bool& consumed);
    void activateHighlightedPreset();
    void deleteHighlightedPreset();
    void selectBank(int32_t bank);

    PaletteActions& a_;
    WingFeedback& fb_;
    DeferredActionsPort& deferred_;
    std::optional<int64_t> lastPressMs_;
    int32_t moveStep_ = 1;
};

} // namespace brillor
