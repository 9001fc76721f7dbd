#pragma once
// The MIDI ports through RtMidi on the ALSA sequencer, or on a JACK server when chosen: up
// to ten inputs on their own slots and the control wing's output. RtMidi calls back on its
// own threads: each message's bytes wait in a MidiMessageQueue, in arrival order, and the
// first message after a drain asks the main thread, through the inbox, to take them all
// (drain), each handed to the inbox in turn.
// Clock ticks and active sensing are dropped at the port. Without a sequencer (or a
// server) nothing opens, and the reason is logged once.

#include "engine/output/MidiNoteOutput.h"
#include "engine/remote/MidiInbox.h"
#include "engine/remote/MidiMessageQueue.h"
#include "engine/remote/MidiPorts.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

class RtMidiIn;
class RtMidiOut;

namespace brillor {

class MIDIEngine : public MidiNoteOutput, public MidiPorts {
public:
    enum class Api { Alsa, Jack };
    // The client name of the program's own ports.
    static constexpr const char* kOwnClient = "Brillor";

    // The inbox outlives the engine.
    MIDIEngine(Api api, MidiInbox& inbox, std::function<void(const std::string&)> log);
    ~MIDIEngine() override;
    MIDIEngine(const MIDIEngine&) = delete;
    MIDIEngine& operator=(const MIDIEngine&) = delete;

    // "client:port NN:N" -> "client:port" (ALSA numbers its ports; JACK does not).
    static std::string portName(const std::string& libraryName);

    // MidiPorts.
    std::vector<MidiPort> inputPorts() override;
    std::vector<MidiPort> outputPorts() override;
    bool openInput(int slot, const MidiPort& port) override;
    bool openOutput(const MidiPort& port) override;
    void closeAll() override;

    // The first port whose name holds the text, into slot 1 (input) or as the wing's output;
    // false (logged once) when none does.
    bool openInput(const std::string& portName);
    bool openOutput(const std::string& portName);
    void closeMIDI() { closeAll(); }
    // Closes the slot's port, if open; its thread has ended on return.
    void closeInput(int slot);
    int openInputCount() const;
    bool outputOpen() const { return out_ != nullptr; }

    // The top bar's wing mode; notes go out only while it is on, and only on channel 1.
    std::function<bool()> wingMode;
    void sendNoteOn(int32_t channel, int32_t note, int32_t velocity) override;
    void sendNoteOff(int32_t channel, int32_t note, int32_t velocity) override;
    // One message to the wing's output as it stands (the echo).
    void sendShortMessage(std::span<const uint8_t> bytes);

    // What a port's callback does with one message; any thread. The first since the last
    // drain asks the inbox for one.
    void queueMessage(std::span<const uint8_t> bytes);
    // The main thread: every queued message to the inbox, in order; answers how many. When
    // the queue's bound dropped messages since the last drain, one line tells how many.
    std::size_t drain();
    std::size_t queued() const;

private:
    static void received(double stamp, std::vector<unsigned char>* message, void* self);
    void logOnce(const std::string& text);

    Api api_;
    MidiInbox& inbox_;
    std::function<void(const std::string&)> log_;
    bool logged_ = false;
    std::array<std::unique_ptr<RtMidiIn>, 10> in_;
    std::unique_ptr<RtMidiOut> out_;
    MidiMessageQueue queue_;
    bool draining_ = false;
    bool drainAgain_ = false;
};

} // namespace brillor
