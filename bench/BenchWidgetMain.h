#pragma once
// The main of a benchmark that lays out or paints widgets: an offscreen application object
// must exist before the first widget.
#include <QApplication>
#include <benchmark/benchmark.h>

namespace brillor::bench {

inline int runWidgetBenchmarks(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace brillor::bench
