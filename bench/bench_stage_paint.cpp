// The stage window's share of the main thread on the large stage show: one simulation tick
// followed by the repaint it causes, painted into an offscreen image as the window would
// paint its update region. Compare with a 25,000 us output tick (40 Hz); "pct_of_tick" is
// the share of it in percent. The tiles overlap here (40 a row scaled into 1600 pixels), so the
// region of a changed tile also repaints its neighbours.
#include "BenchWidgetMain.h"
#include "StageBenchShow.h"
#include "ui/patch/StageViewWindow.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include <chrono>

namespace {

using namespace brillor;
using namespace brillor::bench;

constexpr double kOutputTickUs = 25000.0;

struct PaintedStage {
    StageShow show;
    StageViewWindow window{show.stage};
    QImage image;
    int32_t level = 0;

    PaintedStage()
    {
        window.resize(1600, 900);
        image = QImage(window.size(), QImage::Format_ARGB32_Premultiplied);
        // The first paint draws every tile's fixed parts; the benchmarks measure the ticks after.
        window.simulationTimerTick();
        QPainter painter(&image);
        window.render(&painter);
    }

    // A new level into the first `changed` fixtures, then the simulation tick that follows.
    void tick(int32_t changed)
    {
        level = (level + 37) % 256;
        changeLevels(show, changed, level);
        window.simulationTimerTick();
    }

    // Paints what the last tick marked, as the window's paint event would.
    void repaint()
    {
        const QRegion& dirty = window.lastTickRepaint();
        if (dirty.isEmpty())
            return; // nothing changed: no paint event at all
        QPainter painter(&image);
        window.render(&painter, dirty.boundingRect().topLeft(), dirty,
                      QWidget::DrawWindowBackground | QWidget::DrawChildren);
    }
};

// Times the measured part of each iteration for the share of the output tick.
struct ShareOfTick {
    std::chrono::steady_clock::duration total{};
    std::chrono::steady_clock::time_point started;
    void start() { started = std::chrono::steady_clock::now(); }
    void stop() { total += std::chrono::steady_clock::now() - started; }
    void report(benchmark::State& state) const
    {
        const double us = std::chrono::duration<double, std::micro>(total).count();
        state.counters["pct_of_tick"] =
            state.iterations() > 0 ? us / static_cast<double>(state.iterations()) / kOutputTickUs * 100.0 : 0.0;
    }
};

// A tick and its repaint. Argument: changed fixtures in tenths (0, 1 or 10).
void BM_StageTickAndRepaint(benchmark::State& state)
{
    PaintedStage stage;
    const int32_t changed = kFixtures * static_cast<int32_t>(state.range(0)) / 10;
    ShareOfTick share;
    for (auto _ : state) {
        share.start();
        stage.tick(changed);
        stage.repaint();
        benchmark::DoNotOptimize(stage.image.constBits());
        share.stop();
    }
    share.report(state);
}
BENCHMARK(BM_StageTickAndRepaint)->Arg(0)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

// The repaint alone, of the region a tick left: a tenth or every tile changed.
void BM_StageRepaint(benchmark::State& state)
{
    PaintedStage stage;
    const int32_t changed = kFixtures * static_cast<int32_t>(state.range(0)) / 10;
    ShareOfTick share;
    for (auto _ : state) {
        state.PauseTiming();
        stage.tick(changed);
        state.ResumeTiming();
        share.start();
        stage.repaint();
        benchmark::DoNotOptimize(stage.image.constBits());
        share.stop();
    }
    share.report(state);
}
BENCHMARK(BM_StageRepaint)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

// The whole window painted from the tiles' cached pictures, as after a resize.
void BM_StageFullRepaint(benchmark::State& state)
{
    PaintedStage stage;
    ShareOfTick share;
    for (auto _ : state) {
        share.start();
        QPainter painter(&stage.image);
        stage.window.render(&painter);
        benchmark::DoNotOptimize(stage.image.constBits());
        share.stop();
    }
    share.report(state);
}
BENCHMARK(BM_StageFullRepaint)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return brillor::bench::runWidgetBenchmarks(argc, argv);
}
