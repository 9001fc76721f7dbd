// The 3D view drawn without a graphics card (the QPainter view, which a session without GL or
// with a software rasteriser gets) on a running show: the demo, and the big show with its
// 1,000 heads moving with the sixteen sequences. The whole program's processor time over five
// seconds with the visualizer closed, then over ten seconds with it open; their difference a
// second is the view's share of one core (share): its frames at the rate it draws them, with
// the feed, the copies and the blits on the main thread and Qt's pooled fill threads.
// frame_ms is a frame's time on the drawing thread, fps the frames it draws a second. ratio
// stays at most 1 only while both hold: the view takes at most a quarter of a core
// (share / 0.25) and keeps moving, at least 10 frames a second on the demo and 5 on the big
// show (min_fps / fps). A view that saves its share by drawing seldom fails.
#include "BigShowApp.h"

#include "app/VisualizerWindows.h"
#include "ui/core/WindowFactories.h"
#include "ui/visualizer/SceneViews.h"
#include "ui/visualizer/orvixVisualizerForm.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>

namespace brillor::bench {
namespace {

constexpr double kShareBudget = 0.25;

// The whole process's processor time, every thread.
double processSeconds()
{
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// The share of one core the program takes while the events run for the time given.
double shareOver(std::chrono::milliseconds ms)
{
    const double cpu = processSeconds();
    const auto start = std::chrono::steady_clock::now();
    runEventsFor(ms);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return (processSeconds() - cpu) / wall;
}

void softwareFrames(benchmark::State& state, RigShow which, double minFps)
{
    // One show's program at a time: the next starts when the last has gone.
    BigShowApp rig(which);
    if (!rig.error.empty()) {
        state.SkipWithError(rig.error.c_str());
        return;
    }
    BrillorApp& app = *rig.app;
    if (which == RigShow::Demo) {
        // The demo's chases run, so the heads and the colours move as in a show.
        ButtonPages& pages = app.buttonPages();
        pages.model.pressPageButton("Page 1");
        for (const char* name : {"Colour Chase", "Pan Tilt Sweep", "Dimmer Fade"})
            if (const int32_t index = pages.model.getButtonIndex(name); index > 0)
                pages.press.cmdSequence_MouseUp(index, 1, 0, 600, 700, PressSource::Edit);
    }
    double closed = 0, open = 0, frameMs = 0, fps = 0;
    for (auto _ : state) {
        closed = shareOver(std::chrono::milliseconds(5000));
        app.windows().open("visualizer");
        orvixVisualizerForm* form = app.visualizer().window();
        auto* view = form ? qobject_cast<ScenePainterView*>(form->view()) : nullptr;
        if (!view) {
            state.SkipWithError("the visualizer has no QPainter view");
            return;
        }
        int64_t frames = 0;
        std::chrono::nanoseconds drawing{};
        QObject::connect(view, &ScenePainterView::frameShown, view, [&](uint64_t) {
            ++frames;
            drawing += view->lastFrame.cost;
        });
        runEventsFor(std::chrono::milliseconds(2000)); // the scene built, the first frame
        frames = 0;
        drawing = {};
        constexpr auto kOpen = std::chrono::milliseconds(10000);
        open = shareOver(kOpen);
        QObject::disconnect(view, &ScenePainterView::frameShown, view, nullptr);
        if (frames == 0) {
            state.SkipWithError("the view drew no frame");
            return;
        }
        frameMs = std::chrono::duration<double, std::milli>(drawing).count() / static_cast<double>(frames);
        fps = static_cast<double>(frames) / std::chrono::duration<double>(kOpen).count();
        form->close();
        runEventsFor(std::chrono::milliseconds(200));
    }
    const double share = open - closed;
    state.counters["frame_ms"] = frameMs;
    state.counters["fps"] = fps;
    state.counters["program_closed"] = closed;
    state.counters["program_open"] = open;
    state.counters["share"] = share;
    state.counters["min_fps"] = minFps;
    state.counters["ratio"] = std::max(share / kShareBudget, minFps / std::max(fps, 1e-9));
}

void BM_SoftwareFramesDemo(benchmark::State& state) { softwareFrames(state, RigShow::Demo, 10.0); }
BENCHMARK(BM_SoftwareFramesDemo)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_SoftwareFramesBigShow(benchmark::State& state) { softwareFrames(state, RigShow::Big, 5.0); }
BENCHMARK(BM_SoftwareFramesBigShow)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
} // namespace brillor::bench

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qt(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
