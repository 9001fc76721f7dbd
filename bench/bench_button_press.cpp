// A stack press on a page of 300 sequence buttons whose other 299 run on playbacks, with
// real playbacks loading real sequence files: the press against an operator's budget for a
// press (`ratio` = the press's time over kPressMs, one output tick; target at most 1), and
// beside what it causes measured alone, the start of the same file on a free playback of
// the same registry (loadSequenceInDoc) and one write of its state (writeIniString):
// `vs_bare`.
#include "BenchPressPort.h"
#include "BenchPlaybackHost.h"
#include "engine/Context.h"
#include "engine/buttons/ButtonPageModel.h"
#include "engine/buttons/ButtonRelease.h"
#include "engine/buttons/PressEngine.h"
#include "engine/core/IniFile.h"
#include "engine/core/SilentPrompter.h"
#include "engine/mainwindow/PlaybackWindowAdapter.h"
#include "engine/mainwindow/RegistryPlaybackHost.h"
#include "support/FakePlaybackNeighbours.h"
#include "engine/playback/SequenceFile.h"
#include "engine/buttons/TinySequence.h"

#include "ElapsedNs.h"
#include "OperatorBudgets.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace brillor {
namespace {

namespace fs = std::filesystem;

constexpr int32_t kButtons = 300;

using bench::elapsedNs;

std::string name(int32_t i) { return "Sequence " + std::to_string(1000 + i); }

// A show with one page of 300 sequence buttons, 299 of them running on their own
// playbacks; the last one is the button pressed.
class Rig {
public:
    Rig()
        : folder_(fs::temp_directory_path() / ("brillor-bench-press-" + std::to_string(::getpid()))),
          context_(folder_, prompter_), host_(context_.playbackRegistry, playbackNeighbours_.peers()),
          model_(folder_, context_.show, context_.playbackRegistry, prompter_, pressPort_),
          presses_(model_, context_.playbackRegistry, prompter_, pressPort_, pressPort_), release_(presses_, press_), press_(presses_, release_)
    {
        fs::remove_all(folder_);
        context_.show.channelCount = 512;
        context_.show.redimForMoreUniverses(512);
        context_.show.setCurrentConfiguration("Bench");
        page_ = folder_ / "Sequences" / "Bench" / "Page 1";
        fs::create_directories(page_);
        const SequenceData sequence = test::tinySequence(4);
        for (int32_t i = 1; i <= kButtons; ++i)
            SequenceFile::write(page_ / (name(i) + ".ASQ"), sequence);
        // A settings file of 300 button sections and ten groups, a state file of 300 buttons.
        std::string settings, status;
        for (int32_t i = 1; i <= kButtons; ++i) {
            settings += "[" + name(i) + "]\r\nx=" + std::to_string(585 + (i / 20) * 1160) +
                        "\r\ny=" + std::to_string(30 + (i % 20) * 1160) + "\r\ngroup=0\r\n";
            status += "[" + name(i) + "]\r\nPage 1=on\r\nLocked=False\r\n";
        }
        for (int32_t g = 1; g <= 10; ++g)
            settings += "[" + std::to_string(g) + "]\r\ntop=0\r\nleft=" + std::to_string(40000 + g * 2500) +
                        "\r\nwidth=2400\r\nheight=1000\r\nSubMaster=80\r\n";
        writeIniText(page_ / "pageSetting.ini", settings);
        writeIniText(model_.statusFile(), status);

        context_.playbackRegistry.setWindowFactory([this] {
            return std::make_unique<PlaybackWindowAdapter>(context_.playbackContext, host_, context_.playbackRegistry);
        });
        for (int32_t n = 1; n <= kButtons; ++n)
            context_.playbackRegistry.clkAddPlaybackControl(n, false, false, false);
        model_.loadPageButtons();
        model_.cmdPages_Click(1);
        for (int32_t i = 1; i < kButtons; ++i)
            press_.cmdSequence_MouseUp(i, 1, 0, 0, 700, PressSource::Edit);
        pressed_ = kButtons;
    }
    ~Rig() { fs::remove_all(folder_); }

    // The pressed button's playback cleared again and the button off (untimed).
    void reset()
    {
        const int32_t pb = presses_.loadedPlayback(pressed_);
        if (pb > 0)
            context_.playbackOperations.stopLoadedSequence(pb);
        model_.buttonAt(pressed_).tag = "off";
        model_.shortcutCollection.erase(name(pressed_));
    }
    void press() { press_.cmdSequence_MouseUp(pressed_, 1, 0, 0, 700, PressSource::Edit); }
    // What the press causes, alone.
    void baseline()
    {
        int32_t doc = 0;
        context_.playbackRegistry.loadSequenceInDoc(doc, (page_ / (name(pressed_) + ".ASQ")).string(), false, 0, 100);
        writeIniString(model_.statusFile(), name(pressed_), "Page 1", "on");
    }
    bool started() const { return model_.button(pressed_).tag == "on" && presses_.loadedPlayback(pressed_) > 0; }

private:
    static void writeIniText(const fs::path& file, const std::string& text)
    {
        FILE* f = std::fopen(file.c_str(), "wb");
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }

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
    int32_t pressed_ = 0;
};

void BM_StackPress(benchmark::State& state)
{
    Rig rig;
    double pressNs = 0, baseNs = 0;
    int64_t runs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        rig.reset();
        state.ResumeTiming();
        auto start = std::chrono::steady_clock::now();
        rig.press();
        pressNs += elapsedNs(start);
        state.PauseTiming();
        if (!rig.started())
            state.SkipWithError("the press did not start the button");
        rig.reset();
        start = std::chrono::steady_clock::now();
        rig.baseline();
        baseNs += elapsedNs(start);
        state.ResumeTiming();
        ++runs;
    }
    state.counters["press_us"] = pressNs / static_cast<double>(runs) / 1000.0;
    state.counters["start_and_write_us"] = baseNs / static_cast<double>(runs) / 1000.0;
    state.counters["vs_bare"] = baseNs > 0 ? pressNs / baseNs : 0;
    state.counters["ratio"] = pressNs / static_cast<double>(runs) / 1e6 / bench::kPressMs;
}
BENCHMARK(BM_StackPress)->Unit(benchmark::kMicrosecond)->Iterations(200);

} // namespace
} // namespace brillor
