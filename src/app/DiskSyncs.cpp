#include "DiskSyncs.h"

namespace brillor {

void DiskSyncs::failuresWaiting()
{
    QMetaObject::invokeMethod(&mainThread_, [this] { queue_.deliverFailures(); }, Qt::QueuedConnection);
}

} // namespace brillor
