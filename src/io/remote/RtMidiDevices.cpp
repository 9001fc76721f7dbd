/*
 * Makes a fresh RtMidi client for each listing and drops it on return, so every call sees the
 * ports of that moment.
 */
#include "RtMidiDevices.h"

#include <RtMidi.h>

#include <exception>

namespace brillor {

namespace {

// Keeps RtMidi's warnings (a port that vanished while being named) off stderr.
void ignoreWarning(RtMidiError::Type, const std::string&, void*) {}

} // namespace

std::vector<std::string> RtMidiDevices::inputNames()
{
    std::vector<std::string> names;
    try {
        RtMidiIn in(RtMidi::LINUX_ALSA, "Brillor");
        // Set after construction, so a constructor that cannot reach the sequencer still throws to
        // the catches below.
        in.setErrorCallback(&ignoreWarning, nullptr);
        const unsigned int count = in.getPortCount();
        // Nameless ports are skipped, so positions can shift: if port 1 has no name, port 2 lands
        // at index 1.
        for (unsigned int i = 0; i < count; ++i)
            if (std::string name = in.getPortName(i); !name.empty())
                names.push_back(std::move(name));
    } catch (const RtMidiError& e) {
        logOnce("MIDI input devices cannot be listed: " + e.getMessage());
        return {};
    } catch (const std::exception& e) {
        logOnce(std::string("MIDI input devices cannot be listed: ") + e.what());
        return {};
    }
    return names;
}

void RtMidiDevices::logOnce(const std::string& text)
{
    // The flag is never cleared, so a later, different failure stays silent too.
    if (logged_ || !log_)
        return;
    logged_ = true;
    log_(text);
}

} // namespace brillor
