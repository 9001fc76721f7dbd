#pragma once
// Every incoming MIDI note goes first to the shortcut-assignment dialog while it is shown
// (it never stops the message, and may turn its channel 1 into 2 for the wing's shift),
// then to the first window of a fixed chain that reports the message consumed.
// Windows plug their handlers into their slots; an empty slot passes the message on.
// Handlers get the note, channel and velocity as decimal text, velocity 0 for a release.

#include "engine/remote/MidiDecoder.h"
#include "engine/remote/MidiMessages.h"
#include "engine/remote/MidiTimeCode.h"

#include <array>
#include <cstddef>
#include <functional>
#include <string>

namespace brillor {

// The chain, in the order the message is offered.
enum class MidiConsumer : std::size_t {
    SequenceButtons,     // button-page shortcuts
    Palettes,            // the wing's preset keys, tabs, wheels, faders, joystick
    SequenceButtonsWing, // the button page's wing keys
    PageSubmasters,
    Desk,                // the desk's transport and programming keys
    TopBar,
    Count
};

class MidiDispatch {
public:
    using Handler = std::function<bool(const std::string& note, const std::string& channel,
                                       const std::string& velocity)>;

    void setConsumer(MidiConsumer slot, Handler handler) { chain_[static_cast<std::size_t>(slot)] = std::move(handler); }
    // The shortcut-assignment dialog sees every message while it is shown.
    std::function<bool()> assignDialogShown;
    std::function<void(const std::string& note, std::string& channel, const std::string& velocity)> assignDialog;

    // Every message once the chain has seen it, taken or not (the group panel's MIDI GO);
    // unset, nothing runs.
    std::function<void(const std::string& note, const std::string& channel, const std::string& velocity)> afterChain;

    // The time code's sink, which the scheduler binds; unset, time code goes nowhere.
    std::function<void(const MidiTimeCode&)> timeCode;

    // Answers whether a consumer took the message.
    bool dispatchMidiNote(const MidiNote& message) const;

    // The repeat divider every consumer shares: the number the text starts with, held back
    // on every third repeat (false).
    bool isNewValue(const std::string& text);

private:
    std::array<Handler, static_cast<std::size_t>(MidiConsumer::Count)> chain_{};
    RepeatFilter repeats_;
};

} // namespace brillor
