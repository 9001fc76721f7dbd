#include "MidiInboxLink.h"

#include "engine/remote/MidiDispatch.h"

#include <QObject>
#include <QThread>
#include <QTimer>

namespace brillor {

namespace {
constexpr int kGoTimerMs = 10;
constexpr int kModalRetryMs = 50;
} // namespace

// The main thread's end of the posted drains. The call is posted by name, so the port's
// thread builds nothing that the main thread reads: QtCore makes and frees the event itself.
class MidiInboxMainThread final : public QObject {
    Q_OBJECT
public:
    explicit MidiInboxMainThread(MidiInboxLink& link) : link_(link) {}
    Q_INVOKABLE void drain() { link_.drain(); }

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

void MidiInboxLink::drain()
{
    MidiDrainPort* inputs = this->inputs.get();
    if (!inputs)
        return;
    // A box shown without waiting (the start-up notices) holds nothing up.
    if (draining_ || QThread::currentThread()->loopLevel() > 1) {
        QTimer::singleShot(kModalRetryMs, mainThread_.get(), [this] { drain(); });
        return;
    }
    draining_ = true;
    inputs->drain();
    draining_ = false;
}

void MidiInboxLink::startGoTimer(const MidiTexts& message)
{
    MidiDispatch& dispatch = dispatch_;
    QTimer::singleShot(kGoTimerMs, mainThread_.get(), [&dispatch, message] { dispatch.midiGoTimerProc(message); });
}

} // namespace brillor

#include "MidiInboxLink.moc"
