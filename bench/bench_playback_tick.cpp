// The engine tick of every running playback, for universes {1, 8, 64} x running
// playbacks {1, 8, 32} x placed fixtures {0, 40 per universe}, during a long crossfade
// and with a step advance on every tick. Each iteration is one output tick (every
// playback ticks once). Beside it, in the same run and interleaved with it, a plain loop
// over the same arrays (fade value, increment, owner, live level) gives the floor.
//
// Counters: ns_per_tick (engine), ns_per_pb_channel (engine, per playback x channel),
// plain_ns_per_tick, ratio_to_plain.

#include "BenchPlaybackHost.h"
#include "engine/Context.h"
#include "engine/playback/Playback.h"
#include "engine/core/SilentPrompter.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <optional>
#include <random>
#include <vector>

using namespace brillor;

namespace {

using bench::BenchHost;

// Twelve channels: a moving head with a dimmer (odd fixtures) or an LED par without one
// (even fixtures); both with 16-bit pan and tilt.
void placeFixtures(ShowState& show, int32_t perUniverse)
{
    // Both tables agree from the fifth role on: pan, pan fine, tilt and tilt fine sit at offsets 4
    // to 7. The channel numbers set below rely on it, so a role moved here must be moved there
    // too.
    const char* withDimmer[] = {"dimmer", "red", "green", "blue", "pan", "pan fine",
                                "tilt",   "tilt fine", "gobo", "color", "shutter", "zoom"};
    const char* withoutDimmer[] = {"red", "green", "blue", "white", "pan", "pan fine",
                                   "tilt", "tilt fine", "gobo", "color", "shutter", "zoom"};
    for (int t = 1; t <= 2; ++t) {
        ClsFixture& type = show.fixtureTypeSlot(t);
        for (int i = 0; i < 12; ++i)
            type.setChannel_prop(i + 1, t == 1 ? withDimmer[i] : withoutDimmer[i]);
        type.ChannelsUsed = 12;
    }
    // Runs on through the universes, so the two kinds keep alternating and f ends as the total: 64
    // universes of 40 give 2,560.
    int16_t f = 0;
    for (int32_t u = 0; u < show.universeCount(); ++u) {
        for (int32_t k = 0; k < perUniverse; ++k) {
            ++f;
            // With u = 1 and k = 2 this is 512 + 24 + 1 = 537. Forty fixtures take 480 of a
            // universe's 512 channels; the rest keep the roles Rig gave them. At 64 universes the
            // highest start is 32,725, which still fits the int16_t casts below; a 65th universe
            // would not.
            const int32_t start = u * kChannelsPerUniverse + k * 12 + 1;
            PlacedFixture& fx = show.fixtures[static_cast<std::size_t>(f)];
            const bool dimmer = f % 2 == 1;
            fx.fixtureType = static_cast<int16_t>(dimmer ? 1 : 2);
            fx.fixtureStartChannel = static_cast<int16_t>(start);
            // Zero means no dimmer; it cannot be mistaken for a channel, as those start at 1.
            fx.fixtureDimmerChannel = static_cast<int16_t>(dimmer ? start : 0);
            fx.fixturePanChannel = static_cast<int16_t>(start + 4);
            fx.fixturePanFineChannel = static_cast<int16_t>(start + 5);
            fx.fixtureTiltChannel = static_cast<int16_t>(start + 6);
            fx.fixtureTiltFineChannel = static_cast<int16_t>(start + 7);
            const char* const* roles = dimmer ? withDimmer : withoutDimmer;
            for (int i = 0; i < 12; ++i) {
                const auto c = static_cast<std::size_t>(start + i);
                show.channelFunction[c] = roles[i];
                // One for the dimmer or, without a dimmer, for red, green, blue and white; the
                // other channels get zero in place of the one Rig set.
                show.fadeOutChannel[c] = (dimmer ? i == 0 : i < 4) ? 1 : 0;
            }
        }
    }
    show.fixtureCount = f;
}

// One show with its playbacks running, plus the arrays of the plain loop. Both ticks work on the
// same show, and the plain loop writes into its live levels between engine ticks.
struct Rig {
    explicit Rig(int32_t universes, int32_t playbacks, int32_t fixturesPerUniverse, bool advanceEveryTick)
        : context("/nonexistent-brillor-bench", prompter)
    {
        ShowState& show = context.show;
        show.redimForMoreUniverses(universes * kChannelsPerUniverse);
        // Defaults for the whole show. placeFixtures() overwrites part of them, so it has to run
        // after this loop.
        for (int32_t c = 1; c <= show.channelCount; ++c) {
            show.channelFunction[static_cast<std::size_t>(c)] = "dimmer";
            show.fadeChannel[static_cast<std::size_t>(c)] = 1;
            show.fadeOutChannel[static_cast<std::size_t>(c)] = 1;
        }
        if (fixturesPerUniverse > 0)
            placeFixtures(show, fixturesPerUniverse);

        // The fixed seed gives the same step levels each time, so runs with the same arguments can
        // be compared.
        std::mt19937 random(7);
        const float fade = advanceEveryTick ? 0.05f : 100000.0f; // one tick, or a day
        for (int32_t n = 1; n <= playbacks; ++n) {
            auto p = std::make_unique<Playback>(context.playbackContext, host);
            p->setMyPlayBackNumber(n);
            // Two steps with different random levels give each fade somewhere to go; the count is
            // set before stepRow() asks for either of them.
            p->setMaxSequenceSteps(2);
            for (int32_t s = 1; s <= 2; ++s) {
                auto row = p->stepRow(s);
                for (int32_t c = 1; c <= show.channelCount; ++c)
                    row[c] = static_cast<int32_t>(random() % 256);
                p->fadeUpTimes[static_cast<std::size_t>(s)] = fade;
                p->fadeDownTimes[static_cast<std::size_t>(s)] = fade;
            }
            for (int32_t c = 1; c <= show.channelCount; ++c)
                p->channelInSequence[static_cast<std::size_t>(c)] = 1;
            p->sliderDimmer = 80;
            playbackList.push_back(std::move(p));
        }
        // Every playback uses every channel; each channel belongs to one of them.
        for (int32_t c = 1; c <= show.channelCount; ++c)
            show.channelOwner[static_cast<std::size_t>(c)] = static_cast<int16_t>(c % playbacks + 1);
        // Starting waits until levels, times and owners are set. Each playback is advanced once
        // from step 0 and then marked as running, so the first timed tick meets playbacks already
        // under way.
        for (auto& p : playbackList) {
            p->currentStep = 0;
            p->advanceStep(false);
            p->isRunning = true;
        }
        // One entry more than there are channels, so that the channel number itself is the index.
        plainValues.assign(static_cast<std::size_t>(playbacks),
                           std::vector<float>(static_cast<std::size_t>(show.channelCount) + 1, 100.0f));
        plainIncrements.assign(static_cast<std::size_t>(playbacks),
                               std::vector<float>(static_cast<std::size_t>(show.channelCount) + 1, 0.001f));
    }

    // The number goes up first, so ticks run from 1, and the playbacks all get the same number
    // within one tick.
    void engineTick()
    {
        ++outputTick;
        for (auto& p : playbackList)
            p->tick(outputTick);
    }

    // The floor: per playback and channel, step the fade value and write it when owned.
    void plainTick()
    {
        ShowState& show = context.show;
        int32_t* dmx = show.dmxLevels.data();
        const int16_t* owner = show.channelOwner.data();
        const int32_t n = show.channelCount;
        for (std::size_t i = 0; i < playbackList.size(); ++i) {
            float* value = plainValues[i].data();
            const float* increment = plainIncrements[i].data();
            // Matches the owner numbers, which start at 1: with 8 playbacks, channel 8 has owner 8
            // % 8 + 1 = 1, the playback at i = 0, and channel 9 has owner 2.
            const auto me = static_cast<int16_t>(i + 1);
            for (int32_t c = 1; c <= n; ++c) {
                const float v = value[c] - increment[c];
                value[c] = v;
                // Each playback steps every channel but writes only its own, so a channel is
                // written once per tick. The cast drops the fraction: 99.999 becomes 99.
                if (owner[c] == me)
                    dmx[c] = static_cast<int32_t>(v);
            }
        }
    }

    SilentPrompter prompter;
    Context context;
    BenchHost host;
    // Declared after context and host, so that the playbacks, which are built over both, are
    // destroyed first.
    std::vector<std::unique_ptr<Playback>> playbackList;
    std::vector<std::vector<float>> plainValues, plainIncrements;
    uint64_t outputTick = 0;
};

void BM_PlaybackTick(benchmark::State& state)
{
    const auto universes = static_cast<int32_t>(state.range(0));
    const auto playbacks = static_cast<int32_t>(state.range(1));
    const auto fixtures = static_cast<int32_t>(state.range(2));
    const bool advance = state.range(3) != 0;
    Rig rig(universes, playbacks, fixtures, advance);

    using Clock = std::chrono::steady_clock;
    double engineNs = 0, plainNs = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        rig.engineTick();
        const auto t1 = Clock::now();
        // The pause keeps the plain loop out of the row's own time; engineNs and plainNs come from
        // the clock readings instead.
        state.PauseTiming();
        rig.plainTick();
        const auto t2 = Clock::now();
        state.ResumeTiming();
        benchmark::DoNotOptimize(rig.context.show.dmxLevels.data());
        benchmark::ClobberMemory();
        engineNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
        plainNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
    }
    const double ticks = static_cast<double>(state.iterations());
    // For example, 8 playbacks on 8 universes make 8 * 8 * 512 = 32,768 cells.
    const double cells = static_cast<double>(playbacks) * universes * kChannelsPerUniverse;
    state.counters["ns_per_tick"] = engineNs / ticks;
    state.counters["ns_per_pb_channel"] = engineNs / ticks / cells;
    state.counters["plain_ns_per_tick"] = plainNs / ticks;
    state.counters["ratio_to_plain"] = plainNs > 0 ? engineNs / plainNs : 0;
    state.SetLabel(advance ? "advance every tick" : "crossfade");
}

} // namespace

// The lists multiply out to 3 * 3 * 2 * 2 = 36 rows, each with a Rig of its own.
BENCHMARK(BM_PlaybackTick)
    ->ArgNames({"universes", "playbacks", "fixtures", "advance"})
    ->ArgsProduct({{1, 8, 64}, {1, 8, 32}, {0, 40}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);
