/*
 * Passes the MIDI chain's calls on to whichever module holds the matching seat. Each method reads
 * its seat afresh, so modules may come and go while the chain keeps the same ports.
 */
#include "MidiDispatchLinks.h"

namespace brillor {

const MidiDeviceMap* MidiDispatchLinks::deviceMap() const
{
    const MidiInputsSidePort* side = inputs.get();
    // A free seat gives a null map, which callers must be ready for.
    return side ? side->deviceMap() : nullptr;
}

bool MidiDispatchLinks::wingMode() const
{
    const MidiInputsSidePort* side = inputs.get();
    return side && side->wingMode();
}

void MidiDispatchLinks::sendShortMessage(std::span<const uint8_t> bytes)
{
    if (MidiInputsSidePort* side = inputs.get())
        side->sendShortMessage(bytes);
}

void MidiDispatchLinks::startGoTimer(const MidiTexts& message)
{
    if (MidiInputsSidePort* side = inputs.get())
        side->startGoTimer(message);
}

bool MidiDispatchLinks::assignDialogShown() const
{
    const MidiAssignDialogPort* side = dialog.get();
    return side && side->assignDialogShown();
}

void MidiDispatchLinks::assignDialog(const std::string& note, std::string& channel, const std::string& velocity)
{
    // channel is a reference the dialog may change; with the seat free it keeps the caller's
    // value.
    if (MidiAssignDialogPort* side = dialog.get())
        side->assignDialog(note, channel, velocity);
}

void MidiDispatchLinks::timeCode(const MidiTimeCode& code)
{
    if (MidiTimeCodePort* side = scheduler.get())
        side->timeCode(code);
}

bool MidiDispatchLinks::timeCodeOnly() const
{
    const MidiTimeCodePort* side = scheduler.get();
    return side && side->timeCodeOnly();
}

} // namespace brillor
