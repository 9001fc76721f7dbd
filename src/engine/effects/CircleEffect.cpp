#include "engine/effects/CircleEffect.h"

#include <utility>

namespace brillor {

CircleStepResult stepCircleEffect(GradientPointers& p, DibBuffer& picFrom)
{
    const int32_t n = p.pointerCount();
    if (p.circleStep == 0)
        p.circleStep = n;
    if (p.circleStep > n)
        p.circleStep = n;
    else
        p.circleStep -= 1;
    const int32_t k = p.circleStep;
    std::vector<GradientStop>& entries = p.gradientPointers;
    std::vector<GradientStop>& stops = p.circleStops;
    stops.resize(entries.size());
    // The first two entries change places for the step (with one pointer its partner is the
    // spare, so the rings take the spare's colour).
    const bool exchange = entries.size() >= 2;
    if (exchange)
        std::swap(entries[0], entries[1]);
    for (int32_t i = 1; i <= n; ++i) {
        int32_t j = i + k;
        if (j > n)
            j -= n;
        stops[static_cast<std::size_t>(i - 1)].colour = entries[static_cast<std::size_t>(i - 1)].colour;
        stops[static_cast<std::size_t>(j - 1)].position = entries[static_cast<std::size_t>(i - 1)].position;
    }
    if (exchange)
        std::swap(entries[0], entries[1]);
    if (!entries.empty())
        stops.back() = entries.back();
    return {n, drawGradient(picFrom, stops, kCircularGradient, 0, 0, 0)};
}

} // namespace brillor
