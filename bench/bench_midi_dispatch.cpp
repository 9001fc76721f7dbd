// One MIDI message from the bytes a port's callback hands over to what it does: queued,
// drained, decoded, remapped through a device map of 100 entries, offered to the chain,
// looked up in a MIDIShortcuts.ini of 300 entries. ratio is what a full DIN port's stream
// (3,125 messages a second) of such messages costs over one second of one core; target at
// most 0.01. A controller that dims a running button counts whole; a Note On that starts a
// stopped button counts up to the press it asks for (once made for real, to see that it
// starts the button; then counted, not made, as a click on the button costs the same). As in the program, a folder
// watcher tells of changes to the shortcut files (none come here), so no message looks at
// the disk. Times are the thread's processor time: the share of a core is what counts, not
// the waits for one on a shared machine.
#include "BenchPressPort.h"
#include "BenchPlaybackHost.h"
#include "engine/Context.h"
#include "engine/buttons/ButtonPageModel.h"
#include "engine/buttons/ButtonRelease.h"
#include "engine/buttons/PressEngine.h"
#include "engine/buttons/TinySequence.h"
#include "engine/core/IniFile.h"
#include "engine/core/SilentPrompter.h"
#include "engine/mainwindow/PlaybackWindowAdapter.h"
#include "engine/mainwindow/RegistryPlaybackHost.h"
#include "support/FakeMidiInbox.h"
#include "support/FakePlaybackNeighbours.h"
#include "engine/playback/SequenceFile.h"
#include "engine/remote/MidiDeviceMap.h"
#include "engine/remote/MidiDispatch.h"
#include "engine/remote/PageShortcuts.h"
#include "io/remote/MIDIEngine.h"

#include "ElapsedNs.h"
#include "ThreadClock.h"
#include "support/FakeMidiDispatchPorts.h"
#include "support/FakePageShortcutsPort.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

namespace brillor {
namespace {

namespace fs = std::filesystem;

constexpr int32_t kButtons = 300;
constexpr int32_t kPlaybacks = 8;
constexpr int32_t kPressed = kButtons;  // stopped, note 60 on channel 1
constexpr int32_t kDimmed = 1;          // running, controller 20 on channel 1
// The most messages a MIDI DIN port carries in a second: 31,250 baud, 10 bits a byte, 3 bytes.
constexpr double kDinMessagesPerSecond = 3125;

// A stream of messages costing ns each, over one second of one core.
double dinStreamShare(double ns) { return ns * kDinMessagesPerSecond / 1e9; }

using bench::elapsedNs;
using bench::ThreadClock;

std::string name(int32_t i) { return "Sequence " + std::to_string(1000 + i); }

void writeText(const fs::path& file, const std::string& text)
{
    FILE* f = std::fopen(file.c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
}

class Rig {
public:
    Rig()
        : folder_(fs::temp_directory_path() / ("brillor-bench-midi-" + std::to_string(::getpid()))),
          context_(folder_, prompter_), host_(context_.playbackRegistry, playbackNeighbours_.peers()),
          model_(folder_, context_.show, context_.playbackRegistry, prompter_, pressPort_),
          presses_(model_, context_.playbackRegistry, prompter_, pressPort_, pressPort_), release_(presses_, press_), press_(presses_, release_),
          shortcuts_(model_, press_, shortcutsPort_), engine_(MIDIEngine::Api::Alsa, inbox_, nullptr)
    {
        fs::remove_all(folder_);
        context_.show.channelCount = 512;
        context_.show.redimForMoreUniverses(512);
        context_.show.setCurrentConfiguration("Bench");
        const fs::path show = folder_ / "Sequences" / "Bench";
        page_ = show / "Page 1";
        fs::create_directories(page_);
        fs::create_directories(folder_ / "midiMaps");
        const SequenceData sequence = test::tinySequence(4);
        for (int32_t i = 1; i <= kButtons; ++i)
            SequenceFile::write(page_ / (name(i) + ".ASQ"), sequence);

        // 300 notes and controllers, each with its button's reverse entry.
        std::string notes;
        auto entry = [&notes](const std::string& note, const std::string& channel, const std::string& button) {
            notes += "[" + note + "]\r\nPage 1=" + button + "\r\nChannel=" + channel + "\r\n" + button +
                     "Trigger=1\r\n" + button + "Proportional=0\r\n[" + button + "]\r\nPage 1=" + note + "\r\n";
        };
        for (int32_t i = 2; i < kButtons; ++i)
            entry(std::to_string(i % 128) + "," + std::to_string(3 + i / 128), std::to_string(3 + i / 128), name(i));
        entry("60,1", "1", name(kPressed));
        entry("20,33", "33", name(kDimmed));
        writeText(show / "MIDIShortcuts.ini", notes);
        // A device map of 100 controls, none of them these two.
        std::string map;
        for (int32_t i = 0; i < 100; ++i)
            map += "[" + std::to_string(i) + ",2]\r\nnote=" + std::to_string(i) + "\r\nchannel=3\r\n";
        writeText(folder_ / "midiMaps" / "Bench Wing.ini", map);
        map_.load(folder_ / "midiMaps" / "Bench Wing.ini");

        context_.playbackRegistry.setWindowFactory([this] {
            return std::make_unique<PlaybackWindowAdapter>(context_.playbackContext, host_, context_.playbackRegistry);
        });
        for (int32_t n = 1; n <= kPlaybacks; ++n)
            context_.playbackRegistry.clkAddPlaybackControl(n, false, false, false);
        model_.loadPageButtons();
        model_.cmdPages_Click(1);
        press_.cmdSequence_MouseUp(kDimmed, 1, 0, 0, 700, PressSource::Edit);

        shortcutsPort_.watchShortcutFiles_ = [](const ShortcutFiles&) { return true; };
        // The press engine's release, as the running program's shortcut module presses.
        shortcutsPort_.pressButton_ = [this](int32_t index, float y, bool midi) {
            press_.cmdSequence_MouseUp(index, 1, 0, 0, y, midi ? PressSource::Midi : PressSource::Keyboard);
        };
        shortcutsPort_.setDimmerValue_ = [this](int32_t level, int32_t playback, bool proportional) {
            context_.playbackOperations.setDimmerValue(level, playback, proportional);
        };
        dispatchPorts_.map = &map_;
        dispatch_.setConsumer(MidiConsumer::SequenceButtons,
                              [this](const MidiNote& message) { return shortcuts_.recieveMidiNote(message); });
        inbox_.onTake = [this](std::span<const uint8_t> bytes) { dispatch_.receive(bytes); };
        dimmedPlayback_ = model_.getButtonPlayback(name(kDimmed));
    }
    ~Rig() { fs::remove_all(folder_); }

    // The pressed button stopped again (untimed).
    void reset()
    {
        const int32_t pb = presses_.loadedPlayback(kPressed);
        if (pb > 0)
            context_.playbackOperations.stopLoadedSequence(pb);
        model_.buttonAt(kPressed).tag = "off";
        model_.shortcutCollection.erase(name(kPressed));
    }
    void midi(std::initializer_list<uint8_t> bytes)
    {
        const uint8_t* data = bytes.begin();
        engine_.queueMessage(std::span<const uint8_t>(data, bytes.size()));
        engine_.drain();
    }
    void countPresses(int32_t& count)
    {
        shortcutsPort_.pressButton_ = [&count](int32_t index, float, bool) { count += index == kPressed ? 1 : 0; };
    }
    bool started() const { return model_.button(kPressed).tag == "on"; }
    bool dimmedRuns() const { return dimmedPlayback_ > 0 && model_.button(kDimmed).tag == "on"; }

private:
    fs::path folder_, page_;
    SilentPrompter prompter_;
    Context context_;
    test::FakePlaybackNeighbours playbackNeighbours_;
    RegistryPlaybackHost host_;
    ButtonPageModel model_;
    BenchPressPort pressPort_;
    PressContext presses_;
    ButtonRelease release_;
    PressEngine press_;
    test::FakePageShortcutsPort shortcutsPort_;
    PageShortcuts shortcuts_;
    MidiDeviceMap map_;
    test::FakeMidiDispatchPorts dispatchPorts_;
    MidiDispatch dispatch_;
    std::array<Subscription, 3> dispatchSeated_ = dispatchPorts_.seatIn(dispatch_);
    test::FakeMidiInbox inbox_;
    MIDIEngine engine_;
    int32_t dimmedPlayback_ = 0;
};

// One message's processor time in nanoseconds: rounds of messages (status, note, value()),
// each round timed whole; the quickest counts, so that a neighbour's burst on the shared
// machine (its cache misses) slows one round, not the figure.
template <typename Value> double quickestRound(Rig& rig, Value value, uint8_t status, uint8_t note)
{
    constexpr int32_t kRounds = 7, kCalls = 2000;
    double ns = 1e18;
    for (int32_t round = 0; round < kRounds; ++round) {
        const auto start = ThreadClock::now();
        for (int32_t k = 0; k < kCalls; ++k)
            rig.midi({status, note, value()});
        ns = std::min(ns, elapsedNs(start) / kCalls);
    }
    return ns;
}

void BM_NoteOnPress(benchmark::State& state)
{
    Rig rig;
    rig.midi({0x90, 60, 100});
    if (!rig.started()) {
        state.SkipWithError("the note did not start its button");
        return;
    }
    rig.reset();
    // From here the press each note asks for is counted, not made: it costs what a click on
    // the button costs.
    int32_t pressed = 0;
    rig.countPresses(pressed);
    for (auto _ : state)
        rig.midi({0x90, 60, 100});
    const double midiNs = quickestRound(rig, [] { return uint8_t{100}; }, 0x90, 60);
    if (pressed == 0)
        state.SkipWithError("the note asked for no press");
    state.counters["midi_us"] = midiNs / 1000.0;
    state.counters["ratio"] = dinStreamShare(midiNs);
}
BENCHMARK(BM_NoteOnPress)->Unit(benchmark::kMicrosecond)->Iterations(2000);

void BM_ControllerDimmer(benchmark::State& state)
{
    Rig rig;
    if (!rig.dimmedRuns()) {
        state.SkipWithError("the dimmed button does not run");
        return;
    }
    uint8_t value = 2;
    auto nextValue = [&value] { return value = static_cast<uint8_t>(value % 120 + 2); };
    for (auto _ : state)
        rig.midi({0xB0, 20, nextValue()});
    const double midiNs = quickestRound(rig, nextValue, 0xB0, 20);
    state.counters["midi_us"] = midiNs / 1000.0;
    state.counters["ratio"] = dinStreamShare(midiNs);
}
BENCHMARK(BM_ControllerDimmer)->Unit(benchmark::kMicrosecond)->Iterations(5000);

} // namespace
} // namespace brillor
