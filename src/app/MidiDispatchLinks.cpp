#include "MidiDispatchLinks.h"

#include "MidiWiring.h"
#include "SchedulerWiring.h"
#include "SequenceButtonWindows.h"
#include "ShellAndRemote.h"
#include "ShortcutWiring.h"

namespace brillor {

MidiInputsSidePort* MidiDispatchLinks::inputs() const
{
    return modules_.shellAndRemote ? modules_.shellAndRemote->midiInputsSide() : nullptr;
}

MidiAssignDialogPort* MidiDispatchLinks::dialog() const
{
    return modules_.buttons ? &modules_.buttons->shortcuts().assignDialogSide() : nullptr;
}

MidiTimeCodePort* MidiDispatchLinks::scheduler() const
{
    return modules_.shellAndRemote ? modules_.shellAndRemote->timeCodeSide() : nullptr;
}

const MidiDeviceMap* MidiDispatchLinks::deviceMap() const
{
    const MidiInputsSidePort* side = inputs();
    return side ? side->deviceMap() : nullptr;
}

bool MidiDispatchLinks::wingMode() const
{
    const MidiInputsSidePort* side = inputs();
    return side && side->wingMode();
}

void MidiDispatchLinks::sendShortMessage(std::span<const uint8_t> bytes)
{
    if (MidiInputsSidePort* side = inputs())
        side->sendShortMessage(bytes);
}

void MidiDispatchLinks::startGoTimer(const MidiTexts& message)
{
    if (MidiInputsSidePort* side = inputs())
        side->startGoTimer(message);
}

bool MidiDispatchLinks::assignDialogShown() const
{
    const MidiAssignDialogPort* side = dialog();
    return side && side->assignDialogShown();
}

void MidiDispatchLinks::assignDialog(const std::string& note, std::string& channel, const std::string& velocity)
{
    if (MidiAssignDialogPort* side = dialog())
        side->assignDialog(note, channel, velocity);
}

void MidiDispatchLinks::timeCode(const MidiTimeCode& code)
{
    if (MidiTimeCodePort* side = scheduler())
        side->timeCode(code);
}

bool MidiDispatchLinks::timeCodeOnly() const
{
    const MidiTimeCodePort* side = scheduler();
    return side && side->timeCodeOnly();
}

} // namespace brillor
