// The pace of the 3D view drawn on the processor: a slow frame makes the next ones coarser,
// never rarer, until the coarsest step; cheap frames bring the detail back.
#include "ui/visualizer/FramePacer.h"

#include <gtest/gtest.h>

#include <chrono>

namespace brillor::test {
namespace {

using namespace std::chrono_literals;
using Clock = FramePacer::Clock;

// A frame that began at `began` and cost `cost`.
FrameCost frame(Clock::time_point began, std::chrono::nanoseconds cost) { return {began + cost, cost}; }

const Clock::time_point t0 = Clock::time_point(1h);

TEST(FramePacer, ASlowFrameLowersTheDetailAndTheNextFrameKeepsThePace)
{
    const std::size_t coarsest = FramePacer::levels() - 1;
    struct Case {
        std::chrono::milliseconds cost;
        std::size_t drawnAt, nextLevel;
    };
    // kBudget is 17.6 ms: a frame just over it goes one step coarser, one many times over it
    // as many steps as its excess doubles, never past the coarsest.
    const Case cases[] = {
        {25ms, 0, 1},  {45ms, 0, 2},  {90ms, 2, 5},          {4600ms, 0, coarsest},
        {17ms, 3, 3},  {30ms, coarsest, coarsest},
    };
    for (const Case& c : cases) {
        FramePacer pacer;
        pacer.frameDrawn(frame(t0, c.cost), c.drawnAt);
        EXPECT_EQ(pacer.level(), c.nextLevel) << c.cost.count() << " ms at step " << c.drawnAt;
        if (c.drawnAt != coarsest) {
            EXPECT_EQ(pacer.nextStart(), t0 + FramePacer::kInterval)
                << "the frame after one of " << c.cost.count() << " ms keeps the pace";
        }
    }
}

TEST(FramePacer, OnlyTheCoarsestStepSpreadsTheFramesToHoldTheShare)
{
    const std::size_t coarsest = FramePacer::levels() - 1;
    FramePacer pacer;
    pacer.frameDrawn(frame(t0, 50ms), coarsest);
    EXPECT_EQ(pacer.level(), coarsest);
    // 50 ms is a fifth of 250 ms.
    EXPECT_EQ(pacer.nextStart(), t0 + 250ms);
    pacer.frameDrawn(frame(t0 + 250ms, 10ms), coarsest);
    EXPECT_EQ(pacer.nextStart(), t0 + 250ms + FramePacer::kInterval) << "within budget: the pace again";
}

TEST(FramePacer, ARunOfCheapFramesRaisesTheDetailOneStep)
{
    FramePacer pacer;
    pacer.frameDrawn(frame(t0, 70ms), 0);
    const std::size_t coarse = pacer.level();
    ASSERT_GT(coarse, 1u);
    Clock::time_point at = t0;
    auto cheap = [&](std::chrono::milliseconds cost) {
        at = pacer.nextStart();
        pacer.frameDrawn(frame(at, cost), pacer.level());
    };
    for (int i = 0; i < FramePacer::kCheapRun - 1; ++i)
        cheap(3ms);
    EXPECT_EQ(pacer.level(), coarse) << "not before the run is complete";
    cheap(12ms); // a frame that costs more than a cheap one starts the run again
    for (int i = 0; i < FramePacer::kCheapRun - 1; ++i)
        cheap(3ms);
    EXPECT_EQ(pacer.level(), coarse);
    cheap(3ms);
    EXPECT_EQ(pacer.level(), coarse - 1);
    EXPECT_EQ(pacer.nextStart(), at + FramePacer::kInterval);
}

} // namespace
} // namespace brillor::test
