// The whole playback window in the main window: activation, caption and colours, its
// menus, keys, step grid edits and shortcut panel, on a program folder of its own.
#include "ui/playback/frmPlayBackControl.h"

#include "engine/Context.h"
#include "engine/mainwindow/PlaybackWindowAdapter.h"
#include "engine/mainwindow/RegistryPlaybackHost.h"
#include "support/FakePlaybackNeighbours.h"
#include "engine/playback/Playback.h"
#include "engine/playback/PlaybackWindowLayout.h"
#include "engine/playback/SequenceFile.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"
#include "ui/mainwindow/PlaybackControlViews.h"
#include "ui/mainwindow/frmPlayBackManager.h"
#include "ui/playback/ShortcutPanel.h"
#include "ui/playback/StepGridTableModel.h"

#include <QAction>
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace brillor::test {
namespace {

using ::testing::ElementsAre;

// Joins three real playbacks to the main window, so a test can act on widgets and read the result
// in the registry, the show or the playback. SetUp registers the playbacks and then syncs the
// views; adapter() and control() depend on both. Tests that need a cuelist write one with
// sequence() and then load it through the registry or a shortcut button. All files live in a
// temporary folder made for each test.
class PlaybackWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ctx.show.channelCount = 512;
        ctx.show.redimForMoreUniverses(512);
        ctx.show.channelFunction[1] = "dimmer";
        ctx.show.fadeChannel[1] = 1;
        ctx.show.currentConfigurationFile = "Gig.ACF";
        // The folder has the name of the configuration file without its extension. Shortcut names
        // such as "Gig\Chase A.ASQ" start with it.
        std::filesystem::create_directories(dir / "Sequences" / "Gig");
        // The factory has to be in place before the loop below adds playbacks, so that their
        // windows are PlaybackWindowAdapter objects.
        ctx.playbackRegistry.setWindowFactory(
            [this] { return std::make_unique<PlaybackWindowAdapter>(ctx.playbackContext, host, ctx.playbackRegistry); });
        for (int32_t n = 1; n <= 3; ++n)
            ctx.playbackRegistry.clkAddPlaybackControl(n, false, true, false);
        // Gives the playbacks just registered their subwindows; playbackView(), and so control(),
        // relies on them.
        window.syncPlaybackViews();
    }

    // A four-step sequence saved for the playback, channel 1 rising.
    void sequence(const std::string& name, int32_t home)
    {
        SequenceData d;
        d.resize(1, 4);
        for (int32_t s = 1; s <= 4; ++s) {
            // The step list counts from 0, while level() takes the step from 1, hence the s - 1
            // here and plain s below.
            d.steps[static_cast<std::size_t>(s - 1)].sceneName = "Look " + std::to_string(s);
            d.steps[static_cast<std::size_t>(s - 1)].fadeUpTime = 0.5f;
            // The levels are 60, 120, 180 and 240. A fifth step would give 300, which does not fit
            // in uint8_t and would wrap to 44.
            d.universes[0].level(s, 1) = static_cast<uint8_t>(60 * s);
        }
        d.universes[0].mask[0] = 255;
        // Home is the playback the sequence belongs to; the shortcut panels share out the saved
        // files by this number.
        d.playbackNumberText = SequenceFile::playbackNumberText(home);
        // write() returns an error text, empty on success. A failed ASSERT leaves only this
        // helper, so the calling test would still run on.
        ASSERT_EQ(SequenceFile::write(dir / "Sequences" / "Gig" / (name + ".ASQ"), d), "");
    }

    PlaybackWindowAdapter& adapter(int32_t position)
    {
        // The cast is unchecked. It holds because the factory set in SetUp makes only
        // PlaybackWindowAdapter objects.
        return static_cast<PlaybackWindowAdapter&>(ctx.playbackRegistry.window(position));
    }
    frmPlayBackControl* control(int32_t position)
    {
        // Gives null if the subwindow holds some other widget. The subwindow itself is not tested,
        // so position must be one that SetUp added.
        return qobject_cast<frmPlayBackControl*>(window.playbackView(position)->widget());
    }

    // Declared first because ctx and window take paths from it, and destroyed last, after
    // everything that uses the folder.
    TempDir dir;
    ScriptedPrompter prompter;
    Context ctx{dir.path(), prompter};
    FakePlaybackNeighbours playbackNeighbours;
    // Stands after ctx and playbackNeighbours, since it is built from both. The factory lambda
    // reaches it through this, and runs only in SetUp or later, when it exists.
    RegistryPlaybackHost host{ctx.playbackRegistry, playbackNeighbours.peers()};
    frmPlayBackManager window{ctx.playbackRegistry, ctx.outputLoop, dir / "windows.ini"};
    PlaybackControlViews views{window, ctx.playbackRegistry, ctx.playbackOperations};
};

TEST_F(PlaybackWindowTest, ActivationMakesTheCurrentPlaybackWithCaptionAndColours)
{
    sequence("Chase A", 3);
    int32_t doc = 3;
    ctx.playbackRegistry.loadSequenceInDoc(doc, (dir / "Sequences" / "Gig" / "Chase A.ASQ").string(), true, 0, 0);

    // Activating 2 first makes the move to 3 a real change, even if 3 was already the active
    // subwindow.
    window.mdiArea()->setActiveSubWindow(window.playbackView(2));
    window.mdiArea()->setActiveSubWindow(window.playbackView(3));
    EXPECT_EQ(ctx.show.currentPlayback, 3);
    // The caption is made of the window's own caption, " : " and the sequence name without folder
    // or extension.
    EXPECT_EQ(adapter(3).windowCaption(), "  Playback #: 3 : Chase A");
    EXPECT_EQ(control(3)->backColour(), PlaybackWindowLayout::kActiveColour);
    EXPECT_EQ(control(3)->palette().color(QPalette::Window), QColor(192, 64, 0));

    window.mdiArea()->setActiveSubWindow(window.playbackView(2));
    EXPECT_EQ(ctx.show.currentPlayback, 2);
    // Activation has to repaint the window that loses it as well as the one that gains it.
    EXPECT_EQ(control(3)->palette().color(QPalette::Window), QColor(64, 64, 64));
    EXPECT_EQ(control(2)->palette().color(QPalette::Window), QColor(192, 64, 0));

    // A caption set from outside, then an activation with no file loaded.
    control(1)->setCaption("Live:Circle");
    window.mdiArea()->setActiveSubWindow(window.playbackView(1));
    // With no sequence loaded the part after the separator is empty, but the separator stays. The
    // subwindow title must follow the adapter's caption.
    EXPECT_EQ(adapter(1).windowCaption(), "Live:Circle : ");
    EXPECT_EQ(window.playbackView(1)->windowTitle(), "Live:Circle : ");
}

TEST_F(PlaybackWindowTest, NewWindowDefaultsPriorityAndHide)
{
    Playback& p = adapter(2).playback();
    EXPECT_EQ(p.stepCapacity(), 15);
    EXPECT_TRUE(p.autoGo);
    EXPECT_TRUE(p.useSequenceFadeTime);
    EXPECT_TRUE(p.useMotionfade);
    EXPECT_EQ(p.playbackPriority, 5);
    EXPECT_EQ(window.playbackView(2)->windowFlags() & Qt::FramelessWindowHint, Qt::FramelessWindowHint);
    // 0 and 11 are stored as given, with no clamping, and 7 shows that an ordinary level still
    // works after them.
    for (int32_t level : {0, 11, 7}) {
        control(2)->setPriority(level);
        EXPECT_EQ(p.playbackPriority, level);
    }

    sequence("Chase A", 2);
    int32_t doc = 2;
    ctx.playbackRegistry.loadSequenceInDoc(doc, (dir / "Sequences" / "Gig" / "Chase A.ASQ").string(), true, 0, 0);
    p.isRunning = true;
    // Gives the playback a channel to let go of. Together with isRunning above, it lets the checks
    // below see that hiding stops the playback and returns the channel to owner 0.
    ctx.show.channelOwner[1] = 2;
    QAction* hide = control(2)->clkMenu()->findChild<QAction*>("clkClosePlaybackControl");
    ASSERT_NE(hide, nullptr);
    EXPECT_EQ(hide->text(), "Hide Playback Control");
    hide->trigger();
    EXPECT_FALSE(p.isRunning);
    EXPECT_EQ(ctx.show.channelOwner[1], 0);
    EXPECT_FALSE(adapter(2).isVisible());
    EXPECT_TRUE(window.playbackView(2)->isHidden());
    // Hiding is not removal: the registry still counts three playbacks, and number 2 keeps its
    // position, so it can be shown again.
    EXPECT_EQ(ctx.playbackRegistry.DocumentCount(), 3);
    EXPECT_EQ(ctx.playbackRegistry.window(2).myPlaybackNumber(), 2);

    // "Motionfade" acts on this window's playback, whichever is current.
    ctx.show.currentPlayback = 1;
    control(2)->chkUseMotionfade()->click();
    EXPECT_FALSE(p.useMotionfade);
    EXPECT_TRUE(adapter(1).playback().useMotionfade);

    std::vector<std::string> captions;
    for (QAction* a : control(2)->clkMenu()->actions())
        captions.push_back(a->text().toStdString());
    // Compares text and order exactly. actions() returns separators too, with an empty text, so
    // adding one to the menu would also change this list.
    EXPECT_THAT(captions, ElementsAre("Load Seqence Cuelist", "Clear Current Sequence/ Start New Sequence",
                                      "Save Changes to current Sequence Cuelist", "Rename/Name Playback Alias",
                                      "Hide Playback Control", "Exit Program"));
}

TEST_F(PlaybackWindowTest, PlaybackMenuShowsTheWindowAndItsRemoteMenu)
{
    window.show();
    // Hidden first, so that the visibility checked below can only come from showPlaybackMenu().
    ctx.playbackOperations.hidePlayback(2);
    window.syncPlaybackViews();
    ctx.playbackOperations.showPlaybackMenu(2);
    EXPECT_TRUE(adapter(2).isVisible());
    EXPECT_EQ(window.mdiArea()->activeSubWindow(), window.playbackView(2));
    QMenu* remote = control(2)->clkRemoteMenu();
    EXPECT_TRUE(remote->isVisible());
    std::vector<std::string> captions;
    for (QAction* a : remote->actions())
        captions.push_back(a->text().toStdString());
    EXPECT_THAT(captions, ElementsAre("Load Sequence Cuelist", "Play", "Stop"));
    // An open popup takes mouse and keyboard input, so it is closed before the test ends.
    remote->hide();
}

TEST_F(PlaybackWindowTest, ResizeKeepsTheShortcutFrameArithmetic)
{
    // The expected sizes hang together: the frame is 400 lower than the 4000 given, the vertical
    // bar another 100 shorter, and its left edge lies the third argument, 255, inside the frame's
    // width. The horizontal bar starts where the frame ends.
    const PlaybackWindowLayout l = PlaybackWindowLayout::resized(9000, 4000, 255);
    EXPECT_EQ(l.frameWidth, 5015);
    EXPECT_EQ(l.frameHeight, 3600);
    EXPECT_EQ(l.vScrollHeight, 3500);
    EXPECT_EQ(l.vScrollLeft, 5015 - 255);
    EXPECT_EQ(l.hScrollTop, 3600);
}

TEST_F(PlaybackWindowTest, EveryKeyReachesThePageShortcutsOnce)
{
    std::vector<std::pair<int, int>> ups, downs;
    const Subscription upHeard = views.keyUp.subscribe([&](int key, int shift) { ups.emplace_back(key, shift); });
    const Subscription downHeard = views.keyDown.subscribe([&](int key, int shift) { downs.emplace_back(key, shift); });
    frmPlayBackControl* view = control(1);
    window.show();
    window.playbackView(1)->show();
    // A key on a control deep inside travels up through the window's own widgets.
    for (QWidget* target : {static_cast<QWidget*>(view->cmdGo()), static_cast<QWidget*>(view->msfgSequenceDetail()),
                            static_cast<QWidget*>(view)}) {
        // Each target is judged on its own keys, so the lists must not carry over from the one
        // before.
        ups.clear();
        downs.clear();
        QTest::keyPress(target, Qt::Key_Escape, Qt::ShiftModifier);
        QTest::keyRelease(target, Qt::Key_Escape, Qt::ShiftModifier);
        // QTest holds Shift down around the Escape key.
        EXPECT_THAT(ups, ElementsAre(std::pair<int, int>{Qt::Key_Escape, 1}, std::pair<int, int>{Qt::Key_Shift, 0}))
            << target->objectName().toStdString();
        // Going down, Shift comes first and already counts as held, then Escape. Going up, Escape
        // is released while Shift is still held, then Shift reports 0.
        EXPECT_THAT(downs, ElementsAre(std::pair<int, int>{Qt::Key_Shift, 1}, std::pair<int, int>{Qt::Key_Escape, 1}))
            << target->objectName().toStdString();
    }
}

TEST_F(PlaybackWindowTest, GridShowsTheStepsAndAClickedCellTakesItsValue)
{
    sequence("Chase A", 1);
    int32_t doc = 1;
    ctx.playbackRegistry.loadSequenceInDoc(doc, (dir / "Sequences" / "Gig" / "Chase A.ASQ").string(), true, 0, 0);
    Playback& p = adapter(1).playback();
    // The current step differs from the rows edited below, so a value stored in the current step
    // instead of the clicked row would be noticed.
    p.currentStep = 2;
    // The grid must be on screen before visualRect() and the mouse clicks below, which depend on
    // its laid-out cells.
    window.show();
    window.playbackView(1)->show();
    frmPlayBackControl* view = control(1);
    view->refresh();
    QTableView* grid = view->msfgSequenceDetail();
    // One row per step: row r of the model is step r + 1, so row 3 is step 4 in the checks that
    // follow.
    ASSERT_EQ(grid->model()->rowCount(), 4);
    EXPECT_EQ(grid->model()->headerData(2, Qt::Horizontal).toString(), "Fade Up");
    EXPECT_THAT(grid->model()->index(0, 1).data().toString().toStdString(), ::testing::StartsWith("[1] Look 1"));
    EXPECT_EQ(grid->model()->index(3, 2).data().toString(), "00.5");
    EXPECT_EQ(grid->verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);

    // Row 4, Fade Up: the editor over the cell takes 1.234.
    const QRect cell = grid->visualRect(grid->model()->index(3, 2));
    // Clicks go to the viewport, because visualRect() gives viewport coordinates and an item view
    // takes its mouse events there.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_TRUE(p.stepGridClicked);
    ASSERT_TRUE(view->txtCellEditor()->isVisible());
    // The spy is connected before the edit, so it would count any reset the edit causes.
    QSignalSpy resets(grid->model(), &QAbstractItemModel::modelReset);
    view->txtCellEditor()->setText("1.234");
    QTest::keyClick(view->txtCellEditor(), Qt::Key_Return);
    // 1.234 is stored with two decimals as 1.23, in the working time and in the original time
    // alike.
    EXPECT_FLOAT_EQ(p.fadeUpTimes[4], 1.23f);
    EXPECT_FLOAT_EQ(p.originalFadeUpTimes[4], 1.23f);
    // The current step, 2, keeps the 0.5 it was loaded with.
    EXPECT_FLOAT_EQ(p.fadeUpTimes[2], 0.5f);
    EXPECT_EQ(grid->model()->index(3, 2).data().toString(), "01.23");
    EXPECT_EQ(resets.count(), 0); // the row alone was redrawn

    // A text that is not a number is reported and stores nothing.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    view->txtCellEditor()->setText("soon");
    QTest::keyClick(view->txtCellEditor(), Qt::Key_Return);
    // The message is the only one so far, so the accepted edit above must not have raised any.
    EXPECT_THAT(prompter.messages(), ElementsAre("Not a numerical Value, Please Try Again"));
    EXPECT_FLOAT_EQ(p.fadeUpTimes[4], 1.23f);

    // The name cell: the name goes to the clicked row.
    const QRect nameCell = grid->visualRect(grid->model()->index(2, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, nameCell.center());
    ASSERT_TRUE(view->txtSceneName()->isVisible());
    view->txtSceneName()->setText("Finale");
    QTest::keyClick(view->txtSceneName(), Qt::Key_Return);
    // Row 2 of the model is step 3, and the playback's names count from 1.
    EXPECT_EQ(p.sceneNames[3], "Finale");
    EXPECT_FALSE(view->txtSceneName()->isVisible());

    // The command cell opens the Command Builder.
    int builders = 0;
    const Subscription builderHeard = views.editCommand.subscribe([&] { ++builders; });
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 8)).center());
    EXPECT_EQ(builders, 1);

    // A reload keeps the selected row.
    grid->setCurrentIndex(grid->model()->index(2, 0));
    // Refilling the grid could drop the selection, and the operator would lose the row being
    // worked on.
    ctx.playbackOperations.updateDisplayData(1);
    EXPECT_EQ(grid->currentIndex().row(), 2);
}

TEST_F(PlaybackWindowTest, ShortcutButtonsStartTheirSequenceAndTurnBlue)
{
    sequence("Chase A", 1);
    sequence("Chase B", 1);
    sequence("Other", 2);
    // Has to follow the writing of the files, since the buttons are made from the saved sequences.
    // One call with 0 fills the panels of both playback 1 and playback 2.
    ctx.playbackOperations.refreshShortcuts(0);
    ShortcutPanel* panel = control(1)->frmShorstcuts();
    // Chase A and Chase B were saved for playback 1 and Other for playback 2, so the panels get
    // two buttons and one.
    ASSERT_EQ(panel->buttons().size(), 2u);
    EXPECT_EQ(panel->buttons()[0]->toolTip(), "Gig\\Chase A.ASQ");
    EXPECT_EQ(control(2)->frmShorstcuts()->buttons().size(), 1u);
    EXPECT_TRUE(panel->isVisible() || !window.isVisible());

    // checkForShortcut without play finds the button and loads nothing.
    EXPECT_TRUE(ctx.playbackOperations.checkForShortcut(1, "Gig\\Chase B.ASQ", false));
    EXPECT_FALSE(ctx.playbackOperations.checkForShortcut(1, "Gig\\Nope.ASQ", false));
    // The search for Chase B succeeded with play false, and the file name is still empty.
    EXPECT_EQ(adapter(1).theSequenceFilename(), "");

    window.show();
    window.playbackView(1)->show();
    // Button 1 is Chase B. One click has to load the file, start the timer and recolour the panel,
    // as the next checks show.
    QTest::mouseClick(panel->buttons()[1], Qt::LeftButton);
    EXPECT_THAT(adapter(1).theSequenceFilename(), ::testing::HasSubstr("Chase B.ASQ"));
    EXPECT_TRUE(adapter(1).getTimerStatus());
    EXPECT_EQ(panel->model().buttons()[1].backColour, ShortcutPanelModel::kBlue);
    // Only the loaded sequence's button is blue; the other stays orange.
    EXPECT_EQ(panel->model().buttons()[0].backColour, ShortcutPanelModel::kOrange);
    EXPECT_TRUE(control(1)->showsRunningIcon());

    // A file deleted meanwhile loads nothing, and the buttons are recoloured all the same.
    std::filesystem::remove(dir / "Sequences" / "Gig" / "Chase A.ASQ");
    QTest::mouseClick(panel->buttons()[0], Qt::LeftButton);
    // The failed load leaves the earlier sequence in place, so its button has to stay blue.
    EXPECT_THAT(adapter(1).theSequenceFilename(), ::testing::HasSubstr("Chase B.ASQ"));
    EXPECT_EQ(panel->model().buttons()[1].backColour, ShortcutPanelModel::kBlue);
    EXPECT_THAT(prompter.messages(), ::testing::IsEmpty());

    // The vertical bar moves the buttons up by its change; the horizontal one hides.
    const int top = panel->buttons()[1]->y();
    panel->vScroll1()->setValue(690);
    // The bar counts 15 units to the pixel: 690 / 15 = 46, and scrolling down moves the buttons
    // up.
    EXPECT_EQ(panel->buttons()[1]->y(), top - 46);
    EXPECT_TRUE(panel->hScroll1()->isHidden());

    // A right press opens the button menu and loads nothing.
    QTest::mousePress(panel->buttons()[0], Qt::RightButton);
    EXPECT_EQ(panel->menuShortcutIndex(), 0);
    panel->buttonMenu()->hide();
}

} // namespace
} // namespace brillor::test
