// A patch as the operator makes it in the running program on the demo show: twelve moving
// heads picked from the library ("Generic Moving Head 16bit") and patched through the patch
// dialog while the output timer runs at 40 Hz. The dialog's OK holds the main thread for
// the whole patch; measured are that hold (patch_ms) and the longest gap between two output
// ticks around it (longest_gap_ms). ratio = longest gap / the tick period: how many ticks
// the patch stalls the output, to stay at most 2.
#include "BigShowApp.h"

#include "app/PatchDialogs.h"
#include "app/ProfileEditorWindows.h"
#include "engine/Context.h"
#include "engine/core/Subscription.h"
#include "ui/editor/Light_Editor.h"
#include "ui/patch/NewWhat.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace brillor::bench {
namespace {

BigShowApp* rig = nullptr;

using Clock = std::chrono::steady_clock;
constexpr int kHeads = 12;
constexpr int kUniverseChannels = 512;

// Opens the patch dialog over the library's moving head, or answers why it could not.
NewWhat* patchDialogForHeads(BrillorApp& app, std::string& error)
{
    Light_Editor* editor = app.profileEditor().show();
    if (!editor)
        return error = "no profile editor", nullptr;
    auto* maker = editor->findChild<QToolButton*>(QStringLiteral("cmdSelectManufacturer"));
    for (QAction* a : maker->menu()->actions())
        if (a->text() == QLatin1String("Generic"))
            a->trigger();
    auto* files = editor->findChild<QListWidget*>(QStringLiteral("fileFixture"));
    const auto heads = files->findItems(QStringLiteral("Generic Moving Head 16bit.FIX"), Qt::MatchExactly);
    if (heads.size() != 1)
        return error = "the library has no moving head", nullptr;
    files->setCurrentItem(heads[0]);
    emit files->itemClicked(heads[0]);
    editor->findChild<QPushButton*>(QStringLiteral("cmdLoadIT"))->click();
    NewWhat* dialog = app.patchDialogs().patchDialog();
    if (!dialog)
        return error = "no patch dialog", nullptr;
    // As typed: the dialog reads a number when it is edited, not when it is set.
    const auto type = [dialog](const char* box, const QString& text) {
        auto* edit = dialog->findChild<QLineEdit*>(QString::fromLatin1(box));
        edit->setText(text);
        emit edit->textEdited(text);
    };
    type("Text1_1", QString::number(kHeads));
    // The operator picks a universe and a start channel where the twelve heads fit, and
    // adds a universe when none has room.
    const ShowState& show = app.context().show;
    const int need = kHeads * std::stoi(app.context().editorProfile.fields.channelCount);
    auto* universes = dialog->findChild<QComboBox*>(QStringLiteral("cmgUniverseComboListBox"));
    const auto place = [&]() -> bool {
        for (int u = 0; u < universes->count(); ++u)
            for (int start = 1; start + need - 1 <= kUniverseChannels; ++start) {
                const int first = u * kUniverseChannels + start;
                if (first + need - 1 > show.channelCount)
                    break;
                bool free = true;
                for (int c = first; c < first + need && free; ++c)
                    free = show.channelFunction[static_cast<std::size_t>(c)] == "none";
                if (!free)
                    continue;
                universes->setCurrentIndex(u);
                emit universes->activated(u);
                type("Text1_0", QString::number(start));
                return true;
            }
        return false;
    };
    if (!place()) {
        dialog->findChild<QPushButton*>(QStringLiteral("cmdAddUniverse"))->click();
        if (!place())
            return error = "the show has no room for twelve heads", nullptr;
    }
    if (!dialog->okButton()->isEnabled())
        return error = "the patch dialog refuses a free place", nullptr;
    return dialog;
}

void BM_PatchTwelveHeadsInTheRunningProgram(benchmark::State& state)
{
    BrillorApp& app = *rig->app;
    std::vector<Clock::time_point> ticks;
    const Subscription heard = app.window().outputTicked.subscribe([&ticks] { ticks.push_back(Clock::now()); });
    double longest = 0;
    double held = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::string error;
        NewWhat* dialog = patchDialogForHeads(app, error);
        if (!dialog) {
            state.SkipWithError(error.c_str());
            break;
        }
        // The tick before the press counts too: the gap that matters spans the press.
        ticks.clear();
        runEventsFor(std::chrono::milliseconds(200));
        const int16_t before = app.context().show.fixtureCount;
        state.ResumeTiming();
        const Clock::time_point start = Clock::now();
        dialog->okButton()->click();
        const Clock::time_point end = Clock::now();
        state.PauseTiming();
        runEventsFor(std::chrono::milliseconds(300));
        if (app.context().show.fixtureCount != before + kHeads) {
            state.SkipWithError("the heads were not patched");
            break;
        }
        held = std::max(held, std::chrono::duration<double, std::milli>(end - start).count());
        // The gaps that end before the press belong to the dialog's opening, not to the patch.
        for (std::size_t i = 1; i < ticks.size(); ++i)
            if (ticks[i] > start)
                longest = std::max(longest, std::chrono::duration<double, std::milli>(ticks[i] - ticks[i - 1]).count());
        if (Light_Editor* editor = app.profileEditor().editor())
            editor->close();
        runEventsFor(std::chrono::milliseconds(100));
        state.ResumeTiming();
    }
    state.counters["patch_ms"] = held;
    state.counters["longest_gap_ms"] = longest;
    state.counters["ratio"] = longest / BigShowApp::kTickMs;
}
BENCHMARK(BM_PatchTwelveHeadsInTheRunningProgram)->Unit(benchmark::kMillisecond)->Iterations(4);

} // namespace
} // namespace brillor::bench

int main(int argc, char** argv)
{
    return brillor::bench::runOnBigShow(argc, argv, brillor::bench::rig, brillor::bench::RigShow::Demo);
}
