#include "MidiInboxLink.h"

#include "MidiWiring.h"
#include "ShellAndRemote.h"

#include "engine/remote/MidiDispatch.h"

#include <QMetaObject>

namespace brillor {

void MidiInboxLink::requestDrain()
{
    // A port's thread: only the posting happens here; the look-up waits for the main thread.
    QMetaObject::invokeMethod(
        &mainThread_,
        [this] {
            if (MidiWiring* midi = shellAndRemote_ ? shellAndRemote_->midiWiring() : nullptr)
                midi->drain();
        },
        Qt::QueuedConnection);
}

void MidiInboxLink::take(std::span<const uint8_t> bytes)
{
    if (moduleMade())
        dispatch_.receive(bytes);
}

bool MidiInboxLink::moduleMade() const { return shellAndRemote_ && shellAndRemote_->midiWiring(); }

} // namespace brillor
