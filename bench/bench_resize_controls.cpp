// Rescaling a window of 300 controls tagged "Size" (labels, text boxes, buttons, combo
// boxes) to a new size with clsSizeFormControls::ResizeControls, against the floor in the
// same run: setting the same geometries and fonts on the same widgets directly. Both
// alternate between two sizes, so every pass moves every control. `ratio` is the row's
// time over an operator's budget for a continuous control, kContinuousControlMs (target:
// at most 1); `vs_bare` is the row's time over the floor's.
#include "BenchWidgetMain.h"

#include "ui/core/clsSizeFormControls.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ElapsedNs.h"
#include "OperatorBudgets.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

using namespace brillor;

constexpr int kControls = 300;

using bench::elapsedNs;

struct Rig {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    std::vector<QWidget*> controls;
    clsSizeFormControls sizer;
    // The floor's targets, worked out beforehand: geometry and font per size.
    std::vector<QRect> big, small;
    std::vector<int> bigFont;

    Rig()
    {
        window->resize(800, 600);
        for (int i = 0; i < kControls; ++i) {
            QWidget* w = nullptr;
            switch (i % 4) {
            case 0: w = new QLabel(QStringLiteral("Label %1").arg(i), window.get()); break;
            case 1: w = new QLineEdit(QStringLiteral("%1").arg(i), window.get()); break;
            case 2: w = new QPushButton(QStringLiteral("Button %1").arg(i), window.get()); break;
            default: w = new QComboBox(window.get()); break;
            }
            w->setGeometry((i % 20) * 40, (i / 20) * 40, 38, 20);
            clsSizeFormControls::tagForSize(w);
            controls.push_back(w);
        }
        sizer.GetLocation(*window);
        for (QWidget* w : controls) {
            const QRect r = w->geometry();
            const bool combo = qobject_cast<QComboBox*>(w) != nullptr;
            big.emplace_back(r.x() * 3 / 2, r.y() * 3 / 2, r.width() * 3 / 2, combo ? r.height() : r.height() * 3 / 2);
            small.push_back(r);
            bigFont.push_back(static_cast<int>(w->font().pointSizeF() * 1.5));
        }
        window->show();
    }

    // The direct way: each control's place and, for labels and text boxes, its font.
    void direct(bool grow)
    {
        for (std::size_t i = 0; i < controls.size(); ++i) {
            QWidget* w = controls[i];
            const QRect& r = grow ? big[i] : small[i];
            w->setGeometry(r.x(), r.y(), r.width(), qobject_cast<QComboBox*>(w) ? w->height() : r.height());
            if (grow && (qobject_cast<QLabel*>(w) || qobject_cast<QLineEdit*>(w))) {
                QFont f = w->font();
                if (f.pointSize() != bigFont[i]) {
                    f.setPointSize(bigFont[i]);
                    w->setFont(f);
                }
            }
        }
    }
};

void BM_ResizeControls(benchmark::State& state)
{
    Rig rig;
    double rowNs = 0, floorNs = 0;
    bool grow = true;
    for (auto _ : state) {
        rig.window->resize(grow ? 1200 : 800, grow ? 900 : 600);
        auto start = std::chrono::steady_clock::now();
        rig.sizer.ResizeControls(*rig.window);
        const double ns = elapsedNs(start);
        rowNs += ns;
        state.SetIterationTime(ns / 1e9);
        // The floor moves the same controls the same way, from the other size.
        rig.direct(!grow);
        start = std::chrono::steady_clock::now();
        rig.direct(grow);
        floorNs += elapsedNs(start);
        grow = !grow;
    }
    state.counters["controls"] = kControls;
    state.counters["floor_us"] = floorNs / static_cast<double>(state.iterations()) / 1e3;
    state.counters["vs_bare"] = rowNs / floorNs;
    state.counters["ratio"] = rowNs / static_cast<double>(state.iterations()) / 1e6 / bench::kContinuousControlMs;
}
BENCHMARK(BM_ResizeControls)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) { return brillor::bench::runWidgetBenchmarks(argc, argv); }
