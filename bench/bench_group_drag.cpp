// One mouse move of a group being dragged by its top band with 30 buttons in it, on a page
// of 300 buttons and ten groups: the move (placing the group and carrying the 30 buttons)
// against an operator's budget for a continuous control (`ratio` = the move's time over
// kContinuousControlMs, target at most 1), and beside one write of the same page's
// pageSetting.ini alone (the file read beforehand, one key changed, written): `vs_bare`.
#include "BenchPressPort.h"
#include "engine/buttons/ButtonPageModel.h"
#include "engine/buttons/ButtonRelease.h"
#include "engine/buttons/GroupEditing.h"
#include "engine/buttons/PressContext.h"
#include "engine/buttons/PressEngine.h"
#include "engine/core/IniBatch.h"
#include "engine/core/SilentPrompter.h"
#include "engine/mainwindow/PlaybackRegistry.h"
#include "engine/show/ShowState.h"

#include "ElapsedNs.h"
#include "OperatorBudgets.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

namespace brillor {
namespace {

namespace fs = std::filesystem;

constexpr int32_t kButtons = 300;
constexpr int32_t kCarried = 30;

using bench::elapsedNs;

std::string name(int32_t i) { return "Sequence " + std::to_string(1000 + i); }

class Rig {
public:
    Rig()
        : folder_(fs::temp_directory_path() / ("brillor-bench-group-drag-" + std::to_string(::getpid()))),
          registry_(show_, folder_, prompter_), model_(folder_, show_, registry_, prompter_, pressPort_),
          presses_(model_, registry_, prompter_, pressPort_, pressPort_), release_(presses_, press_), press_(presses_, release_),
          groups_(presses_, press_)
    {
        fs::remove_all(folder_);
        show_.setCurrentConfiguration("Bench");
        page_ = folder_ / "Sequences" / "Bench" / "Page 1";
        fs::create_directories(page_);
        // Buttons 1..30 lie in group 1 (left 1000, top 2000, 6 x 5 cells); the rest to its right.
        std::string settings;
        for (int32_t i = 1; i <= kButtons; ++i) {
            std::FILE* f = std::fopen((page_ / (name(i) + ".ASQ")).c_str(), "wb");
            std::fputs("x", f);
            std::fclose(f);
            const bool carried = i <= kCarried;
            const int32_t k = carried ? i - 1 : i - kCarried - 1;
            const int32_t top = carried ? 2100 + (k / 6) * 1160 : 600 + (k / 30) * 1160;
            const int32_t left = carried ? 1100 + (k % 6) * 1160 : 9000 + (k % 30) * 1160;
            settings += "[" + name(i) + "]\r\nx=" + std::to_string(top) + "\r\ny=" + std::to_string(left) +
                        "\r\ngroup=" + (carried ? "1" : "0") + "\r\n";
        }
        for (int32_t g = 1; g <= 10; ++g)
            settings += "[" + std::to_string(g) + "]\r\ntop=" + std::to_string(g == 1 ? 2000 : 40000) +
                        "\r\nleft=" + std::to_string(g == 1 ? 1000 : 40000 + g * 2500) +
                        "\r\nwidth=7200\r\nheight=6000\r\nSubMaster=80\r\n";
        std::FILE* f = std::fopen((page_ / "pageSetting.ini").c_str(), "wb");
        std::fwrite(settings.data(), 1, settings.size(), f);
        std::fclose(f);
        model_.loadPageButtons();
        model_.cmdPages_Click(1);
        // Hover over the top band and press: the group is grabbed with its buttons.
        groups_.canIResizeAGroup(2000, 1960, 0);
        groups_.pageMouseDown(1, 0, 2000, 1960);
    }
    ~Rig() { fs::remove_all(folder_); }

    // One move of the pointer, alternately 600 twips right and back.
    void move()
    {
        x_ = x_ == 2000 ? 2600 : 2000;
        groups_.pageMouseMove(1, 0, static_cast<float>(x_), 1960);
    }
    bool carried() const
    {
        const PageButton& b = model_.button(model_.getButtonIndex(name(1)));
        const ButtonGroup& g = model_.groups().at(0);
        return groups_.capturedButtons.size() == static_cast<std::size_t>(kCarried) && b.left - 1100 == g.left - 1000 &&
               b.top - 2100 == g.top - 2000;
    }
    const fs::path& page() const { return page_; }

private:
    fs::path folder_, page_;
    SilentPrompter prompter_;
    ShowState show_;
    PlaybackRegistry registry_;
    ButtonPageModel model_;
    BenchPressPort pressPort_;
    PressContext presses_;
    ButtonRelease release_;
    PressEngine press_;
    GroupEditing groups_;
    int32_t x_ = 2000;
};

void BM_GroupDragMove(benchmark::State& state)
{
    Rig rig;
    IniBatch settings(rig.page() / "pageSetting.ini");
    double moveNs = 0, writeNs = 0;
    int64_t runs = 0;
    int32_t value = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        rig.move();
        moveNs += elapsedNs(start);
        state.PauseTiming();
        if (!rig.carried())
            state.SkipWithError("the move did not carry the group's buttons");
        // The baseline: the same file, read before, one key changed and written.
        settings.set(name(kButtons), "x", std::to_string(600 + (++value % 2) * 1160));
        start = std::chrono::steady_clock::now();
        if (!settings.save())
            state.SkipWithError("the settings file could not be written");
        writeNs += elapsedNs(start);
        state.ResumeTiming();
        ++runs;
    }
    state.counters["move_us"] = moveNs / static_cast<double>(runs) / 1000.0;
    state.counters["write_us"] = writeNs / static_cast<double>(runs) / 1000.0;
    state.counters["vs_bare"] = writeNs > 0 ? moveNs / writeNs : 0;
    state.counters["ratio"] = moveNs / static_cast<double>(runs) / 1e6 / bench::kContinuousControlMs;
}
BENCHMARK(BM_GroupDragMove)->Unit(benchmark::kMicrosecond)->Iterations(300);

} // namespace
} // namespace brillor
