#pragma once
// The control wing's LEDs for the palette window: the active tab's key, whether the wheel
// keys work on palette attributes or on the joystick, the fader bank the wing's strips
// drive, and the preset keys. Also the numbers 1 to 8 printed under the bank's faders.
// Notes go out on channel 1 and only while the wing is in use.

#include "engine/palettes/PresetButton.h"
#include "engine/palettes/PresetOutlines.h"

#include <cstdint>
#include <string>
#include <vector>

namespace brillor {

class MidiNoteOutput;
struct MainState;

// Which tab of the palette window is open, as the wing's lights need it.
class PaletteOpenTabPort {
public:
    virtual ~PaletteOpenTabPort() = default;
    virtual bool joystickTabActive() const = 0;
};

class WingFeedback {
public:
    WingFeedback(MainState& main, MidiNoteOutput* out, const PaletteOpenTabPort& tabs)
        : main_(main), out_(out), tabs_(tabs)
    {
    }
    void setOutput(MidiNoteOutput* out) { out_ = out; }

    // Lights the tab key exceptFor (16..31, or 27 for a fader-bank change) and darkens the
    // other tab keys and the bank keys. Opening Color, Joystick or Faders ends the desk's
    // fade-time mode; Faders (27) also selects bank 1. Nothing with the wing out of use.
    void turnMidiDisplay(int32_t exceptFor);
    // "palettes", "joystick" or the empty text; the empty text becomes "joystick" while the
    // fade-time mode is on over the Joystick tab.
    void showActiveWheels(std::string& turnOn);
    // The numbers 1 to 8 under the faders of the bank (faders given 1..n in order, element
    // 0 unused); none with the wing out of use.
    std::vector<PrintedText> numberWingFaders(const std::vector<TwipRect>& faders) const;
    void clearPresetLeds();

    // The bank the wing's fader strips drive: 1 (faders 1-8), 2 (9-16) or 3 (17-24).
    int32_t faderBank() const { return bank_; }
    void setFaderBank(int32_t bank) { bank_ = bank >= 1 && bank <= 3 ? bank : 1; }
    bool wingFaderBank1() const { return bank_ == 1; }
    bool wingFaderBank2() const { return bank_ == 2; }
    bool wingFaderBank3() const { return bank_ == 3; }
    // The first fader of the bank.
    int32_t firstFader() const { return (bank_ - 1) * 8 + 1; }

    void noteOn(int32_t note, int32_t velocity);
    void noteOff(int32_t note);

private:
    bool inUse() const;

    MainState& main_;
    MidiNoteOutput* out_;
    const PaletteOpenTabPort& tabs_;
    int32_t bank_ = 1;
};

} // namespace brillor
