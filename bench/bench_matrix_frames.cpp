// Matrix frames into steps and back: a 64 x 64 matrix of RGB pixels (12,288 channels over
// 24 universes), 20 frames into 20 steps of the current playback, and the 20 steps read
// back into frames.
//
// Beside each, in the same run, the baseline: the same 245,760 values written straight into
// the same step tables of a fresh rig (a loop over precomputed channel and value pairs), or
// read straight back. ratio is the operation's processor time over the baseline's (targets: at most 3).

#include "engine/Context.h"
#include "engine/core/SilentPrompter.h"
#include "engine/effects/EffectSteps.h"
#include "engine/effects/MatrixFrameWriter.h"
#include "engine/mainwindow/PlaybackWindowAdapter.h"
#include "engine/mainwindow/RegistryPlaybackHost.h"
#include "support/FakeEffectStepsPort.h"
#include "support/FakePlaybackNeighbours.h"
#include "engine/mainwindow/RegistryPlaybackPeers.h"
#include "PixelMatrixShow.h"
#include "ThreadClock.h"

#include "ElapsedNs.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

namespace brillor {
namespace {

// A Rig holds one playback, the frames, and the same colours flattened into channel and value
// pairs, so one set of data can travel two ways: through MatrixFrameWriter, or straight into and
// out of the Playback's step table. Each benchmark clocks the two ways in turn and reports the
// quotient of the summed times. Rigs are built and torn down while the library's timer is paused.
// Reading needs steps to read, so a write has to come first on the same rig.
constexpr int32_t kSide = 64;
constexpr int32_t kUniverses = 24;
constexpr int32_t kFrames = 20;

using bench::elapsedNs;

// The window factory captures this, so a Rig must stay where it was built; the benchmarks hold it
// by unique_ptr.
class Rig {
public:
    Rig()
        : folder_(std::filesystem::temp_directory_path() / ("brillor-bench-matrix-" + std::to_string(::getpid()))),
          context_(folder_, prompter_), host_(context_.playbackRegistry, playbackNeighbours_.peers()), peers_(context_.playbackRegistry)
    {
        test::SmallPresetShow patch;
        ShowState& show = patch.show;
        bench::placePixelMatrix(patch, kSide, kUniverses);
        // Copies the whole show, so anything set on the context's show earlier is overwritten;
        // currentPlayback is set further down for that reason.
        context_.show = show;
        context_.playbackRegistry.setWindowFactory([this] {
            return std::make_unique<PlaybackWindowAdapter>(context_.playbackContext, host_, context_.playbackRegistry);
        });
        context_.playbackRegistry.clkAddPlaybackControl(1, false, false, false);
        context_.show.currentPlayback = 1;
        frames_ = std::make_shared<ClsMatrix>();
        for (int32_t k = 0; k < kFrames; ++k) {
            auto frame = std::make_shared<ClsColours>();
            // Pixel 100 of frame 2 gets 700 + 26 = 726, or 0x0002D6. The largest value, 4095 * 7 +
            // 19 * 13 = 28,912, is well below the mask.
            for (int32_t p = 0; p < kSide * kSide; ++p)
                frame->SetColor(p, (p * 7 + k * 13) & 0xFFFFFF);
            frames_->SetFrame(k, frame);
        }
        // The same values as pairs, in the writer's order (red, blue, green).
        for (int32_t k = 0; k < kFrames; ++k)
            for (int32_t p = 0; p < kSide * kSide; ++p) {
                // Must stay the same formula as the frames above, or the two sides would no longer
                // store the same values. For 726 the low byte gives red 214 on channel 301, then
                // blue 0 on 303 and green 2 on 302. A pair carries no step: its place in the list
                // tells which.
                const int32_t c = (p * 7 + k * 13) & 0xFFFFFF;
                pairs_.push_back({3 * p + 1, c & 255});
                pairs_.push_back({3 * p + 3, (c >> 16) & 255});
                pairs_.push_back({3 * p + 2, (c >> 8) & 255});
            }
    }
    ~Rig()
    {
        std::error_code ec;
        // The error_code form reports a failure in ec instead of throwing, which in a destructor
        // would end the program; a folder that is already gone is no error.
        std::filesystem::remove_all(folder_, ec);
    }

    Playback& playback()
    {
        // The cast is unchecked and holds only because the factory in the constructor makes
        // PlaybackWindowAdapters. Change the two together.
        return static_cast<PlaybackWindowAdapter*>(context_.playbackRegistry.first(1))->playback();
    }
    void write() { writer_.writeFramesToSteps(frames_.get(), "Big", kSide, false, 1, 0); }
    // The name and side must match those given in write(), so that the steps are read back as the
    // same matrix.
    void read() { benchmark::DoNotOptimize(writer_.transferFromPlayback("Big", kSide)); }
    void bareWrite()
    {
        Playback& p = playback();
        // Making room for the steps and channels is part of the timed baseline, as it is called
        // from within bareWrite.
        p.ensureStepRoom(kFrames);
        std::vector<int32_t> channels(3 * kSide * kSide);
        for (std::size_t i = 0; i < channels.size(); ++i)
            channels[i] = static_cast<int32_t>(i) + 1;
        p.reserveStepChannels(channels);
        const std::size_t perFrame = 3 * kSide * kSide;
        // Each frame fills 12,288 pairs, so the index gives the step, counted from 1: pair 12,287
        // goes to step 1, pair 12,288 to step 2 and the last, 245,759, to step 20.
        for (std::size_t i = 0; i < pairs_.size(); ++i)
            p.setStepValue(pairs_[i].first, static_cast<int32_t>(i / perFrame) + 1, pairs_[i].second);
    }
    void bareRead()
    {
        Playback& p = playback();
        int64_t sum = 0;
        const std::size_t perFrame = 3 * kSide * kSide;
        for (std::size_t i = 0; i < pairs_.size(); ++i)
            sum += p.stepValue(pairs_[i].first, static_cast<int32_t>(i / perFrame) + 1);
        benchmark::DoNotOptimize(sum);
    }

private:
    std::filesystem::path folder_;
    SilentPrompter prompter_;
    Context context_;
    test::FakePlaybackNeighbours playbackNeighbours_;
    RegistryPlaybackHost host_;
    RegistryPlaybackPeers peers_;
    test::FakeEffectStepsPort stepsPort_;
    // Built from members declared above it, as writer_ is from steps_ and fadeSlider_; moving any
    // of them below its user would hand over an object not yet constructed.
    EffectSteps steps_{context_.show, context_.playbackOperations, peers_, stepsPort_};
    struct StillSlider final : FadeSliderPort {
        void setFadeTimeSlider(int32_t) override {}
    } fadeSlider_;
    MatrixFrameWriter writer_{steps_, fadeSlider_};
    SharedMatrix frames_;
    std::vector<std::pair<int32_t, int32_t>> pairs_;
};

void BM_MatrixWriteFramesToSteps(benchmark::State& state)
{
    double runNs = 0, baseNs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Two new rigs each time, because a write leaves its steps behind: a second one on the
        // same rig would meet a table already filled, and so would the baseline after the writer.
        auto a = std::make_unique<Rig>();
        auto b = std::make_unique<Rig>();
        state.ResumeTiming();
        auto start = bench::ThreadClock::now();
        a->write();
        runNs += elapsedNs(start);
        start = bench::ThreadClock::now();
        b->bareWrite();
        baseNs += elapsedNs(start);
        state.PauseTiming();
        // Freed while paused, so that the teardown stays out of the library's time; the ratio is
        // taken from the ThreadClock sums and does not include it either way.
        a.reset();
        b.reset();
        state.ResumeTiming();
    }
    state.counters["ratio"] = baseNs > 0 ? runNs / baseNs : 0;
}
BENCHMARK(BM_MatrixWriteFramesToSteps)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_MatrixTransferFromPlayback(benchmark::State& state)
{
    double runNs = 0, baseNs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto a = std::make_unique<Rig>();
        // Fills the steps that both reads go over, outside either timing. One rig serves both
        // here, since the baseline has to read the very steps the writer stored.
        a->write();
        state.ResumeTiming();
        auto start = bench::ThreadClock::now();
        a->read();
        runNs += elapsedNs(start);
        start = bench::ThreadClock::now();
        a->bareRead();
        baseNs += elapsedNs(start);
        state.PauseTiming();
        a.reset();
        state.ResumeTiming();
    }
    // A quotient of sums over the three iterations, not a mean of three ratios; 0 stands for a
    // baseline that measured no time.
    state.counters["ratio"] = baseNs > 0 ? runNs / baseNs : 0;
}
BENCHMARK(BM_MatrixTransferFromPlayback)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace brillor
