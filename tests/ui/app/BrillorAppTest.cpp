// The whole program on a temporary program folder filled from the installed defaults:
// start-up, the output timer, Art-Net's start on the button timer, the failures of a
// damaged zel.ini or show, and the way out through the quit questions.
#include "app/BrillorApp.h"

#include "engine/buttons/ButtonPagesStandIn.h"
#include "engine/core/IniFile.h"
#include "engine/output/DmxDevices.h"
#include "engine/show/ComputerShutdown.h"
#include "engine/show/Context.h"
#include "engine/show/ProgramFolder.h"
#include "engine/show/ShutDown.h"
#include "support/FakeDmxInterface.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"
#include "ui/buttons/ButtonTimer.h"
#include "ui/output/frmPlayBackManager.h"

#include <QMdiSubWindow>

#include <atomic>
#include <chrono>
#include <thread>
#include <QTest>
#include <gmock/gmock.h>

namespace brillor::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

struct RecordingSocket final : DatagramSocket {
    std::string* destination;
    std::atomic<int>* datagrams; // counted on the sender thread
    RecordingSocket(std::string* d, std::atomic<int>* n) : destination(d), datagrams(n) {}
    std::string open(const std::string& address, uint16_t) override
    {
        *destination = address;
        return {};
    }
    bool send(std::span<const uint8_t>) override
    {
        ++*datagrams;
        return true;
    }
    void close() override {}
};

struct RecordingComputer final : ComputerShutdown {
    int powerOffs = 0;
    void powerOff() override { ++powerOffs; }
};

class BrillorAppTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(prepareProgramFolder(home.path(), BRILLOR_SHARE_DIR), ""); }

    std::unique_ptr<BrillorApp> makeApp(std::function<std::unique_ptr<ByteTransportFactory>()> transports = {})
    {
        BrillorAppOptions o;
        o.programFolder = home.path();
        o.version = ProgramVersion{4, 6, 2};
        o.placementStore = config / "windows.ini";
        o.prompter = &prompter;
        o.computer = &computer;
        o.watchDeviceArrival = false;
        o.makeDevices = [this, transports](Context& ctx) {
            std::unique_ptr<ByteTransportFactory> factory =
                transports ? transports() : std::make_unique<FakeDmxTransportFactory>(interfaces);
            return std::make_unique<DmxDevices>(std::move(factory),
                                                std::make_unique<RecordingSocket>(&artNetDestination, &datagrams),
                                                ctx.show, ProgramVersion{4, 6, 2}, ctx.zelIni(), &ctx.mainState);
        };
        return std::make_unique<BrillorApp>(std::move(o));
    }
    std::filesystem::path zelIni() const { return home / "zel.ini"; }

    TempDir home;
    TempDir config;
    ScriptedPrompter prompter;
    RecordingComputer computer;
    std::vector<std::shared_ptr<FakeDmxInterface>> interfaces{std::make_shared<FakeDmxInterface>()};
    std::string artNetDestination;
    std::atomic<int> datagrams{0};
};

TEST_F(BrillorAppTest, FreshProgramFolderStartsOnTheDemoShowWithEightPlaybacks)
{
    auto app = makeApp();
    ASSERT_EQ(app->start(), StartUpResult::Running);
    EXPECT_THAT(prompter.messages(), IsEmpty());

    Context& ctx = app->context();
    EXPECT_EQ(ctx.show.currentConfiguration, "Demo");
    EXPECT_TRUE(ctx.show.configurationLoaded);
    EXPECT_EQ(ctx.show.fixtureCount, 9);
    ASSERT_EQ(ctx.playbackRegistry.DocumentCount(), 8);
    for (int32_t n = 1; n <= 8; ++n) {
        EXPECT_EQ(ctx.playbackRegistry.window(n).myPlaybackNumber(), n);
        EXPECT_TRUE(app->window().playbackView(n)->isVisible()) << n;
    }
    EXPECT_TRUE(app->window().isVisible());
    // The refresh rate's default, applied once by start-up.
    EXPECT_EQ(app->window().outputInterval(), 50);
    // The fake interface was found and receives the frames of the running output timer.
    EXPECT_TRUE(ctx.mainState.DMXDongle);
    ASSERT_TRUE(QTest::qWaitFor([&] { return interfaces[0]->frameCount >= 3; }, 5000));
    // The demo settings send Art-Net to this machine.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ctx.mainState.artNetEnabled && datagrams >= 2; }, 5000));
    EXPECT_EQ(artNetDestination, "127.0.0.1");
}

TEST_F(BrillorAppTest, ArtNetStaysOffUnlessTheSettingsAskForIt)
{
    ASSERT_TRUE(writeIniString(zelIni(), "ArtNet", "Enabled", "False"));
    auto app = makeApp();
    ASSERT_EQ(app->start(), StartUpResult::Running);
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->buttonPages().buttonTicks() >= 1; }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return interfaces[0]->frameCount >= 3; }, 5000));
    EXPECT_FALSE(app->context().mainState.artNetEnabled);
    EXPECT_EQ(datagrams, 0);
}

TEST_F(BrillorAppTest, TheWireKeepsFlowingWhileTheMainThreadIsHeldAndTheTicksAreMadeUp)
{
    ASSERT_TRUE(writeIniString(zelIni(), "Main", "DMX Refresh Rate", "20"));
    auto app = makeApp();
    ASSERT_EQ(app->start(), StartUpResult::Running);
    ASSERT_TRUE(QTest::qWaitFor([&] { return interfaces[0]->frameCount >= 3 && datagrams >= 3; }, 5000));
    const uint64_t ticks = app->context().outputLoop.outputTicks();
    const int frames = interfaces[0]->frameCount;
    const int sent = datagrams;
    // A window holds the main thread for 300 ms: no tick runs, yet the interface and
    // Art-Net go on receiving (the last frame, at the output rate).
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(app->context().outputLoop.outputTicks(), ticks);
    EXPECT_GE(interfaces[0]->frameCount - frames, 5);
    EXPECT_GE(datagrams - sent, 5);
    // Back on the main thread, the missed ticks run in one batch.
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->window().caughtUpTicks() >= 10; }, 5000));
    EXPECT_GE(app->context().outputLoop.outputTicks(), ticks + 15);
    EXPECT_EQ(app->window().reanchors(), 0);
}

TEST_F(BrillorAppTest, ArtNetStartsAtTheFirstButtonTimerTickWhenEnabled)
{
    ASSERT_TRUE(writeIniString(zelIni(), "ArtNet", "Enabled", "True"));
    ASSERT_TRUE(writeIniString(zelIni(), "ArtNet", "Destination", "127.0.0.2"));
    ASSERT_TRUE(writeIniString(zelIni(), "Main", "DMX Refresh Rate", "20"));
    auto app = makeApp();
    ASSERT_EQ(app->start(), StartUpResult::Running);
    EXPECT_FALSE(app->context().mainState.artNetEnabled); // not at start-up itself
    EXPECT_EQ(app->window().outputInterval(), 20);
    EXPECT_TRUE(app->buttonTimer().isActive());

    ASSERT_TRUE(QTest::qWaitFor([&] { return app->context().mainState.artNetEnabled; }, 5000));
    EXPECT_EQ(artNetDestination, "127.0.0.2");
    ASSERT_TRUE(QTest::qWaitFor([&] { return datagrams >= 2; }, 5000)); // the output tick sends
    EXPECT_THAT(prompter.messages(), IsEmpty()); // the notice is not a modal box
}

TEST_F(BrillorAppTest, DamagedSettingsAreSetAsideAndTheDeskStaysUp)
{
    ASSERT_TRUE(writeIniString(zelIni(), "Strobe", "Use Min", "abc"));
    const std::string settings = readFileBytes(zelIni());
    auto app = makeApp();
    EXPECT_EQ(app->start(), StartUpResult::SettingsFailed);
    ASSERT_EQ(prompter.messages().size(), 1u);
    EXPECT_THAT(prompter.messages()[0], HasSubstr(kSettingsFailureMessage));
    EXPECT_FALSE(std::filesystem::exists(zelIni()));
    EXPECT_EQ(readFileBytes(home / "zel.ini.bad"), settings); // nothing lost
    EXPECT_FALSE(app->finished());
    EXPECT_TRUE(app->window().isVisible());
}

TEST_F(BrillorAppTest, DamagedShowEndsTheStartWithTheShowMessageAndKeepsTheFiles)
{
    const auto show = home / "Configurations" / "Demo.ACF";
    const std::string bytes = readFileBytes(show);
    writeFileBytes(show, bytes.substr(0, bytes.size() / 2));
    const std::string damaged = readFileBytes(show);
    const std::string settings = readFileBytes(zelIni());

    auto app = makeApp();
    EXPECT_EQ(app->start(), StartUpResult::ShowFailed);
    ASSERT_FALSE(prompter.messages().empty());
    EXPECT_THAT(prompter.messages().back(), HasSubstr(kShowFailureMessage));
    EXPECT_EQ(readFileBytes(home / "zel.ini.bad"), settings);
    EXPECT_EQ(readFileBytes(show), damaged); // the show file is left as it was
    EXPECT_TRUE(app->finished());
    EXPECT_EQ(app->exitCode(), 1);
    EXPECT_FALSE(app->window().isVisible());
    EXPECT_EQ(computer.powerOffs, 0);
}

// The USB stack fails while the interfaces are scanned.
struct FailingTransport final : ByteTransport {
    int32_t open(int32_t) override { throw std::runtime_error("USB bus gone. "); }
    void close() override {}
    int32_t setTimeouts(int32_t, int32_t) override { return ftOk; }
    int32_t read(std::span<uint8_t>, std::size_t&) override { return ftOk; }
    int32_t write(std::span<const uint8_t>, std::size_t&) override { return ftOk; }
    int32_t purge(uint32_t) override { return ftOk; }
    int32_t getStatus(TransportStatus&) override { return ftOk; }
    int32_t userAreaSize(uint32_t&) override { return ftOk; }
    int32_t userAreaRead(std::span<uint8_t>, std::size_t&) override { return ftOk; }
    int32_t userAreaWrite(std::span<const uint8_t>) override { return ftOk; }
};
struct FailingFactory final : ByteTransportFactory {
    std::unique_ptr<ByteTransport> create() override { return std::make_unique<FailingTransport>(); }
};

TEST_F(BrillorAppTest, FailingInterfaceScanEndsTheStartWithTheHardwareMessage)
{
    const std::string settings = readFileBytes(zelIni());
    auto app = makeApp([] { return std::make_unique<FailingFactory>(); });
    EXPECT_EQ(app->start(), StartUpResult::HardwareFailed);
    ASSERT_FALSE(prompter.messages().empty());
    EXPECT_EQ(prompter.messages().back(), std::string("USB bus gone. ") + kHardwareFailureMessage);
    EXPECT_EQ(readFileBytes(zelIni()), settings); // the settings were fine: kept
    EXPECT_TRUE(app->finished());
    EXPECT_EQ(app->exitCode(), 1);
    EXPECT_FALSE(app->window().outputTimerEnabled());
    EXPECT_FALSE(app->buttonTimer().isActive());
}

TEST_F(BrillorAppTest, SecondInstanceOnTheSameFolderEndsAtOnce)
{
    auto first = makeApp();
    ASSERT_EQ(first->start(), StartUpResult::Running);
    ScriptedPrompter secondPrompter;
    BrillorAppOptions o;
    o.programFolder = home.path();
    o.placementStore = config / "windows.ini";
    o.prompter = &secondPrompter;
    o.computer = &computer;
    o.watchDeviceArrival = false;
    o.makeDevices = [this](Context& ctx) {
        return std::make_unique<DmxDevices>(std::make_unique<FakeDmxTransportFactory>(interfaces),
                                            std::make_unique<RecordingSocket>(&artNetDestination, &datagrams),
                                            ctx.show, ProgramVersion{}, ctx.zelIni(), &ctx.mainState);
    };
    BrillorApp second(std::move(o));
    EXPECT_EQ(second.start(), StartUpResult::AnotherInstance);
    EXPECT_THAT(secondPrompter.messages(), ElementsAre(kAnotherInstanceMessage));
    EXPECT_TRUE(second.finished());
    EXPECT_FALSE(first->finished()); // the running one is untouched
}

TEST_F(BrillorAppTest, ClosingTheWindowRunsTheQuitQuestionsAndEndsWhenConfirmed)
{
    auto app = makeApp();
    int finishedWith = -1;
    app->onFinished = [&](int code) { finishedWith = code; };
    ASSERT_EQ(app->start(), StartUpResult::Running);
    frmPlayBackManager& window = app->window();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.tickCount() >= 3; }, 5000));

    // The operator changed the show, then declines the quit: everything keeps running.
    Context& ctx = app->context();
    ctx.show.showChanged = true;
    prompter.messageAnswers = {MessageAnswer::No, MessageAnswer::No}; // don't save; don't quit
    window.close();
    EXPECT_TRUE(prompter.wasAsked(kSaveShowQuestion));
    EXPECT_TRUE(prompter.wasAsked(kConfirmQuitQuestion));
    EXPECT_FALSE(app->finished());
    EXPECT_TRUE(window.isVisible());
    const int64_t ticks = window.tickCount();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.tickCount() > ticks; }, 5000));

    // Changed again: saved without a dialog, then the quit is confirmed.
    ctx.show.showChanged = true;
    const auto show = home / "Configurations" / "Demo.ACF";
    std::filesystem::remove(show);
    prompter.asked.clear();
    prompter.messageAnswers = {MessageAnswer::Yes, MessageAnswer::Yes};
    window.close();
    EXPECT_EQ(prompter.messages(), (std::vector<std::string>{kSaveShowQuestion, kConfirmQuitQuestion}));
    EXPECT_TRUE(std::filesystem::exists(show)); // the show was written back
    EXPECT_TRUE(app->finished());
    EXPECT_EQ(finishedWith, 0);
    EXPECT_FALSE(window.outputTimerEnabled());
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(readIniString(zelIni(), "Interface", "On", ""), "7"); // an interface was open
    EXPECT_EQ(computer.powerOffs, 0); // not allowed by the settings
}

} // namespace
} // namespace brillor::test
