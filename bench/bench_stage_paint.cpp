// The stage window's share of the main thread on the large stage show: one simulation tick
// followed by the repaint it causes, painted into an offscreen image. "All tiles" repaints
// a window whose every tile changed; "changed tiles" a tick in which a tenth changed (the
// other tiles come from their cached pictures). Compare with a 25,000 us output tick.
#include "StageBenchShow.h"
#include "ui/patch/StageViewWindow.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

namespace {

using namespace brillor;
using namespace brillor::bench;

// Argument: changed fixtures in tenths (1 or 10).
void BM_StageTickAndRepaint(benchmark::State& state)
{
    StageShow show;
    StageViewWindow window(show.stage);
    window.resize(1600, 900);
    QImage image(window.size(), QImage::Format_ARGB32_Premultiplied);
    const int32_t changed = kFixtures * static_cast<int32_t>(state.range(0)) / 10;
    int32_t value = 0;
    for (auto _ : state) {
        value = (value + 37) % 256;
        changeLevels(show, changed, value);
        window.simulationTimerTick();
        QPainter painter(&image);
        window.render(&painter);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_StageTickAndRepaint)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
