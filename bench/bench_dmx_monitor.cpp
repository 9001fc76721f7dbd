// The DMX output monitor's refresh and a scroll step at 1, 8 and 64 universes (the cost
// must not grow with the show), and the DMX input tick without a change (against a plain
// compare of 512 levels) and with a change over 50 event rows.

#include "engine/output/DmxInputDispatch.h"
#include "engine/output/DmxMonitorModel.h"
#include "engine/show/ShowState.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace brillor {
namespace {

ShowState showOf(int64_t universes)
{
    ShowState show;
    show.channelCount = static_cast<int32_t>(512 * universes);
    show.redimForMoreUniverses(show.channelCount);
    return show;
}

void BM_MonitorRefresh(benchmark::State& state)
{
    ShowState show = showOf(state.range(0));
    DmxMonitorModel monitor;
    monitor.scrollTo(DmxMonitorModel::scrollMaximum(show.channelCount) / 2, show);
    const int32_t first = monitor.channelOf(0);
    int32_t level = 0;
    for (auto _ : state) {
        // A few shown channels change per tick, as a running chase moves them.
        level = (level + 1) & 0xFF;
        for (int32_t i = 0; i < 100; i += 10)
            show.dmxLevels[static_cast<std::size_t>(first + i)] = level;
        benchmark::DoNotOptimize(monitor.refresh(show));
    }
}
BENCHMARK(BM_MonitorRefresh)->Arg(1)->Arg(8)->Arg(64);

void BM_MonitorScrollStep(benchmark::State& state)
{
    ShowState show = showOf(state.range(0));
    DmxMonitorModel monitor;
    const int32_t maximum = DmxMonitorModel::scrollMaximum(show.channelCount);
    int32_t value = 0;
    for (auto _ : state) {
        value = value + 100 > maximum ? 0 : value + 100;
        benchmark::DoNotOptimize(monitor.scrollTo(value, show));
    }
}
BENCHMARK(BM_MonitorScrollStep)->Arg(1)->Arg(8)->Arg(64);

struct NullRunner final : InputEventRunner {
    int calls = 0;
    void callEvent(std::string&, std::string&, std::string&) override { ++calls; }
};

// 50 rows of every kind: sequences, media, submasters and two patches.
std::vector<DmxInputRow> fiftyRows()
{
    std::vector<DmxInputRow> rows;
    for (int r = 0; r < 50; ++r) {
        const std::string slot = std::to_string(r + 1);
        switch (r % 5) {
        case 0: rows.push_back({"Sequence Shortcut", "Song" + slot + ".ASQ", "128", slot, "1"}); break;
        case 1: rows.push_back({"Start Media File", "clip" + slot + ".mp3", "128", slot, "1"}); break;
        case 2: rows.push_back({"Submaster", "Not Applicable", "1", slot, std::to_string(r % 12 + 1)}); break;
        case 3: rows.push_back({"Sub & Bump Go", "Not Applicable", "1", slot, "2"}); break;
        default: rows.push_back({"Patch 1 To 1", "Not Applicable", slot, std::to_string(r + 10), "200"}); break;
        }
    }
    return rows;
}

void BM_InputTickWithoutChange(benchmark::State& state)
{
    ShowState show = showOf(1);
    DmxInputDispatch input;
    NullRunner runner;
    const auto rows = fiftyRows();
    input.inputLevels.fill(100);
    input.tick(rows, show, runner);
    for (auto _ : state)
        benchmark::DoNotOptimize(input.tick(rows, show, runner));
}
BENCHMARK(BM_InputTickWithoutChange);

// The baseline: one plain compare of 512 levels.
void BM_PlainCompare512(benchmark::State& state)
{
    std::array<int32_t, 513> a{};
    std::array<int32_t, 513> b{};
    a.fill(100);
    b.fill(100);
    for (auto _ : state) {
        benchmark::DoNotOptimize(a.data());
        benchmark::DoNotOptimize(std::equal(a.begin() + 1, a.end(), b.begin() + 1));
    }
}
BENCHMARK(BM_PlainCompare512);

void BM_InputTickWithChange50Rows(benchmark::State& state)
{
    ShowState show = showOf(1);
    DmxInputDispatch input;
    NullRunner runner;
    const auto rows = fiftyRows();
    int32_t level = 0;
    for (auto _ : state) {
        // A fader on slot 3 moves and crosses its rows' thresholds now and then.
        level = (level + 37) & 0xFF;
        input.inputLevels[3] = level;
        benchmark::DoNotOptimize(input.tick(rows, show, runner));
    }
}
BENCHMARK(BM_InputTickWithChange50Rows);

} // namespace
} // namespace brillor
