// A press as the operator feels it, on the big show (64 universes, 1,000 heads, 16 sequences
// running) and on the demo show that ships: the button "Press" (on the demo "Dimmer Fade")
// toggled through the web remote's handler (BUTTONCLICK) and, on the big show, through the
// page model, each press at a random moment of the tick, timed until an Art-Net datagram
// carrying the change leaves the program. 50 presses a row; p50 and p99 in
// ms; ratio = p99 / the tick period, to stay at most 2. press_p99_ms is the handler's call
// alone (the press and the whole answer): the web press should cost on the big show what it
// costs on the demo, within 2x.
//
// The LongSequences rows run the big show with sixteen sequences of 1,000 steps, fifteen of
// them running, and press the sixteenth (start, stop, start...) through the web remote and
// the page model: a start loads a long sequence and the end of a stop's fade-out claims the
// fifteen others again from their files, each within the ticks the press takes. max_ticks
// (the most engine ticks a press took to reach a frame) is to stay at most 4.
#include "PressToWire.h"

#include "app/WebRemoteLinks.h"
#include "engine/remote/WebBridge.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>
#include <string>

namespace brillor::bench {
namespace {

RigOnOneShow rigOn;

void webPress(benchmark::State& state, RigShow which)
{
    BigShowApp& rig = rigOn(which);
    const std::string target = "/CGI/BUTTONCLICK.ASP?PageID=1&ButtonID=" + std::to_string(rig.pressIndex);
    pressToWire(state, rig, [&target](BrillorApp& app) {
        app.webRemote().bridge().handle("GET", target, "127.0.0.1", std::time(nullptr));
    });
}

void BM_PressToWireWeb(benchmark::State& state) { webPress(state, RigShow::Big); }
BENCHMARK(BM_PressToWireWeb)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

void pageModelPress(benchmark::State& state, RigShow which)
{
    BigShowApp& rig = rigOn(which);
    pressToWire(state, rig, [&rig](BrillorApp& app) {
        app.buttonPages().press.cmdSequence_MouseUp(rig.pressIndex, 1, 0, 0, 0, PressSource::Mouse);
    });
}

void BM_PressToWirePageModel(benchmark::State& state) { pageModelPress(state, RigShow::Big); }
BENCHMARK(BM_PressToWirePageModel)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_PressToWireWebLongSequences(benchmark::State& state) { webPress(state, RigShow::LongSequences); }
BENCHMARK(BM_PressToWireWebLongSequences)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_PressToWirePageModelLongSequences(benchmark::State& state) { pageModelPress(state, RigShow::LongSequences); }
BENCHMARK(BM_PressToWirePageModelLongSequences)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_PressToWireWebDemo(benchmark::State& state) { webPress(state, RigShow::Demo); }
BENCHMARK(BM_PressToWireWebDemo)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

} // namespace
} // namespace brillor::bench

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qt(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    brillor::bench::rigOn.running.reset();
    benchmark::Shutdown();
    return 0;
}
