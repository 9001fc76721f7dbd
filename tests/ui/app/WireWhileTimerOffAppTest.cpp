// While the output timer is off (a show's load, save or clearing and their dialogs, the
// patch's changes) no tick runs, yet the wire keeps sending the last frame at the output
// rate: fixtures and Art-Net nodes that go dark after a second without DMX keep their
// levels. Only a change of the outputs themselves pauses them, and only for the change.
#include "TestApp.h"

#include "engine/Context.h"
#include "engine/output/DmxDevices.h"
#include "engine/show/ShowManager.h"
#include "io/output/DmxFrameSender.h"
#include "ui/mainwindow/frmPlayBackManager.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <thread>

namespace brillor::test {
namespace {

struct CountingSocket final : DatagramSocket {
    std::atomic<int>* datagrams; // counted on the sender thread
    explicit CountingSocket(std::atomic<int>* n) : datagrams(n) {}
    std::string open(const std::string&, uint16_t) override { return {}; }
    bool send(std::span<const uint8_t>) override
    {
        ++*datagrams;
        return true;
    }
    void close() override {}
};

// The operator sits in a file dialog, cancelled unless answered: meanwhile the test looks
// at the wire.
class WatchingPrompter final : public ScriptedPrompter {
public:
    std::function<void()> whileOpen;
    std::optional<std::string> openFile(const std::string& title, const std::string& folder,
                                        const std::vector<std::string>& filters) override
    {
        runWatch();
        return ScriptedPrompter::openFile(title, folder, filters);
    }
    std::optional<std::string> saveFile(const std::string& title, const std::string& folder,
                                        const std::vector<std::string>& filters) override
    {
        runWatch();
        return ScriptedPrompter::saveFile(title, folder, filters);
    }

private:
    void runWatch()
    {
        if (auto watch = std::exchange(whileOpen, {}))
            watch();
    }
};

class WireWhileTimerOff : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(prepareProgramFolder(home.path(), BRILLOR_SHARE_DIR), "");
        app = std::make_unique<BrillorApp>(testAppOptions(
            home.path(), config.path(), prompter, computer,
            [this] { return std::make_unique<FakeDmxTransportFactory>(interfaces); },
            [this] { return std::make_unique<CountingSocket>(&datagrams); }));
        ASSERT_EQ(app->start(), StartUpResult::Running);
        // The demo settings switch Art-Net on with the button timer's first tick.
        ASSERT_TRUE(QTest::qWaitFor([&] { return interfaces[0]->frameCount >= 3 && datagrams >= 3; }, 10000));
    }

    struct Flow {
        bool timerOn = true;
        int frames = 0;
        int datagrams = 0;
    };
    // What reaches the wire while the main thread is held for 400 ms (eight intervals of
    // the demo's rate), as a modal dialog's operator or a long load holds it.
    Flow watch()
    {
        Flow flow;
        flow.timerOn = app->window().outputTimerEnabled();
        const int frames = interfaces[0]->frameCount;
        const int sent = datagrams;
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        flow.frames = interfaces[0]->frameCount - frames;
        flow.datagrams = datagrams - sent;
        return flow;
    }

    TempDir home;
    TempDir config;
    WatchingPrompter prompter;
    NoShutdown computer;
    std::vector<std::shared_ptr<FakeDmxInterface>> interfaces{std::make_shared<FakeDmxInterface>()};
    std::atomic<int> datagrams{0};
    std::unique_ptr<BrillorApp> app;
};

TEST_F(WireWhileTimerOff, TheShowsDialogsKeepTheLastFrameGoingOut)
{
    const auto inDialog = [&](const std::function<void()>& open) {
        std::optional<Flow> seen;
        prompter.whileOpen = [&] { seen = watch(); };
        open();
        return seen;
    };
    const auto clickNewShowsOk = [&] {
        QAction* newShow = app->window().findChild<QAction*>(QStringLiteral("clearall"));
        ASSERT_NE(newShow, nullptr);
        newShow->trigger();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("DialogConfirm") && w->isVisible())
                QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("OKButton")), Qt::LeftButton);
    };
    const struct {
        const char* what;
        std::function<void()> open;
    } cases[] = {
        {"File > Load Show's dialog, cancelled", [&] { app->showManager().LOADCONFIG_Click(); }},
        {"File > Save Show As's dialog, cancelled", [&] { app->showManager().saveShowAs(); }},
        {"File > New Show's dialog, cancelled", clickNewShowsOk},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<Flow> flow = inDialog(c.open);
        ASSERT_TRUE(flow.has_value()) << "no dialog opened";
        EXPECT_GE(flow->frames, 5);
        EXPECT_GE(flow->datagrams, 5);
        // The timer is on again once the dialog is gone.
        EXPECT_TRUE(QTest::qWaitFor([&] { return app->window().outputTimerEnabled(); }, 2000));
    }
}

TEST_F(WireWhileTimerOff, OnlyAChangeOfTheOutputsPausesThemAndOnlyForTheChange)
{
    // Off as a dialog switches it.
    app->window().setOutputTicksEnabled(false);
    const Flow off = watch();
    EXPECT_GE(off.frames, 5);
    EXPECT_GE(off.datagrams, 5);

    // Art-Net switched off and on again while the timer stays off: the outputs as they now
    // are get the frame at once.
    DmxDevices& devices = *app->context().dmxDevices;
    devices.artNet.stopArtnet();
    QTest::qWait(100); // the event loop turns, as it does around a dialog's clicks
    const Flow artNetOff = watch();
    EXPECT_GE(artNetOff.frames, 5);
    EXPECT_EQ(artNetOff.datagrams, 0);
    devices.artNet.startArtNet();
    QTest::qWait(100);
    const Flow artNetOn = watch();
    EXPECT_FALSE(artNetOn.timerOn);
    EXPECT_GE(artNetOn.frames, 5);
    EXPECT_GE(artNetOn.datagrams, 5);
}

} // namespace
} // namespace brillor::test
