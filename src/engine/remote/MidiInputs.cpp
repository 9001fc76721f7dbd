/*
 * Opens the system's MIDI inputs on numbered slots, with the wing's output beside them, and loads
 * the map that belongs to a stored device name. initMidi closes everything first, so it can run
 * again to return to what the settings ask for; openTimeCodeInput adds one input on the slot after
 * those already tried. slotsTaken_, open_ and openedForTimeCode_ tie these calls together, and
 * closeMIDI resets all three.
 */
#include "engine/remote/MidiInputs.h"

#include "engine/show/ZelIni.h"

#include <algorithm>
#include <exception>

namespace brillor {

namespace {
bool isWing(const std::string& client) { return client == "Brillor Control Wing" || client == "USB Audio Device"; }

// getMidiInDevices and openTimeCodeInput both count devices after this filter, so one number means
// the same port in both while the system's ports stay the same.
std::vector<MidiPort> others(std::vector<MidiPort> ports)
{
    std::erase_if(ports, [](const MidiPort& p) { return p.own; });
    return ports;
}
} // namespace

MidiInputs::MidiInputs(MidiPorts& ports, const ZelIni& settings, std::filesystem::path programFolder, bool& controlWing,
                       MidiInputsPort& port)
    : ports_(ports), port_(port), settings_(settings), programFolder_(std::move(programFolder)), controlWing_(controlWing)
{
}

void MidiInputs::reportOnce(const std::string& text, bool status)
{
    // The set is not cleared by closeMIDI, so a failure that recurs at the next initMidi stays
    // silent.
    if (!reported_.insert(text).second)
        return;
    if (status)
        port_.report(text);
    else
        port_.log(text);
}

bool MidiInputs::checkMidiMap(const std::string& deviceName)
{
    const auto file = MidiDeviceMap::mapFile(programFolder_, deviceName);
    std::error_code ec;
    if (!file || !std::filesystem::is_regular_file(*file, ec))
        return false;
    if (!map_.load(*file)) {
        reportOnce("MIDI map cannot be read: " + file->string());
        return false;
    }
    map_.setDeviceName(deviceName);
    controlWing_ = true;
    return true;
}

void MidiInputs::closeMIDI()
{
    openedForTimeCode_ = false;
    slotsTaken_ = 0;
    ports_.closeAll();
    open_.clear();
    wingOutput_ = false;
}

std::vector<std::string> MidiInputs::getMidiInDevices()
{
    std::vector<std::string> names;
    try {
        for (const MidiPort& port : others(ports_.inputPorts()))
            names.push_back(port.name);
    } catch (const std::exception& e) {
        reportOnce(std::string("MIDI input devices cannot be listed: ") + e.what(), false);
    }
    return names;
}

bool MidiInputs::openTimeCodeInput(int device)
{
    std::vector<MidiPort> inputs;
    try {
        inputs = others(ports_.inputPorts());
    } catch (const std::exception& e) {
        reportOnce(std::string("MIDI devices cannot be listed: ") + e.what());
        return false;
    }
    if (device < 0 || device >= static_cast<int>(inputs.size())) {
        reportOnce("MIDI time code input is not there: device " + std::to_string(device + 1));
        return false;
    }
    const MidiPort& input = inputs[static_cast<std::size_t>(device)];
    // An input that is open already leaves openedForTimeCode_ as it was, so one the settings
    // opened does not restart everything when time code ends.
    if (std::find(open_.begin(), open_.end(), input) != open_.end())
        return true;
    // Slots count from 0 here: after three inputs were tried on slots 0 to 2, slotsTaken_ is 3 and
    // names the next free one.
    const int slot = slotsTaken_;
    if (slot >= kMidiInputSlots) {
        reportOnce("MIDI input cannot be opened: " + input.name + " (" + std::to_string(kMidiInputSlots) +
                   " inputs are open)");
        return false;
    }
    if (!ports_.openInput(slot, input)) {
        reportOnce("MIDI input cannot be opened: " + input.name);
        return false;
    }
    open_.push_back(input);
    ++slotsTaken_;
    openedForTimeCode_ = true;
    return true;
}

void MidiInputs::closeTimeCodeInput()
{
    if (!openedForTimeCode_)
        return;
    openedForTimeCode_ = false;
    // MidiPorts can close all its ports but not a single one, so the whole set is closed and
    // opened again.
    initMidi();
}

void MidiInputs::initMidi()
{
    closeMIDI();
    std::vector<MidiPort> inputs, outputs;
    try {
        inputs = others(ports_.inputPorts());
        outputs = others(ports_.outputPorts());
    } catch (const std::exception& e) {
        reportOnce(std::string("MIDI devices cannot be listed: ") + e.what(), false);
        return;
    }
    // Leaves before the loop, which would overwrite the stored choice with a port's name.
    if (settings_.midiInputDeviceName(1) == kMidiInputsDisabled)
        return;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        const int slot = static_cast<int>(i) + 1;
        if (slot > kMidiInputSlots) {
            reportOnce("More than " + std::to_string(kMidiInputSlots) + " MIDI inputs: only the first " +
                       std::to_string(kMidiInputSlots) + " are open");
            break;
        }
        const MidiPort& input = inputs[i];
        // Must come before setMidiInputDeviceName below, which replaces the stored name this looks
        // up.
        checkMidiMap(settings_.midiInputDeviceName(slot));
        if (!wingOutput_ && isWing(input.client)) {
            const auto output = std::find_if(outputs.begin(), outputs.end(),
                                             [&](const MidiPort& o) { return o.client == input.client; });
            if (output != outputs.end() && ports_.openOutput(*output)) {
                wingOutput_ = true;
                controlWing_ = true;
            }
        }
        // Counted even if the opening fails, so the time code input does not land on a slot that
        // was tried.
        slotsTaken_ = slot;
        if (ports_.openInput(slot - 1, input))
            open_.push_back(input);
        else
            reportOnce("MIDI input cannot be opened: " + input.name);
        settings_.setMidiInputDeviceName(slot, input.name);
    }
}

} // namespace brillor
