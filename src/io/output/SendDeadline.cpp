#include "io/output/SendDeadline.h"

#include <algorithm>
#include <utility>

namespace brillor {

namespace {

constexpr int64_t kMs = 1'000'000;
// A fraction of the phase error is taken a frame, so the grid moves smoothly.
constexpr int64_t kPhaseGain = 8;

// The error wrapped into [-interval/2, interval/2): the grid only shifts its phase,
// whichever deadline a frame rode on.
int64_t wrapped(int64_t error, int64_t interval)
{
    error %= interval;
    if (error < 0)
        error += interval;
    return error >= interval - interval / 2 ? error - interval : error;
}

} // namespace

// A quarter of the interval, at most 6 ms: the tick that carries a press does more work
// than its neighbours (a new fade over the show) and publishes a few milliseconds after
// them; with less room its frame missed the deadline and waited a whole interval more.
int64_t sendMargin(int64_t interval) { return std::min(6 * kMs, interval / 4); }

int64_t maxPhaseStep(int64_t interval) { return std::min(kMs / 5, interval / 32); }

int64_t phaseLeak(int64_t interval) { return std::min(kMs / 20, interval / 500); }

void followPublish(GridPhase& phase, int64_t interval, std::optional<int64_t> publishedAt, int64_t deadline)
{
    phase.step = 0;
    const bool follows = std::exchange(phase.lastWasNew, publishedAt.has_value());
    if (!publishedAt)
        return;
    int64_t error = *publishedAt + sendMargin(interval) - deadline;
    // A frame published before its deadline could have ridden the one before it as well:
    // only the grid's phase counts. One published after its deadline was taken by a thread
    // that woke late: it is late by all of that, and wrapped it could pass for a very early
    // one and drag the grid off the publishes.
    if (*publishedAt <= deadline)
        error = wrapped(error, interval);
    // A frame after a re-send that looks early may have missed its deadline by more than
    // half an interval (a stall ended, the tick catching up): it counts as early by no more
    // than a step.
    if (!follows)
        error = std::max(error, -maxPhaseStep(interval));
    phase.earliest = phase.earliest ? std::min(error, *phase.earliest + phaseLeak(interval)) : error;
    const int64_t cap = maxPhaseStep(interval);
    phase.step = std::clamp(*phase.earliest / kPhaseGain, -cap, cap);
    // The grid moves by the step: the publishes lie that much nearer to it.
    *phase.earliest -= phase.step;
}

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
    const int64_t onGrid = t.lastDeadline + t.interval + t.phase.step;
    if (onGrid >= earliest)
        return onGrid;
    // The deadlines a late send overran are dropped; the grid keeps its phase.
    return onGrid + (earliest - onGrid + t.interval - 1) / t.interval * t.interval;
}

} // namespace brillor
