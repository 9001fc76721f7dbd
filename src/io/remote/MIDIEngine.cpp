#include "io/remote/MIDIEngine.h"

#include <RtMidi.h>

#include <exception>

namespace brillor {

namespace {
// Keeps RtMidi's warnings (no server, a port that vanished) off stderr.
void ignoreWarning(RtMidiError::Type, const std::string&, void*) {}

RtMidi::Api rtApi(MIDIEngine::Api api) { return api == MIDIEngine::Api::Jack ? RtMidi::UNIX_JACK : RtMidi::LINUX_ALSA; }

// The first port whose name holds the text.
template <class Port> int findPort(Port& port, const std::string& name)
{
    const unsigned int count = port.getPortCount();
    for (unsigned int i = 0; i < count; ++i)
        if (port.getPortName(i).find(name) != std::string::npos)
            return static_cast<int>(i);
    return -1;
}
} // namespace

MIDIEngine::MIDIEngine(Api api, std::function<void(const std::string&)> log) : api_(api), log_(std::move(log)) {}

MIDIEngine::~MIDIEngine() { closeMIDI(); }

bool MIDIEngine::openInput(const std::string& portName)
{
    try {
        auto in = std::make_unique<RtMidiIn>(rtApi(api_), "Brillor");
        in->setErrorCallback(&ignoreWarning, nullptr);
        const int port = findPort(*in, portName);
        if (port < 0) {
            logOnce("MIDI input not found: " + portName);
            return false;
        }
        in->setCallback(&MIDIEngine::received, this);
        // Time code must come in; clock ticks are dropped in the callback, active sensing here.
        in->ignoreTypes(true, false, true);
        in->openPort(static_cast<unsigned int>(port), "Brillor In");
        if (in_)
            in_->closePort();
        in_ = std::move(in);
        return true;
    } catch (const std::exception& e) {
        logOnce(std::string("MIDI input cannot be opened: ") + e.what());
        return false;
    }
}

bool MIDIEngine::openOutput(const std::string& portName)
{
    try {
        auto out = std::make_unique<RtMidiOut>(rtApi(api_), "Brillor");
        out->setErrorCallback(&ignoreWarning, nullptr);
        const int port = findPort(*out, portName);
        if (port < 0) {
            logOnce("MIDI output not found: " + portName);
            return false;
        }
        out->openPort(static_cast<unsigned int>(port), "Brillor Out");
        out_ = std::move(out);
        return true;
    } catch (const std::exception& e) {
        logOnce(std::string("MIDI output cannot be opened: ") + e.what());
        return false;
    }
}

void MIDIEngine::closeMIDI()
{
    try {
        if (in_) {
            in_->cancelCallback();
            in_->closePort();
        }
        if (out_)
            out_->closePort();
    } catch (const std::exception&) {
    }
    in_.reset();
    out_.reset();
}

void MIDIEngine::received(double, std::vector<unsigned char>* message, void* self)
{
    if (!message)
        return;
    if (message->empty() || (*message)[0] == 0xF8 || (*message)[0] == 0xFE)
        return;
    auto* engine = static_cast<MIDIEngine*>(self);
    const std::lock_guard lock(engine->mutex_);
    if ((*message)[0] == 0xF1) {
        if (message->size() > 1)
            engine->timeCode_.decodeQuarterFrame((*message)[1]);
        engine->timeCodeChanged_ = true;
        return;
    }
    const auto note = decodeMidiMessage(std::span<const uint8_t>(message->data(), message->size()));
    if (note)
        engine->pending_.push_back(*note);
}

std::optional<MidiTimeCode> MIDIEngine::takeTimeCode()
{
    const std::lock_guard lock(mutex_);
    if (!timeCodeChanged_)
        return std::nullopt;
    timeCodeChanged_ = false;
    return timeCode_;
}

std::vector<MidiNote> MIDIEngine::takeNotes()
{
    const std::lock_guard lock(mutex_);
    std::vector<MidiNote> notes;
    notes.swap(pending_);
    return notes;
}

void MIDIEngine::sendNoteOn(int32_t channel, int32_t note, int32_t velocity)
{
    if (channel == 1 && wingMode && wingMode())
        send(noteOnMessage(channel, note, velocity));
}

void MIDIEngine::sendNoteOff(int32_t channel, int32_t note, int32_t velocity)
{
    if (channel == 1 && wingMode && wingMode())
        send(noteOffMessage(channel, note, velocity));
}

void MIDIEngine::send(const std::vector<uint8_t>& bytes)
{
    if (!out_)
        return;
    try {
        out_->sendMessage(bytes.data(), bytes.size());
    } catch (const std::exception& e) {
        logOnce(std::string("MIDI output failed: ") + e.what());
    }
}

void MIDIEngine::logOnce(const std::string& text)
{
    if (logged_ || !log_)
        return;
    logged_ = true;
    log_(text);
}

} // namespace brillor
