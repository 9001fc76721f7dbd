// A press as the operator feels it on the big show (64 universes, 1,000 heads, 16 sequences
// running): the button "Press" toggled through the web remote's handler (BUTTONCLICK) and
// through the page model, each press at a random moment of the tick, timed until the output
// loop publishes a frame whose Art-Net levels carry the change. 50 presses a row; p50 and
// p99 in ms; ratio = p99 / the tick period, to stay at most 2.
#include "PressToWire.h"

#include "app/WebRemoteWiring.h"
#include "engine/remote/WebBridge.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <ctime>
#include <string>

namespace brillor::bench {
namespace {

BigShowApp* rig = nullptr;

void BM_PressToWireWeb(benchmark::State& state)
{
    const std::string target =
        "/CGI/BUTTONCLICK.ASP?PageID=1&ButtonID=" + std::to_string(rig ? rig->pressIndex : 0);
    pressToWire(state, *rig, [&target](BrillorApp& app) {
        app.webRemote().bridge().handle("GET", target, "127.0.0.1", std::time(nullptr));
    });
}
BENCHMARK(BM_PressToWireWeb)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_PressToWirePageModel(benchmark::State& state)
{
    pressToWire(state, *rig, [](BrillorApp& app) {
        app.buttonPages().press.cmdSequence_MouseUp(rig->pressIndex, 1, 0, 0, 0, PressSource::Mouse);
    });
}
BENCHMARK(BM_PressToWirePageModel)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

} // namespace
} // namespace brillor::bench

int main(int argc, char** argv)
{
    return brillor::bench::runOnBigShow(argc, argv, brillor::bench::rig);
}
