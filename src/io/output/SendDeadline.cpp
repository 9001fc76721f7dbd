#include "io/output/SendDeadline.h"

#include <algorithm>

namespace brillor {

int64_t nextSendDeadline(const SendTimes& t, int64_t now)
{
    if (!t.lastSend)
        return now;
    const int64_t earliest = *t.lastSend + t.interval / 2;
    if (t.newFrameAt)
        return std::max(*t.newFrameAt, earliest);
    if (t.stopping)
        return earliest;
    const int64_t wait = t.interval + (t.lastWasNew ? t.interval / 2 : 0);
    const int64_t onGrid = t.lastDeadline + wait;
    return onGrid >= earliest ? onGrid : *t.lastSend + wait;
}

} // namespace brillor
