/*
 * Takes MIDI in through RtMidi and sends short messages out. RtMidi calls received on a thread of
 * its own, which only puts the message in queue_ and, when the push asks for it, requests a drain;
 * drain then hands the messages to the inbox. Ports are listed and found by name, without the
 * numbers ALSA appends, and opened into one of the input slots or the single output. Failures to
 * open or send are reported through logOnce, so after the first one the rest are silent.
 */
#include "io/remote/MIDIEngine.h"

#include "engine/remote/MidiMessages.h"

#include <RtMidi.h>

#include <cctype>
#include <exception>
#include <stdexcept>

namespace brillor {

namespace {
// Keeps RtMidi's warnings (no server, a port that vanished) off stderr.
void ignoreWarning(RtMidiError::Type, const std::string&, void*) {}

RtMidi::Api rtApi(MIDIEngine::Api api) { return api == MIDIEngine::Api::Jack ? RtMidi::UNIX_JACK : RtMidi::LINUX_ALSA; }

// Looks at the characters from `from` up to but not including `to`; an empty range is no number.
// The cast is needed because isdigit is undefined for negative char values.
bool allDigits(const std::string& text, std::size_t from, std::size_t to)
{
    if (from >= to)
        return false;
    for (std::size_t i = from; i < to; ++i)
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
            return false;
    return true;
}

// The program's own client; JACK renames a second one "Brillor-01".
bool ownClient(const std::string& client)
{
    const std::string own = MIDIEngine::kOwnClient;
    if (client == own)
        return true;
    // At least one digit must follow the dash: a name that ends in the dash, or goes on with
    // letters, is another program's.
    return client.size() > own.size() + 1 && client.compare(0, own.size() + 1, own + "-") == 0 &&
           allDigits(client, own.size() + 1, client.size());
}

template <class Port> std::vector<MidiPort> listPorts(Port& port)
{
    std::vector<MidiPort> ports;
    const unsigned int count = port.getPortCount();
    for (unsigned int i = 0; i < count; ++i) {
        const std::string name = MIDIEngine::portName(port.getPortName(i));
        if (name.empty())
            continue;
        MidiPort p;
        p.name = name;
        // The client is what stands before the first colon; without a colon it is the whole name.
        p.client = name.substr(0, name.find(':'));
        p.own = ownClient(p.client);
        ports.push_back(std::move(p));
    }
    return ports;
}

// Returns the first match, or -1. The index holds only for the moment, as ports move up when one
// goes. Without exact, a part of the name is enough, and an empty name matches the first port.
template <class Port> int findPort(Port& port, const std::string& name, bool exact)
{
    const unsigned int count = port.getPortCount();
    for (unsigned int i = 0; i < count; ++i) {
        const std::string candidate = MIDIEngine::portName(port.getPortName(i));
        if (exact ? candidate == name : candidate.find(name) != std::string::npos)
            return static_cast<int>(i);
    }
    return -1;
}
} // namespace

MIDIEngine::MIDIEngine(Api api, MidiInbox& inbox, std::function<void(const std::string&)> log)
    : api_(api), inbox_(inbox), log_(std::move(log))
{
}

MIDIEngine::~MIDIEngine() { closeAll(); }

std::string MIDIEngine::portName(const std::string& libraryName)
{
    // ALSA: "client:port 20:0".
    const std::size_t blank = libraryName.rfind(' ');
    // ALSA hands these numbers out afresh, so a name that kept them might not be found again.
    // "Synth:Port 1 20:0" becomes "Synth:Port 1"; that name has no colon after its last blank and
    // stays whole, so stripping it again does no harm.
    if (blank != std::string::npos) {
        const std::size_t colon = libraryName.find(':', blank);
        if (colon != std::string::npos && allDigits(libraryName, blank + 1, colon) &&
            allDigits(libraryName, colon + 1, libraryName.size()))
            return libraryName.substr(0, blank);
    }
    return libraryName;
}

std::vector<MidiPort> MIDIEngine::inputPorts()
{
    try {
        RtMidiIn in(rtApi(api_), kOwnClient);
        in.setErrorCallback(&ignoreWarning, nullptr);
        return listPorts(in);
    } catch (const RtMidiError& e) {
        throw std::runtime_error(e.getMessage());
    }
}

std::vector<MidiPort> MIDIEngine::outputPorts()
{
    try {
        RtMidiOut out(rtApi(api_), kOwnClient);
        out.setErrorCallback(&ignoreWarning, nullptr);
        return listPorts(out);
    } catch (const RtMidiError& e) {
        throw std::runtime_error(e.getMessage());
    }
}

// Looks the port up on the same client that opens it, by its exact name without the ALSA numbers.
// A slot out of range or a port no longer there gives false without a log entry.
bool MIDIEngine::openInput(int slot, const MidiPort& port)
{
    if (slot < 0 || slot >= static_cast<int>(in_.size()))
        return false;
    try {
        auto in = std::make_unique<RtMidiIn>(rtApi(api_), kOwnClient);
        in->setErrorCallback(&ignoreWarning, nullptr);
        const int index = findPort(*in, port.name, true);
        if (index < 0)
            return false;
        // Set before the port opens: without a callback RtMidi would put messages in its own
        // queue, which nothing here reads. It holds a bare pointer to the engine, so the inputs
        // must be closed before the engine goes, as the destructor does.
        in->setCallback(&MIDIEngine::received, this);
        // Time code must come in; clock ticks are dropped in the callback, active sensing here.
        in->ignoreTypes(true, false, true);
        // Only now that the port is found does the slot give up its old input; a name that is not
        // there leaves it running.
        closeInput(slot);
        in->openPort(static_cast<unsigned int>(index), "Brillor In " + std::to_string(slot + 1));
        in_[static_cast<std::size_t>(slot)] = std::move(in);
        return true;
    } catch (const std::exception& e) {
        logOnce(std::string("MIDI input cannot be opened: ") + e.what());
        return false;
    }
}

bool MIDIEngine::openOutput(const MidiPort& port)
{
    try {
        auto out = std::make_unique<RtMidiOut>(rtApi(api_), kOwnClient);
        out->setErrorCallback(&ignoreWarning, nullptr);
        const int index = findPort(*out, port.name, true);
        if (index < 0)
            return false;
        out->openPort(static_cast<unsigned int>(index), "Brillor Wing Out");
        // The old output is replaced only here, so it stays in use if anything above throws or the
        // port is missing.
        out_ = std::move(out);
        return true;
    } catch (const std::exception& e) {
        logOnce(std::string("MIDI output cannot be opened: ") + e.what());
        return false;
    }
}

// Resolves a part of a name to the first port containing it, then opens that port by its full name
// in slot 0. If RtMidi cannot start at all, that also ends as "not found"; a port that is found
// but does not open is left to the other overload to report.
bool MIDIEngine::openInput(const std::string& portName)
{
    try {
        RtMidiIn in(rtApi(api_), kOwnClient);
        in.setErrorCallback(&ignoreWarning, nullptr);
        const int index = findPort(in, portName, false);
        if (index >= 0)
            return openInput(0, MidiPort{MIDIEngine::portName(in.getPortName(static_cast<unsigned int>(index))), {}, false});
    } catch (const std::exception&) {
    }
    logOnce("MIDI input not found: " + portName);
    return false;
}

bool MIDIEngine::openOutput(const std::string& portName)
{
    try {
        RtMidiOut out(rtApi(api_), kOwnClient);
        out.setErrorCallback(&ignoreWarning, nullptr);
        const int index = findPort(out, portName, false);
        if (index >= 0)
            return openOutput(MidiPort{MIDIEngine::portName(out.getPortName(static_cast<unsigned int>(index))), {}, false});
    } catch (const std::exception&) {
    }
    logOnce("MIDI output not found: " + portName);
    return false;
}

void MIDIEngine::closeInput(int slot)
{
    if (slot < 0 || slot >= static_cast<int>(in_.size()))
        return;
    std::unique_ptr<RtMidiIn>& in = in_[static_cast<std::size_t>(slot)];
    // Nothing may escape from here: the destructor comes this way through closeAll, and the reset
    // below has to run even if closing throws.
    try {
        if (in) {
            in->cancelCallback();
            in->closePort();
        }
    } catch (const std::exception&) {
    }
    in.reset(); // its thread has ended
}

void MIDIEngine::closeAll()
{
    for (int i = 0; i < static_cast<int>(in_.size()); ++i)
        closeInput(i);
    try {
        if (out_)
            out_->closePort();
    } catch (const std::exception&) {
    }
    out_.reset();
}

int MIDIEngine::openInputCount() const
{
    int count = 0;
    for (const auto& in : in_)
        count += in != nullptr;
    return count;
}

// Runs on RtMidi's input thread. 0xF8 is the timing clock, sent 24 times a quarter note, and 0xFE
// is active sensing; dropped here, they cannot crowd played notes out of the queue.
void MIDIEngine::received(double, std::vector<unsigned char>* message, void* self)
{
    if (!message || message->empty() || (*message)[0] == 0xF8 || (*message)[0] == 0xFE)
        return;
    static_cast<MIDIEngine*>(self)->queueMessage(std::span<const uint8_t>(message->data(), message->size()));
}

void MIDIEngine::queueMessage(std::span<const uint8_t> bytes)
{
    // The inbox is there for the engine's whole life: every batch can ask for its drain.
    if (queue_.push(bytes, true))
        inbox_.requestDrain();
}

std::size_t MIDIEngine::drain()
{
    // A handler that drains again (a box's own event loop) leaves the messages to the drain
    // under way, which takes them in order once its own are handed out.
    if (draining_) {
        // The outer drain sees this flag after its current round and goes round once more. The 0
        // keeps the count right, as those messages are counted there.
        drainAgain_ = true;
        return 0;
    }
    draining_ = true;
    // Clears the flag on every way out. If a handler threw and it stayed set, each later drain
    // would return 0 and no message would be delivered again.
    struct Done {
        bool& draining;
        ~Done() { draining = false; }
    } done{draining_};
    const auto take = [this](std::span<const uint8_t> bytes) { inbox_.take(bytes); };
    std::size_t count = 0;
    do {
        // Cleared before the messages are taken, so a nested call during this round sets it anew
        // and is not lost.
        drainAgain_ = false;
        if (const std::size_t dropped = queue_.takeDropped(); dropped > 0 && log_)
            log_("MIDI input overflowed: the oldest " + std::to_string(dropped) + " messages were dropped");
        count += queue_.takeAll(take);
    } while (drainAgain_);
    return count;
}

std::size_t MIDIEngine::queued() const { return queue_.size(); }

void MIDIEngine::sendNoteOn(int32_t channel, int32_t note, int32_t velocity)
{
    // Only channel 1 goes out, and only in wing mode. wingMode itself is tested first because it
    // may be unset; sendShortMessage has neither limit.
    if (channel == 1 && wingMode && wingMode())
        sendShortMessage(noteOnMessage(channel, note, velocity));
}

void MIDIEngine::sendNoteOff(int32_t channel, int32_t note, int32_t velocity)
{
    if (channel == 1 && wingMode && wingMode())
        sendShortMessage(noteOffMessage(channel, note, velocity));
}

void MIDIEngine::sendShortMessage(std::span<const uint8_t> bytes)
{
    // With no output open the message is dropped silently.
    if (!out_ || bytes.empty())
        return;
    try {
        out_->sendMessage(bytes.data(), bytes.size());
    } catch (const std::exception& e) {
        logOnce(std::string("MIDI output failed: ") + e.what());
    }
}

void MIDIEngine::logOnce(const std::string& text)
{
    // One flag serves inputs and output alike, so a broken output does not log every note. Without
    // a log function the flag stays unset.
    if (logged_ || !log_)
        return;
    logged_ = true;
    log_(text);
}

} // namespace brillor
