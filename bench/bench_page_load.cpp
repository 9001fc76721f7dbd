// Loading a full button page: 300 sequence buttons with previews, a settings file of 300
// button sections and 10 groups, 300-entry shortcut files and 300 running playbacks. The
// load with the previews decoded is set beside reading the same files alone (one listing,
// each file once): its "vs_reading" counter, to stay at most 3. The load and the first
// paint of the window over the loaded page are each held against an operator's budget for
// a press: `ratio` = the row's time over kPressMs (one output tick), target at most 1.
#include "BenchWidgetMain.h"
#include "OperatorBudgets.h"

#include "engine/buttons/ButtonPageModel.h"
#include "engine/core/FileHelpers.h"
#include "engine/mainwindow/PlaybackRegistry.h"
#include "engine/show/ShowState.h"
#include "engine/show/ZelIni.h"
#include "support/FakePlaybackWindow.h"
#include "engine/core/SilentPrompter.h"
#include "ui/buttons/frmSequenceShortcuts.h"

#include <QBuffer>
#include <QImage>
#include <QPixmap>

#include <unistd.h>

#include <chrono>
#include <fstream>
#include <memory>

namespace {

namespace fs = std::filesystem;

std::string bmp77x27()
{
    QImage image(77, 27, QImage::Format_RGB888);
    image.fill(QColor(0x40, 0x80, 0xC0));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes.toStdString();
}

// Nothing is logged and the wing is off, as on a desk without one.
struct QuietPageModelPort final : brillor::PageModelPort {
    void log(const std::string&) override {}
    bool wingMode() const override { return false; }
};

// A program folder with the page, its settings and shortcut files.
struct BenchPage {
    BenchPage()
    {
        root = fs::temp_directory_path() / ("brillor-bench-page-" + std::to_string(::getpid()));
        fs::remove_all(root);
        page = root / "Sequences" / "Bench" / "Page 1";
        fs::create_directories(page);
        const std::string preview = bmp77x27();
        std::string settings, keys, notes;
        for (int i = 1; i <= 300; ++i) {
            const std::string name = "Sequence " + std::to_string(i);
            brillor::writeFileAtomically(page / (name + ".ASQ"), std::string(2048, 'x'));
            brillor::writeFileAtomically(page / (name + ".bmp"), preview);
            settings += "[" + name + "]\r\nx=" + std::to_string(585 + (i / 20) * 1155) +
                        "\r\ny=" + std::to_string(30 + (i % 20) * 1155) + "\r\ngroup=" + std::to_string(i % 11) + "\r\n";
            keys += "[" + name + "]\r\nPage 1=" + std::string(1, static_cast<char>('A' + i % 26)) + "\r\n";
            notes += "[" + name + "]\r\nPage 1=" + std::to_string(i % 128) + ",1\r\n";
        }
        for (int g = 1; g <= 10; ++g)
            settings += "[" + std::to_string(g) + "]\r\ntop=500\r\nleft=" + std::to_string(g * 2500) +
                        "\r\nwidth=2400\r\nheight=8000\r\nname=Group " + std::to_string(g) + "\r\n";
        brillor::writeFileAtomically(page / "pageSetting.ini", settings);
        brillor::writeFileAtomically(page.parent_path() / "keyboardShortcuts.ini", keys);
        brillor::writeFileAtomically(page.parent_path() / "MIDIShortcuts.ini", notes);

        show.setCurrentConfiguration("Bench");
        registry = std::make_unique<brillor::PlaybackRegistry>(show, root, prompter);
        registry->setWindowFactory([this] {
            auto w = std::make_unique<brillor::test::FakePlaybackWindow>(log);
            fakes.push_back(w.get());
            return w;
        });
        for (int n = 1; n <= 300; ++n) {
            registry->clkAddPlaybackControl(n, false, false, false);
            fakes.back()->sequenceFile = (page / ("Sequence " + std::to_string(n) + ".ASQ")).string();
            fakes.back()->running = true;
        }
        model = std::make_unique<brillor::ButtonPageModel>(root, show, *registry, prompter, modelPort);
        model->loadPageButtons();
    }
    ~BenchPage() { fs::remove_all(root); }

    // One listing, then every file read once, whole, in one read.
    static std::size_t readWhole(const fs::path& file)
    {
        std::ifstream in(file, std::ios::binary | std::ios::ate);
        std::string bytes(static_cast<std::size_t>(in.tellg()), '\0');
        in.seekg(0);
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return bytes.size();
    }
    std::size_t readAlone() const
    {
        std::size_t bytes = 0;
        for (const auto& entry : fs::directory_iterator(page))
            bytes += readWhole(entry.path());
        for (const char* f : {"keyboardShortcuts.ini", "MIDIShortcuts.ini"})
            bytes += readWhole(page.parent_path() / f);
        return bytes;
    }
    // The load as the window makes it: the page, then each preview decoded and each face
    // laid out.
    std::size_t load() const
    {
        model->loadPage("Page 1");
        std::size_t pixels = 0;
        const brillor::FaceMetrics metrics = brillor::ButtonCell::metrics();
        for (int32_t i = 1; i <= model->currentPageButtonCount(); ++i) {
            const auto& b = model->button(i);
            const QImage preview(QString::fromStdString((page / (b.name + ".bmp")).string()));
            pixels += static_cast<std::size_t>(preview.width());
            brillor::FaceInput in;
            in.name = b.name;
            in.hasPreview = !preview.isNull();
            in.shortcut = model->shortcutLabel(i);
            benchmark::DoNotOptimize(brillor::ButtonFace::layout(in, metrics));
        }
        return pixels;
    }

    fs::path root, page;
    brillor::SilentPrompter prompter;
    QuietPageModelPort modelPort;
    brillor::ShowState show;
    std::shared_ptr<brillor::test::CallLog> log = std::make_shared<brillor::test::CallLog>();
    std::vector<brillor::test::FakePlaybackWindow*> fakes;
    std::unique_ptr<brillor::PlaybackRegistry> registry;
    std::unique_ptr<brillor::ButtonPageModel> model;
};

double secondsOf(const std::function<void()>& f, int runs)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < runs; ++i)
        f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / runs;
}

void BM_ReadPageFilesAlone(benchmark::State& state)
{
    BenchPage bench;
    for (auto _ : state)
        benchmark::DoNotOptimize(bench.readAlone());
}
BENCHMARK(BM_ReadPageFilesAlone)->Unit(benchmark::kMillisecond);

void BM_LoadPageWithPreviews(benchmark::State& state)
{
    BenchPage bench;
    bench.load(); // the default places are stored once, as at a page's first showing
    const double reading = secondsOf([&] { benchmark::DoNotOptimize(bench.readAlone()); }, 20);
    double loading = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(bench.load());
        loading += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["buttons"] = bench.model->currentPageButtonCount();
    state.counters["running"] = static_cast<double>(bench.model->shortcutCollection.size());
    state.counters["vs_reading"] = loading / static_cast<double>(state.iterations()) / reading;
    state.counters["ratio"] = loading / static_cast<double>(state.iterations()) * 1e3 / brillor::bench::kPressMs;
}
BENCHMARK(BM_LoadPageWithPreviews)->Unit(benchmark::kMillisecond);

void BM_FirstPaintOfTheLoadedPage(benchmark::State& state)
{
    BenchPage bench;
    bench.load();
    const brillor::ZelIni settings(bench.root / "zel.ini");
    double painting = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        brillor::frmSequenceShortcuts window(*bench.model, settings);
        window.resize(1910, 675);
        window.refreshFromModel();
        QPixmap shot = window.grab();
        benchmark::DoNotOptimize(shot.cacheKey());
        painting += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["ratio"] = painting / static_cast<double>(state.iterations()) * 1e3 / brillor::bench::kPressMs;
}
BENCHMARK(BM_FirstPaintOfTheLoadedPage)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return brillor::bench::runWidgetBenchmarks(argc, argv); }
