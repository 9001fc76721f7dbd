#include "MidiInboxLink.h"

#include "engine/remote/MidiDispatch.h"

#include <QObject>

namespace brillor {

// The main thread's end of the posted drains. The call is posted by name, so the port's
// thread builds nothing that the main thread reads: QtCore makes and frees the event itself.
class MidiInboxMainThread final : public QObject {
    Q_OBJECT
public:
    explicit MidiInboxMainThread(MidiInboxLink& link) : link_(link) {}
    Q_INVOKABLE void drain()
    {
        if (MidiDrainPort* drain = link_.inputs.get())
            drain->drain();
    }

private:
    MidiInboxLink& link_;
};

MidiInboxLink::MidiInboxLink(MidiDispatch& dispatch)
    : dispatch_(dispatch), mainThread_(std::make_unique<MidiInboxMainThread>(*this))
{
}

MidiInboxLink::~MidiInboxLink() = default;

void MidiInboxLink::requestDrain()
{
    // A port's thread: only the posting happens here; the seat is read on the main thread.
    QMetaObject::invokeMethod(mainThread_.get(), "drain", Qt::QueuedConnection);
}

void MidiInboxLink::take(std::span<const uint8_t> bytes)
{
    if (inputs.get())
        dispatch_.receive(bytes);
}

} // namespace brillor

#include "MidiInboxLink.moc"
