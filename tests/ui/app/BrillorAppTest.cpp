// The whole program on a temporary program folder filled from the installed defaults:
// start-up, the output timer, Art-Net's start on the button timer, the failures of a
// damaged zel.ini or show, and the way out through the quit questions.
#include "TestApp.h"
#include "app/BrillorApp.h"
#include "app/GroupSubmasterWindows.h"

#include "engine/buttons/ButtonPages.h"
#include "engine/core/IniFile.h"
#include "engine/output/DmxDevices.h"
#include "engine/output/OutputLoop.h"
#include "engine/mainwindow/PlaybackOperations.h"
#include "engine/mainwindow/RegistryPlaybackHost.h"
#include "engine/core/BinaryIo.h"
#include "engine/core/ProfileLoader.h"
#include "engine/patch/PatchCommit.h"
#include "engine/programmer/SelectionCommands.h"
#include "engine/show/ShowFile.h"
#include "ui/patch/PatchWindowsOnDesk.h"
#include "engine/show/ZelIni.h"
#include "ui/patch/StageViewWindow.h"
#include "engine/patch/StageView.h"
#include "engine/playback/SequenceFile.h"
#include "engine/show/ShowManager.h"
#include "engine/show/ComputerShutdown.h"
#include "engine/Context.h"
#include "engine/show/DialogConfirm.h"
#include "engine/show/ProgramFolder.h"
#include "engine/show/ShutDown.h"
#include "engine/show/ShowBackup.h"
#include "engine/core/StagedSwap.h"
#include "support/FakeDmxInterface.h"
#include "support/RecordingSaveCalls.h"
#include "support/ScriptedPrompter.h"
#include "support/SwapAdvice.h"
#include "support/TempDir.h"
#include "support/TreeSnapshot.h"
#include "ui/buttons/ButtonTimer.h"
#include "ui/core/WindowFactories.h"
#include "ui/mainwindow/frmPlayBackManager.h"
#include "io/output/DmxFrameSender.h"

// The tick's hooks, the wheel and the drop, as the wiring sets them up.
#include "engine/palettes/PaletteFolders.h"
#include "engine/palettes/PaletteController.h"
#include "engine/playback/SequenceFile.h"
#include "engine/shell/TopBar.h"
#include "ui/mainwindow/MouseWheelHook.h"
#include "ui/programmer/Main.h"
#include "ui/core/SkinnedButton.h"

#include <QDropEvent>
#include <QMimeData>
#include <QRegularExpression>
#include <QUrl>

#include <cstring>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QMenu>
#include <QTest>
#include <gmock/gmock.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace brillor::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::IsSupersetOf;
using ::testing::Not;
using ::testing::StartsWith;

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
        return makeAppAsking(prompter, std::move(transports));
    }
    // A program on the same folder whose questions go to asker (a second instance, say).
    std::unique_ptr<BrillorApp> makeAppAsking(ScriptedPrompter& asker,
                                              std::function<std::unique_ptr<ByteTransportFactory>()> transports = {})
    {
        BrillorAppOptions o = testAppOptions(
            home.path(), config.path(), asker, computer,
            [this, transports]() -> std::unique_ptr<ByteTransportFactory> {
                if (transports)
                    return transports();
                return std::make_unique<FakeDmxTransportFactory>(interfaces);
            },
            [this] { return std::make_unique<RecordingSocket>(&artNetDestination, &datagrams); });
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
    EXPECT_EQ(ctx.show.currentConfiguration(), "Demo");
    EXPECT_TRUE(ctx.show.configurationLoaded);
    EXPECT_EQ(ctx.show.fixtureCount, 41);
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
    const int64_t caughtUp = app->window().caughtUpTicks();
    // Start-up on a loaded machine may have stalled once already; the hold must not.
    const int64_t reanchors = app->window().reanchors();
    const int frames = interfaces[0]->frameCount;
    const int sent = datagrams;
    // A window holds the main thread for 300 ms: no tick runs, yet the interface and
    // Art-Net go on receiving (the last frame, at the output rate).
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(app->context().outputLoop.outputTicks(), ticks);
    EXPECT_GE(interfaces[0]->frameCount - frames, 5);
    EXPECT_GE(datagrams - sent, 5);
    // Back on the main thread, the missed ticks run in one batch.
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->window().caughtUpTicks() >= caughtUp + 10; }, 5000));
    EXPECT_GE(app->context().outputLoop.outputTicks(), ticks + 15);
    EXPECT_EQ(app->window().reanchors(), reanchors);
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
    driveOutputByHand(*app);
    app->groupSubmasters().panel().grandMaster = 50;
    const auto file = SequenceFile::pageFolder(home.path(), "Demo", "Page 1") / "Dimmer Fade.ASQ";
    int32_t doc = 2;
    ASSERT_EQ(ctx.playbackRegistry.loadSequenceInDoc(doc, file.string(), false, kCrossFadeFromFile, 100), 2);
    int64_t now = ctx.outputLoop.lastTickMs();
    for (int i = 0; i < 40; ++i) // two seconds: faded in, holding the full first step
        ctx.outputLoop.tick(now += 50);
    for (int32_t c = 1; c <= 4; ++c)
        EXPECT_NEAR(show.dmxLevels[static_cast<std::size_t>(c)], 127.5, 0.5) << c;
    // The sender carries the last tick's frame to the interface; taken back, the interface
    // is left alone while it is read.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return app->frameSender().lastSentTick() == ctx.outputLoop.outputTicks(); }, 5000));
    app->frameSender().takeBack();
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
    request.startText = "201"; // after the demo's matrix Wall (101 to 196)
    request.countText = "2";
    const PatchOutcome outcome = app->patchCommit().commit(request);
    EXPECT_EQ(outcome.message, "2 Generic RGBW Par(s) loaded");
    EXPECT_THAT(prompter.messages(), ElementsAre("2 Generic RGBW Par(s) loaded"));

    ShowState& show = ctx.show;
    ASSERT_EQ(show.fixtureCount, 43);
    EXPECT_EQ(show.fixtures[42].fixtureNames, "Generic RGBW Par 1");
    // Six channels each: dimmer, red, green, blue, white, strobe rate.
    EXPECT_EQ(show.fixtures[43].fixtureStartChannel, 207);
    EXPECT_EQ(show.fixtures[43].fixtureDimmerChannel, 207);
    EXPECT_TRUE(show.fixtures[43].fixtureHasColorMixer);
    EXPECT_EQ(show.fadeOutChannel[201], 1);
    EXPECT_EQ(show.fadeOutChannel[207], 1);
    EXPECT_EQ(show.fadeOutChannel[202], 0);
    EXPECT_EQ(show.fadeOutChannel[206], 0);
    EXPECT_EQ(show.strobeRateChannel[206], 1);
    // The profile's strobe rate makes every new fixture's dimmer a strobe intensity.
    EXPECT_EQ(show.strobeIntensityChannel[201], 1);
    EXPECT_EQ(show.strobeIntensityChannel[207], 1);
    EXPECT_EQ(app->patchWindows().progressWindow(), nullptr);
    EXPECT_TRUE(app->stage().simulationTimer);
    // The groups the patch made are in the Groups menu at once.
    std::vector<std::string> groups;
    for (const GroupsMenu::Item& item : app->selection().groups.items())
        groups.push_back(item.caption);
    EXPECT_THAT(groups, IsSupersetOf({"Generic RGBW Par", "Generic RGBW Par Even", "Generic RGBW Par Odd"}));

    // The show is saved in a turn of its own after the patch.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !app->showManager().savePending(); }, 10000));
    const ShowFileData saved = ShowFile::read(readWholeFile(home / "Configurations" / "Demo.ACF"));
    EXPECT_EQ(saved.fixtureCount, 43);
    EXPECT_EQ(saved.channelFixtureName[200], "Generic RGBW Par 1");
    EXPECT_EQ(saved.channelFunction[204], "white"); // channel 205
}

// A damaged sequence dropped on the running program: the operator is told, and the
// current playback's window, its file and its state stay as they were.
TEST_F(BrillorAppTest, DroppedDamagedSequenceChangesNothing)
{
    auto app = makeApp();
    ASSERT_EQ(app->start(), StartUpResult::Running);
    Context& ctx = app->context();
    const auto demo = home / "Sequences" / "Demo" / "Page 1" / "Dimmer Fade.ASQ";
    ASSERT_TRUE(std::filesystem::exists(demo));
    std::string bytes = readFileBytes(demo);
    const int16_t steps = static_cast<int16_t>(static_cast<unsigned char>(bytes[516]) | (bytes[517] << 8));
    std::string text = "1E999";
    text.resize(50, ' ');
    std::memcpy(&bytes[static_cast<std::size_t>(steps) * 608 + 518], text.data(), 50); // the mask's fade-down text
    const auto damaged = home / "Damaged.ASQ";
    writeFileBytes(damaged, bytes);

    const int32_t current = ctx.show.currentPlayback;
    PlaybackWindow& w = *ctx.playbackRegistry.first(current);
    const std::string caption = w.windowCaption();
    const QString title = app->window().playbackView(current)->windowTitle();
    const bool running = w.getTimerStatus();
    const std::string file = w.theSequenceFilename();
    app->window().filesDropped.raise({damaged}, 0); // dropped beside the playbacks: the current one
    ASSERT_EQ(prompter.messages().size(), 1u);
    EXPECT_THAT(prompter.messages()[0], HasSubstr("Sequence Not Recognized"));
    EXPECT_EQ(w.windowCaption(), caption);
    EXPECT_EQ(app->window().playbackView(current)->windowTitle(), title);
    EXPECT_EQ(w.theSequenceFilename(), file);
    QTest::qWait(300); // output ticks run
    EXPECT_EQ(w.getTimerStatus(), running);
    EXPECT_EQ(ctx.show.currentPlayback, current);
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

TEST_F(BrillorAppTest, DamagedSettingsEndTheRunAndNoStubReplacesThem)
{
    ASSERT_TRUE(writeIniString(zelIni(), "Strobe", "Use Min", "abc"));
    const std::string settings = readFileBytes(zelIni());
    {
        auto app = makeApp();
        EXPECT_EQ(app->start(), StartUpResult::SettingsFailed);
        ASSERT_EQ(prompter.messages().size(), 1u);
        EXPECT_THAT(prompter.messages()[0], HasSubstr(settingsFailureMessage("zel.ini.bad")));
        EXPECT_TRUE(app->finished());
        EXPECT_EQ(app->exitCode(), 1);
        EXPECT_FALSE(app->window().isVisible()) << "no empty desk is left on the screen";
        EXPECT_FALSE(app->window().outputTimerEnabled());
    }
    // Nothing on the way out wrote a settings file of defaults.
    EXPECT_FALSE(std::filesystem::exists(zelIni()));
    EXPECT_EQ(readFileBytes(home / "zel.ini.bad"), settings); // nothing lost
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
    EXPECT_THAT(prompter.messages().back(), HasSubstr(showFailureMessage("zel.ini.bad")));
    EXPECT_EQ(readFileBytes(home / "zel.ini.bad"), settings);
    EXPECT_EQ(readFileBytes(show), damaged); // the show file is left as it was
    EXPECT_TRUE(app->finished());
    EXPECT_EQ(app->exitCode(), 1);
    EXPECT_FALSE(app->window().isVisible());
    EXPECT_EQ(computer.powerOffs, 0);
}

// What a start after a failed one sees, through the program folder's fill as main() runs
// it: the shipped zel.ini and demo show do not come back, so the operator is asked for a
// show; and each failed start keeps its own copy of the settings.
TEST_F(BrillorAppTest, AfterAFailedStartTheNextStartAsksForAShowAndEveryCopyIsKept)
{
    ASSERT_TRUE(writeIniString(zelIni(), "Status", "theThing", "the operator's own"));
    const std::string first = readFileBytes(zelIni());
    const auto demo = home / "Configurations" / "Demo.ACF";
    const std::string demoBytes = readFileBytes(demo);
    writeFileBytes(demo, demoBytes.substr(0, 100));
    {
        auto app = makeApp();
        ASSERT_EQ(app->start(), StartUpResult::ShowFailed);
    }
    std::filesystem::remove(demo); // the operator removes the damaged show

    ASSERT_EQ(prepareProgramFolder(home.path(), BRILLOR_SHARE_DIR), "");
    EXPECT_FALSE(std::filesystem::exists(zelIni())) << "the shipped settings are not put back";
    EXPECT_FALSE(std::filesystem::exists(demo)) << "a removed show is not put back";
    prompter.asked.clear();
    {
        auto app = makeApp(); // the operator cancels the show question
        ASSERT_EQ(app->start(), StartUpResult::Running);
        ASSERT_FALSE(prompter.asked.empty());
        EXPECT_EQ(prompter.asked[0].kind, "open");
        EXPECT_EQ(prompter.asked[0].text, "Load Show / Configuration");
        EXPECT_FALSE(app->context().show.configurationLoaded);
        EXPECT_EQ(app->context().show.currentConfigurationFile, "") << "no show to save over";
    }

    // A second failed start (settings damaged this time) keeps the first copy.
    ASSERT_TRUE(writeIniString(zelIni(), "Strobe", "Use Min", "abc"));
    const std::string second = readFileBytes(zelIni());
    ASSERT_EQ(prepareProgramFolder(home.path(), BRILLOR_SHARE_DIR), "");
    {
        auto app = makeApp();
        ASSERT_EQ(app->start(), StartUpResult::SettingsFailed);
        EXPECT_THAT(prompter.messages().back(), HasSubstr(settingsFailureMessage("zel.ini.bad.1")));
    }
    EXPECT_EQ(readFileBytes(home / "zel.ini.bad"), first);
    EXPECT_EQ(readFileBytes(home / "zel.ini.bad.1"), second);
    EXPECT_FALSE(std::filesystem::exists(zelIni()));
}

TEST_F(BrillorAppTest, MainWindowIsMaximisedAndHiddenUntilItsFirstChildWindowShows)
{
    auto app = makeApp();
    frmPlayBackManager& window = app->window();
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(window.windowState() & Qt::WindowMaximized);
    QMdiSubWindow* child = window.mdiArea()->addSubWindow(new QWidget);
    EXPECT_FALSE(window.isVisible()) << "added, not yet shown";
    child->show();
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.windowState() & Qt::WindowMaximized);
}

TEST_F(BrillorAppTest, EveryWindowOfTheRegistryOpensByName)
{
    auto app = makeApp();
    ASSERT_EQ(app->start(), StartUpResult::Running);
    const auto names = app->windows().names();
    for (const char* expected : {"main", "about", "dmxtiming", "playback1", "playback8", "desk"})
        EXPECT_TRUE(app->windows().contains(expected)) << expected;
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        QWidget* window = app->windows().open(name);
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isVisible());
    }
    // A window asked for again is the same window.
    EXPECT_EQ(app->windows().open("dmxtiming"), app->windows().open("dmxtiming"));
    EXPECT_EQ(app->windows().open("no such window"), nullptr);
    EXPECT_THAT(prompter.messages(), IsEmpty());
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
    auto second = makeAppAsking(secondPrompter);
    EXPECT_EQ(second->start(), StartUpResult::AnotherInstance);
    EXPECT_THAT(secondPrompter.messages(), ElementsAre(kAnotherInstanceMessage));
    EXPECT_TRUE(second->finished());
    EXPECT_FALSE(second->window().isVisible()) << "no window behind the message";
    EXPECT_FALSE(first->finished()); // the running one is untouched
}

TEST_F(BrillorAppTest, StartPutsBackAShowFolderACutRestoreLeftAsideAndRemovesCutSaves)
{
    const auto sequences = home / "Sequences";
    std::filesystem::rename(sequences / "Demo", sequences / "Demo.old~");
    const auto cutSave = home / "Configurations" / ".Demo.ACF.Ab12Cd.tmp";
    writeFileBytes(cutSave, "half a show");

    auto app = makeApp();
    ASSERT_EQ(app->start(), StartUpResult::Running);
    EXPECT_TRUE(std::filesystem::exists(sequences / "Demo" / "Page 1" / "Dimmer Fade.ASQ"));
    EXPECT_FALSE(std::filesystem::exists(sequences / "Demo.old~"));
    EXPECT_FALSE(std::filesystem::exists(cutSave));
    const std::string log = readFileBytes(home / "app.log");
    EXPECT_NE(log.find("Put back " + (sequences / "Demo").string()), std::string::npos) << log;
    EXPECT_NE(log.find(cutSave.string()), std::string::npos) << log;

    // A second program on the same folder touches nothing of the first one's.
    writeFileBytes(cutSave, "a save of the running program");
    ScriptedPrompter secondPrompter;
    auto second = makeAppAsking(secondPrompter);
    EXPECT_EQ(second->start(), StartUpResult::AnotherInstance);
    EXPECT_EQ(readFileBytes(cutSave), "a save of the running program");
}

// Save Show As onto the show "Club" killed at its second exchange: the sequences hold the new
// copy, "Sequences/Club.new~" the only old one; the palettes and the show file are not yet
// swapped. The program folder is then copied file by file (to a spare computer, or back from a
// backup), so that no copy keeps its file number.
struct CutSaveShowAs {
    std::filesystem::path home;
    std::filesystem::path sequences = home / "Sequences" / "Club";
    std::filesystem::path palettes = home / "Palettes" / "Club";
    std::filesystem::path show = home / "Configurations" / "Club.ACF";

    void make() const
    {
        writeFileBytes(sequences / "mark.txt", "old");
        writeFileBytes(palettes / "mark.txt", "old");
        writeFileBytes(show, "old club");
        EXPECT_EXIT(
            {
                RecordingSaveCalls calls;
                int exchanges = 0;
                calls.failWhen = [&](const RecordingSaveCalls::Call& call) {
                    if (call.step == SaveStep::Exchange && ++exchanges == 2)
                        ::_exit(0);
                    return false;
                };
                StagedSwap swap(calls);
                writeFileBytes(swap.stage(sequences) / "mark.txt", "new");
                writeFileBytes(swap.stage(palettes) / "mark.txt", "new");
                writeFileBytes(swap.stage(show), "new club");
                swap.commit();
            },
            ::testing::ExitedWithCode(0), "");
        ASSERT_EQ(readFileBytes(sequences.string() + ".new~/mark.txt"), "old");
        const std::filesystem::path moved = home.string() + " moved";
        std::filesystem::rename(home, moved);
        std::filesystem::copy(moved, home, std::filesystem::copy_options::recursive);
        std::filesystem::remove_all(moved);
    }
    // Every copy of the three, beside their places too.
    std::vector<std::string> copies() const
    {
        std::vector<std::string> found;
        for (const auto& target : {sequences, palettes, show})
            for (const char* suffix : {"", ".new~", ".old~"})
                if (std::filesystem::exists(target.string() + suffix))
                    found.push_back(target.filename().string() + suffix);
        return found;
    }
};

TEST_F(BrillorAppTest, StartFinishesASaveShowAsCutShortOnACopiedFolderWhole)
{
    const CutSaveShowAs cut{home.path()};
    cut.make();
    auto app = makeApp();
    ASSERT_EQ(app->start(), StartUpResult::Running);
    EXPECT_EQ(readFileBytes(cut.sequences / "mark.txt"), "new");
    EXPECT_EQ(readFileBytes(cut.palettes / "mark.txt"), "new");
    EXPECT_EQ(readFileBytes(cut.show), "new club");
    EXPECT_EQ(cut.copies(), (std::vector<std::string>{"Club", "Club", "Club.ACF"})) << "the old halves go";
    EXPECT_FALSE(std::filesystem::exists(home / ".swap-journal~"));
    EXPECT_THAT(readFileBytes(home / "app.log"), HasSubstr("Put the new " + cut.palettes.string()));
}

// A new copy changed by hand since: the start cannot take the swap. It keeps every copy and
// says so in app.log and in a box, start after start: for each part of the show, which copy
// holds the new show and which the old one (the sequences swapped already, the palettes and
// the show file not yet), and what to do. Done as the box says, the next start finds the
// whole show new.
TEST_F(BrillorAppTest, StartKeepsEveryCopyOfASwapItCannotTellApart)
{
    const CutSaveShowAs cut{home.path()};
    cut.make();
    writeFileBytes(cut.palettes.string() + ".new~/mark.txt", "changed");
    const std::vector<std::string> all{"Club", "Club.new~", "Club", "Club.new~", "Club.ACF", "Club.ACF.new~"};
    ASSERT_EQ(cut.copies(), all);
    const auto q = [](const std::filesystem::path& path, const char* suffix = "") {
        return "\"" + path.string() + suffix + "\"";
    };
    std::string told;
    for (int start = 0; start < 2; ++start) {
        auto app = makeApp();
        ASSERT_EQ(app->start(), StartUpResult::Running);
        EXPECT_EQ(cut.copies(), all);
        EXPECT_EQ(readFileBytes(cut.sequences / "mark.txt"), "new");
        EXPECT_EQ(readFileBytes(cut.sequences.string() + ".new~/mark.txt"), "old");
        EXPECT_EQ(readFileBytes(cut.palettes / "mark.txt"), "old");
        EXPECT_EQ(readFileBytes(cut.show.string() + ".new~"), "new club");
        EXPECT_TRUE(std::filesystem::exists(home / ".swap-journal~"));
        // The operator is told at the start: which copy is which, and what to do.
        ASSERT_EQ(prompter.messages().size(), 1u) << "start " << start;
        told = prompter.messages()[0];
        EXPECT_THAT(told, HasSubstr("this start could not settle it"));
        EXPECT_THAT(told, HasSubstr("To make the show whole and new, do what the line of each part says, then remove " +
                                    q(home / ".swap-journal~") + " by hand:\n- "));
        EXPECT_THAT(told, HasSubstr("\n- " + q(cut.sequences) + " holds the new show, " + q(cut.sequences, ".new~") +
                                    " the old one: remove " + q(cut.sequences, ".new~") + ".\n"));
        EXPECT_THAT(told, HasSubstr("\n- " + q(cut.palettes, ".new~") + " (changed since) holds the new show, " +
                                    q(cut.palettes) + " the old one: remove " + q(cut.palettes) + ", then rename " +
                                    q(cut.palettes, ".new~") + " to \"Club\".\n"));
        EXPECT_THAT(told, HasSubstr("\n- " + q(cut.show, ".new~") + " holds the new show, " + q(cut.show) +
                                    " the old one: remove " + q(cut.show) + ", then rename " + q(cut.show, ".new~") +
                                    " to \"Club.ACF\".\n"));
        prompter.asked.clear();
    }
    const std::string log = readFileBytes(home / "app.log");
    EXPECT_THAT(log, HasSubstr("cannot be finished"));
    EXPECT_THAT(log, HasSubstr("Every copy stays as it is"));
    EXPECT_THAT(log, HasSubstr("- " + q(cut.sequences) + " holds the new show"));

    // The operator does what the box says.
    EXPECT_EQ(followSwapAdvice(told), 3);
    std::filesystem::remove(home / ".swap-journal~");
    auto app = makeApp();
    ASSERT_EQ(app->start(), StartUpResult::Running);
    EXPECT_THAT(prompter.messages(), IsEmpty());
    EXPECT_EQ(cut.copies(), (std::vector<std::string>{"Club", "Club", "Club.ACF"}));
    EXPECT_EQ(readFileBytes(cut.sequences / "mark.txt"), "new");
    EXPECT_EQ(readFileBytes(cut.palettes / "mark.txt"), "changed");
    EXPECT_EQ(readFileBytes(cut.show), "new club");
}

// The journal of a cut Save Show As whose names no longer point at its copies (damaged, or
// another folder's: every "Club" read as "Clvb", its digests and count whole): the start
// does not take it for the journal of a finished swap, whose copies would be leftovers. It
// keeps every copy and the journal, and the box says which copy of each part holds the new
// show; done as it says, the whole show is new.
TEST_F(BrillorAppTest, StartKeepsEveryCopyOfASwapWhoseJournalNamesNoneOfThem)
{
    const CutSaveShowAs cut{home.path()};
    cut.make();
    const std::filesystem::path journal = home / ".swap-journal~";
    std::string text = readFileBytes(journal);
    for (std::size_t at; (at = text.find("Club")) != std::string::npos;)
        text.replace(at, 4, "Clvb");
    writeFileBytes(journal, text);
    const std::vector<std::string> all{"Club", "Club.new~", "Club", "Club.new~", "Club.ACF", "Club.ACF.new~"};
    ASSERT_EQ(cut.copies(), all);

    auto app = makeApp();
    ASSERT_EQ(app->start(), StartUpResult::Running);
    EXPECT_EQ(cut.copies(), all);
    EXPECT_EQ(readFileBytes(journal), text);
    ASSERT_EQ(prompter.messages().size(), 1u);
    const std::string told = prompter.messages()[0];
    EXPECT_THAT(told, HasSubstr("names no place beside which a copy of its swap stays, yet copies a swap leaves stand "
                                "in its folders"));
    EXPECT_THAT(told, HasSubstr("\"" + cut.sequences.string() + "\" holds the new show"));
    EXPECT_THAT(told, HasSubstr("\"" + cut.palettes.string() + ".new~\" holds the new show"));
    app.reset();

    EXPECT_EQ(followSwapAdvice(told), 6) << "three parts the journal names, where nothing stands, and three found";
    std::filesystem::remove(journal);
    prompter.asked.clear();
    app = makeApp();
    ASSERT_EQ(app->start(), StartUpResult::Running);
    EXPECT_THAT(prompter.messages(), IsEmpty());
    EXPECT_EQ(cut.copies(), (std::vector<std::string>{"Club", "Club", "Club.ACF"}));
    EXPECT_EQ(readFileBytes(cut.sequences / "mark.txt"), "new");
    EXPECT_EQ(readFileBytes(cut.palettes / "mark.txt"), "new");
    EXPECT_EQ(readFileBytes(cut.show), "new club");
}

// The next Save Show As meets the journal the start kept: a box says where the journal lies
// and what to do. Nothing of the show, of the new name or of the kept copies changes, also
// when the new name is the one whose copies the journal keeps.
TEST_F(BrillorAppTest, SaveShowAsMeetingAKeptJournalSaysWhereItLiesAndChangesNothing)
{
    const CutSaveShowAs cut{home.path()};
    cut.make();
    writeFileBytes(cut.palettes.string() + ".new~/mark.txt", "changed");
    // Every copy of the show the journal names, and anything under the new names.
    const auto kept = [&] {
        const TreeSnapshot tree = snapshotTree(home.path());
        TreeSnapshot copies;
        for (const char* name : {"Club", "Gala"})
            for (const std::string& part : {std::string("Sequences/") + name, std::string("Palettes/") + name,
                                           std::string("Configurations/") + name + ".ACF"})
                for (const char* suffix : {"", ".new~", ".old~"})
                    copies.merge(partOf(tree, part + suffix));
        return copies;
    };
    auto app = makeApp();
    ASSERT_EQ(app->start(), StartUpResult::Running);
    const std::string showBefore = app->context().show.currentConfigurationFile;
    const TreeSnapshot before = kept();
    ASSERT_EQ(before.at("Palettes/Club.new~/mark.txt"), "changed");
    ASSERT_EQ(before.at("Sequences/Club.new~/mark.txt"), "old");

    for (const char* name : {"Gala", "Club"}) {
        prompter.asked.clear();
        prompter.messageAnswers = {MessageAnswer::Yes}; // replace the show of that name, if asked
        prompter.fileAnswers = {(home / "Configurations" / (std::string(name) + ".ACF")).string()};
        app->showManager().saveShowAs();
        ASSERT_FALSE(prompter.messages().empty()) << name;
        const std::string told = prompter.messages().back();
        EXPECT_THAT(told, StartsWith("The show was not saved as \"" + std::string(name) + "\". ")) << name;
        EXPECT_THAT(told, HasSubstr("its journal \"" + (home / ".swap-journal~").string() + "\" is still there"))
            << name;
        // A start cannot settle it: the advice is what the start's box said.
        EXPECT_THAT(told, Not(HasSubstr("start it again"))) << name;
        EXPECT_THAT(told, HasSubstr("A start cannot finish it")) << name;
        EXPECT_THAT(told, HasSubstr("\n- \"" + cut.palettes.string() + ".new~\" (changed since) holds the new show"))
            << name;
        EXPECT_EQ(app->context().show.currentConfigurationFile, showBefore) << name;
        EXPECT_EQ(kept(), before) << name;
    }
}

// A journal damaged (a length no file holds, a NUL in a name), cut short at a line end or left
// by the previous version: the program starts, every copy stays as it was, and app.log and
// the operator hear where the journal lies and what to do. A journal cut short is never
// taken for a whole one.
TEST_F(BrillorAppTest, StartGoesOnPastAJournalItCannotReadAndKeepsEveryCopy)
{
    const std::filesystem::path journal = home / ".swap-journal~";
    // The journal's lines: its header, the way, then Sequences/Club, Palettes/Club and
    // Configurations/Club.ACF, each as "<new digest> <old digest> <length of the name> <name>".
    using Lines = std::vector<std::string>;
    const auto withName = [](const std::string& line, const std::string& length, const std::string& name) {
        return line.substr(0, line.find(' ', line.find(' ') + 1)) + " " + length + " " + name;
    };
    const std::pair<const char*, std::function<void(Lines&)>> cases[] = {
        {"a length far too large", [&](Lines& l) { l[3] = withName(l[3], "999999999999", "Palettes/Club"); }},
        {"a negative length", [&](Lines& l) { l[3] = withName(l[3], "-1", "Palettes/Club"); }},
        {"a NUL for a name", [&](Lines& l) { l[4] = withName(l[4], "1", std::string(1, '\0')); }},
        {"cut short at a line end", [](Lines& l) { l.resize(4); }},
        // The previous version's journal had no end mark: whole or cut, it cannot be told.
        {"written by the previous version",
         [](Lines& l) {
             l[0] = "brillor swap 2";
             l.pop_back();
         }},
    };
    const CutSaveShowAs cut{home.path()};
    for (const auto& [name, damage] : cases) {
        for (const auto& target : {cut.sequences, cut.palettes, cut.show})
            for (const char* suffix : {"", ".new~", ".old~"})
                std::filesystem::remove_all(target.string() + suffix);
        std::filesystem::remove(journal);
        cut.make();
        Lines lines;
        {
            const std::string text = readFileBytes(journal);
            for (std::size_t from = 0, end; (end = text.find('\n', from)) != std::string::npos; from = end + 1)
                lines.push_back(text.substr(from, end - from));
        }
        ASSERT_GE(lines.size(), 5u);
        damage(lines);
        std::string damaged;
        for (const std::string& line : lines)
            damaged += line + "\n";
        writeFileBytes(journal, damaged);
        std::filesystem::remove(home / "app.log");
        prompter.asked.clear();

        auto app = makeApp();
        ASSERT_EQ(app->start(), StartUpResult::Running) << name;
        EXPECT_EQ(cut.copies(), (std::vector<std::string>{"Club", "Club.new~", "Club", "Club.new~", "Club.ACF",
                                                          "Club.ACF.new~"}))
            << name;
        EXPECT_EQ(readFileBytes(cut.sequences / "mark.txt"), "new") << name;
        EXPECT_EQ(readFileBytes(cut.palettes / "mark.txt"), "old") << name;
        EXPECT_EQ(readFileBytes(cut.palettes.string() + ".new~/mark.txt"), "new") << name;
        EXPECT_EQ(readFileBytes(cut.show), "old club") << name;
        EXPECT_EQ(readFileBytes(cut.show.string() + ".new~"), "new club") << name;
        EXPECT_EQ(readFileBytes(journal), damaged) << name;
        const std::string where = "\"" + journal.string() + "\" of a swap cut short cannot be read";
        EXPECT_THAT(readFileBytes(home / "app.log"), HasSubstr(where)) << name;
        ASSERT_EQ(prompter.messages().size(), 1u) << name;
        EXPECT_THAT(prompter.messages()[0], HasSubstr(where)) << name;
        EXPECT_THAT(prompter.messages()[0], HasSubstr("\"" + cut.show.string() + ".new~\"")) << name;
    }
}

// Save Show As whose journal could not be removed once the show stood under its new name:
// the operator hears it stays. The show is then saved into; the next start still removes
// the journal, and Save Show As works again.
TEST_F(BrillorAppTest, AJournalLeftByAFinishedSaveShowAsGoesAtTheNextStart)
{
    const std::filesystem::path journal = home / ".swap-journal~";
    std::string savedInto;
    {
        auto app = makeApp();
        ASSERT_EQ(app->start(), StartUpResult::Running);
        RecordingSaveCalls calls;
        calls.failWhen = [&](const RecordingSaveCalls::Call& call) {
            return call.step == SaveStep::Remove && call.path.filename() == journal.filename();
        };
        {
            const UseSaveCalls use(calls);
            prompter.fileAnswers = {(home / "Configurations" / "Club.ACF").string()};
            app->showManager().saveShowAs();
        }
        ASSERT_EQ(app->context().show.currentConfiguration(), "Club");
        ASSERT_TRUE(std::filesystem::exists(journal)) << "the failure this test is about";
        ASSERT_EQ(prompter.messages().size(), 1u);
        EXPECT_THAT(prompter.messages()[0], HasSubstr("could not be removed"));
        // Saved into since: the show file no longer holds what the journal noted of it.
        const std::string saved = readFileBytes(home / "Configurations" / "Club.ACF");
        app->context().show.extras.myClsWallImages.ceiling = "sky.bmp";
        app->showManager().saveConfiguration(false, false, false);
        savedInto = readFileBytes(home / "Configurations" / "Club.ACF");
        ASSERT_NE(savedInto, saved);
        // Save Show As meanwhile: the journal is of a finished swap, which a start removes.
        prompter.asked.clear();
        prompter.fileAnswers = {(home / "Configurations" / "Gala.ACF").string()};
        app->showManager().saveShowAs();
        ASSERT_EQ(prompter.messages().size(), 1u);
        EXPECT_THAT(prompter.messages()[0], HasSubstr("Its swap had finished: close the program and start it again"));
        EXPECT_EQ(app->context().show.currentConfiguration(), "Club");
    }
    prompter.asked.clear();
    auto app = makeApp();
    ASSERT_EQ(app->start(), StartUpResult::Running);
    EXPECT_FALSE(std::filesystem::exists(journal));
    EXPECT_THAT(prompter.messages(), IsEmpty());
    EXPECT_THAT(readFileBytes(home / "app.log"), HasSubstr("had finished"));
    EXPECT_EQ(app->context().show.currentConfiguration(), "Club");
    EXPECT_EQ(readFileBytes(home / "Configurations" / "Club.ACF"), savedInto);

    prompter.fileAnswers = {(home / "Configurations" / "Gala.ACF").string()};
    app->showManager().saveShowAs();
    EXPECT_EQ(app->context().show.currentConfiguration(), "Gala");
    EXPECT_THAT(prompter.messages(), IsEmpty());
}

// A restore of the running show cut short by a kill; the next start cannot put one part in
// place (its folder refuses) and tells the operator to make the folder writable and start
// again. The run goes on writing into the parts that are in (the program itself writes into
// the show's sequences folder; the operator saves). Once the folder is writable, the start
// after finishes the restore: the part left goes in, what was written into the others since
// stays, and Save Show As works again.
TEST_F(BrillorAppTest, AStartThatPutsPartOfACutRestoreInPlaceLetsTheNextStartFinishTheRest)
{
    namespace fs = std::filesystem;
    const fs::path journal = home / ".swap-journal~";
    const fs::path icons = home / "Images" / "Fixture Icons";
    const fs::path sequences = home / "Sequences" / "Demo";
    const TempDir drive;
    const fs::path backup = drive / "BrillorBackup" / "Demo";
    fs::create_directories(backup / "Sequences");
    fs::copy_file(zelIni(), backup / "zel.ini");
    fs::copy(sequences, backup / "Sequences" / "Demo", fs::copy_options::recursive);
    writeFileBytes(backup / "Sequences" / "Demo" / "mark.txt", "backup");
    writeFileBytes(backup / "Images" / "Fixture Icons" / "mark.txt", "backup");
    // Killed once zel.ini is in: the show's sequences and the icons are still beside.
    EXPECT_EXIT(
        {
            RecordingSaveCalls calls;
            int exchanges = 0;
            calls.failWhen = [&](const RecordingSaveCalls::Call& call) {
                if ((call.step == SaveStep::Exchange || call.step == SaveStep::Rename) &&
                    call.path.string().ends_with(".new~") && ++exchanges == 2)
                    ::_exit(0);
                return false;
            };
            const UseSaveCalls use(calls);
            restoreShow(home.path(), backup);
        },
        ::testing::ExitedWithCode(0), "");
    ASSERT_TRUE(fs::exists(journal));
    ASSERT_FALSE(fs::exists(sequences / "mark.txt"));

    // The icons' folder refuses at the first start.
    RecordingSaveCalls refusing;
    refusing.failErrno = EACCES;
    refusing.failWhen = [&](const RecordingSaveCalls::Call& call) {
        return (call.step == SaveStep::Exchange || call.step == SaveStep::Rename) &&
               (call.path.string().starts_with(icons.string()) || call.target.string().starts_with(icons.string()));
    };
    {
        const UseSaveCalls use(refusing);
        auto app = makeApp();
        ASSERT_EQ(app->start(), StartUpResult::Running);
        ASSERT_EQ(prompter.messages().size(), 1u);
        EXPECT_THAT(prompter.messages()[0], HasSubstr("then start the program again"));
        EXPECT_EQ(readFileBytes(sequences / "mark.txt"), "backup");
        EXPECT_FALSE(fs::exists(icons / "mark.txt"));
        // Saved into since, as the operator's work does: zel.ini and the show's sequences.
        writeIniString(zelIni(), "Brillor", "Mark", "since");
        writeFileBytes(sequences / "mark.txt", "since");
    }
    prompter.asked.clear();
    auto app = makeApp();
    ASSERT_EQ(app->start(), StartUpResult::Running);
    EXPECT_THAT(prompter.messages(), IsEmpty());
    EXPECT_FALSE(fs::exists(journal));
    EXPECT_EQ(readFileBytes(icons / "mark.txt"), "backup");
    EXPECT_EQ(readFileBytes(sequences / "mark.txt"), "since");
    EXPECT_EQ(readIniString(zelIni(), "Brillor", "Mark", ""), "since");
    for (const fs::path& part : {icons, sequences, home / "zel.ini"})
        for (const char* suffix : {".new~", ".old~"})
            EXPECT_FALSE(fs::exists(part.string() + suffix)) << part << suffix;

    prompter.fileAnswers = {(home / "Configurations" / "Gala.ACF").string()};
    app->showManager().saveShowAs();
    EXPECT_EQ(app->context().show.currentConfiguration(), "Gala");
    EXPECT_THAT(prompter.messages(), IsEmpty());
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


// The show's whole life cycle from the main window's menus: save under a new name, start a
// new show through the confirmation window, load, save in place, clear, About.
class ShowMenusAppTest : public BrillorAppTest {
protected:
    void SetUp() override
    {
        BrillorAppTest::SetUp();
        app = makeApp();
        ASSERT_EQ(app->start(), StartUpResult::Running);
        prompter.asked.clear();
    }
    QAction* item(const char* name) { return app->window().findChild<QAction*>(QString::fromLatin1(name)); }
    void choose(const char* name)
    {
        QAction* action = item(name);
        ASSERT_NE(action, nullptr) << name;
        ASSERT_TRUE(action->isEnabled()) << name;
        action->trigger();
    }
    std::filesystem::path config(const std::string& name) const { return home / "Configurations" / name; }
    std::string startupShow() const { return readIniString(zelIni(), "StartupConfig", "File", ""); }
    QWidget* topWindow(const char* name) const
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String(name) && w->isVisible())
                return w;
        return nullptr;
    }

    std::unique_ptr<BrillorApp> app;
};

TEST_F(ShowMenusAppTest, FileMenuRunsTheShowLifeCycle)
{
    Context& ctx = app->context();
    ASSERT_EQ(ctx.show.fixtureCount, 41);

    // Save Show As: the show and its pages go to the new name; the demo stays.
    const std::string demo = readFileBytes(config("Demo.ACF"));
    prompter.fileAnswers = {config("Club.ACF").string()};
    choose("saveShowAs");
    EXPECT_TRUE(prompter.wasAsked("Name and Save Show/Configuration File"));
    ASSERT_TRUE(std::filesystem::exists(config("Club.ACF")));
    EXPECT_EQ(ctx.show.currentConfiguration(), "Club");
    EXPECT_EQ(startupShow(), "Club.ACF");
    EXPECT_TRUE(std::filesystem::is_directory(home / "Sequences" / "Club"));
    EXPECT_EQ(readFileBytes(config("Demo.ACF")), demo);

    // New Show: the confirmation window, then the new show is named in the save dialog.
    choose("clearall");
    QWidget* confirm = topWindow("DialogConfirm");
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->findChild<QLabel*>(QStringLiteral("Dialoglabel"))->text().toStdString(),
              DialogConfirm::kNewShowQuestion);
    EXPECT_EQ(ctx.show.fixtureCount, 41) << "nothing before OK";
    prompter.fileAnswers = {config("Fresh.ACF").string()};
    QTest::mouseClick(confirm->findChild<QPushButton*>(QStringLiteral("OKButton")), Qt::LeftButton);
    EXPECT_FALSE(confirm->isVisible());
    EXPECT_EQ(ctx.show.fixtureCount, 0);
    EXPECT_EQ(ctx.show.currentConfiguration(), "Fresh");
    EXPECT_TRUE(std::filesystem::exists(config("Fresh.ACF")));
    // The new show has its palette set.
    for (const char* folder : PaletteFolders::kMadeFolders)
        EXPECT_TRUE(std::filesystem::is_directory(home / "Palettes" / "Fresh" / folder)) << folder;
    EXPECT_EQ(startupShow(), "Fresh.ACF");

    // Load Show: back to the club show with its fixtures.
    prompter.fileAnswers = {config("Club.ACF").string()};
    choose("LOADCONFIG");
    EXPECT_TRUE(prompter.wasAsked("Load Show / Configuration"));
    EXPECT_TRUE(ctx.show.configurationLoaded);
    EXPECT_EQ(ctx.show.fixtureCount, 41);
    EXPECT_EQ(ctx.show.currentConfiguration(), "Club");

    // Save Show: into the club show's own file, without a dialog.
    prompter.asked.clear();
    ctx.show.fixtures[1].fixtureNames = "Front Left";
    ctx.show.showChanged = true;
    choose("saveShow");
    EXPECT_FALSE(prompter.wasAsked("Name and Save"));
    EXPECT_FALSE(ctx.show.showChanged);
    EXPECT_NE(readFileBytes(config("Club.ACF")).find("Front Left"), std::string::npos);

    // Clear Show: asked first; then the club show is saved empty.
    prompter.messageAnswers = {MessageAnswer::Yes};
    choose("clearShow");
    EXPECT_TRUE(prompter.wasAsked("Are you sure you want to remove every fixture"));
    EXPECT_EQ(ctx.show.fixtureCount, 0);
    prompter.fileAnswers = {config("Club.ACF").string()};
    choose("LOADCONFIG");
    EXPECT_EQ(ctx.show.fixtureCount, 0);
    EXPECT_EQ(readFileBytes(config("Demo.ACF")), demo);

    // Help, About.
    choose("about");
    QWidget* about = topWindow("About");
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->findChild<QLabel*>(QStringLiteral("lblVersion"))->text(), QStringLiteral("Version 4.6.2"));
    QTest::mouseClick(about->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
    EXPECT_EQ(topWindow("About"), nullptr);
}

// New Show while a button of the demo runs on the page shown: the stage keeps no tile of
// the demo's fixtures and the button pages show the new show's own first page, so that no
// state of the demo's buttons is stored into the new show.
TEST_F(ShowMenusAppTest, NewShowLeavesNoTileAndNoButtonOfTheOldShow)
{
    Context& ctx = app->context();
    ButtonPages& pages = app->buttonPages();
    ASSERT_TRUE(QTest::qWaitFor([&] { return pages.firstLoad(); }, 5000));
    pages.model.pressPageButton("Page 1");
    const int32_t chase = pages.model.getButtonIndex("Colour Chase");
    ASSERT_GT(chase, 0);
    pages.press.cmdSequence_MouseUp(chase, 1, 0, 0, 700, PressSource::Edit);
    ASSERT_EQ(pages.model.button(chase).tag, "on");
    StageViewWindow* stage = app->stageWindow();
    ASSERT_NE(stage, nullptr);
    ASSERT_GT(stage->shownTileCount(), 0);

    choose("clearall");
    QWidget* confirm = topWindow("DialogConfirm");
    ASSERT_NE(confirm, nullptr);
    prompter.fileAnswers = {config("Club.ACF").string()};
    QTest::mouseClick(confirm->findChild<QPushButton*>(QStringLiteral("OKButton")), Qt::LeftButton);
    ASSERT_EQ(ctx.show.currentConfiguration(), "Club");
    QTest::qWait(300); // output ticks refresh the page shown

    EXPECT_EQ(ctx.show.fixtureCount, 0);
    EXPECT_EQ(stage->model().iconCount(), 0);
    EXPECT_EQ(stage->shownTileCount(), 0);
    ASSERT_EQ(pages.model.tabs().size(), 1u);
    EXPECT_EQ(pages.model.tabs()[0].name, "Page 1");
    EXPECT_EQ(pages.model.currentPage, "Page 1");
    EXPECT_EQ(pages.model.currentPageButtonCount(), 0);
    EXPECT_TRUE(std::filesystem::is_directory(home / "Sequences" / "Club" / "Page 1"));
    const std::filesystem::path log = home / "app.log";
    const std::string logged = std::filesystem::exists(log) ? readFileBytes(log) : std::string();
    EXPECT_EQ(logged.find("RefreshPage"), std::string::npos) << logged;
}

// New Show and Load Show close the show that runs: no playback of it goes on (the current
// one or any other, locked or not), its channels are let go, and the output carries nothing
// of it on the next show's channels. The load still tells that a playback ran, once, and
// completes.
TEST_F(ShowMenusAppTest, NewShowAndLoadShowStopEveryPlaybackOfTheShowClosed)
{
    Context& ctx = app->context();
    ButtonPages& pages = app->buttonPages();
    ASSERT_TRUE(QTest::qWaitFor([&] { return pages.firstLoad(); }, 5000));
    const auto runningPlaybacks = [&] {
        std::vector<std::string> running;
        for (int32_t i = 1; i <= ctx.playbackRegistry.DocumentCount(); ++i)
            if (const PlaybackWindow& w = ctx.playbackRegistry.window(i); w.getTimerStatus())
                running.push_back(w.loadedSequenceFile());
        return running;
    };
    // Page 1's chase and its sweep, the sweep locked at priority 10; the channels they
    // drive. Neither is the current playback alone.
    std::vector<int32_t> driven;
    const auto startPageOne = [&] {
        pages.model.pressPageButton("Page 1");
        for (const char* name : {"Colour Chase", "Pan Tilt Sweep"}) {
            const int32_t index = pages.model.getButtonIndex(name);
            ASSERT_GT(index, 0) << name;
            pages.press.cmdSequence_MouseUp(index, 1, 0, 600, 700, PressSource::Edit); // a stack press
        }
        ASSERT_EQ(runningPlaybacks().size(), 2u);
        int32_t chase = 0, sweep = 0;
        ASSERT_TRUE(ctx.playbackRegistry.returnIfFilenameIsRunning("Demo\\Page 1\\Colour Chase.ASQ", chase));
        ASSERT_TRUE(ctx.playbackRegistry.returnIfFilenameIsRunning("Demo\\Page 1\\Pan Tilt Sweep.ASQ", sweep));
        ctx.playbackOperations.setPlaybackPriority(sweep, 10, true);
        driven.clear();
        for (int32_t c = 1; c <= ctx.show.channelCount; ++c) {
            const int16_t owner = ctx.show.channelOwner[static_cast<std::size_t>(c)];
            if (owner == chase || owner == sweep)
                driven.push_back(c);
        }
        ASSERT_FALSE(driven.empty());
        ctx.show.currentPlayback = static_cast<int16_t>(chase);
    };
    // The highest level the output sends on the driven channels over the next ten ticks
    // (the frame composed before the show changed is not one of them).
    const auto highestLevelSent = [&] {
        int highest = 0;
        const uint64_t from = ctx.outputLoop.outputTicks();
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                if (ctx.outputLoop.outputTicks() == from)
                    return false;
                const WireFrame& frame = ctx.outputLoop.lastFrame();
                for (int32_t c : driven) {
                    const auto i = static_cast<std::size_t>(c - 1);
                    if (i < frame.artNetLevels.size())
                        highest = std::max<int>(highest, frame.artNetLevels[i]);
                    if (frame.usbCount > 0 && i < frame.usb[0].levels.size())
                        highest = std::max(highest, frame.usb[0].levels[i]);
                }
                return ctx.outputLoop.outputTicks() >= from + 10;
            },
            5000));
        return highest;
    };
    // The driven channels some playback still owns or holds a level on.
    const auto stillHeld = [&] {
        std::vector<int32_t> held;
        for (int32_t c : driven) {
            const auto i = static_cast<std::size_t>(c);
            if (ctx.show.channelOwner[i] != 0 || ctx.show.dmxLevels[i] != 0)
                held.push_back(c);
        }
        return held;
    };

    startPageOne();
    ASSERT_GT(highestLevelSent(), 0) << "the chase is on the wire";
    choose("clearall");
    QWidget* confirm = topWindow("DialogConfirm");
    ASSERT_NE(confirm, nullptr);
    prompter.fileAnswers = {config("Fresh.ACF").string()};
    QTest::mouseClick(confirm->findChild<QPushButton*>(QStringLiteral("OKButton")), Qt::LeftButton);
    ASSERT_EQ(ctx.show.currentConfiguration(), "Fresh");
    EXPECT_THAT(runningPlaybacks(), IsEmpty()) << "after New Show";
    EXPECT_THAT(stillHeld(), IsEmpty()) << "after New Show";
    EXPECT_EQ(highestLevelSent(), 0) << "after New Show";

    // The demo again, its page running; the empty show is loaded over it while the current
    // playback runs.
    app->showManager().loadTheConfiguration(false, config("Demo.ACF").string());
    ASSERT_EQ(ctx.show.fixtureCount, 41);
    startPageOne();
    prompter.asked.clear();
    prompter.fileAnswers = {config("Fresh.ACF").string()};
    choose("LOADCONFIG");
    EXPECT_EQ(prompter.messages(), (std::vector<std::string>{
                                       "Please stop all Playbacks before clearing Configuration. Please Try Again"}));
    EXPECT_TRUE(ctx.show.configurationLoaded);
    EXPECT_EQ(ctx.show.currentConfiguration(), "Fresh");
    EXPECT_EQ(ctx.show.fixtureCount, 0);
    EXPECT_THAT(runningPlaybacks(), IsEmpty()) << "after Load Show";
    EXPECT_THAT(stillHeld(), IsEmpty()) << "after Load Show";
    EXPECT_EQ(highestLevelSent(), 0) << "after Load Show";
}

// After Save Show As every button of the page shown plays the new show's files: a sequence
// button, a multi's members and the auto-pilot's steps, and every button file lies in the
// new show's folder.
TEST_F(ShowMenusAppTest, SaveShowAsLeavesThePagesPlayingTheNewShowsFiles)
{
    Context& ctx = app->context();
    ButtonPages& pages = app->buttonPages();
    ASSERT_TRUE(QTest::qWaitFor([&] { return pages.firstLoad(); }, 5000));
    pages.model.pressPageButton("Page 2");
    ASSERT_EQ(pages.model.currentPage, "Page 2");
    prompter.fileAnswers = {config("Club.ACF").string()};
    choose("saveShowAs");
    ASSERT_EQ(ctx.show.currentConfiguration(), "Club");

    const std::filesystem::path club = home / "Sequences" / "Club" / "Page 2";
    ASSERT_GE(pages.model.currentPageButtonCount(), 5);
    for (int32_t i = 1; i <= pages.model.currentPageButtonCount(); ++i)
        EXPECT_EQ(pages.model.sequenceFile(i).parent_path(), club) << pages.model.button(i).name;

    const auto loaded = [&](const std::string& show, const std::string& page, const std::string& name) {
        int32_t pb = 0;
        return ctx.playbackRegistry.returnIfFilenameIsLoaded(show + "\\" + page + "\\" + name + ".ASQ", pb);
    };
    for (const char* name : {"Sweep", "All Looks", "Tour"}) {
        const int32_t index = pages.model.getButtonIndex(name);
        ASSERT_GT(index, 0) << name;
        pages.press.cmdSequence_MouseUp(index, 1, 0, 600, 700, PressSource::Edit); // a stack press
    }
    EXPECT_TRUE(loaded("Club", "Page 2", "Sweep"));
    EXPECT_TRUE(loaded("Club", "Page 2", "Wash Chase")) << "the auto-pilot's first step";
    for (const char* member : {"Colour Chase", "Dimmer Fade", "Pan Tilt Sweep"})
        EXPECT_TRUE(loaded("Club", "Page 1", member)) << "the multi's member " << member;
    for (const char* name : {"Sweep", "Wash Chase"})
        EXPECT_FALSE(loaded("Demo", "Page 2", name)) << name;
    for (const char* name : {"Colour Chase", "Dimmer Fade", "Pan Tilt Sweep"})
        EXPECT_FALSE(loaded("Demo", "Page 1", name)) << name;
}

TEST_F(ShowMenusAppTest, CancelledNewShowAndCancelledDialogsChangeNothing)
{
    Context& ctx = app->context();
    const std::string demo = readFileBytes(config("Demo.ACF"));
    choose("clearall");
    QWidget* confirm = topWindow("DialogConfirm");
    ASSERT_NE(confirm, nullptr);
    QTest::mouseClick(confirm->findChild<QPushButton*>(QStringLiteral("CancelButton")), Qt::LeftButton);
    EXPECT_FALSE(confirm->isVisible());
    EXPECT_EQ(ctx.show.fixtureCount, 41);

    // OK, then the save dialog cancelled: the demo show's file is not touched.
    choose("clearall");
    QTest::mouseClick(confirm->findChild<QPushButton*>(QStringLiteral("OKButton")), Qt::LeftButton);
    EXPECT_EQ(readFileBytes(config("Demo.ACF")), demo);
    EXPECT_TRUE(ctx.show.showChanged);

    // A cancelled load keeps the show; a declined clear too.
    choose("LOADCONFIG");
    prompter.messageAnswers = {MessageAnswer::No};
    choose("clearShow");
    EXPECT_EQ(readFileBytes(config("Demo.ACF")), demo);
    EXPECT_FALSE(app->finished());
}

TEST_F(ShowMenusAppTest, NamesTheFilesCannotHoldAreRefusedAndListedBeforeSaving)
{
    Context& ctx = app->context();
    const std::string demo = readFileBytes(config("Demo.ACF"));
    prompter.fileAnswers = {config("\u821E\u53F0.ACF").string()};
    choose("saveShowAs");
    ASSERT_EQ(prompter.messages().size(), 1u);
    EXPECT_THAT(prompter.messages()[0], HasSubstr("has characters Windows-1252 cannot hold"));
    EXPECT_FALSE(std::filesystem::exists(config("\u821E\u53F0.ACF")));

    // A fixture name from elsewhere that the file cannot hold: named, and nothing written
    // unless the operator agrees.
    ctx.show.fixtures[2].fixtureNames = "Wash \u2192";
    ctx.show.showChanged = true;
    prompter.messageAnswers = {MessageAnswer::No};
    choose("saveShow");
    ASSERT_EQ(prompter.messages().size(), 2u);
    EXPECT_THAT(prompter.messages()[1], HasSubstr("\"Wash \u2192\" has characters Windows-1252 cannot hold"));
    EXPECT_EQ(readFileBytes(config("Demo.ACF")), demo);
    EXPECT_TRUE(ctx.show.showChanged);
}

// The start-up tidy takes names ending in ".new~" or ".old~", and ".swap-journal~", for the
// copies a save cut short left: a show so named would lose its file or its folders, or stop
// the tidy, at the next start. Save Show As refuses them, saying why, and writes nothing.
TEST_F(ShowMenusAppTest, SaveShowAsRefusesTheNamesOfTheProgramsOwnCopies)
{
    Context& ctx = app->context();
    const auto listing = [&] {
        std::vector<std::string> names;
        for (const char* folder : {"Configurations", "Sequences", "Palettes"})
            for (const auto& entry : std::filesystem::directory_iterator(home / folder))
                names.push_back(entry.path().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    const std::vector<std::string> before = listing();
    for (const char* name : {"Club.new~", "Club.new~.ACF", "Club.old~.ACF", "Club.NEW~.acf", ".swap-journal~"}) {
        prompter.asked.clear();
        prompter.fileAnswers = {config(name).string()};
        choose("saveShowAs");
        ASSERT_EQ(prompter.messages().size(), 1u) << name;
        if (name[0] == '.') {
            // Refused first as a name the open dialogs hide.
            EXPECT_THAT(prompter.messages()[0], HasSubstr("a name beginning with a point"));
        } else {
            EXPECT_THAT(prompter.messages()[0], HasSubstr("cannot name a show"));
            EXPECT_THAT(prompter.messages()[0], HasSubstr("names ending in \".new~\" or \".old~\""));
        }
        EXPECT_EQ(ctx.show.currentConfiguration(), "Demo") << name;
        EXPECT_EQ(listing(), before) << name;
    }
    EXPECT_EQ(startupShow(), "Demo.ACF");
}

TEST_F(ShowMenusAppTest, RenameFixtureOpensTheNameDialogOnTheSelectedFixture)
{
    Context& ctx = app->context();
    // The second fixture, selected by its first channel (the one that carries its name).
    const std::string oldName = ctx.show.fixtures[2].fixtureNames;
    ASSERT_FALSE(oldName.empty());
    int32_t start = 0;
    for (int32_t c = ctx.show.channelCount; c >= 1; --c)
        if (ctx.show.channelFixtureName[static_cast<std::size_t>(c)] == oldName)
            start = c;
    ASSERT_GT(start, 0);
    ctx.desk.selectedFixtureStart = start;
    choose("RenameFixture");
    QWidget* dialog = topWindow("Dialog");
    ASSERT_NE(dialog, nullptr);
    auto* box = dialog->findChild<QLineEdit*>(QStringLiteral("Text1"));
    EXPECT_EQ(box->text().toStdString(), oldName);

    // A name the show file cannot hold is refused where it is typed; the dialog stays.
    box->setText(QStringLiteral("Wash \u2192"));
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("OKButton")), Qt::LeftButton);
    ASSERT_EQ(prompter.messages().size(), 1u);
    EXPECT_THAT(prompter.messages()[0], HasSubstr("has characters Windows-1252 cannot hold"));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(ctx.show.fixtures[2].fixtureNames, oldName);

    box->setText(QStringLiteral("Wash Left"));
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("OKButton")), Qt::LeftButton);
    EXPECT_EQ(ctx.show.fixtures[2].fixtureNames, "Wash Left");
    EXPECT_EQ(app->selection().fixtureList.rowText(1), "Wash Left") << "the Fixture List's row follows";
    EXPECT_TRUE(ctx.show.showChanged);
    EXPECT_EQ(topWindow("Dialog"), nullptr);

    // No fixture on the selected channel: said so, no dialog.
    ctx.desk.selectedFixtureStart = ctx.show.channelCount;
    choose("RenameFixture");
    EXPECT_EQ(prompter.messages().back(), "No fixture is selected.");
    EXPECT_EQ(topWindow("Dialog"), nullptr);
}

TEST_F(BrillorAppTest, LockedDeskBarsTheShowCommandsOfTheFileMenu)
{
    ASSERT_TRUE(writeIniString(zelIni(), "Status", "currentMode", "User Only"));
    auto app = makeApp();
    ASSERT_EQ(app->start(), StartUpResult::Running);
    for (const char* name : {"LOADCONFIG", "saveShow", "saveShowAs", "clearall", "clearShow"})
        EXPECT_FALSE(app->window().findChild<QAction*>(QString::fromLatin1(name))->isEnabled()) << name;
    for (const char* name : {"quit", "about"})
        EXPECT_TRUE(app->window().findChild<QAction*>(QString::fromLatin1(name))->isEnabled()) << name;
}

} // namespace
} // namespace brillor::test

namespace brillor::test {
namespace {

TEST_F(BrillorAppTest, OutputTickReachesTheClockButtonPagesPaletteAndDeskCaption)
{
    auto app = makeApp();
    ASSERT_EQ(app->start(), StartUpResult::Running);
    Context& ctx = app->context();
    const OutputTickHooks& hooks = ctx.outputLoop.hooks;
    auto* topBar = dynamic_cast<TopBar*>(hooks.clock);
    auto* palettes = dynamic_cast<PaletteController*>(hooks.palette);
    auto* desk = dynamic_cast<Main*>(hooks.deskCaption.get());
    ASSERT_TRUE(topBar && palettes && desk);
    // Five past midnight from now on: only the tick's clock step can show it.
    topBar->timeOfDay = [] { return std::pair{0, 5}; };
    EXPECT_EQ(hooks.buttonPages.get(), &app->buttonPages());
    EXPECT_EQ(ctx.playbackRegistry.buttonPages.get(), &app->buttonPages());

    // Every firing of the output timer follows the palette and the put-off button refresh
    // (once for a batch of made-up ticks); every 26th engine tick the clock and the button
    // timers.
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->buttonPages().timerChecks() >= 1; }, 10000));
    EXPECT_GE(ctx.outputLoop.outputTicks(), 26u);
    EXPECT_EQ(app->buttonPages().fadeDelayChecks(), app->window().tickCount());
    EXPECT_EQ(palettes->followUps, app->window().tickCount());
    ASSERT_TRUE(QTest::qWaitFor([&] { return topBar->clockText() == "12:05 AM"; }, 10000)) << topBar->clockText();
    // The desk's playback button names the current playback once the tick has seen it.
    EXPECT_EQ(desk->cmdAllPlaybacks->text().toStdString(), "Programmer - " + std::to_string(ctx.show.currentPlayback));
}

TEST_F(BrillorAppTest, MainWindowIsHookedForTheWheelUntilTheProgramEnds)
{
    auto app = makeApp();
    ASSERT_EQ(app->start(), StartUpResult::Running);
    auto* hook = app->window().findChild<MouseWheelHook*>();
    ASSERT_NE(hook, nullptr);
    EXPECT_TRUE(hook->isHooked(&app->window()));

    prompter.messageAnswers = {MessageAnswer::Yes, MessageAnswer::Yes, MessageAnswer::Yes};
    app->closeProgram();
    ASSERT_TRUE(app->finished());
    EXPECT_FALSE(hook->isHooked(&app->window()));
}

TEST_F(BrillorAppTest, FilesDroppedOnAPlaybackViewPlayThereAndOnAFreePlayback)
{
    auto app = makeApp();
    ASSERT_EQ(app->start(), StartUpResult::Running);
    Context& ctx = app->context();
    frmPlayBackManager& window = app->window();

    QMdiSubWindow* view = window.playbackView(3);
    ASSERT_TRUE(view && view->isVisible());
    // The operator brings the window forward (over the pages) before dropping on it.
    window.bringPlaybackViewForward(view);
    ctx.show.currentPlayback = 1;
    const QPoint onView = view->mapTo(&window, view->rect().center());
    EXPECT_EQ(window.playbackAt(onView), 3);
    EXPECT_EQ(window.playbackAt(QPoint(-5, -5)), 0);

    const auto page = SequenceFile::pageFolder(home.path(), "Demo", "Page 1");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString((page / "Dimmer Fade.ASQ").string())),
                  QUrl::fromLocalFile(QString::fromStdString((page / "Colour Chase.ASQ").string()))});
    QDragEnterEvent enter(onView, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(onView), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &drop);
    EXPECT_TRUE(drop.isAccepted());

    int32_t number = 0;
    EXPECT_THAT(ctx.playbackOperations.getCurrentSequence(3, number), HasSubstr("Dimmer Fade.ASQ"));
    EXPECT_TRUE(ctx.playbackOperations.getChaserFlag(3));
    // Playback 1, the first free one, takes the second file.
    EXPECT_THAT(ctx.playbackOperations.getCurrentSequence(1, number), HasSubstr("Colour Chase.ASQ"));
    EXPECT_TRUE(ctx.playbackOperations.getChaserFlag(1));
    EXPECT_THAT(prompter.messages(), IsEmpty());

    // The desk's playback button follows the current playback on the next ticks.
    auto* desk = dynamic_cast<Main*>(ctx.outputLoop.hooks.deskCaption.get());
    ASSERT_NE(desk, nullptr);
    ctx.show.currentPlayback = 3;
    const std::string expected = "3 - Dimmer Fade";
    EXPECT_TRUE(QTest::qWaitFor([&] { return desk->cmdAllPlaybacks->text().toStdString() == expected; }, 5000))
        << desk->cmdAllPlaybacks->text().toStdString() << " / " << expected;
}

// The stage view is in the main window from start-up, one tile per demo fixture; it
// follows the colour chase and takes clicks, drags and Page Down like the operator's.
TEST_F(BrillorAppTest, StageViewShowsTheDemoFixturesFollowsTheChaseAndTakesTheMouse)
{
    auto app = makeApp();
    ASSERT_EQ(app->start(), StartUpResult::Running);
    app->topBar().programmingMode(); // the stage is the programming screen's
    Context& ctx = app->context();
    StageViewWindow* stage = app->stageWindow();
    ASSERT_NE(stage, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(stage));
    EXPECT_TRUE(app->windows().contains("stage"));
    EXPECT_EQ(stage->model().iconCount(), ctx.show.fixtureCount);
    EXPECT_EQ(stage->shownTileCount(), 9);
    for (int32_t f = 1; f <= 9; ++f)
        EXPECT_TRUE(stage->rect().contains(stage->tileRect(f).topLeft())) << "placed to fit: " << f;

    driveOutputByHand(*app);
    const auto file = SequenceFile::pageFolder(home.path(), "Demo", "Page 1") / "Colour Chase.ASQ";
    int32_t doc = 1;
    ASSERT_EQ(ctx.playbackRegistry.loadSequenceInDoc(doc, file.string(), false, kCrossFadeFromFile, 100), 1);
    int64_t now = ctx.outputLoop.lastTickMs();
    for (int i = 0; i < 30; ++i)
        ctx.outputLoop.tick(now += 50);
    stage->model().setSimulationTimer(true);
    stage->simulationTimerTick();
    int coloured = 0;
    for (int32_t f = 1; f <= 9; ++f) {
        const PlacedFixture& p = ctx.show.fixtures[static_cast<std::size_t>(f)];
        if (!p.fixtureHasColorMixer)
            continue;
        const int32_t red = ctx.show.fixtureTypeSlot(p.fixtureType).redChannel;
        const std::string& text = ctx.show.channelValueText[static_cast<std::size_t>(p.fixtureStartChannel + red)];
        EXPECT_EQ(stage->model().icon(f).GetColor(), std::atoi(text.c_str())) << f;
        coloured += stage->model().icon(f).GetColor() != 0 ? 1 : 0;
    }
    EXPECT_EQ(coloured, 4) << "the four pars show the chase's colours";

    // A click selects one tile; a held press moves it once five ticks have passed.
    const QPoint on3 = stage->tileRect(3).center();
    QTest::mouseClick(stage, Qt::LeftButton, {}, on3);
    EXPECT_EQ(stage->model().returnFixtureSelectList(), " 3,");
    EXPECT_EQ(ctx.mainState.selectedFixture, 3);
    const int32_t leftBefore = ctx.show.fixtures[3].fixtureIconLeft;
    QTest::mousePress(stage, Qt::LeftButton, {}, on3);
    for (int i = 0; i < 5; ++i)
        stage->simulationTimerTick();
    QTest::mouseMove(stage, on3 + QPoint(20, 0));
    QTest::mouseRelease(stage, Qt::LeftButton, {}, on3 + QPoint(20, 0));
    EXPECT_GT(ctx.show.fixtures[3].fixtureIconLeft, leftBefore);

    QTest::keyClick(stage, Qt::Key_PageDown);
    EXPECT_TRUE(stage->model().icon(3).isWingHighLight());
}

// With nothing moving the stage's simulation rests; a press that moves the levels wakes it
// from the output tick and its tiles follow the chase.
TEST_F(BrillorAppTest, TheRestingStageWakesWhenAPressMovesTheLevels)
{
    auto app = makeApp();
    ASSERT_EQ(app->start(), StartUpResult::Running);
    app->topBar().programmingMode();
    Context& ctx = app->context();
    StageViewWindow* stage = app->stageWindow();
    ASSERT_NE(stage, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(stage));
    ButtonPages& pages = app->buttonPages();
    ASSERT_TRUE(QTest::qWaitFor([&] { return pages.firstLoad(); }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return stage->simulationResting(); }, 5000)) << "nothing moves on the demo";

    pages.model.pressPageButton("Page 1");
    const int32_t chase = pages.model.getButtonIndex("Colour Chase");
    ASSERT_GT(chase, 0);
    pages.press.cmdSequence_MouseUp(chase, 1, 0, 0, 700, PressSource::Edit);
    ASSERT_EQ(pages.model.button(chase).tag, "on");
    const auto tileColours = [&] {
        std::vector<int32_t> colours;
        for (int32_t f = 1; f <= ctx.show.fixtureCount; ++f)
            colours.push_back(stage->model().icon(f).GetColor());
        return colours;
    };
    const std::vector<int32_t> dark = tileColours();
    ASSERT_TRUE(QTest::qWaitFor([&] { return tileColours() != dark; }, 5000)) << "the tiles follow the chase";
    // The chase holds each step: the stage may rest in between, and the next step wakes it.
    const std::vector<int32_t> firstStep = tileColours();
    EXPECT_TRUE(QTest::qWaitFor([&] { return tileColours() != firstStep; }, 10000)) << "the next step reaches the tiles";
}

TEST_F(BrillorAppTest, StageViewComesBackWhereItWasClosedAndStaysOnTopWhenTheSettingsSaySo)
{
    const QRect moved(37, 41, 400, 300);
    {
        auto app = makeApp();
        ASSERT_EQ(app->start(), StartUpResult::Running);
        app->topBar().programmingMode(); // the stage is the programming screen's
        QCoreApplication::processEvents();
        QWidget* frame = app->stageWindow()->frame();
        ASSERT_NE(frame, app->stageWindow()) << "the stage lives in the main window's work area";
        EXPECT_FALSE(app->stageWindow()->keepOnTop()) << "\"On Top\" is off by default";
        EXPECT_FALSE(frame->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        frame->setGeometry(moved);
        frame->close(); // closing only hides it, and keeps its place
    }
    ASSERT_TRUE(ZelIni(zelIni()).setStageOnTop(true));
    auto app = makeApp();
    ASSERT_EQ(app->start(), StartUpResult::Running);
    app->topBar().programmingMode(); // the stage is the programming screen's
    QCoreApplication::processEvents(); // the second, deferred placement at start-up
    QWidget* frame = app->stageWindow()->frame();
    EXPECT_EQ(frame->geometry(), moved);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(app->stageWindow()->keepOnTop());
    EXPECT_TRUE(frame->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

// A matrix view shows the matrix picture with one cell per pixel: a click on a cell selects
// that pixel, the right button offers the matrix commands.
TEST_F(BrillorAppTest, StageMatrixCellsTakeClicksAndOfferTheMatrixPopup)
{
    auto app = makeApp();
    ASSERT_EQ(app->start(), StartUpResult::Running);
    Context& ctx = app->context();
    StageViewWindow* stage = app->stageWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(stage));
    stage->stopSimulation();
    for (int32_t f = 1; f <= 4; ++f) {
        PlacedFixture& p = ctx.show.fixtures[static_cast<std::size_t>(f)];
        p.fixtureMatrixFlag = "YesMatrix";
        p.fixtureMatrixName = p.fixtureView = "M";
        p.fixtureMatrixX = (f - 1) % 2 + 1;
        p.fixtureMatrixY = (f - 1) / 2 + 1;
    }
    stage->model().changeFixtureLayer("M");
    const QRect m = stage->matrixRect();
    ASSERT_FALSE(m.isEmpty());
    EXPECT_TRUE(stage->rect().contains(m));
    // The cell of column 2, row 2 (fixture 4) lies in the lower right quarter.
    const QPoint cell4 = m.topLeft() + QPoint(m.width() * 3 / 4, m.height() * 3 / 4);
    QTest::mouseClick(stage, Qt::LeftButton, {}, cell4);
    EXPECT_EQ(stage->model().returnFixtureSelectList(), " 4,");
    EXPECT_FALSE(stage->model().pressedOnMatrix);

    QStringList captions;
    stage->matrixPopupChoice = [&](QMenu& menu) {
        QAction* del = nullptr;
        for (QAction* a : menu.actions()) {
            captions << a->text();
            if (a->text() == "Delete Matrix")
                del = a;
        }
        return del;
    };
    QTest::mousePress(stage, Qt::RightButton, {}, cell4);
    QTest::mouseRelease(stage, Qt::RightButton, {}, cell4);
    EXPECT_EQ(captions, QStringList({"Edit Matrix", "Delete Matrix"}));
    EXPECT_EQ(stage->model().mainState().matrixToDelete, "M");
}

TEST_F(BrillorAppTest, StageTilesTurnCompactAtHalfSize)
{
    // At half size a tile is its colour patch, intensity and name: the patch starts at the
    // tile's corner, where a full tile shows its picture frame.
    auto app = makeApp();
    ASSERT_EQ(app->start(), StartUpResult::Running);
    StageViewWindow* stage = app->stageWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(stage));
    stage->stopSimulation();
    stage->model().setSimulationTimer(false);
    FixtureIcon& tile = stage->model().icon(1);
    tile.changeColor(0x00FF00);
    const QColor green(0, 255, 0);
    auto pixel = [&](QPoint at) { return stage->grab(stage->tileRect(1)).toImage().pixelColor(at); };

    stage->model().setIconSize(100);
    EXPECT_NE(pixel({2, 2}), green);
    EXPECT_EQ(pixel({660 / 15 + 4, 30 / 15 + 4}), green) << "the patch right of the picture";

    stage->model().setIconSize(50);
    EXPECT_EQ(stage->tileRect(1).size(), QSize(43, 42)) << "632.5 twips wide, 622.5 high";
    EXPECT_EQ(pixel({2, 2}), green);
}

} // namespace
} // namespace brillor::test
