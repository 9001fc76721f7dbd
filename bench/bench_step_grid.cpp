// The step grid of a 1,000-step sequence on 1 and 64 universes:
//   - Refresh: the full refill the window runs after a load or Play (StepGridModel::refresh,
//     which the views' updateDisplayData calls); reports ratio_to_format, its time over
//     formatting the 9,000 cell texts once with the same helpers (target: within 2x), and
//     must not grow with universes (64 within 10% of 1: the grid touches no channel).
//   - EditCell: one typed time stored into a row; reports rows_changed_per_edit and
//     resets_per_edit (target: the edited row only, never a reset).
//   - ModelReset: the Qt model's reset with the visible rows of an offscreen table fetched.

#include "BenchPlaybackHost.h"
#include "BenchWidgetMain.h"
#include "engine/Context.h"
#include "engine/core/SilentPrompter.h"
#include "engine/core/VbNumbers.h"
#include "engine/playback/Playback.h"
#include "engine/playback/StepGridModel.h"
#include "ui/playback/StepGridTableModel.h"

#include <QHeaderView>
#include <QTableView>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

using namespace brillor;

namespace {

constexpr int32_t kSteps = 1000;

using bench::BenchHost;

struct Rig {
    SilentPrompter prompter;
    Context context{"/nonexistent-brillor-bench", prompter};
    BenchHost host;
    std::unique_ptr<Playback> p;

    explicit Rig(int32_t universes)
    {
        context.show.redimForMoreUniverses(512 * universes);
        p = std::make_unique<Playback>(context.playbackContext, host);
        p->setMyPlayBackNumber(12);
        p->setMaxSequenceSteps(kSteps);
        p->reDimForStepCount(kSteps);
        p->stepCount = kSteps;
        for (int32_t s = 1; s <= kSteps; ++s) {
            const auto i = static_cast<std::size_t>(s);
            p->sceneNames[i] = (s % 3 == 0) ? "Look " + std::to_string(s) : std::string();
            p->originalFadeUpTimes[i] = p->fadeUpTimes[i] = 0.25f * static_cast<float>(s % 40);
            p->originalFadeDownTimes[i] = p->fadeDownTimes[i] = 1.5f;
            p->delayUpTimes[i] = 0.5f;
            p->delayDownTimes[i] = 0.0f;
            p->followTimes[i] = 2.25f;
            p->nextScene[i] = s % 7;
            p->stepCommands[i] = std::to_string(s % 18) + ",,0,0";
        }
    }
};

// The floor: every cell text of every row formatted once, straight from the helpers.
double formatOnceSeconds(const Playback& p)
{
    const auto start = std::chrono::steady_clock::now();
    std::size_t total = 0;
    for (int32_t s = 1; s <= kSteps; ++s) {
        const auto i = static_cast<std::size_t>(s);
        total += std::to_string(s).size();
        total += StepGridModel::sceneNameText(s, p.sceneNames[i]).size();
        total += StepGridModel::timeText(p.originalFadeUpTimes[i]).size();
        total += StepGridModel::timeText(p.originalFadeDownTimes[i]).size();
        total += StepGridModel::timeText(p.delayUpTimes[i]).size();
        total += StepGridModel::timeText(p.delayDownTimes[i]).size();
        total += std::to_string(p.nextScene[i]).size();
        total += StepGridModel::timeText(p.followTimes[i]).size();
        total += StepGridModel::describeStepCommand(p.stepCommands[i]).size();
    }
    benchmark::DoNotOptimize(total);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_Refresh(benchmark::State& state)
{
    Rig rig(static_cast<int32_t>(state.range(0)));
    StepGridModel grid(*rig.p);
    double floor = 0;
    for (int i = 0; i < 5; ++i)
        floor += formatOnceSeconds(*rig.p);
    floor /= 5;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        grid.refresh();
        benchmark::DoNotOptimize(grid.cell(kSteps, StepGridModel::Command).data());
    }
    const double perRefresh = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                              static_cast<double>(std::max<int64_t>(1, state.iterations()));
    state.counters["format_once_us"] = floor * 1e6;
    state.counters["ratio_to_format"] = perRefresh / floor;
}
BENCHMARK(BM_Refresh)->Arg(1)->Arg(64)->Unit(benchmark::kMicrosecond);

void BM_EditCell(benchmark::State& state)
{
    Rig rig(static_cast<int32_t>(state.range(0)));
    StepGridModel grid(*rig.p);
    StepGridTableModel model(grid);
    model.reload();
    int64_t resets = 0, changes = 0;
    QObject::connect(&model, &QAbstractItemModel::modelReset, [&] { ++resets; });
    QObject::connect(&model, &QAbstractItemModel::dataChanged, [&] { ++changes; });
    int64_t edits = 0;
    for (auto _ : state) {
        const int32_t row = static_cast<int32_t>(edits % kSteps) + 1;
        grid.storeCell(row, StepGridModel::FadeUp, "1.234");
        model.rowEdited(row);
        ++edits;
    }
    state.counters["resets_per_edit"] = static_cast<double>(resets) / static_cast<double>(edits);
    state.counters["rows_changed_per_edit"] = static_cast<double>(changes) / static_cast<double>(edits);
}
BENCHMARK(BM_EditCell)->Arg(1)->Arg(64)->Unit(benchmark::kMicrosecond);

void BM_ModelReset(benchmark::State& state)
{
    Rig rig(static_cast<int32_t>(state.range(0)));
    StepGridModel grid(*rig.p);
    StepGridTableModel model(grid);
    QTableView view;
    view.setModel(&model);
    view.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view.verticalHeader()->setDefaultSectionSize(18);
    view.resize(520, 200);
    view.show();
    for (auto _ : state) {
        model.reload();
        // What a paint asks for: the cells of the rows in sight.
        const int first = view.rowAt(0);
        const int last = view.rowAt(view.viewport()->height() - 1);
        std::size_t total = 0;
        for (int r = std::max(first, 0); r <= (last < 0 ? model.rowCount() - 1 : last); ++r)
            for (int c = 0; c < StepGridModel::kColumnCount; ++c)
                total += static_cast<std::size_t>(model.index(r, c).data().toString().size());
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_ModelReset)->Arg(1)->Arg(64)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return brillor::bench::runWidgetBenchmarks(argc, argv);
}
