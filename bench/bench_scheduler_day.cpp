// A day of a 10,000-row schedule: rows spread over 24 hours, their triggers taking turns
// ("Relative Time", "System Time", "System Day/Time" on the day, "MIDI Time"), every row a
// "Pause All Chasers" whose action does nothing. One run is Start and the trigger tick at
// 100 moments of the day, the selection left where each tick's run puts it; only the ticks
// are timed. The baseline
// walks the same rows by their precomputed due times with the same rules (a relative,
// day/time or time-code row that runs ends the walk; time-of-day rows let it go on).
// ratio is the engine's time over the baseline's; it is to stay at most 2.
#include "engine/triggers/ScheduleGridModel.h"
#include "engine/triggers/ScheduleTimes.h"
#include "engine/triggers/SchedulerEngine.h"

#include "ElapsedNs.h"
#include "support/FakeSchedulerActions.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace brillor;

constexpr int32_t kRows = 10'000;
constexpr int32_t kMoments = 100;
constexpr int64_t kDayMs = 86'400'000;
constexpr int32_t kMonday = 2;

using bench::elapsedNs;

std::string timeText(int64_t ms)
{
    return relativeClockText(ms);
}

struct Moment {
    SchedulerClock clock;
    std::string timeCode;
};

// The baseline's rows: kind 0 relative (ms), 1 time of day, 2 day and time, 3 time code (s).
struct BareRows {
    std::vector<uint8_t> kind;
    std::vector<int64_t> due;
    std::vector<char> fired;
    int32_t selection = 0;

    void tick(const Moment& m)
    {
        const int64_t timeCodeSeconds = m.clock.secondsOfDay;
        for (int32_t r = std::max(selection, 1); r <= kRows; ++r) {
            const auto i = static_cast<std::size_t>(r);
            if (fired[i])
                continue;
            bool due = false;
            switch (kind[i]) {
            case 0: due = m.clock.steadyMs >= due_(i); break;
            case 1:
            case 2: due = m.clock.secondsOfDay >= due_(i); break;
            default: due = timeCodeSeconds >= due_(i); break;
            }
            if (!due)
                continue;
            fired[i] = 1;
            selection = r;
            if (kind[i] != 1)
                return;
        }
    }
    int64_t due_(std::size_t i) const { return due[i]; }
};

struct Day {
    Day()
    {
        std::vector<ScheduleRowRecord> rows;
        bare.kind.assign(kRows + 1, 0);
        bare.due.assign(kRows + 1, 0);
        bare.fired.assign(kRows + 1, 0);
        static const char* triggers[] = {"Relative Time", "System Time", "System Day/Time", "MIDI Time"};
        for (int32_t k = 1; k <= kRows; ++k) {
            const int64_t at = static_cast<int64_t>(k) * kDayMs / (kRows + 1);
            const int kind = k % 4;
            ScheduleRowRecord row;
            row.eventType = "Pause All Chasers";
            row.eventToExecute = "Not Applicable";
            row.trigger = triggers[kind];
            // Whole seconds for the time-of-day and time-code rows (frames 00).
            row.start = kind == 0 ? timeText(at) : timeText(at / 1000 * 1000);
            row.day = kind == 2 ? "Monday" : "";
            rows.push_back(row);
            bare.kind[static_cast<std::size_t>(k)] = static_cast<uint8_t>(kind);
            bare.due[static_cast<std::size_t>(k)] = kind == 0 ? at : at / 1000;
        }
        grid.setRows(rows);
        for (int32_t i = 0; i < kMoments; ++i) {
            const int64_t ms = static_cast<int64_t>(i) * kDayMs / kMoments + 1000;
            moments.push_back(Moment{SchedulerClock{ms, static_cast<int32_t>(ms / 1000), kMonday}, timeText(ms)});
        }
        actions.pauseAllChasers_ = [] {};
        engine.compiled();
        engine.setTimeCodeInput(true, 0);
    }

    // Answers the time spent in the ticks (the time code's arrival and Stop are not ticks).
    double runEngine()
    {
        engine.stop(SchedulerClock{0, 0, kMonday});
        engine.setTimeCodeInput(true, 0);
        engine.start(SchedulerClock{0, 0, kMonday});
        grid.rowSel = 0;
        double ns = 0;
        for (const Moment& m : moments) {
            engine.receiveTimeCode(m.timeCode, "SMPTE 25");
            const auto start = std::chrono::steady_clock::now();
            engine.tick(m.clock);
            ns += elapsedNs(start);
        }
        return ns;
    }

    double runBare()
    {
        std::fill(bare.fired.begin(), bare.fired.end(), 0);
        bare.selection = 0;
        double ns = 0;
        for (const Moment& m : moments) {
            const auto start = std::chrono::steady_clock::now();
            bare.tick(m);
            ns += elapsedNs(start);
        }
        return ns;
    }

    ScheduleGridModel grid;
    brillor::test::FakeSchedulerActions actions;
    SchedulerEngine engine{grid, actions};
    BareRows bare;
    std::vector<Moment> moments;
};

void BM_SchedulerDay(benchmark::State& state)
{
    Day day;
    double engineNs = 0, bareNs = 0;
    int64_t runs = 0;
    for (auto _ : state) {
        engineNs += day.runEngine();
        bareNs += day.runBare();
        benchmark::DoNotOptimize(day.bare.selection);
        ++runs;
    }
    if (day.grid.rowSel != day.bare.selection)
        state.SkipWithError("the engine and the baseline ended on different rows");
    state.counters["engine_us"] = engineNs / static_cast<double>(runs) / 1000.0;
    state.counters["bare_us"] = bareNs / static_cast<double>(runs) / 1000.0;
    state.counters["ratio"] = bareNs > 0 ? engineNs / bareNs : 0;
}
BENCHMARK(BM_SchedulerDay)->Unit(benchmark::kMicrosecond)->Iterations(200);

} // namespace
