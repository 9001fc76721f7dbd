#pragma once
// Paces the frames of the 3D view drawn on the processor. The view keeps its frame rate,
// one frame every kInterval, and keeps its worker to kShare of a core by drawing each
// frame more coarsely (fewer pixels, fewer beam segments, plain gobo discs, heads without
// their yokes) when frames cost more than their part of the interval; a run of cheap
// frames brings the detail back. Only at the coarsest detail, on a rig too big even for
// that, are frames spaced further apart to hold the share.

#include "ui/visualizer/FrameCost.h"
#include "ui/visualizer/ScenePainter.h"

#include <chrono>
#include <cstddef>

namespace brillor {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;
    // A little over ten frames a second: the frames follow the feed's ticks and a timer, whose
    // lateness must not bring the rate under ten.
    static constexpr std::chrono::milliseconds kInterval{88};
    // Of a core, the worker's frames: the rest of a quarter goes to the feed, the copies
    // of the scene and the blits on the main thread.
    static constexpr double kShare = 0.2;
    // A frame's cost within its share of the interval.
    static constexpr std::chrono::nanoseconds kBudget{
        static_cast<std::chrono::nanoseconds::rep>(std::chrono::nanoseconds(kInterval).count() * kShare)};
    // How many frames in a row must cost little before the detail rises a step.
    static constexpr int kCheapRun = 10;

    // The detail steps, finest first.
    static std::size_t levels();
    static const PainterDetail& detailAt(std::size_t level);

    // The step the next frame is drawn at.
    std::size_t level() const { return level_; }
    const PainterDetail& detail() const { return detailAt(level_); }
    // A frame drawn at `level` came back with its cost: the detail of the next follows it.
    void frameDrawn(const FrameCost& cost, std::size_t level);
    // When the next frame may be asked for: kInterval after the last one began, later only
    // where the coarsest detail still costs more than the budget.
    Clock::time_point nextStart() const;

private:
    std::size_t level_ = 0, lastLevel_ = 0;
    int cheapFrames_ = 0;
    FrameCost last_;
};

} // namespace brillor
