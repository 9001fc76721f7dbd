// The patch's analyses over whole shows (every start-up, load and patch runs them) and a
// patch commit into a large show.
#include "engine/core/SilentPrompter.h"
#include "engine/patch/PatchCommit.h"
#include "engine/patch/StagePatchWindows.h"
#include "engine/patch/StageView.h"
#include "engine/show/ShowContext.h"
#include "support/FakePatchNeighbours.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace brillor;

// A show of `universes` universes holding fixtures of `width` channels from channel 1 on,
// `count` of them, as a loaded show holds them (names and roles; nothing derived).
struct PatchedShow {
    // The order of these members matters: ctx takes the prompter, and stage takes both ctx.show
    // and the prompter.
    SilentPrompter prompter;
    ShowContext ctx{"/nonexistent-brillor-bench", prompter};
    StageView stage{ctx.show, prompter};

    // The fixtures must fit: count times the number of roles may not exceed the show's channels,
    // as the loops below write by channel number without a check.
    PatchedShow(int32_t universes, int32_t count, const std::vector<std::string>& roles)
    {
        ShowState& s = ctx.show;
        s.channelCount = universes * kChannelsPerUniverse;
        s.redimForMoreUniverses(s.channelCount);
        ClsFixture& type = s.fixtureTypeSlot(1);
        type.Name = "Bench Spot";
        type.taken = true;
        type.ChannelsUsed = static_cast<int16_t>(roles.size());
        for (std::size_t k = 0; k < roles.size(); ++k)
            type.setChannel_prop(static_cast<int>(k) + 1, roles[k]);
        s.fixtureTypeCount = 1;
        const auto width = static_cast<int32_t>(roles.size());
        for (int32_t f = 1; f <= count; ++f) {
            // Channels count from 1 and fixtures lie end to end: with eight roles, fixture 3
            // starts at 1 + 2 * 8 = 17 and ends at 24.
            const int32_t start = 1 + (f - 1) * width;
            for (int32_t k = 0; k < width; ++k) {
                const auto c = static_cast<std::size_t>(start + k);
                s.channelFunction[c] = roles[static_cast<std::size_t>(k)];
                s.channelFixtureType[c] = type.Name;
                // Only the first channel of a fixture carries its name; the others get an empty
                // one.
                s.channelFixtureName[c] = k == 0 ? "Bench Spot " + std::to_string(f) : std::string();
            }
            s.fixtures[static_cast<std::size_t>(f)].fixtureNames = "Bench Spot " + std::to_string(f);
        }
        s.fixtureCount = static_cast<int16_t>(count);
        s.layoutFixtureCount = count;
        // Called last, once the type, the channels, the names and the counts are in place.
        stage.layoutFixtures(1);
    }
};

const std::vector<std::string> kSpot = {"pan", "tilt", "dimmer", "shutter", "red", "green", "blue", "gobo"};

void BM_RefreshLoadedFixtureTypes(benchmark::State& state)
{
    const auto universes = static_cast<int32_t>(state.range(0));
    // Universes filled with 8-channel fixtures: 64 per universe.
    PatchedShow show(universes, universes * 64, kSpot);
    for (auto _ : state) {
        show.stage.analyses().refreshLoadedFixtureTypes();
        benchmark::ClobberMemory();
    }
    const double channels = universes * kChannelsPerUniverse;
    state.counters["fixtures"] = universes * 64;
    // Scaled by the iterations and inverted, the counter gives seconds per channel rather than
    // channels per second. The three sizes then compare directly: a steady figure means the cost
    // grows in line with the show.
    state.counters["time_per_channel"] =
        benchmark::Counter(channels, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RefreshLoadedFixtureTypes)->Arg(1)->Arg(8)->Arg(64)->Unit(benchmark::kMicrosecond);

void BM_PatchCommitIntoLargeShow(benchmark::State& state)
{
    const auto added = static_cast<int32_t>(state.range(0));
    // 2,000 one-channel fixtures on five universes; the new ones go after them.
    PatchedShow show(5, 2000, {"dimmer"});
    test::FakePatchNeighbours program;
    StagePatchWindows windows(show.stage, program);
    PatchCommit commit(show.ctx, show.stage, show.stage.analyses(), windows);
    show.ctx.editorProfile.fields.name = "Bench Pixel";
    show.ctx.editorProfile.fields.channelCount = "1";
    show.ctx.editorProfile.fields.roleNames = {"dimmer"};
    // Taken after the set-up and put back before each commit; otherwise the second commit would
    // meet the fixtures the first one left from channel 2001 on. Assigning into show.ctx.show
    // keeps the same object, so what was built over it stays valid.
    const ShowState before = show.ctx.show;
    PatchRequest request;
    // The fixtures already placed fill channels 1 to 2000, so this is the first free one; 512 more
    // end at 2512, still inside the five universes.
    request.startText = "2001";
    request.countText = std::to_string(added);
    for (auto _ : state) {
        state.PauseTiming();
        show.ctx.show = before;
        state.ResumeTiming();
        const PatchOutcome outcome = commit.commit(request);
        // A refused patch marks the row as failed, so that the time of a refusal does not pass for
        // that of a commit.
        if (!outcome.ok())
            state.SkipWithError(outcome.message.c_str());
    }
    state.counters["time_per_added_fixture"] =
        benchmark::Counter(added, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PatchCommitIntoLargeShow)->Arg(128)->Arg(512)->Unit(benchmark::kMillisecond);

} // namespace
