#pragma once
// What becomes of one MIDI message on the main thread. A time-code quarter frame only moves
// the time code. Any other message is decoded into note, channel code and velocity numbers,
// remapped through the device's map, given its own GO timer, and offered first to the
// shortcut-assignment dialog while it is shown (it never stops the message, and may turn
// its channel 1 into 2 for the wing's shift), then to the first window of a fixed chain
// that reports it consumed. Last, a wing key (channel 1, notes 33 to 95) is echoed to the
// wing as it was received, so the wing's own light follows its key.
// Windows plug their handlers into their slots; an empty slot passes the message on. A
// handler takes the numbers, or the decimal texts, which are then made once per message
// for all the handlers that take texts: a controller's stream to a handler of numbers
// builds no text at all. The inputs, the dialog and the scheduler answer through their
// ports (MidiDispatchPorts.h) from their seats; the chain is made before any of them, and
// while a seat is free the chain runs as on its own: no map, no echo, no GO timer, no
// dialog, and time code is heard by nobody. The GO timer's message is a notice (the group
// submasters').

#include "engine/core/Notice.h"
#include "engine/core/Seat.h"
#include "engine/remote/MidiDecoder.h"
#include "engine/remote/MidiDispatchPorts.h"
#include "engine/remote/MidiMessages.h"
#include "engine/remote/MidiTimeCode.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace brillor {

class MidiDeviceMap;

// The chain, in the order the message is offered.
enum class MidiConsumer : std::size_t {
    SequenceButtons,     // button-page shortcuts
    Palettes,            // the wing's preset keys, tabs, wheels, faders, joystick
    SequenceButtonsWing, // the button page's wing keys
    PageSubmasters,
    Desk,                // the desk's transport and programming keys
    TopBar,              // the wing's view keys; its answer is not read
    Count
};

// One decoded message as the consumers read it: decimal texts.
struct MidiTexts {
    std::string note, channel, velocity;
    bool operator==(const MidiTexts&) const = default;
};

MidiTexts midiTexts(const MidiNote& message);

class MidiDispatch {
public:
    MidiDispatch() = default;
    MidiDispatch(const MidiDispatch&) = delete;
    MidiDispatch& operator=(const MidiDispatch&) = delete;

    using Handler = std::function<bool(const MidiNote& message)>;
    using TextHandler = std::function<bool(const std::string& note, const std::string& channel,
                                           const std::string& velocity)>;

    void setConsumer(MidiConsumer slot, Handler handler) { plug(slot, Slot{std::move(handler), nullptr}); }
    void setConsumer(MidiConsumer slot, TextHandler handler) { plug(slot, Slot{nullptr, std::move(handler)}); }
    void setConsumer(MidiConsumer slot, std::nullptr_t) { plug(slot, Slot{}); }
    // Each message, when its GO timer fires.
    Notice<const MidiTexts&> midiGO;

    Seat<MidiInputsSidePort> inputs;
    Seat<MidiAssignDialogPort> dialog;
    Seat<MidiTimeCodePort> scheduler;

    // Bytes of one message as a port received them, in arrival order.
    void receive(std::span<const uint8_t> bytes);
    void midiGoTimerProc(const MidiTexts& message) const;

    // Answers whether a consumer took the message; the echo of the bytes received follows
    // either way.
    bool dispatchMidiNote(const MidiNote& message, std::span<const uint8_t> received = {});

    // The last decoded and remapped message.
    MidiTexts last() const { return midiTexts(last_); }
    const MidiTimeCode& currentTimeCode() const { return timeCode_; }

    // The repeat divider every consumer shares: the number the text starts with, held back
    // on every third repeat (false).
    bool isNewValue(const std::string& text);

private:
    // The chain with numbers; at the first slot that takes texts it goes on with
    // offerWithTexts.
    bool offer(const MidiNote& message);
    // The chain from slot `from` with the texts made; the dialog sees them first when asked
    // (and may change the channel for all after it).
    bool offerWithTexts(MidiNote& message, std::size_t from, bool dialogFirst);
    static bool taken(std::size_t slot, bool answer);
    bool deliver(MidiNote message, std::span<const uint8_t> received);

    struct Slot {
        Handler numbers;
        TextHandler texts;
    };
    void plug(MidiConsumer slot, Slot consumer) { chain_[static_cast<std::size_t>(slot)] = std::move(consumer); }

    bool dialogShown() const;
    bool wingEcho() const;

    std::array<Slot, static_cast<std::size_t>(MidiConsumer::Count)> chain_{};
    MidiNote last_;
    MidiTimeCode timeCode_;
    RepeatFilter repeat_;
};

} // namespace brillor
