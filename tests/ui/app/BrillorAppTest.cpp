// The whole program on a temporary program folder filled from the installed defaults:
// start-up, the output timer, Art-Net's start on the button timer, the failures of a
// damaged zel.ini or show, and the way out through the quit questions.
#include "app/BrillorApp.h"

#include "engine/buttons/ButtonPagesStandIn.h"
#include "engine/core/IniFile.h"
#include "engine/output/DmxDevices.h"
#include "engine/output/RegistryPlaybackHost.h"
#include "engine/core/BinaryIo.h"
#include "engine/core/ProfileLoader.h"
#include "engine/patch/PatchCommit.h"
#include "engine/show/ShowFile.h"
#include "ui/patch/PatchWindowsOnDesk.h"
#include "engine/playback/SequenceFile.h"
#include "engine/show/ShowManager.h"
#include "engine/show/ComputerShutdown.h"
#include "engine/Context.h"
#include "engine/show/ProgramFolder.h"
#include "engine/show/ShutDown.h"
#include "support/FakeDmxInterface.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"
#include "ui/buttons/ButtonTimer.h"
#include "ui/output/frmPlayBackManager.h"

#include <QMdiSubWindow>
#include <QTest>
#include <gmock/gmock.h>

namespace brillor::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

struct RecordingSocket final : DatagramSocket {
    std::string* destination;
    int* datagrams;
    RecordingSocket(std::string* d, int* n) : destination(d), datagrams(n) {}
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
    int datagrams = 0;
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
    ASSERT_TRUE(QTest::qWaitFor([&] { return interfaces[0]->frames.size() >= 3; }, 5000));
    // Art-Net stays off unless the settings ask for it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->buttonPages().buttonTicks() >= 1; }, 5000));
    EXPECT_FALSE(ctx.mainState.artNetEnabled);
    EXPECT_EQ(datagrams, 0);
}

// The show file stores no fade-out flags: start-up and every load derive them from the
// patch, so the grand master scales the demo's dimmers and nothing else.
TEST_F(BrillorAppTest, StartUpAndLoadDeriveThePatchSoTheGrandMasterHalvesTheDimmers)
{
    auto app = makeApp();
    ASSERT_EQ(app->start(), StartUpResult::Running);
    Context& ctx = app->context();
    ShowState& show = ctx.show;
    const auto expectDerived = [&](const char* when) {
        for (int32_t c = 1; c <= 4; ++c) {
            EXPECT_EQ(show.fadeOutChannel[static_cast<std::size_t>(c)], 1) << when << " dimmer " << c;
            EXPECT_EQ(show.fixtures[static_cast<std::size_t>(c)].fixtureDimmerChannel, c) << when;
        }
        EXPECT_EQ(show.fadeOutChannel[31], 0) << when << " pan";
        EXPECT_EQ(show.fixtures[9].fixturePanChannel, 31) << when;
    };
    expectDerived("after start-up");
    std::fill(show.fadeOutChannel.begin(), show.fadeOutChannel.end(), Flag{0});
    show.fixtures[9].fixturePanChannel = 0;
    app->showManager().loadTheConfiguration(false, (home / "Configurations" / "Demo.ACF").string());
    EXPECT_THAT(prompter.messages(), IsEmpty());
    expectDerived("after loading the show");

    // The test drives the output ticks on from the timer's last one.
    app->window().setOutputTimerEnabled(false);
    app->playbackHost().grandMasterLevel = [] { return int16_t{50}; };
    const auto file = SequenceFile::pageFolder(home.path(), "Demo", "Page 1") / "Dimmer Fade.ASQ";
    int32_t doc = 2;
    ASSERT_EQ(ctx.playbackRegistry.loadSequenceInDoc(doc, file.string(), false, kCrossFadeFromFile, 100), 2);
    int64_t now = ctx.outputLoop.lastTickMs();
    for (int i = 0; i < 40; ++i) // two seconds: faded in, holding the full first step
        ctx.outputLoop.tick(now += 50);
    for (int32_t c = 1; c <= 4; ++c)
        EXPECT_NEAR(show.dmxLevels[static_cast<std::size_t>(c)], 127.5, 0.5) << c;
    EXPECT_EQ(interfaces[0]->frames.back()[0], show.dmxLevels[1]);
}

// A profile from the library patched onto the running demo: the new fixtures are derived
// at once, the show file in Configurations holds them, and the Progress window is gone.
TEST_F(BrillorAppTest, PatchingAProfileDerivesTheFixturesAndSavesTheShow)
{
    auto app = makeApp();
    ASSERT_EQ(app->start(), StartUpResult::Running);
    Context& ctx = app->context();
    ASSERT_TRUE(loadFixtureSub(ctx.profileWorkspace(), home / "Fixtures/Generic/Generic RGBW Par.FIX").loaded);
    PatchRequest request;
    request.startText = "101";
    request.countText = "2";
    const PatchOutcome outcome = app->patchCommit().commit(request);
    EXPECT_EQ(outcome.message, "2 Generic RGBW Par(s) loaded");
    EXPECT_THAT(prompter.messages(), ElementsAre("2 Generic RGBW Par(s) loaded"));

    ShowState& show = ctx.show;
    ASSERT_EQ(show.fixtureCount, 11);
    EXPECT_EQ(show.fixtures[10].fixtureNames, "Generic RGBW Par 1");
    // Six channels each: dimmer, red, green, blue, white, strobe rate.
    EXPECT_EQ(show.fixtures[11].fixtureStartChannel, 107);
    EXPECT_EQ(show.fixtures[11].fixtureDimmerChannel, 107);
    EXPECT_TRUE(show.fixtures[11].fixtureHasColorMixer);
    EXPECT_EQ(show.fadeOutChannel[101], 1);
    EXPECT_EQ(show.fadeOutChannel[107], 1);
    EXPECT_EQ(show.fadeOutChannel[102], 0);
    EXPECT_EQ(show.fadeOutChannel[106], 0);
    EXPECT_EQ(show.strobeRateChannel[106], 1);
    // The strobe rate of the first fixture makes the second one's dimmer a strobe intensity.
    EXPECT_EQ(show.strobeIntensityChannel[101], 0);
    EXPECT_EQ(show.strobeIntensityChannel[107], 1);
    EXPECT_EQ(app->patchWindows().progressWindow(), nullptr);
    EXPECT_TRUE(app->stage().simulationTimer);

    const ShowFileData saved = ShowFile::read(readWholeFile(home / "Configurations" / "Demo.ACF"));
    EXPECT_EQ(saved.fixtureCount, 11);
    EXPECT_EQ(saved.channelFixtureName[100], "Generic RGBW Par 1");
    EXPECT_EQ(saved.channelFunction[104], "white"); // channel 105
}

TEST_F(BrillorAppTest, ArtNetStartsAtTheFirstButtonTimerTickWhenEnabled)
{
    ASSERT_TRUE(writeIniString(zelIni(), "ArtNet", "Enabled", "True"));
    ASSERT_TRUE(writeIniString(zelIni(), "ArtNet", "Destination", "127.0.0.1"));
    ASSERT_TRUE(writeIniString(zelIni(), "Main", "DMX Refresh Rate", "20"));
    auto app = makeApp();
    ASSERT_EQ(app->start(), StartUpResult::Running);
    EXPECT_FALSE(app->context().mainState.artNetEnabled); // not at start-up itself
    EXPECT_EQ(app->window().outputInterval(), 20);
    EXPECT_TRUE(app->buttonTimer().isActive());

    ASSERT_TRUE(QTest::qWaitFor([&] { return app->context().mainState.artNetEnabled; }, 5000));
    EXPECT_EQ(artNetDestination, "127.0.0.1");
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
