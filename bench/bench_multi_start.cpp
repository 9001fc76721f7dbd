// A press on a multi button of 50 members spread over a show of 10 pages (5 sequence
// buttons each), with real playbacks loading real sequence files: the press against an
// operator's budget for a press (`ratio` = the press's time over kPressMs, one output tick;
// target at most 1), and beside what it causes measured alone, the 50 starts of the same
// files on the playbacks the press used (loadSequenceInDoc): `vs_bare`. The press's figure
// includes the one write of the multi's state.
#include "BenchPressPort.h"
#include "BenchPlaybackHost.h"
#include "engine/Context.h"
#include "engine/buttons/AutoPilot.h"
#include "engine/buttons/ButtonPageModel.h"
#include "engine/buttons/ButtonRelease.h"
#include "engine/buttons/MultiButtonFile.h"
#include "engine/buttons/MultiButtons.h"
#include "engine/buttons/NewButtonPlacement.h"
#include "engine/buttons/PressEngine.h"
#include "engine/buttons/TinySequence.h"
#include "engine/core/IniFile.h"
#include "engine/core/SilentPrompter.h"
#include "engine/mainwindow/PlaybackWindowAdapter.h"
#include "engine/mainwindow/RegistryPlaybackHost.h"
#include "support/FakePlaybackNeighbours.h"
#include "engine/playback/SequenceFile.h"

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

// Times one press of a multi button against bare loads of the same sequence files. A rig writes a
// throwaway show folder, wires real engine objects over it and finds the multi on page 1. Each
// iteration clears the playbacks, times the press, checks that it took effect, notes which
// playbacks it used, clears again and times the loads on those playbacks. The two timings are
// summed separately and become the counters after the loop.
constexpr int32_t kPages = 10;
constexpr int32_t kPerPage = 5;
constexpr int32_t kMembers = kPages * kPerPage;

using bench::elapsedNs;

std::string pageName(int32_t p) { return "Page " + std::to_string(p); }
// The same string serves as file stem, settings section and member name, so the three must stay in
// step; page 2, button 3 gives "Look 2-3".
std::string name(int32_t p, int32_t i) { return "Look " + std::to_string(p) + "-" + std::to_string(i); }

// Owns the folder on disk and the engine objects working over it. The process id in the folder
// name keeps two simultaneous runs apart.
class Rig {
public:
    Rig()
        : folder_(fs::temp_directory_path() / ("brillor-bench-multi-" + std::to_string(::getpid()))),
          context_(folder_, prompter_), host_(context_.playbackRegistry, playbackNeighbours_.peers()),
          model_(folder_, context_.show, context_.playbackRegistry, prompter_, pressPort_),
          presses_(model_, context_.playbackRegistry, prompter_, pressPort_, pressPort_), release_(presses_, press_), press_(presses_, release_),
          placement_(presses_, press_), autoPilot_(presses_, press_, placement_),
          multis_(presses_, release_, placement_, autoPilot_.lstSequences)
    {
        // Clears anything left under the same name, so only the files written below are in the
        // folder.
        fs::remove_all(folder_);
        context_.show.channelCount = 512;
        context_.show.redimForMoreUniverses(512);
        context_.show.setCurrentConfiguration("Bench");
        const SequenceData sequence = test::tinySequence(4);
        std::vector<clsSequence> members;
        for (int32_t p = 1; p <= kPages; ++p) {
            const fs::path page = folder_ / "Sequences" / "Bench" / pageName(p);
            fs::create_directories(page);
            std::string settings;
            for (int32_t i = 1; i <= kPerPage; ++i) {
                SequenceFile::write(page / (name(p, i) + ".ASQ"), sequence);
                // Buttons stand in one column: y runs from 1190 for i = 1 to 5830 for i = 5.
                settings += "[" + name(p, i) + "]\r\nx=585\r\ny=" + std::to_string(30 + i * 1160) + "\r\ngroup=0\r\n";
                clsSequence m;
                m.myPage = pageName(p);
                m.theName = name(p, i);
                members.push_back(m);
                // Filled in the same order as the members: Look 1-1 is at index 0 and Look 2-1 at
                // index 5. baseline() pairs this list with docs_ by index.
                files_.push_back(page / (name(p, i) + ".ASQ"));
            }
            if (p == 1)
                settings += "[All]\r\nx=2000\r\ny=30\r\ngroup=0\r\n";
            writeText(page / "pageSetting.ini", settings);
        }
        MultiButtonFile::save(folder_ / "Sequences" / "Bench" / pageName(1) / "All.MUL", members, false);

        context_.playbackRegistry.setWindowFactory([this] {
            return std::make_unique<PlaybackWindowAdapter>(context_.playbackContext, host_, context_.playbackRegistry);
        });
        // One playback per member, so all 50 can be loaded at once.
        for (int32_t n = 1; n <= kMembers; ++n)
            context_.playbackRegistry.clkAddPlaybackControl(n, false, false, false);
        // Connects the port handed to the press objects with multis_, which is built last; a multi
        // press arriving at the port goes on to multiPress there.
        pressPort_.multiPress_ = [this](int32_t index, bool stack, PressSource source) {
            multis_.multiPress(index, stack, source);
        };
        // The pages are loaded only once their files exist, and page 1 is selected before the
        // lookup because All.MUL lies in its folder.
        model_.loadPageButtons();
        model_.cmdPages_Click(1);
        multi_ = model_.getButtonIndex("All");
    }
    ~Rig() { fs::remove_all(folder_); }

    // Every playback cleared again and the multi off (untimed).
    void reset()
    {
        // Playbacks are numbered from 1. Clearing them is not enough: the button's tag, the
        // shortcut entries and the running multi names are put back too, or started() could pass
        // on what an earlier press left.
        for (int32_t n = 1; n <= context_.playbackRegistry.DocumentCount(); ++n)
            context_.playbackOperations.stopLoadedSequence(context_.playbackRegistry.window(n).myPlaybackNumber());
        model_.buttonAt(multi_).tag = "multi off";
        model_.shortcutCollection.clear();
        model_.run.runningMultiNames.clear();
    }
    void press() { press_.cmdSequence_MouseUp(multi_, 1, 0, 0, 700, PressSource::Edit); }
    // What the press causes, alone: the 50 starts, each on the playback the press used.
    void baseline()
    {
        // Needs one docs_ entry per file, so notePlaybacks() has to come first.
        for (std::size_t i = 0; i < files_.size(); ++i) {
            int32_t doc = docs_[i];
            context_.playbackRegistry.loadSequenceInDoc(doc, files_[i].string(), false, 0, 100);
        }
    }
    // The playbacks the press started its members on.
    void notePlaybacks()
    {
        // Must run after a press and before reset(), which empties the collection read here.
        docs_.clear();
        for (const auto& [key, d] : model_.shortcutCollection.entries())
            docs_.push_back(d.myPlayback);
    }
    bool started() const
    {
        // Accepts the press only if there are exactly 50 shortcut entries and one running multi.
        return model_.shortcutCollection.size() == static_cast<std::size_t>(kMembers) &&
               model_.run.runningMultiNames.size() == 1;
    }

private:
    static void writeText(const fs::path& file, const std::string& text)
    {
        // Binary mode keeps the \r\n endings as written.
        FILE* f = std::fopen(file.c_str(), "wb");
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }

    // Members are constructed in this order, whatever the initializer list says, and destroyed in
    // reverse.
    fs::path folder_;
    SilentPrompter prompter_;
    Context context_;
    test::FakePlaybackNeighbours playbackNeighbours_;
    RegistryPlaybackHost host_;
    ButtonPageModel model_;
    BenchPressPort pressPort_;
    PressContext presses_;
    ButtonRelease release_;
    PressEngine press_;
    NewButtonPlacement placement_;
    AutoPilot autoPilot_;
    MultiButtons multis_;
    std::vector<fs::path> files_;
    std::vector<int32_t> docs_;
    int32_t multi_ = 0;
};

void BM_MultiStart(benchmark::State& state)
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
            state.SkipWithError("the press did not start the multi's members");
        rig.notePlaybacks();
        // The bare loads begin from cleared playbacks, just as the press did.
        rig.reset();
        // Restarted after the reset, so clearing is in neither sum; benchmark timing is still
        // paused, so its own figure leaves out the baseline.
        start = std::chrono::steady_clock::now();
        rig.baseline();
        baseNs += elapsedNs(start);
        state.ResumeTiming();
        ++runs;
    }
    // Sums are in nanoseconds: 4e8 over 50 runs is 8e6 each, shown as 8000 microseconds, and ratio
    // divides 8 ms by kPressMs.
    state.counters["press_us"] = pressNs / static_cast<double>(runs) / 1000.0;
    state.counters["starts_us"] = baseNs / static_cast<double>(runs) / 1000.0;
    // Both sums cover the same runs, so they divide directly; a zero baseline reports 0.
    state.counters["vs_bare"] = baseNs > 0 ? pressNs / baseNs : 0;
    state.counters["ratio"] = pressNs / static_cast<double>(runs) / 1e6 / bench::kPressMs;
}
BENCHMARK(BM_MultiStart)->Unit(benchmark::kMicrosecond)->Iterations(50);

} // namespace
} // namespace brillor
