// A press as the operator feels it on the demo show that ships with the program: "Dimmer
// Fade" started and stopped through the web remote's handler (BUTTONCLICK), through the page
// model (a mouse or key press) and as its MIDI note (60 on channel 1, as a keyboard sends it:
// note on, then note off), each press once the first dimmer has settled and at a random
// moment of the tick, timed until an Art-Net datagram carrying that dimmer's new level
// leaves the program. p50 and p99 in ms; ratio = p99 / the tick period, to stay at most 2.
#include "PressToWire.h"

#include "app/WebRemoteLinks.h"
#include "engine/remote/MidiDispatch.h"
#include "engine/remote/WebBridge.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <ctime>
#include <string>

namespace brillor::bench {
namespace {

BigShowApp* rig = nullptr;

// A start and a stop press in turn: 15 of each.
constexpr int kPresses = 30;

void BM_DemoPressToWireWeb(benchmark::State& state)
{
    const std::string target =
        "/CGI/BUTTONCLICK.ASP?PageID=1&ButtonID=" + std::to_string(rig ? rig->pressIndex : 0);
    pressToWire(state, *rig, [&target](BrillorApp& app) {
        app.webRemote().bridge().handle("GET", target, "127.0.0.1", std::time(nullptr));
    });
}
BENCHMARK(BM_DemoPressToWireWeb)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kPresses);

void BM_DemoPressToWirePageModel(benchmark::State& state)
{
    pressToWire(state, *rig, [](BrillorApp& app) {
        app.buttonPages().press.cmdSequence_MouseUp(rig->pressIndex, 1, 0, 0, 0, PressSource::Mouse);
    });
}
BENCHMARK(BM_DemoPressToWirePageModel)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kPresses);

void BM_DemoPressToWireMidi(benchmark::State& state)
{
    pressToWire(state, *rig, [](BrillorApp& app) {
        constexpr std::array<uint8_t, 3> noteOn{0x90, 60, 100};
        constexpr std::array<uint8_t, 3> noteOff{0x80, 60, 0};
        app.midiDispatch().receive(noteOn);
        app.midiDispatch().receive(noteOff);
    });
}
BENCHMARK(BM_DemoPressToWireMidi)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kPresses);

} // namespace
} // namespace brillor::bench

int main(int argc, char** argv)
{
    return brillor::bench::runOnBigShow(argc, argv, brillor::bench::rig, brillor::bench::RigShow::Demo);
}
