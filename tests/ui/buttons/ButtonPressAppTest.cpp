// Presses in the running program on the demo show: a click on a button runs it and it
// comes back in the next program on the same folder; a saved button flashes until a click
// on the page places it; the Pages menu's press mode and Release Page; the smoke names.
#include "../app/TestApp.h"
#include "../remote/LoopbackHttp.h"
#include "app/BrillorApp.h"
#include "app/ButtonPageWindows.h"
#include "app/SaveSequenceWindows.h"
#include "app/WebRemoteLinks.h"

#include "engine/Context.h"
#include "engine/buttons/ButtonPages.h"
#include "engine/buttons/PageSettingsFile.h"
#include "engine/core/IniFile.h"
#include "engine/playback/SequenceFile.h"
#include "engine/playback/SequenceFileCache.h"
#include "engine/mainwindow/PlaybackWindow.h"
#include "engine/remote/WebBridge.h"
#include "ui/buttons/PageGroupView.h"
#include "ui/buttons/frmSequenceShortcuts.h"
#include "ui/core/SkinnedButton.h"
#include "ui/core/Twips.h"
#include "ui/core/WindowFactories.h"
#include "ui/mainwindow/frmPlayBackManager.h"
#include "ui/programmer/sequenceProperties.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <array>
#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <thread>
#include <gtest/gtest.h>

namespace brillor::test {
namespace {

// Sends mouse and key events to the button page of a program running on the demo show, and checks
// what follows in the page model, the playback registry, the widgets and the files on disk. The
// fixture's accessors go through the current app on each call, so they still hold after restart()
// has replaced it. A click goes to a ButtonCell; the tests then find the playback by the button's
// file name and follow it to its window. What a press does directly is checked at once, while what
// comes later is awaited with QTest::qWaitFor.
class ButtonPressApp : public DemoApp {
protected:
    void SetUp() override
    {
        DemoApp::SetUp();
        // The tests look buttons up by name, so the pages must have finished loading first. If the
        // wait runs out, the fatal failure keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitFor([&] { return app->buttonPages().firstLoad(); }, 5000));
        QCoreApplication::processEvents();
    }
    frmSequenceShortcuts& view() { return app->buttonPageWindows().window(); }
    ButtonPages& pages() { return app->buttonPages(); }
    ButtonPageModel& model() { return pages().model; }
    // The view's cells are numbered by the model's button index, so the name is turned into an
    // index on every call instead of being kept.
    ButtonCell* cellOf(const std::string& name) { return view().cell(model().getButtonIndex(name)); }
    std::filesystem::path page(const std::string& name) const
    {
        return SequenceFile::pageFolder(home.path(), "Demo", name);
    }
    // The playback running the file, 0 for none.
    int32_t runningPlayback(const std::string& pageName, const std::string& button)
    {
        int32_t pb = 0;
        // The registry knows a running file by show, page and button joined with backslashes, such
        // as "Demo\Page 1\Colour Chase.ASQ", and hands the playback number back through pb.
        return app->context().playbackRegistry.returnIfFilenameIsRunning("Demo\\" + pageName + "\\" + button + ".ASQ",
                                                                          pb)
                   ? pb
                   : 0;
    }
    void restart()
    {
        // The old program has to be gone before the next is built: assigning the new pointer alone
        // would construct the second program while the first still ran on the same folders.
        app.reset();
        // The same home and config folders are passed on, so whatever the first program stored
        // there is what the next one starts from.
        app = std::make_unique<BrillorApp>(testAppOptions(
            home.path(), config.path(), prompter, computer,
            [this] { return std::make_unique<FakeDmxTransportFactory>(interfaces); },
            [] { return std::make_unique<QuietSocket>(); }));
        ASSERT_EQ(app->start(), StartUpResult::Running);
        ASSERT_TRUE(QTest::qWaitFor([&] { return app->buttonPages().firstLoad(); }, 5000));
        QCoreApplication::processEvents();
    }
    // The playback window of the running button has come up (the output tick shows it).
    bool playbackShown(const std::string& pageName, const std::string& button)
    {
        const int32_t pb = runningPlayback(pageName, button);
        if (pb <= 0)
            return false;
        // Playback windows are numbered from 1 and a null view ends the loop. The same i asks the
        // registry which playback that window carries, since a window's place in the row need not
        // equal its playback number.
        for (int32_t i = 1; QMdiSubWindow* view = app->window().playbackView(i); ++i)
            if (app->context().playbackRegistry.window(i).myPlaybackNumber() == pb && view->isVisible())
                return true;
        return false;
    }
    // Playback mode: every shown playback window that lies over the button pages lies under
    // them, so a click there reaches the page tab or button it meant.
    void expectPagesInReach()
    {
        QWidget* pages = app->buttonPageWindows().frame();
        ASSERT_TRUE(pages->isVisible());
        QWidget* viewport = app->window().mdiArea()->viewport();
        int over = 0;
        for (int32_t i = 1; QMdiSubWindow* view = app->window().playbackView(i); ++i) {
            // Both rectangles are taken as positions in the MDI area's viewport, so the overlap
            // can be handed to childAt() below without converting it.
            const QRect shared = view->geometry() & pages->geometry();
            if (!view->isVisible() || shared.isEmpty())
                continue;
            ++over;
            // Two points stand for the whole overlap: one 5 pixels inside its top-left corner, off
            // the very edge, and its centre.
            for (const QPoint at : {shared.topLeft() + QPoint(5, 5), shared.center()}) {
                QWidget* reached = viewport->childAt(at);
                // childAt() gives the deepest widget on top at that point, which is usually a tab
                // or a cell inside the pages, so a descendant of the frame counts as well as the
                // frame itself.
                EXPECT_TRUE(reached == pages || pages->isAncestorOf(reached))
                    << view->windowTitle().toStdString() << " covers the pages at " << at.x() << "," << at.y();
            }
        }
        // Without this count the check would pass when no window overlapped the pages and nothing
        // had been compared.
        EXPECT_GT(over, 0) << "no playback window came up where the pages are";
    }
    QMenu* pagesMenu()
    {
        // Goes by the exact caption and gives null when no menu has it, so callers check the
        // result before using it.
        for (QAction* a : app->window().menuBar()->actions())
            if (a->text() == "Pages")
                return a->menu();
        return nullptr;
    }
};

TEST_F(ButtonPressApp, AClickOnTheLowerHalfRunsTheButtonAndTheNextProgramRunsItAgain)
{
    ButtonCell* cell = cellOf("Colour Chase");
    // Taken before the press, to be compared with the face once the button runs.
    const QImage off = cell->picture().toImage();
    // Lower half, away from the corners: a stack press.
    QTest::mouseClick(cell, Qt::LeftButton, {}, QPoint(twipsToPixels(600), twipsToPixels(700)));
    const int32_t pb = runningPlayback("Page 1", "Colour Chase");
    ASSERT_GT(pb, 0);
    // Has to be checked before events are processed, because the window is shown later, by the
    // output tick.
    EXPECT_FALSE(app->context().playbackRegistry.first(pb)->isVisible()) << "started hidden";
    QCoreApplication::processEvents();
    EXPECT_EQ(model().button(model().getButtonIndex("Colour Chase")).tag, "on");
    EXPECT_NE(cell->picture().toImage(), off) << "the face shows it on";
    EXPECT_EQ(view().pageTabs()[0]->backColour(), 0x00FF00) << "the page holds a running button";
    // Written after the press, off the main thread.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return readIniString(model().statusFile(), "Colour Chase", "Page 1", "") == "on"; }, 10000));

    // The wait above comes first so that the "on" is known to be on disk when the next program
    // looks for what ran. The cell and pb taken earlier belong to the program that ends here, so
    // everything below is looked up anew.
    restart();
    EXPECT_GT(runningPlayback("Page 1", "Colour Chase"), 0) << "the restore pressed it again";
    EXPECT_EQ(model().button(model().getButtonIndex("Colour Chase")).tag, "on");
    // Dimmer Fade was not pressed before the restart, so the restore must leave it alone.
    EXPECT_EQ(runningPlayback("Page 1", "Dimmer Fade"), 0);
    EXPECT_TRUE(prompter.messages().empty());
}

// Whatever starts a button in playback mode (a click on the page, the web remote, the
// show's start restoring what ran), its playback window comes up under the pages.
TEST_F(ButtonPressApp, PlaybackWindowsThatComeUpStayUnderThePages)
{
    QTest::mouseClick(cellOf("Colour Chase"), Qt::LeftButton, {}, QPoint(twipsToPixels(600), twipsToPixels(700)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return playbackShown("Page 1", "Colour Chase"); }, 5000));
    expectPagesInReach();

    // A press from the web remote, as a phone sends it.
    ZelIni& settings = app->context().settings;
    const int32_t port = freeLowPort();
    ASSERT_GT(port, 0);
    settings.setText("Webserver", "Bind", "127.0.0.1");
    settings.setText("Webserver", "Port", std::to_string(port));
    settings.setText("Webserver", "Enabled", "True");
    // The address, port and switch are set before this call, which applies them to the web server;
    // the port read back on the next line shows that it took them.
    pages().updateWebInterface();
    ASSERT_EQ(app->webRemote().bridge().getPort(), port);
    // The request below names its button by number, ButtonID=2, so the name to watch for is read
    // from the same index in the model.
    const std::string second = model().button(2).name;
    // The button must be idle beforehand, or its playback running later would not show that the
    // request started it.
    ASSERT_EQ(runningPlayback("Page 1", second), 0);
    const std::string pressed = httpGet(port, "/CGI/BUTTONCLICK.ASP?PageID=1&ButtonID=2&ButtonAction=click");
    // rfind() with position 0 can match only at the start, so this asks whether the reply begins
    // with the 200 status line.
    ASSERT_EQ(pressed.rfind("HTTP/1.1 200", 0), 0u) << pressed.substr(0, 80);
    ASSERT_TRUE(QTest::qWaitFor([&] { return playbackShown("Page 1", second); }, 5000)) << second;
    expectPagesInReach();
    app->webRemote().bridge().StopServer();

    // The next program's start presses again what ran.
    restart();
    ASSERT_TRUE(QTest::qWaitFor([&] { return playbackShown("Page 1", second); }, 5000));
    expectPagesInReach();
}

TEST_F(ButtonPressApp, ASecondClickFadesTheButtonOutAndTheFadesEndShowsItOff)
{
    ButtonCell* cell = cellOf("Dimmer Fade");
    QTest::mouseClick(cell, Qt::LeftButton, {}, QPoint(twipsToPixels(600), twipsToPixels(700)));
    const int32_t pb = runningPlayback("Page 1", "Dimmer Fade");
    ASSERT_GT(pb, 0);
    // The first click, 700 twips down, started the button; this one, 100 twips down on the running
    // button, releases it.
    QTest::mouseClick(cell, Qt::LeftButton, {}, QPoint(twipsToPixels(600), twipsToPixels(100)));
    const ButtonPageModel& m = model();
    const int32_t index = m.getButtonIndex("Dimmer Fade");
    // Both flags are set by the click itself: the button is marked as fading, and its playback is
    // told to stop and clear when the fade ends. The tag turns "off" only at that end, which is
    // why it is awaited below.
    EXPECT_TRUE(m.button(index).fadingOut);
    EXPECT_TRUE(app->context().playbackRegistry.first(pb)->stopAndClearAfterFadeOut());
    // The playback's fade-out ends in the output tick; the tick's tail refreshes the page.
    EXPECT_TRUE(QTest::qWaitFor([&] { return m.button(index).tag == "off"; }, 20000));
    EXPECT_FALSE(m.button(index).fadingOut);
    // No button on the page runs any more, so its tab goes back from green to grey.
    EXPECT_EQ(view().pageTabs()[0]->backColour(), 0x404040);
}

// The end of a fade-out claims the running buttons' channels again from their files: a
// file that stayed as it was on disk is not read again for it, and one edited on disk (in
// place, its size and modification time kept) comes in.
TEST_F(ButtonPressApp, TheEndOfAFadeOutReadsOnlyTheFilesThatChangedOnDisk)
{
    const std::filesystem::path chase = page("Page 1") / "Colour Chase.ASQ";
    std::this_thread::sleep_for(std::chrono::milliseconds(250)); // the copied files age past the file clock's grain
    int chaseReads = 0;
    // Installed before the first press so that every read of the chase through the cache is
    // counted. It passes each file on to the usual reader, so the playbacks get their real data.
    app->context().playbackContext.sequenceFiles.setReader([&](const std::filesystem::path& file) {
        if (file == chase)
            ++chaseReads;
        return SequenceFileCache::readFile(file);
    });
    const QPoint run(twipsToPixels(600), twipsToPixels(700)), stop(twipsToPixels(600), twipsToPixels(100));
    QTest::mouseClick(cellOf("Colour Chase"), Qt::LeftButton, {}, run);
    const int32_t pb = runningPlayback("Page 1", "Colour Chase");
    ASSERT_GT(pb, 0);
    ASSERT_EQ(chaseReads, 1);
    // A channel of the chase's first step, and another level for it.
    SequenceData d = SequenceFile::read(chase);
    int16_t channel = 0;
    // Searches step 1 of the first universe and stops at the first address with a level other than
    // 0. Addresses count from 1, so a channel still at 0 means none was found.
    for (int32_t a = 1; a <= kSequenceAddresses && channel == 0; ++a)
        if (d.universes[0].level(1, a) != 0)
            channel = static_cast<int16_t>(a);
    ASSERT_GT(channel, 0);
    PlaybackWindow& window = *app->context().playbackRegistry.first(pb);
    const int16_t before = window.sendChaserValue(channel, 1, static_cast<int16_t>(pb));
    ASSERT_EQ(before, d.universes[0].level(1, channel));

    const ButtonPageModel& m = model();
    const int32_t fade = m.getButtonIndex("Dimmer Fade");
    // Starts Dimmer Fade beside the chase and lets it fade out completely, which is the event that
    // claims the chase's channels again. It returns nothing because the ASSERT macros need a void
    // function.
    auto startAndFadeOutDimmerFade = [&] {
        // The counter is noted before the fade. Waiting only for the tag could end before the
        // refresh had run, and an unchanged read count would then prove nothing.
        const int64_t refreshesBefore = pages().release.refreshes();
        QTest::mouseClick(cellOf("Dimmer Fade"), Qt::LeftButton, {}, run);
        ASSERT_GT(runningPlayback("Page 1", "Dimmer Fade"), 0);
        ASSERT_EQ(runningPlayback("Page 1", "Colour Chase"), pb) << "the chase runs on beside it";
        QTest::mouseClick(cellOf("Dimmer Fade"), Qt::LeftButton, {}, stop);
        ASSERT_TRUE(QTest::qWaitFor([&] { return m.button(fade).tag == "off"; }, 20000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return pages().release.refreshes() > refreshesBefore; }, 5000));
    };
    startAndFadeOutDimmerFade();
    EXPECT_EQ(chaseReads, 1) << "the unchanged chase was read again";
    EXPECT_EQ(window.sendChaserValue(channel, 1, static_cast<int16_t>(pb)), before);

    // The times are noted before the file is written, so that they can be put back afterwards.
    struct stat was {};
    ASSERT_EQ(::stat(chase.c_str(), &was), 0);
    // Picks a level that is sure to differ from the old one: 17 becomes 18, and anything else,
    // such as 200, becomes 17.
    d.universes[0].level(1, channel) = static_cast<uint8_t>(before == 17 ? 18 : 17);
    {
        // Opening for both reading and writing keeps the file and its length instead of truncating
        // it. The enclosing block closes the stream before the times are set back; a later flush
        // would change the modification time again.
        std::fstream out(chase, std::ios::binary | std::ios::in | std::ios::out);
        out << SequenceFile::encode(d);
    }
    // Access and modification time both get the old modification time, so a comparison of size and
    // modification time alone would see no change. The file's status change time still moves on,
    // as setting the times updates it too.
    const std::array<struct timespec, 2> times{was.st_mtim, was.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, chase.c_str(), times.data(), 0), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(250)); // read once, not again while it is fresh
    startAndFadeOutDimmerFade();
    // Exactly one more read: the fade-out picks up the edited file, and the level checked next
    // comes from it.
    EXPECT_EQ(chaseReads, 2);
    EXPECT_EQ(window.sendChaserValue(channel, 1, static_cast<int16_t>(pb)), d.universes[0].level(1, channel));
}

// A press redraws the cell it changed; the panels lying on the page (tap sync, auto pilot)
// and the other cells stay as they were drawn: on a page of many buttons a whole-window
// redraw after every press held up the output tick that carried it.
TEST_F(ButtonPressApp, APressRedrawsItsCellAndNotThePanelsOnThePage)
{
    // Counts the paint events of the widget it is installed on. Returning false lets each event
    // through, so the widget still draws as usual.
    struct PaintCount : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            paints += e->type() == QEvent::Paint;
            return false;
        }
    };
    ButtonCell* cell = cellOf("Dimmer Fade");
    QWidget* tap = view().findChild<QWidget*>(QStringLiteral("cmdTap"));
    ASSERT_NE(tap, nullptr);
    // A hidden widget gets no paint events, so the zero expected below means something only if the
    // panel is visible.
    ASSERT_TRUE(tap->isVisible());
    PaintCount cellPaints, tapPaints;
    cell->installEventFilter(&cellPaints);
    tap->installEventFilter(&tapPaints);
    QTest::mouseClick(cell, Qt::LeftButton, {}, QPoint(twipsToPixels(600), twipsToPixels(700)));
    ASSERT_GT(runningPlayback("Page 1", "Dimmer Fade"), 0);
    // Repaints are queued and arrive through the event loop, so the counts are read only after it
    // has run for a while.
    QTest::qWait(100);
    EXPECT_GT(cellPaints.paints, 0) << "the pressed button shows it runs";
    EXPECT_EQ(tapPaints.paints, 0);
}

TEST_F(ButtonPressApp, TheCornersOpenTheSceneListAndTheRightButtonTheButtonMenu)
{
    ButtonCell* cell = cellOf("Colour Chase");
    QTest::mouseClick(cell, Qt::RightButton, {}, QPoint(10, 10));
    QMenu* menu = view().buttonMenu();
    EXPECT_TRUE(menu->isVisible());
    std::vector<std::string> enabled;
    // Entries that are hidden or greyed out do not count, so the checks below require that the
    // operator could really choose them.
    for (QAction* a : menu->actions())
        if (a->isVisible() && a->isEnabled())
            enabled.push_back(a->text().toStdString());
    EXPECT_NE(std::find(enabled.begin(), enabled.end(), "Edit Button Sequence on Playback"), enabled.end());
    EXPECT_NE(std::find(enabled.begin(), enabled.end(), "Assign/Delete MIDI Note"), enabled.end());
    EXPECT_EQ(model().button(model().getButtonIndex("Colour Chase")).tag, "off") << "a right click toggles nothing";
    menu->hide();

    QTest::mouseClick(cell, Qt::LeftButton, {}, QPoint(twipsToPixels(600), twipsToPixels(700)));
    // The bottom-left corner of the running button: its steps and GO/PAUSE.
    QTest::mouseClick(cell, Qt::LeftButton, {}, QPoint(twipsToPixels(200), twipsToPixels(900)));
    QMenu* scenes = view().sceneListMenu();
    EXPECT_TRUE(scenes->isVisible());
    // Fatal, because back() on the next line must not be called on an empty list.
    ASSERT_FALSE(scenes->actions().isEmpty());
    EXPECT_EQ(scenes->actions().back()->text(), "GO/PAUSE");
    // GO/PAUSE is one entry, so two or more means that at least one step is listed with it.
    EXPECT_GE(scenes->actions().size(), 2);
    EXPECT_EQ(model().button(model().getButtonIndex("Colour Chase")).tag, "on") << "the corner toggles nothing";
    scenes->hide();
}

TEST_F(ButtonPressApp, ASavedButtonFlashesUntilAClickOnThePagePlacesIt)
{
    // A folder in the show is enough to make a page once loadPageButtons() has read the pages
    // again. It holds no buttons, so none lies under the click that places the new one.
    std::filesystem::create_directories(page("Empty"));
    model().loadPageButtons();
    model().pressPageButton("Empty");
    ASSERT_EQ(model().currentPage, "Empty");
    Context& ctx = app->context();
    // The sequence is loaded into window 1, and the save dialog is opened below for that same
    // number.
    int32_t doc = 1;
    ASSERT_EQ(ctx.playbackRegistry.loadSequenceInDoc(doc, (page("Page 1") / "Dimmer Fade.ASQ").string(), true, 0, 100),
              1);
    sequenceProperties* dialog = app->saveSequence().open(1);
    ASSERT_NE(dialog, nullptr);
    // Typed by the operator: the name is not the loaded sequence's.
    QLineEdit* name = dialog->findChild<QLineEdit*>("txtButtonName");
    name->clear();
    QTest::keyClicks(name, "Club Opener");
    dialog->findChild<QPushButton*>("saveButton")->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(pages().placement.flashButton);
    EXPECT_EQ(view().newButtonArea()->text().toStdString(), NewButtonPlacement::kFlashCaption);
    // The saved button is already in the model while the area flashes; only its place is still
    // open.
    ASSERT_GT(model().getButtonIndex("Club Opener"), 0);

    // The click goes to the page itself and not to a cell, since that is what ends the flashing
    // and places the button.
    QTest::mouseClick(&view(), Qt::LeftButton, {}, QPoint(view().width() / 2, view().height() / 2));
    QCoreApplication::processEvents();
    EXPECT_FALSE(pages().placement.flashButton);
    EXPECT_EQ(view().newButtonArea()->text(), "New Button Area");
    const auto place = PageSettingsFile(page("Empty")).readButtonPosition("Club Opener");
    ASSERT_TRUE(place);
    // The stored place lies on the 58-twip grid: 174 is 3 times 58 and 580 is 10 times 58. The
    // last check turns the same twips into pixels, so file and screen have to agree.
    EXPECT_EQ(place->left, 174);
    EXPECT_EQ(place->top, 580);
    EXPECT_EQ(cellOf("Club Opener")->pos(), QPoint(twipsToPixels(174), twipsToPixels(580)));
}

TEST_F(ButtonPressApp, ThePagesMenuCyclesThePressModeAndReleasesThePage)
{
    QMenu* menu = pagesMenu();
    ASSERT_NE(menu, nullptr);
    QAction* mode = menu->findChild<QAction*>("cmdButtonMode");
    ASSERT_NE(mode, nullptr);
    // The entry's caption is brought up to date when the menu is about to show. The menu is never
    // opened here, so the signal is sent by hand before each reading of the text.
    emit menu->aboutToShow();
    EXPECT_EQ(mode->text(), "Default Mode");
    mode->trigger();
    emit menu->aboutToShow();
    EXPECT_EQ(mode->text(), "Release Mode");
    EXPECT_EQ(readIniString(page("Page 1") / "pageSetting.ini", "ReleaseorStack", "value", ""), "Release");
    // With the trigger above these make three, which brings the mode round to where it began.
    mode->trigger();
    mode->trigger();
    emit menu->aboutToShow();
    EXPECT_EQ(mode->text(), "Default Mode");

    // This window name leaves both buttons running, with Dimmer Fade locked at priority 10, so one
    // release can be checked on a locked and an unlocked playback.
    app->windows().open("button-pages:running");
    const int32_t chase = runningPlayback("Page 1", "Colour Chase");
    const int32_t fade = runningPlayback("Page 1", "Dimmer Fade");
    ASSERT_GT(chase, 0);
    ASSERT_GT(fade, 0);
    EXPECT_EQ(app->context().playbackOperations.reportPlayBackPriority(fade), 10) << "locked";
    for (QAction* a : menu->actions())
        if (a->text() == "Release Page")
            a->trigger();
    EXPECT_TRUE(app->context().playbackRegistry.first(chase)->stopAndClearAfterFadeOut()) << "fades out";
    EXPECT_FALSE(app->context().playbackRegistry.first(fade)->stopAndClearAfterFadeOut()) << "a lock survives";
    EXPECT_TRUE(prompter.messages().empty());
}

TEST_F(ButtonPressApp, ThePlaceSmokeNameFlashesTheAreaAndStoresNothing)
{
    // Read before the area flashes, to be compared at the end. A missing entry reads as empty both
    // times, so the comparison holds in that case too.
    const auto before = readIniString(page("Page 1") / "pageSetting.ini", "Colour Chase", "x", "");
    app->windows().open("button-pages:place");
    QCoreApplication::processEvents();
    EXPECT_EQ(view().newButtonArea()->text().toStdString(), NewButtonPlacement::kFlashCaption);
    // While it flashes, the area spans the full width of the page.
    EXPECT_EQ(view().newButtonArea()->width(), view().width());
    EXPECT_EQ(readIniString(page("Page 1") / "pageSetting.ini", "Colour Chase", "x", ""), before);
}

TEST_F(ButtonPressApp, AHeldButtonMovesWithThePointerAndEscapePutsItBack)
{
    ButtonCell* cell = cellOf("Pan Tilt Sweep");
    const QPoint start = cell->pos();
    // Pressed and not released: the move begins only after the button has been held for a while,
    // hence the wait on the next line.
    QTest::mousePress(cell, Qt::LeftButton, {}, QPoint(10, 10));
    ASSERT_TRUE(QTest::qWaitFor([&] { return view().moving(); }, 3000));
    // Page tabs and group faders are disabled while a button is being moved, and must be enabled
    // again once the move ends.
    EXPECT_EQ(view().pageTabs()[0]->parentWidget()->isEnabled(), false);
    EXPECT_FALSE(view().group(1)->fader()->isEnabled());
    // The event is built by hand to say that the left button is still down during the move. Its
    // position is in the page's coordinates, 200 pixels right and 100 down from the cell's old
    // corner, because it is sent to the page and not to the cell.
    QMouseEvent move(QEvent::MouseMove, QPointF(start + QPoint(200, 100)), view().mapToGlobal(QPointF(start)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&view(), &move);
    EXPECT_NE(cell->pos(), start);
    // Escape cancels the move: the cell returns to the position noted at the start, and the tabs
    // and faders can be used again.
    QTest::keyClick(&view(), Qt::Key_Escape);
    EXPECT_FALSE(view().moving());
    EXPECT_EQ(cell->pos(), start);
    EXPECT_TRUE(view().pageTabs()[0]->parentWidget()->isEnabled());
    EXPECT_TRUE(view().group(1)->fader()->isEnabled());
}

} // namespace
} // namespace brillor::test
