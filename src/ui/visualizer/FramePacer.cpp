#include "ui/visualizer/FramePacer.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace brillor {

namespace {

// Each step costs roughly half the one before on a big rig: a quarter fewer pixels or so,
// fewer beam pieces, then the pictures and the yokes go.
const std::array<PainterDetail, 7> kDetails{{
    {1.0, {0, true}, true, true},
    {1.0, {6, true}, true, false},
    {0.75, {6, true}, false, false},
    {0.5, {4, true}, false, false},
    {0.5, {3, false}, false, false},
    {0.35, {3, false}, false, false},
    {0.25, {3, false}, false, false},
}};

} // namespace

std::size_t FramePacer::levels() { return kDetails.size(); }

const PainterDetail& FramePacer::detailAt(std::size_t level) { return kDetails[std::min(level, kDetails.size() - 1)]; }

void FramePacer::frameDrawn(const FrameCost& cost, std::size_t level)
{
    last_ = cost;
    level = std::min(level, kDetails.size() - 1);
    lastLevel_ = level;
    const double over = static_cast<double>(cost.cost.count()) / static_cast<double>(kBudget.count());
    if (over > 1) {
        // Coarser at once by as many steps as the frame was times over its budget doubles,
        // so a big rig finds its detail in a frame or two and not after seconds of them.
        const auto steps = static_cast<std::size_t>(1 + std::floor(std::log2(over)));
        level_ = std::min(level + steps, kDetails.size() - 1);
        cheapFrames_ = 0;
        return;
    }
    level_ = level;
    // Cheap enough that the finer step, about twice the cost, would still fit.
    if (over < 0.4 && level_ > 0) {
        if (++cheapFrames_ >= kCheapRun) {
            --level_;
            cheapFrames_ = 0;
        }
    } else {
        cheapFrames_ = 0;
    }
}

FramePacer::Clock::time_point FramePacer::nextStart() const
{
    const Clock::time_point began = last_.end - last_.cost;
    Clock::time_point next = began + kInterval;
    if (lastLevel_ == kDetails.size() - 1 && last_.cost > kBudget) {
        // The coarsest detail is still too dear: the frames spread out to hold the share.
        const auto spread = std::chrono::duration_cast<Clock::duration>(last_.cost / kShare);
        next = std::max(next, began + spread);
    }
    return next;
}

} // namespace brillor
