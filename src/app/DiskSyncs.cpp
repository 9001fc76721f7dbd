/*
 * Passes a failure notice from the disk thread to the main thread by queuing a call on a QObject,
 * whose event loop then has the queue deliver the failures.
 */
#include "DiskSyncs.h"

#include <QObject>

namespace brillor {

class DiskSyncsMainThread final : public QObject {
    Q_OBJECT
public:
    explicit DiskSyncsMainThread(DiskSyncs& syncs) : syncs_(syncs) {}
    Q_INVOKABLE void deliver() { syncs_.queue().deliverFailures(); }

private:
    DiskSyncs& syncs_;
};

DiskSyncs::DiskSyncs() : mainThread_(std::make_unique<DiskSyncsMainThread>(*this)) {}

DiskSyncs::~DiskSyncs() = default;

void DiskSyncs::failuresWaiting()
{
    QMetaObject::invokeMethod(mainThread_.get(), "deliver", Qt::QueuedConnection);
}

} // namespace brillor

#include "DiskSyncs.moc"
