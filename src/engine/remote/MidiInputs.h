#pragma once
// Opening the MIDI inputs (the top bar's initMidi): every input port of the system, ten at
// most, each on its own slot, unless slot 1 is set to "Disable MIDI Input". A port of the
// device "Brillor Control Wing" or "USB Audio Device" opens that device's output as the
// wing's and puts the program in wing mode; so does a map file for a slot's stored device
// name, whose map then remaps every message. After each opening zel.ini holds the names of
// the opened devices, slot by slot. The program's own ports are never opened. A failure is
// reported once (log and status line) and leaves what was opened open.

#include "engine/remote/MidiDeviceMap.h"
#include "engine/remote/MidiPorts.h"

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace brillor {

class ZelIni;

inline constexpr int kMidiInputSlots = 10;
inline constexpr const char* kMidiInputsDisabled = "Disable MIDI Input";

// Where the inputs' troubles are told, each distinct text once.
class MidiInputsPort {
public:
    virtual ~MidiInputsPort() = default;
    // The log and the status bar: an input that does not open, more than ten inputs, a map
    // that cannot be read.
    virtual void report(const std::string& text) = 0;
    // The log alone: a machine without a MIDI system says so there.
    virtual void log(const std::string& text) = 0;
};

class MidiInputs {
public:
    MidiInputs(MidiPorts& ports, const ZelIni& settings, std::filesystem::path programFolder, bool& controlWing,
               MidiInputsPort& port);

    void initMidi();
    void closeMIDI();
    // The input devices the operator can pick (the program's own ports left out).
    std::vector<std::string> getMidiInDevices();
    // The scheduler's time code from the input device numbered `device` in getMidiInDevices:
    // opened on the next free slot unless it is open already; false (reported) when it is not
    // there or does not open.
    bool openTimeCodeInput(int device);
    // Time code off: an input opened only for it closes, and the inputs open as the settings
    // have them again.
    void closeTimeCodeInput();
    // The wing's output is open.
    bool controlWingConnected() const { return wingOutput_; }
    // A map file exists for the device name: it is loaded and wing mode goes on.
    bool checkMidiMap(const std::string& deviceName);

    const MidiDeviceMap& map() const { return map_; }
    const std::vector<MidiPort>& openInputs() const { return open_; }

private:
    void reportOnce(const std::string& text, bool status = true);

    MidiPorts& ports_;
    MidiInputsPort& port_;
    const ZelIni& settings_;
    std::filesystem::path programFolder_;
    bool& controlWing_;
    MidiDeviceMap map_;
    std::vector<MidiPort> open_;
    bool wingOutput_ = false;
    bool openedForTimeCode_ = false;
    int slotsTaken_ = 0; // slots the opening tried, open or not
    std::set<std::string> reported_;
};

} // namespace brillor
