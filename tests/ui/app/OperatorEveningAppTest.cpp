// An operator's evening on the demo show, in the running program with the web remote on and
// the output driven by a clock of the test's own: pars patched on a second universe, a chase
// recorded with REC + ADD and saved as a button on Page 1, started and stopped from the page,
// the remote and a key, Blind over a running chase, Save Show As, Load Show while a chase and
// the demo's timeline run, New Show. After every step the wire, the page's buttons and the
// remote's data tell the same story: a button shows on exactly when the remote says so and a
// playback runs its file, every playback that runs has its button lit, and nothing moves on
// the wire that no running playback drives.
#include "TestApp.h"
#include "../remote/LoopbackHttp.h"

#include "app/BrillorApp.h"
#include "app/ButtonPageWindows.h"
#include "app/PatchDialogs.h"
#include "app/SaveSequenceWindows.h"
#include "app/SchedulerWiring.h"
#include "app/WebRemoteLinks.h"
#include "engine/Context.h"
#include "engine/buttons/ButtonPages.h"
#include "engine/buttons/PageButton.h"
#include "engine/core/ProfileLoader.h"
#include "engine/mainwindow/PlaybackRegistry.h"
#include "engine/mainwindow/PlaybackWindow.h"
#include "engine/patch/PatchCommit.h"
#include "engine/remote/WebBridge.h"
#include "engine/show/ShowManager.h"
#include "engine/shell/TopBar.h"
#include "engine/triggers/SchedulerEngine.h"
#include "ui/buttons/ButtonCell.h"
#include "ui/buttons/frmSequenceShortcuts.h"
#include "ui/core/SkinnedButton.h"
#include "ui/core/Twips.h"
#include "ui/core/WindowFactories.h"
#include "ui/patch/NewWhat.h"
#include "ui/patch/StageViewWindow.h"
#include "ui/programmer/Main.h"
#include "ui/programmer/sequenceProperties.h"
#include "ui/remote/frmAssignKeyboardShortcut.h"
#include "ui/triggers/Scheduler.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace brillor::test {
namespace {

namespace fs = std::filesystem;

// One button as the remote's GETDATA serves it.
struct RemoteButton {
    std::string pageId, buttonId, caption;
    bool on = false;
    int type = 0; // 0 sequence, 1 multi, 2 auto-pilot, 3 timeline
};

struct RemoteData {
    std::map<std::string, std::string> pages; // page id -> page name, the Fixture Focus page left out
    std::vector<std::string> pageOrder;
    std::vector<RemoteButton> buttons; // of the button pages only
    std::string title;
};

RemoteData parseRemote(const std::string& body)
{
    RemoteData data;
    static const std::regex page(R"re(\{sID: "([^"]*)", sName: "([^"]*)"\})re");
    for (auto it = std::sregex_iterator(body.begin(), body.end(), page); it != std::sregex_iterator(); ++it)
        if ((*it)[1] != "Fixture Focus") {
            data.pages[(*it)[1]] = (*it)[2];
            data.pageOrder.push_back((*it)[2]);
        }
    static const std::regex button(
        R"re(\{sPageID: "([^"]*)", sButtonID: "([^"]*)", sCaption: "([^"]*)", bIsOn: (true|false), bIsLocked: (?:true|false), nButtonType: (\d+)\})re");
    for (auto it = std::sregex_iterator(body.begin(), body.end(), button); it != std::sregex_iterator(); ++it)
        if ((*it)[1] != "Fixture Focus")
            data.buttons.push_back({(*it)[1], (*it)[2], (*it)[3], (*it)[4] == "true", std::stoi((*it)[5])});
    static const std::regex title(R"re(sPageTitle: "([^"]*)" \}$)re");
    std::smatch m;
    if (std::regex_search(body, m, title))
        data.title = m[1];
    return data;
}

// Whether a cell's face is painted in one of the lit states' colours: every "on" tile is
// strongly coloured, every "off" tile greyish.
bool paintedLit(ButtonCell& cell)
{
    const QImage face = cell.picture().toImage();
    const QColor c = face.pixelColor(3, face.height() / 2);
    return c.hsvSaturationF() > 0.5;
}

class OperatorEveningApp : public DemoApp {
protected:
    void SetUp() override
    {
        DemoApp::SetUp();
        driveOutputByHand();
        QCoreApplication::processEvents();
        now = ctx().outputLoop.lastTickMs();
        // The scheduler's clock is the test's as well.
        app->scheduler().model().clock = [this] { return SchedulerClock{now, 12 * 3600, 2}; };
        app->scheduler().view().clocks().tickByHand();
        // The web remote, on a port of the test's.
        port = freeLowPort();
        ASSERT_GT(port, 0);
        ctx().settings.setText("Webserver", "Bind", "127.0.0.1");
        ctx().settings.setText("Webserver", "Port", std::to_string(port));
        ctx().settings.setText("Webserver", "Enabled", "True");
        app->buttonPages().updateWebInterface();
        ASSERT_EQ(app->webRemote().bridge().getPort(), port);
    }
    void TearDown() override
    {
        if (app)
            app->webRemote().bridge().StopServer();
    }

    Context& ctx() { return app->context(); }
    ButtonPageModel& model() { return app->buttonPages().model; }
    frmSequenceShortcuts& view() { return app->buttonPageWindows().window(); }

    // One output tick of the test's clock, with the scheduler's trigger after it. A command
    // that switched the output timer off and on again (a load, a new universe) is not let
    // tick in between.
    const WireFrame& tick()
    {
        if (app->window().outputTimerEnabled())
            app->window().setOutputTimerEnabled(false);
        now = std::max(now, ctx().outputLoop.lastTickMs()) + 50;
        ctx().outputLoop.tick(now);
        app->scheduler().view().clocks().triggerTick();
        QCoreApplication::processEvents();
        return ctx().outputLoop.lastFrame();
    }
    void run(int64_t ms)
    {
        for (int64_t t = 0; t < ms; t += 50)
            tick();
    }

    // --- what the operator does ---

    void type(const std::string& command)
    {
        auto* box = app->stageWindow()->findChild<QLineEdit*>(QStringLiteral("txtCommandLine"));
        ASSERT_NE(box, nullptr);
        box->setText(QString::fromStdString(command));
        QTest::keyRelease(box, Qt::Key_Return);
    }
    void click(DeskButton b) { QTest::mouseClick(app->desk().button(b), Qt::LeftButton); }
    QAction* menuItem(const char* name) { return app->window().findChild<QAction*>(QString::fromLatin1(name)); }
    void choose(const char* name)
    {
        QAction* action = menuItem(name);
        ASSERT_NE(action, nullptr) << name;
        ASSERT_TRUE(action->isEnabled()) << name;
        action->trigger();
        QCoreApplication::processEvents();
    }
    QWidget* topWindow(const char* name) const
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String(name) && w->isVisible())
                return w;
        return nullptr;
    }
    // A click on a button of the page shown, which starts a button that is off and stops one
    // that runs: in its upper part, the release zone (the other running buttons of its
    // group are let go), or in its lower part, the stack zone (they run on).
    void pressOnPage(const std::string& name, bool stack = false)
    {
        const int32_t index = model().getButtonIndex(name);
        ASSERT_GT(index, 0) << name << " is not on " << model().currentPage;
        QTest::mouseClick(view().cell(index), Qt::LeftButton, {},
                          QPoint(twipsToPixels(600), twipsToPixels(stack ? 700 : 100)));
        QCoreApplication::processEvents();
    }
    void showPage(int32_t tab)
    {
        QTest::mouseClick(view().pageTabs()[static_cast<std::size_t>(tab - 1)], Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    std::string remoteBody(const std::string& target = "/CGI/GETDATA.ASP")
    {
        const std::string answer = httpGet(port, target);
        EXPECT_EQ(answer.rfind("HTTP/1.1 200", 0), 0u) << target << ": " << answer.substr(0, 80);
        return bodyOf(answer);
    }
    void pressOnRemote(const std::string& name)
    {
        const int32_t index = model().getButtonIndex(name);
        ASSERT_GT(index, 0) << name;
        remoteBody("/CGI/BUTTONCLICK.ASP?PageID=" + std::to_string(model().currentPageIndex) +
                   "&ButtonID=" + std::to_string(index) + "&ButtonAction=click");
    }

    // --- what runs ---

    // The page folder and file of a playback's sequence ("Page 1", "Colour Chase.ASQ"): the
    // show's folder above it is not compared, since Save Show As renames the show under a
    // running playback.
    static std::pair<std::string, std::string> pageAndFile(const std::string& file)
    {
        const fs::path p(file);
        return {p.parent_path().filename().string(), p.filename().string()};
    }
    // The playbacks whose engines run at the output tick.
    std::vector<int32_t> runningPlaybacks()
    {
        std::vector<int32_t> out;
        for (int32_t i = 1; i <= ctx().playbackRegistry.DocumentCount(); ++i)
            if (ctx().playbackRegistry.window(i).getTimerStatus())
                out.push_back(i);
        return out;
    }
    std::string describeRunning()
    {
        std::string text;
        for (int32_t i : runningPlaybacks())
            text += " [" + std::to_string(ctx().playbackRegistry.window(i).myPlaybackNumber()) + ": " +
                    ctx().playbackRegistry.window(i).loadedSequenceFile() + "]";
        return text.empty() ? " none" : text;
    }
    // The running playback (its number) whose sequence is the page's file, 0 when none.
    int32_t playbackRunning(const std::string& page, const std::string& file)
    {
        for (int32_t i : runningPlaybacks()) {
            const PlaybackWindow& w = ctx().playbackRegistry.window(i);
            const auto [p, f] = pageAndFile(w.loadedSequenceFile());
            if (p == page && f == file)
                return w.myPlaybackNumber();
        }
        return 0;
    }
    // Whether the scheduler runs this timeline file of the show loaded (not the same-named
    // file of another show).
    bool scheduleRunning(const std::string& page, const std::string& file)
    {
        SchedulerModel& scheduler = app->scheduler().model();
        if (!scheduler.scheduleRunning())
            return false;
        std::error_code ec;
        return fs::equivalent(scheduler.currentScheduleFile(), model().pageFolder(page) / file, ec);
    }

    // --- the wire, the page and the remote agree ---

    void expectAgreement(const std::string& step)
    {
        SCOPED_TRACE("after: " + step);
        QCoreApplication::processEvents();
        const RemoteData remote = parseRemote(remoteBody());
        ASSERT_FALSE(remote.pages.empty()) << "the remote serves no page";
        EXPECT_EQ(remote.title, ctx().show.currentConfiguration());
        std::vector<std::string> tabs;
        for (const auto& t : model().tabs())
            tabs.push_back(t.name);
        EXPECT_EQ(remote.pageOrder, tabs) << "the remote's pages are not the page window's";

        // Page and file of every button shown on: by the page window for the page it shows,
        // by the remote for the others.
        std::set<std::pair<std::string, std::string>> lit;
        for (const RemoteButton& b : remote.buttons) {
            const std::string page = remote.pages.count(b.pageId) ? remote.pages.at(b.pageId) : "?";
            static const char* const kExtensions[] = {".ASQ", ".MUL", ".ATO", ".ASC"};
            const std::string file = b.caption + kExtensions[std::clamp(b.type, 0, 3)];
            const std::string who = page + " / " + b.caption;
            if (page != model().currentPage && b.on)
                lit.insert({page, file});
            if (page == model().currentPage) {
                const int32_t index = std::stoi(b.buttonId);
                ASSERT_LE(index, model().currentPageButtonCount()) << who;
                const PageButton& shown = model().button(index);
                if (shown.isOn())
                    lit.insert({page, file});
                EXPECT_EQ(shown.name, b.caption) << who << ": the remote's button " << index << " is another";
                EXPECT_EQ(shown.isOn(), b.on) << who << ": the page says " << shown.tag << ", the remote bIsOn "
                                              << b.on;
                if (index <= frmSequenceShortcuts::kCells && view().cell(index)->isVisibleTo(&view())) {
                    EXPECT_EQ(paintedLit(*view().cell(index)), shown.isOn())
                        << who << ": the cell is painted other than its state " << shown.tag;
                }
            }
            if (b.type == 0) {
                const int32_t pb = playbackRunning(page, file);
                EXPECT_EQ(pb > 0, b.on) << who << ": the remote bIsOn " << b.on << ", running playbacks:"
                                        << describeRunning();
            } else if (b.type == 3) {
                EXPECT_EQ(scheduleRunning(page, file), b.on)
                    << who << ": the remote bIsOn " << b.on << ", the scheduler runs "
                    << (app->scheduler().model().scheduleRunning()
                            ? app->scheduler().model().currentScheduleFile().string()
                            : std::string("nothing"));
            }
        }
        // Every playback that runs runs a button that shows on.
        for (int32_t i : runningPlaybacks()) {
            const PlaybackWindow& w = ctx().playbackRegistry.window(i);
            EXPECT_TRUE(lit.count(pageAndFile(w.loadedSequenceFile())))
                << "playback " << w.myPlaybackNumber() << " runs " << w.loadedSequenceFile()
                << " and no button of it shows on";
        }
        if (app->scheduler().model().scheduleRunning()) {
            EXPECT_TRUE(lit.count(pageAndFile(app->scheduler().model().currentScheduleFile().string())))
                << "the scheduler runs " << app->scheduler().model().currentScheduleFile()
                << " and no timeline button shows on";
        }

        // The wire over the next second: a level moves only where a running playback owns
        // the channel; each running playback has its levels out; the USB interface carries
        // universe 1 as Art-Net does, but for the channels a blind playback owns.
        const ShowState& show = ctx().show;
        const auto running = [&](int32_t number) {
            for (int32_t i : runningPlaybacks())
                if (ctx().playbackRegistry.window(i).myPlaybackNumber() == number)
                    return true;
            return false;
        };
        std::vector<uint8_t> first;
        std::set<int32_t> moved, ownersSeen, owners;
        for (int t = 0; t < 20; ++t) {
            const WireFrame& frame = tick();
            ASSERT_NE(frame.artNet, nullptr) << "Art-Net is off";
            ASSERT_GE(frame.artNetLevels.size(), static_cast<std::size_t>(show.channelCount));
            if (first.empty())
                first.assign(frame.artNetLevels.begin(), frame.artNetLevels.begin() + show.channelCount);
            for (int32_t c = 1; c <= show.channelCount; ++c) {
                const auto i = static_cast<std::size_t>(c - 1);
                const int32_t owner = show.channelOwner[static_cast<std::size_t>(c)];
                if (frame.artNetLevels[i] != first[i])
                    moved.insert(c);
                if (owner > 0)
                    owners.insert(owner);
                if (frame.artNetLevels[i] > 0 && owner > 0)
                    ownersSeen.insert(owner);
                if (c <= kChannelsPerUniverse && frame.usbCount > 0 &&
                    !(owner > 0 && ctx().playbackOperations.returnIfPlaybackIsBlind(owner)) &&
                    !show.invertChannel[static_cast<std::size_t>(c)]) {
                    ASSERT_EQ(frame.usb[0].levels[i], frame.artNetLevels[i])
                        << "channel " << c << ": USB and Art-Net differ at tick " << t;
                }
            }
        }
        for (int32_t c : moved) {
            const int32_t owner = show.channelOwner[static_cast<std::size_t>(c)];
            EXPECT_TRUE(owner > 0 && running(owner))
                << "channel " << c << " moves on the wire, owned by playback " << owner
                << " which does not run; running:" << describeRunning();
        }
        // A running playback whose channels a blind playback has taken shows nothing of its
        // own; any other running playback shows some of its channels.
        const bool blindHolds = std::any_of(owners.begin(), owners.end(), [&](int32_t o) {
            return ctx().playbackOperations.returnIfPlaybackIsBlind(o);
        });
        for (int32_t i : runningPlaybacks()) {
            const PlaybackWindow& w = ctx().playbackRegistry.window(i);
            if (blindHolds && !owners.count(w.myPlaybackNumber()))
                continue;
            EXPECT_TRUE(ownersSeen.count(w.myPlaybackNumber()))
                << "playback " << w.myPlaybackNumber() << " runs " << w.loadedSequenceFile()
                << " with none of its channels up on the wire";
        }
    }

    // Nothing of a closed show plays on: no playback, no schedule, and the page and the
    // remote show no button of the new show on.
    void expectNothingRuns(const std::string& step)
    {
        EXPECT_TRUE(runningPlaybacks().empty()) << "after " << step << " still running:" << describeRunning();
        EXPECT_FALSE(app->scheduler().model().scheduleRunning())
            << "after " << step << " the scheduler still runs " << app->scheduler().model().currentScheduleFile();
        for (int32_t i = 1; i <= model().currentPageButtonCount(); ++i)
            EXPECT_FALSE(model().button(i).isOn())
                << "after " << step << " " << model().currentPage << " / " << model().button(i).name << " shows "
                << model().button(i).tag;
        for (const RemoteButton& b : parseRemote(remoteBody()).buttons)
            EXPECT_FALSE(b.on) << "after " << step << " the remote says page " << b.pageId << " / " << b.caption
                               << " is on";
    }

    int32_t port = 0;
    int64_t now = 0;
};

TEST_F(OperatorEveningApp, TheWireThePageAndTheRemoteAgreeAfterEveryStepOfTheEvening)
{
    expectAgreement("start");

    // --- Eight pars on a second universe, added in the patch dialog.
    auto* patch = qobject_cast<NewWhat*>(app->windows().open("patch"));
    ASSERT_NE(patch, nullptr);
    patch->findChild<QPushButton*>(QStringLiteral("cmdAddUniverse"))->click();
    ASSERT_EQ(ctx().show.channelCount, 2 * kChannelsPerUniverse);
    ASSERT_TRUE(loadFixtureSub(ctx().profileWorkspace(), home.path() / "Fixtures/Generic/Generic RGB Par.FIX").loaded);
    PatchRequest request;
    request.universeIndex = 1;
    request.startText = "1";
    request.countText = "8";
    const int32_t firstPar = ctx().show.fixtureCount + 1;
    const PatchOutcome patched = app->patchCommit().commit(request);
    ASSERT_EQ(patched.result, PatchResult::Patched) << patched.message;
    ASSERT_EQ(ctx().show.fixtureCount, firstPar + 7);
    patch->close();
    QCoreApplication::processEvents();
    expectAgreement("patching eight pars on universe 2");

    // --- Programming Mode: two looks of the pars, REC + ADD each.
    const std::string pars = std::to_string(firstPar) + " thru " + std::to_string(firstPar + 7);
    app->topBar().programmingMode();
    const int32_t desk = ctx().show.currentPlayback;
    const int32_t stepsBefore = ctx().playbackOperations.getMaxSteps(desk);
    for (const std::string level : {"100", "30"}) {
        type(pars + " @ " + level);
        click(DeskButton::cmdRecordAndAddScene);
    }
    ASSERT_EQ(ctx().playbackOperations.getMaxSteps(desk), stepsBefore + 2);
    run(500);
    expectAgreement("REC + ADD of two steps");

    // --- Save Changes as Button, placed on Page 1.
    click(DeskButton::cmdSaveChanges);
    sequenceProperties* dialog = app->saveSequence().dialog();
    ASSERT_NE(dialog, nullptr);
    QLineEdit* nameBox = dialog->findChild<QLineEdit*>("txtButtonName");
    nameBox->clear();
    QTest::keyClicks(nameBox, QStringLiteral("Evening Chase"));
    dialog->findChild<QPushButton*>("saveButton")->click();
    QCoreApplication::processEvents();
    ASSERT_TRUE(app->buttonPages().placement.flashButton);
    app->topBar().playbackMode();
    QCoreApplication::processEvents();
    ASSERT_EQ(model().currentPage, "Page 1");
    QTest::mouseClick(&view(), Qt::LeftButton, {}, QPoint(view().width() / 2, view().height() / 2));
    QCoreApplication::processEvents();
    ASSERT_FALSE(app->buttonPages().placement.flashButton);
    ASSERT_GT(model().getButtonIndex("Evening Chase"), 0);
    run(500);
    expectAgreement("saving the steps as the button Evening Chase on Page 1");

    // --- Started and stopped from the page, from the remote, from a key.
    // The first par's first channel, on universe 2: Art-Net carries it.
    const auto parChannel =
        static_cast<std::size_t>(ctx().show.fixtures[static_cast<std::size_t>(firstPar)].fixtureStartChannel);
    ASSERT_GT(parChannel, static_cast<std::size_t>(kChannelsPerUniverse));
    const auto startAndStop = [&](const std::string& from, const std::function<void()>& press) {
        press();
        // Both looks of the chase reach the wire.
        std::set<int32_t> levels;
        for (int t = 0; t < 40; ++t)
            levels.insert(tick().artNetLevels.at(parChannel - 1));
        EXPECT_EQ(*levels.rbegin(), 255) << "started from " << from;
        EXPECT_GE(levels.size(), 2u) << "started from " << from << ": the chase stands still on the wire";
        EXPECT_TRUE(model().button(model().getButtonIndex("Evening Chase")).isOn()) << "started from " << from;
        expectAgreement("Evening Chase started from " + from);
        press();
        run(3000);
        EXPECT_FALSE(model().button(model().getButtonIndex("Evening Chase")).isOn()) << "stopped from " << from;
        expectAgreement("Evening Chase stopped from " + from);
    };
    startAndStop("the page", [&] { pressOnPage("Evening Chase"); });
    startAndStop("the remote", [&] { pressOnRemote("Evening Chase"); });

    app->buttonPages().press.pressedButtonIndex = model().getButtonIndex("Evening Chase");
    for (QAction* a : view().buttonMenu()->actions())
        if (a->text() == QStringLiteral("Assign/Delete  Keyboard Shortcut"))
            a->trigger();
    frmAssignKeyboardShortcut* keyDialog = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<frmAssignKeyboardShortcut*>(w); d && d->isVisible())
            keyDialog = d;
    ASSERT_NE(keyDialog, nullptr);
    QTest::keyClick(keyDialog, Qt::Key_K);
    keyDialog->cmdSaveShortcut_Click();
    QCoreApplication::processEvents();
    startAndStop("the key K", [&] { QTest::keyClick(app->stageWindow(), Qt::Key_K); });

    // --- Blind over a running chase: Dimmer Fade runs from the page; its levels on the USB
    // wire over two of its rounds (15 s each on the demo) are what the wire must go on
    // showing, tick for tick, once a blind playback takes its dimmers.
    pressOnPage("Dimmer Fade");
    run(2000);
    expectAgreement("Dimmer Fade started from the page");
    const int32_t chase = playbackRunning("Page 1", "Dimmer Fade.ASQ");
    ASSERT_GT(chase, 0);
    std::set<int32_t> dimmerFixtures;
    std::vector<int32_t> dimmers;
    for (int32_t c = 1; c <= kChannelsPerUniverse; ++c)
        if (ctx().show.channelOwner[static_cast<std::size_t>(c)] == chase) {
            dimmers.push_back(c);
            dimmerFixtures.insert(ctx().show.channelFixture[static_cast<std::size_t>(c)]);
        }
    ASSERT_FALSE(dimmers.empty());
    std::vector<std::vector<int32_t>> seen; // per tick, the USB levels of the dimmers
    uint64_t firstSeen = 0;
    for (int t = 0; t < 700; ++t) {
        const WireFrame& frame = tick();
        if (t == 0)
            firstSeen = frame.tick;
        std::vector<int32_t> levels;
        for (int32_t c : dimmers)
            levels.push_back(frame.usb.at(0).levels.at(static_cast<std::size_t>(c - 1)));
        seen.push_back(levels);
    }
    // The chase's round, in ticks: the shortest shift that repeats what the wire showed.
    std::size_t round = 0;
    for (std::size_t p = 2; p <= seen.size() / 2 && round == 0; ++p)
        if (std::equal(seen.begin() + static_cast<std::ptrdiff_t>(p), seen.end(), seen.begin()))
            round = p;
    ASSERT_GT(round, 0u) << "Dimmer Fade does not repeat on the wire within 17 s";

    // A playback of its own, blind before its first tick, takes the chase's dimmers.
    app->topBar().programmingMode();
    QCoreApplication::processEvents();
    QTest::mouseClick(app->desk().button(DeskButton::cmdCreateNew0), Qt::LeftButton); // NEW Playback
    QCoreApplication::processEvents();
    const int32_t blindPlayback = ctx().show.currentPlayback;
    ASSERT_NE(blindPlayback, chase);
    QTest::mouseClick(app->desk().cmdBlind, Qt::LeftButton);
    ASSERT_TRUE(ctx().playbackOperations.returnIfPlaybackIsBlind(blindPlayback));
    type(std::to_string(*dimmerFixtures.begin()) + " thru " + std::to_string(*dimmerFixtures.rbegin()) + " @ 50");
    int blindTicks = 0;
    int differing = 0;
    std::string firstDifference;
    // A whole round of the chase, its holds included.
    for (std::size_t t = 0; t < round + 20; ++t) {
        const WireFrame& frame = tick();
        const std::size_t phase = static_cast<std::size_t>(frame.tick - firstSeen) % round;
        for (std::size_t k = 0; k < dimmers.size(); ++k) {
            const int32_t c = dimmers[k];
            if (ctx().show.channelOwner[static_cast<std::size_t>(c)] != blindPlayback)
                continue;
            ++blindTicks;
            const int32_t sent = frame.usb.at(0).levels.at(static_cast<std::size_t>(c - 1));
            if (sent != seen[phase][k] && differing++ == 0)
                firstDifference = "channel " + std::to_string(c) + " at tick " + std::to_string(t) + ": USB " +
                                  std::to_string(sent) + ", the chase " + std::to_string(seen[phase][k]);
        }
    }
    EXPECT_GT(blindTicks, 0) << "the blind playback took none of the chase's dimmers";
    EXPECT_EQ(differing, 0) << "the USB wire left the running chase while the blind playback held its dimmers ("
                            << differing << " of " << blindTicks << "); first: " << firstDifference;
    expectAgreement("Blind over the running Dimmer Fade");
    QTest::mouseClick(app->desk().cmdBlind, Qt::LeftButton);
    ASSERT_FALSE(ctx().playbackOperations.returnIfPlaybackIsBlind(blindPlayback));
    app->topBar().playbackMode();
    QCoreApplication::processEvents();
    pressOnPage("Dimmer Fade");
    run(3000);
    expectAgreement("Blind off and Dimmer Fade stopped");

    // --- Save Show As with Colour Chase and Evening Chase running.
    pressOnPage("Colour Chase");
    pressOnPage("Evening Chase", true);
    run(2000);
    expectAgreement("Colour Chase and Evening Chase started");
    prompter.fileAnswers = {(home.path() / "Configurations" / "Evening.ACF").string()};
    choose("saveShowAs");
    ASSERT_EQ(ctx().show.currentConfiguration(), "Evening");
    run(500);
    expectAgreement("Save Show As Evening");
    // The remote stops the chase it shows.
    pressOnRemote("Colour Chase");
    run(3000);
    EXPECT_FALSE(model().button(model().getButtonIndex("Colour Chase")).isOn());
    expectAgreement("Colour Chase stopped from the remote after Save Show As");

    // --- Load Show while the demo's timeline and the chases it started run.
    showPage(2);
    ASSERT_EQ(model().currentPage, "Page 2");
    pressOnPage("Demo Timeline");
    ASSERT_TRUE(scheduleRunning("Page 2", "Demo Timeline.ASC"));
    // The timeline's row at 0 s has started Colour Chase; the one at 5 s Dimmer Fade, whose
    // press in the release zone let Colour Chase go, faded out by 8 s.
    run(8000);
    expectAgreement("the demo's timeline running for 8 s");
    // Paused in the scheduler window as the show closes.
    Scheduler& scheduler = app->scheduler().view().window();
    QTest::mouseClick(scheduler.pauseButton(), Qt::LeftButton);
    ASSERT_TRUE(app->scheduler().model().engine.paused());
    prompter.fileAnswers = {(home.path() / "Configurations" / "Demo.ACF").string()};
    choose("LOADCONFIG");
    ASSERT_EQ(ctx().show.currentConfiguration(), "Demo") << ::testing::PrintToString(prompter.messages());
    // Nothing of the closed show is paused, kept running in its stored states or shown.
    EXPECT_FALSE(app->scheduler().model().engine.paused());
    app->showManager().finishPendingSave();
    EXPECT_EQ(storedRunningStates(home.path(), "Evening"), std::vector<std::string>{});
    EXPECT_EQ(app->scheduler().view().frame(), nullptr) << "the closed show's scheduler window stands";
    run(500);
    showPage(1);
    expectNothingRuns("Load Show");
    expectAgreement("Load Show Demo");
    run(4000); // past the closed timeline's row at 10 s, Pan Tilt Sweep
    expectNothingRuns("Load Show and 4 s");
    expectAgreement("4 s after Load Show Demo");
    run(10000); // past its last row at 20 s
    expectAgreement("15 s after Load Show Demo");

    // --- New Show while the demo's timeline and the Dimmer Fade it started run.
    showPage(2);
    const int32_t timeline = model().getButtonIndex("Demo Timeline");
    ASSERT_GT(timeline, 0);
    if (model().button(timeline).isOn()) {
        // Left lit by a load that did not stop the closed show's timeline (told above): the
        // operator stops it first.
        pressOnPage("Demo Timeline");
        run(500);
    }
    pressOnPage("Demo Timeline");
    ASSERT_TRUE(scheduleRunning("Page 2", "Demo Timeline.ASC"));
    run(8000);
    expectAgreement("the demo's timeline running again");
    choose("clearall");
    QWidget* confirm = topWindow("DialogConfirm");
    ASSERT_NE(confirm, nullptr);
    prompter.fileAnswers = {(home.path() / "Configurations" / "Fresh.ACF").string()};
    QTest::mouseClick(confirm->findChild<QPushButton*>(QStringLiteral("OKButton")), Qt::LeftButton);
    ASSERT_EQ(ctx().show.currentConfiguration(), "Fresh") << ::testing::PrintToString(prompter.messages());
    run(500);
    expectNothingRuns("New Show");
    expectAgreement("New Show Fresh");
    run(4000); // past the closed timeline's row at 10 s
    expectNothingRuns("New Show and 4 s");
    expectAgreement("4 s after New Show");
}

} // namespace
} // namespace brillor::test
