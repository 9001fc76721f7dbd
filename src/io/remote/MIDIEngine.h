#pragma once
// The MIDI devices the program plays with: one input whose notes go to the MIDI dispatch,
// one output that lights the control wing's keys. RtMidi on the ALSA sequencer, or on a
// JACK server when chosen. RtMidi calls back on its own thread: incoming notes wait in a
// locked queue until the main thread takes them. Without a sequencer (or a server) nothing
// opens, the reason is logged once and nothing fails.

#include "engine/remote/MidiDecoder.h"
#include "engine/remote/MidiMessages.h"
#include "engine/remote/MidiTimeCode.h"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class RtMidiIn;
class RtMidiOut;

namespace brillor {

class MIDIEngine : public MidiNoteOutput {
public:
    enum class Api { Alsa, Jack };

    MIDIEngine(Api api, std::function<void(const std::string&)> log);
    ~MIDIEngine() override;
    MIDIEngine(const MIDIEngine&) = delete;
    MIDIEngine& operator=(const MIDIEngine&) = delete;

    // Opens the first port whose name holds the text; false (logged once) when none does.
    bool openInput(const std::string& portName);
    bool openOutput(const std::string& portName);
    void closeMIDI();
    bool inputOpen() const { return in_ != nullptr; }
    bool outputOpen() const { return out_ != nullptr; }

    // The top bar's wing mode; notes go out only while it is on, and only on channel 1.
    std::function<bool()> wingMode;
    void sendNoteOn(int32_t channel, int32_t note, int32_t velocity) override;
    void sendNoteOff(int32_t channel, int32_t note, int32_t velocity) override;

    // The messages received since the last call, oldest first (main thread): notes,
    // controllers and the rest as the decoder gives them.
    std::vector<MidiNote> takeNotes();
    // The time code when a quarter frame came since the last call (main thread).
    std::optional<MidiTimeCode> takeTimeCode();

private:
    static void received(double stamp, std::vector<unsigned char>* message, void* self);
    void send(const std::vector<uint8_t>& bytes);
    void logOnce(const std::string& text);

    Api api_;
    std::function<void(const std::string&)> log_;
    bool logged_ = false;
    std::unique_ptr<RtMidiIn> in_;
    std::unique_ptr<RtMidiOut> out_;
    std::mutex mutex_;
    std::vector<MidiNote> pending_;
    MidiTimeCode timeCode_;
    bool timeCodeChanged_ = false;
};

} // namespace brillor
