#include "io/output/SendDeadline.h"

#include <algorithm>

namespace brillor {

namespace {

constexpr int64_t kMs = 1'000'000;
// A fraction of each publish's phase error is taken, so the grid follows the mean phase
// of the publishes, not any single one.
constexpr int64_t kPhaseGain = 8;

// How far the grid is to move for a frame published at `publishedAt` that went out at the
// grid's `deadline`: toward the publish plus the margin, by a bounded fraction.
int64_t phaseStep(int64_t interval, int64_t publishedAt, int64_t deadline)
{
    // The error wrapped into [-interval/2, interval/2): the grid only shifts its phase,
    // whichever deadline the frame rode on.
    int64_t error = (publishedAt + sendMargin(interval) - deadline) % interval;
    if (error < 0)
        error += interval;
    if (error >= interval - interval / 2)
        error -= interval;
    const int64_t cap = maxPhaseStep(interval);
    return std::clamp(error / kPhaseGain, -cap, cap);
}

} // namespace

int64_t sendMargin(int64_t interval) { return std::min(2 * kMs, interval / 8); }

int64_t maxPhaseStep(int64_t interval) { return std::min(kMs / 5, interval / 32); }

std::optional<int64_t> nextSendDeadline(const SendTimes& t, int64_t now)
{
    if (!t.lastSend) {
        if (t.newFrameAt)
            return *t.newFrameAt + sendMargin(t.interval);
        return t.stopping ? std::optional<int64_t>(now) : std::nullopt;
    }
    const int64_t earliest = *t.lastSend + t.interval / 2;
    if (t.stopping)
        return earliest;
    const int64_t step = t.lastSentPublishedAt ? phaseStep(t.interval, *t.lastSentPublishedAt, t.lastDeadline) : 0;
    const int64_t onGrid = t.lastDeadline + t.interval + step;
    return onGrid >= earliest ? onGrid : *t.lastSend + t.interval;
}

} // namespace brillor
