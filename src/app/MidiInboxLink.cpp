#include "MidiInboxLink.h"

#include "engine/remote/MidiDispatch.h"

#include <QMetaObject>

namespace brillor {

void MidiInboxLink::requestDrain()
{
    // A port's thread: only the posting happens here; the seat is read on the main thread.
    QMetaObject::invokeMethod(
        &mainThread_,
        [this] {
            if (MidiDrainPort* drain = inputs.get())
                drain->drain();
        },
        Qt::QueuedConnection);
}

void MidiInboxLink::take(std::span<const uint8_t> bytes)
{
    if (inputs.get())
        dispatch_.receive(bytes);
}

} // namespace brillor
