// A long loop building 10,000 list entries, with and without the guarded yield per item,
// nothing waiting to be handled. Target: the yielding loop costs at most 1.5 times the
// bare loop (the `ratio` counter).
#include "engine/shell/YieldGuard.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

constexpr int kItems = 10000;

// One item of a long loop: the caption of a list entry.
void buildItem(std::vector<std::string>& out, int i) { out.push_back("Button " + std::to_string(i)); }

double bareLoopSeconds()
{
    std::vector<std::string> out;
    out.reserve(kItems);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kItems; ++i)
        buildItem(out, i);
    benchmark::DoNotOptimize(out.data());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A program with nothing waiting, outside the tick.
struct IdleProgram final : brillor::YieldPort {
    void yieldOnce() override {}
    bool inTick() const override { return false; }
};
IdleProgram idleProgram;

brillor::YieldGuard idleGuard()
{
    brillor::YieldGuard guard(idleProgram);
    guard.nowMs = [] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    };
    return guard;
}

void BM_LoopWithoutYield(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(bareLoopSeconds());
}
BENCHMARK(BM_LoopWithoutYield)->Unit(benchmark::kMicrosecond);

void BM_LoopWithYield(benchmark::State& state)
{
    brillor::YieldGuard guard = idleGuard();
    double bare = 0, yielding = 0;
    for (auto _ : state) {
        bare += bareLoopSeconds();
        std::vector<std::string> out;
        out.reserve(kItems);
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kItems; ++i) {
            buildItem(out, i);
            guard.doEventsIfPending();
        }
        benchmark::DoNotOptimize(out.data());
        yielding += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["ratio"] = bare > 0 ? yielding / bare : 0;
}
BENCHMARK(BM_LoopWithYield)->Unit(benchmark::kMicrosecond);

} // namespace
