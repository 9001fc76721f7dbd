// The 3D view's live feed: 1,000 sixteen-channel moving heads over 32 universes into the
// 3D scene. Targets, each against its baseline in the same run:
//   BM_FeedTickNoChange  a tick with no level changed, at most 4 times a bare copy of the
//                        heads' 16,000 levels;
//   BM_FeedTickAllChange a tick with every level changed, at most 3 times a bare loop making
//                        the same setter calls on the scene with precomputed values.
#include "engine/show/ChannelDisplayColours.h"
#include "engine/visualizer/VisualizerFeed.h"
#include "engine/visualizer/VisualizerScene.h"

#include "ElapsedNs.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace brillor;

// At 512 channels to a universe, 1,000 heads of 16 channels fill 16,000 of the 16,384 in 32
// universes; 31 universes would hold only 15,872.
constexpr int32_t kHeads = 1000;
constexpr int32_t kChannels = 16;
constexpr int32_t kUniverses = 32;

using bench::elapsedNs;

// One look of every head: the levels of its channels 1..9 (pan, pan fine, tilt, tilt fine,
// dimmer, shutter, colour wheel, gobo, gobo rotation) and what the scene is told of them.
struct Look {
    std::array<int32_t, 9> levels;
    int32_t pan, tilt, intensity, shutter, colour, gobo;
};

// The scene values follow from the ranges Rig sets up. Colour level 5 lies in 0..9, the first
// wheel entry, 255; level 95 lies in 90..99, the tenth, 0xFF00FF. Gobo level 3 picks the first
// gobo, which is texture 2 because circle.bmp comes first; level 75 picks the eighth, texture 9.
// Pan is coarse x 255 + fine, so 10 and 20 give 2570.
const Look kLookA{{10, 20, 30, 40, 255, 255, 5, 3, 50}, 10 * 255 + 20, 30 * 255 + 40, 115, 255, 255, 2};
const Look kLookB{{200, 100, 90, 80, 128, 200, 95, 75, 60}, 200 * 255 + 100, 90 * 255 + 80, 58, 200, 0xFF00FF, 9};

// The feed is built from the show, scene and colours, so it must stay declared after them: members
// are constructed in declaration order.
struct Rig {
    ShowState show;
    ChannelDisplayColours colours;
    VisualizerScene scene;
    VisualizerFeed feed{show, scene, colours};
    std::filesystem::path folder = "/nonexistent-brillor-bench";

    Rig()
    {
        show.channelCount = kUniverses * kChannelsPerUniverse;
        show.redimForMoreUniverses(show.channelCount);
        show.fixtureTypeCount = 1;
        ClsFixture& t = show.fixtureTypeSlot(1);
        t.ChannelsUsed = kChannels;
        t.fixtureType = "Moving Yoke";
        t.panRange = 540;
        t.tiltRange = 270;
        // One role for each channel, in channel order; raising kChannels without adding roles here
        // would read past the end of the array.
        const char* roles[] = {"pan", "panfine", "tilt", "tiltfine", "dimmer", "shutter", "color", "gobo",
                               "gobo rotation", "prism", "focus", "zoom", "frost", "iris", "control", "speed"};
        for (int32_t c = 1; c <= kChannels; ++c)
            t.setChannel_prop(c, roles[c - 1]);
        t.colorChannel = 7;
        t.goboChannel = 8;
        const int32_t wheel[] = {255, 65280, 16711680, 65535, 16776960, 8421504, 33023, 16711935, 4210752, 0xFF00FF};
        // Range r covers levels 10 x (r - 1) to 10 x r - 1, so the ten ranges run without gaps
        // from 0 to 99.
        for (int r = 1; r <= 10; ++r) {
            t.setProperties(r, rangeColumnOf(7), std::to_string(wheel[r - 1]));
            t.setFrom(r, rangeColumnOf(7), static_cast<int16_t>(10 * (r - 1)));
            t.setToo(r, rangeColumnOf(7), static_cast<int16_t>(10 * r - 1));
        }
        std::vector<std::filesystem::path> textures{folder / "images" / "circle.bmp"};
        for (int r = 1; r <= 8; ++r) {
            const std::string name = "gobo" + std::to_string(r) + ".bmp";
            t.setProperties(r, rangeColumnOf(8), name);
            t.setFrom(r, rangeColumnOf(8), static_cast<int16_t>(10 * (r - 1)));
            t.setToo(r, rangeColumnOf(8), static_cast<int16_t>(10 * r - 1));
            textures.push_back(folder / "images" / name);
        }
        for (int32_t i = 1; i <= kHeads; ++i) {
            PlacedFixture& p = show.fixtures[static_cast<std::size_t>(i)];
            // Heads are patched back to back from channel 1: head 2 starts at 17 and head 1,000 at
            // 15,985, ending on 16,000.
            const int32_t s = 1 + kChannels * (i - 1);
            p.fixtureType = 1;
            p.fixtureStartChannel = s;
            p.fixturePanChannel = s;
            p.fixturePanFineChannel = s + 1;
            p.fixtureTiltChannel = s + 2;
            p.fixtureTiltFineChannel = s + 3;
            p.fixtureDimmerChannel = s + 4;
            p.fixtureShutterChannel = s + 5;
            p.fixtureGoboRotationChannel = s + 8;
            // The scene gets the same number i as the show's fixture, and the same 540 and 270
            // degree ranges as the fixture type.
            scene.addFixture(0, 15, 0, 0, 0, i, "fixture" + std::to_string(i), 540, 270, 1, 0.5f, 1, true, 1);
        }
        show.fixtureCount = kHeads;
        show.raisePatchChanged();
        feed.load(textures, folder);
    }

    // Writes the look to channels 1 to 9 of each head and leaves 10 to 16 as they are. Levels are
    // indexed by channel number from 1, hence the 1 + in the index.
    void apply(const Look& look)
    {
        for (int32_t i = 0; i < kHeads; ++i)
            for (int32_t k = 0; k < 9; ++k)
                show.dmxLevels[static_cast<std::size_t>(1 + kChannels * i + k)] = look.levels[static_cast<std::size_t>(k)];
    }
};

void BM_FeedTickNoChange(benchmark::State& state)
{
    Rig rig;
    rig.apply(kLookA);
    // No gobo rotation: the one value sent on every tick regardless.
    for (int32_t i = 0; i < kHeads; ++i)
        rig.show.dmxLevels[static_cast<std::size_t>(1 + kChannels * i + 8)] = 0;
    // These ticks run before the timed loop, so the first sending of the look is not counted as a
    // tick without changes.
    rig.feed.tick();
    rig.feed.tick();
    std::vector<int32_t> copy(static_cast<std::size_t>(kHeads * kChannels));
    double tickNs = 0, copyNs = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        // A tick that returns a non-empty result counts as failed and ends the benchmark, as a
        // ratio from it would mean nothing.
        if (!rig.feed.tick().empty()) {
            state.SkipWithError("the feed failed");
            return;
        }
        tickNs += elapsedNs(start);
        start = std::chrono::steady_clock::now();
        // Starts at element 1, the level of channel 1, and copies the heads' 16,000 levels; the
        // two calls after it keep the compiler from dropping the unused copy.
        std::copy_n(rig.show.dmxLevels.begin() + 1, kHeads * kChannels, copy.begin());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
        copyNs += elapsedNs(start);
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["tick_us"] = tickNs / n / 1e3;
    state.counters["copy_us"] = copyNs / n / 1e3;
    // Both sums cover the same iterations, so the ratio needs no division by n. The benchmark's
    // own time holds tick and copy together, which is why each is clocked separately.
    state.counters["ratio"] = tickNs / copyNs;
}
BENCHMARK(BM_FeedTickNoChange);

void BM_FeedTickAllChange(benchmark::State& state)
{
    Rig rig;
    rig.apply(kLookA);
    // Sends look A once beforehand; the loop then starts with look B, so already the first timed
    // tick finds all nine levels changed.
    rig.feed.tick();
    OrvixVisualizer& control = rig.scene;
    double tickNs = 0, bareNs = 0;
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        const Look& look = flip ? kLookB : kLookA;
        // Keeps the 9,000 level writes out of the benchmark's own time; the tick's clock starts
        // only after them.
        state.PauseTiming();
        rig.apply(look);
        state.ResumeTiming();
        auto start = std::chrono::steady_clock::now();
        rig.feed.tick();
        tickNs += elapsedNs(start);
        // The same calls with their values worked out beforehand.
        const float rotation = rig.show.fixtures[1].fixtureVizRotation;
        start = std::chrono::steady_clock::now();
        // Seven setter calls for each head, 7,000 in all. The rotation is read from head 1 after
        // the tick and serves every head, since they all carry the same levels.
        for (int32_t i = 1; i <= kHeads; ++i) {
            control.setFixturePan(i, look.pan);
            control.setFixtureTilt(i, look.tilt);
            control.setFixtureIntensity(i, look.intensity);
            control.setFixtureShutter(i, look.shutter);
            control.setFixtureColor(i, look.colour);
            control.setFixtureGobo(i, look.gobo);
            control.setFixtureGoboRotation(i, rotation);
        }
        benchmark::ClobberMemory();
        bareNs += elapsedNs(start);
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["tick_us"] = tickNs / n / 1e3;
    state.counters["bare_us"] = bareNs / n / 1e3;
    state.counters["ratio"] = tickNs / bareNs;
}
BENCHMARK(BM_FeedTickAllChange);

} // namespace
