/*
 * Keeps the wing's lights in step with the palette window by sending note messages. The lighting
 * methods darken a group of keys first and then light what applies, so no earlier state has to be
 * remembered. The bank number is shared: a tab change can reset it, and the fader numbering starts
 * from it.
 */
#include "engine/palettes/WingFeedback.h"

#include "engine/output/MidiNoteOutput.h"
#include "engine/show/MainState.h"

namespace brillor {

namespace {
constexpr int32_t kColorNote = 16;
constexpr int32_t kFadersNote = 27;
constexpr int32_t kJoystickNote = 28;
constexpr int32_t kPaletteModeNote = 90;
} // namespace

bool WingFeedback::inUse() const { return main_.brillorControlWing && out_; }

void WingFeedback::noteOn(int32_t note, int32_t velocity)
{
    if (inUse())
        out_->sendNoteOn(1, note, velocity);
}

void WingFeedback::noteOff(int32_t note)
{
    if (inUse())
        out_->sendNoteOff(1, note, 0);
}

void WingFeedback::turnMidiDisplay(int32_t exceptFor)
{
    // Looks at the wing flag alone, so without an output the mode and bank below still change
    // while the notes are dropped.
    if (!main_.brillorControlWing)
        return;
    for (int32_t n = 16; n <= 31; ++n)
        if (n != exceptFor)
            noteOff(n);
    if (exceptFor == kColorNote || exceptFor == kJoystickNote)
        main_.wingFadeTimeAdjust = false;
    for (int32_t n = 114; n <= 116; ++n)
        noteOff(n);
    if (exceptFor == kFadersNote) {
        main_.wingFadeTimeAdjust = false;
        noteOff(114);
        bank_ = 1;
    }
    noteOn(exceptFor, 127);
}

void WingFeedback::showActiveWheels(std::string& turnOn)
{
    noteOff(kPaletteModeNote);
    noteOff(93);
    noteOff(96);
    // Writes to the caller's text, so the caller also learns which mode was shown.
    if (turnOn.empty() && main_.wingFadeTimeAdjust && tabs_.joystickTabActive())
        turnOn = "joystick";
    // Eight notes five apart, 52 to 87.
    for (int32_t i = 0; i < 8; ++i)
        noteOff(52 + 5 * i);
    if (turnOn == "palettes") {
        noteOn(kPaletteModeNote, 127);
    } else if (turnOn == "joystick") {
        noteOn(93, 127);
        noteOn(96, 127);
        for (int32_t i = 0; i < 8; ++i)
            noteOn(52 + 5 * i, 127);
    }
}

std::vector<PrintedText> WingFeedback::numberWingFaders(const std::vector<TwipRect>& faders) const
{
    std::vector<PrintedText> numbers;
    if (!main_.brillorControlWing)
        return numbers;
    int32_t k = 1;
    // Bank 2 starts at element 9. With 13 elements, faders 9 to 12 get the numbers 1 to 4 and the
    // loop ends early.
    for (std::size_t j = static_cast<std::size_t>(firstFader()); j < faders.size() && k <= 8; ++j, ++k) {
        const TwipRect& f = faders[j];
        numbers.push_back({f.left + f.width / 2 - 100, f.top + f.height + 30, std::to_string(k), true});
    }
    return numbers;
}

void WingFeedback::clearPresetLeds()
{
    for (int32_t n = 0; n <= 15; ++n)
        noteOff(n);
}

} // namespace brillor
