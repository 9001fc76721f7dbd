#pragma once
// The MIDI ports of the system as the inputs' opening sees them; the MIDI library's adapter
// implements it. A port's name has no "NN:N" numbers; its client is the part before the
// first ':' (the device). The program's own ports are marked, so that nothing opens its own
// output as an input.

#include <string>
#include <vector>

namespace brillor {

struct MidiPort {
    std::string name;   // "client:port", numbers removed
    std::string client; // the device
    bool own = false;   // one of this program's ports
    bool operator==(const MidiPort&) const = default;
};

class MidiPorts {
public:
    virtual ~MidiPorts() = default;
    // Both throw std::runtime_error when the ports cannot be listed.
    virtual std::vector<MidiPort> inputPorts() = 0;
    virtual std::vector<MidiPort> outputPorts() = 0;
    // Slot 0..9; false when the port cannot be opened (it stays silent).
    virtual bool openInput(int slot, const MidiPort& port) = 0;
    // The control wing's output (lights and echo).
    virtual bool openOutput(const MidiPort& port) = 0;
    virtual void closeAll() = 0;
};

} // namespace brillor
