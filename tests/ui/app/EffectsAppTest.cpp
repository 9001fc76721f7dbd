// Strobe all in the running program on the demo show: the Space bar on the main window
// strobes the head's shutter and dimmer and the release gives them back.
#include "TestApp.h"
#include "app/SchedulerWiring.h"

#include "app/EffectsTools.h"
#include "app/JoystickTabWiring.h"
#include "engine/effects/ShapeGeneratorModel.h"
#include "engine/mainwindow/PlaybackWindowAdapter.h"
#include "engine/playback/SequenceFile.h"
#include "engine/Context.h"
#include "engine/output/ArtNetSender.h"
#include "engine/buttons/ButtonPages.h"
#include "engine/core/ProfileLoader.h"
#include "engine/patch/PatchCommit.h"
#include "engine/patch/StageView.h"
#include "engine/programmer/HotKeys.h"
#include "engine/show/ShowManager.h"
#include "engine/show/ZelIni.h"
#include "ui/core/SkinnedButton.h"
#include "ui/core/WindowFactories.h"
#include "ui/effects/FogControlWindow.h"
#include "ui/effects/FogControllerView.h"
#include "ui/effects/frmFogControl.h"
#include "ui/mainwindow/frmPlayBackManager.h"

#include <QAction>
#include <QMdiArea>
#include <QMessageBox>
#include <QLabel>
#include <QSlider>

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>

#include <algorithm>

namespace brillor::test {
namespace {

using EffectsApp = DemoApp;

TEST_F(EffectsApp, SpaceOnTheMainWindowStrobesTheHeadAndTheReleaseGivesItBack)
{
    ShowState& show = app->context().show;
    show.dmxLevels[37] = 12;
    show.dmxLevels[38] = 34;
    QWidget& window = app->window();
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
    QApplication::sendEvent(&window, &down);
    EXPECT_TRUE(app->effects().strobe().strobeAllOn());
    EXPECT_EQ(show.dmxLevels[37], 131);
    EXPECT_EQ(show.dmxLevels[38], 100);
    EXPECT_NE(show.spotlightChannel[37], 0);
    EXPECT_NE(show.spotlightChannel[38], 0);

    QKeyEvent up(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier);
    QApplication::sendEvent(&window, &up);
    EXPECT_FALSE(app->effects().strobe().strobeAllOn());
    EXPECT_EQ(show.dmxLevels[37], 12);
    EXPECT_EQ(show.dmxLevels[38], 34);
    EXPECT_EQ(show.spotlightChannel[37], 0);
    EXPECT_EQ(show.spotlightChannel[38], 0);
}

} // namespace
} // namespace brillor::test

namespace brillor::test {
namespace {

// A fog machine patched at 50 as an operator patches it, the window opened from Tools, the
// output set to 200: Insert fogs at 200 and its release gives 0; zel.ini keeps the output.
TEST_F(EffectsApp, InsertFogsThePatchedMachineAtTheOutputOfTheFogControl)
{
    Context& ctx = app->context();
    ASSERT_TRUE(loadFixtureSub(ctx.profileWorkspace(), home.path() / "Fixtures/Generic/Generic Fog Machine.FIX").loaded);
    PatchRequest request;
    request.startText = "50";
    request.countText = "1";
    app->patchCommit().commit(request);
    ASSERT_EQ(ctx.show.channelFunction[50], "fog");

    QAction* item = app->window().findChild<QAction*>(QStringLiteral("mnuFogControl"));
    ASSERT_NE(item, nullptr);
    item->trigger();
    frmFogControl* fog = app->effects().fogWindow();
    ASSERT_NE(fog, nullptr);
    EXPECT_TRUE(fog->isVisible());
    for (const auto& asked : prompter.asked)
        EXPECT_NE(asked.text, FogControlWindow::kNoFogMachine);
    EXPECT_EQ(ZelIni(ctx.zelIni()).text("Windows", "frmFogControl", ""), "True");
    fog->fogController1->sldrFogIntensity->setValue(200);
    EXPECT_EQ(fog->fogController1->lblFogOutput->text(), QStringLiteral("200"));

    QWidget& window = app->window();
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Insert, Qt::NoModifier);
    QApplication::sendEvent(&window, &down);
    EXPECT_EQ(ctx.show.dmxLevels[50], 200);
    EXPECT_EQ(fog->fogController1->cmdFogIt->themeColour(), kFogColourRed);
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_Insert, Qt::NoModifier);
    QApplication::sendEvent(&window, &up);
    EXPECT_EQ(ctx.show.dmxLevels[50], 0);
    EXPECT_EQ(ZelIni(ctx.zelIni()).text("Fog Controller", "Output", ""), "200");

    // Keys typed on the fog window reach the hot keys too.
    QKeyEvent downThere(QEvent::KeyPress, Qt::Key_Insert, Qt::NoModifier);
    QApplication::sendEvent(fog->fogController1->sldrFanSpeed, &downThere);
    EXPECT_EQ(ctx.show.dmxLevels[50], 200);
}

// The demo patches no fog machine: Tools ▸ Fog Control opens the window whole in the work
// area all the same, and says why it has nothing to drive.
TEST_F(EffectsApp, FogControlWithoutAMachineShowsAndSaysWhy)
{
    QAction* item = app->window().findChild<QAction*>(QStringLiteral("mnuFogControl"));
    ASSERT_NE(item, nullptr);
    item->trigger();
    frmFogControl* fog = app->effects().fogWindow();
    ASSERT_NE(fog, nullptr);
    QWidget* frame = fog->parentWidget();
    EXPECT_TRUE(frame->isVisible());
    const QSize area = app->window().mdiArea()->viewport()->size();
    EXPECT_TRUE(QRect(QPoint(), area).contains(frame->geometry()))
        << frame->geometry().y() << "+" << frame->height() << " in " << area.height();
    ASSERT_FALSE(prompter.asked.empty());
    EXPECT_EQ(prompter.asked.back().text, FogControlWindow::kNoFogMachine);
}

// At the first start Art-Net's note comes once and holds no click: Tools > Fog Control, the
// operator's first menu command while it stands, shows its panel at once.
TEST_F(EffectsApp, TheArtNetNoteComesOnceAndFogControlOpensOnTheFirstUseWhileItStands)
{
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->buttonPages().firstLoad(); }, 10000));
    // The pages opened ask for their first tick again; the timer ticks on a while.
    app->windows().open("button-pages");
    QTest::qWait(300);
    const auto notes = [&] {
        int n = 0;
        for (QMessageBox* box : app->window().findChildren<QMessageBox*>())
            n += box->isVisible() && box->text() == QLatin1String(ArtNetSender::kEnabledText);
        return n;
    };
    EXPECT_EQ(notes(), 1);
    EXPECT_FALSE(prompter.wasAsked(ArtNetSender::kEnabledText));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the note takes the next clicks";

    QAction* item = app->window().findChild<QAction*>(QStringLiteral("mnuFogControl"));
    ASSERT_NE(item, nullptr);
    item->trigger();
    frmFogControl* fog = app->effects().fogWindow();
    ASSERT_NE(fog, nullptr);
    EXPECT_TRUE(fog->parentWidget()->isVisible());
    EXPECT_EQ(notes(), 1);
}

// The fog window lies over the group panel's grand master and blackout: its close puts it
// away. Why it has nothing to drive is said once, and again only after a machine came and
// went.
TEST_F(EffectsApp, FogControlClosesWithItsCloseAndSaysNoMachineOnce)
{
    QAction* item = app->window().findChild<QAction*>(QStringLiteral("mnuFogControl"));
    ASSERT_NE(item, nullptr);
    const auto toldNoMachine = [&] {
        return std::count_if(prompter.asked.begin(), prompter.asked.end(),
                             [](const auto& a) { return a.text == FogControlWindow::kNoFogMachine; });
    };
    item->trigger();
    frmFogControl* fog = app->effects().fogWindow();
    ASSERT_NE(fog, nullptr);
    QWidget* frame = fog->parentWidget();
    ASSERT_TRUE(frame->isVisible());
    ASSERT_NE(fog->cmdClose, nullptr);
    EXPECT_TRUE(fog->cmdClose->isVisible());
    EXPECT_TRUE(fog->rect().contains(fog->cmdClose->geometry())) << "the close shows whole";
    EXPECT_FALSE(fog->cmdClose->geometry().intersects(fog->fogController1->geometry()))
        << "the close lies in the caption strip, off the sliders";
    QTest::mouseClick(fog->cmdClose, Qt::LeftButton);
    EXPECT_FALSE(frame->isVisible());

    item->trigger();
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(toldNoMachine(), 1) << "said once";

    Context& ctx = app->context();
    ctx.show.fixtures[1].fixtureFogChannel = 400;
    item->trigger();
    EXPECT_EQ(toldNoMachine(), 1);
    ctx.show.fixtures[1].fixtureFogChannel = 0;
    item->trigger();
    EXPECT_EQ(toldNoMachine(), 2) << "said again once the machine is gone";
}

TEST_F(EffectsApp, ASelectionOnTheStageStrobesOnlyItsFixtures)
{
    ShowState& show = app->context().show;
    const int16_t head = show.channelFixture[37];
    ASSERT_GT(head, 0);
    // Another fixture selected: the head's shutter stays.
    const int32_t other = head == 1 ? 2 : 1;
    app->stage().selectIcon(other, true);
    show.dmxLevels[37] = 12;
    app->hotKeys().Keyshortcuts(kKeySpace, 0);
    EXPECT_EQ(show.dmxLevels[37], 12);
    EXPECT_TRUE(app->effects().strobe().strobeAllOn());
    app->hotKeys().keyshortcutsup(kKeySpace, 0);
    app->stage().selectIcon(other, false);
    app->hotKeys().Keyshortcuts(kKeySpace, 0);
    EXPECT_EQ(show.dmxLevels[37], 131);
    app->hotKeys().keyshortcutsup(kKeySpace, 0);
}

TEST_F(EffectsApp, OpeningAShowHidesTheFogWindowAndInsertStillFogs)
{
    Context& ctx = app->context();
    ASSERT_NE(app->windows().open("fog"), nullptr);
    app->showManager().loadTheConfiguration(false, (home.path() / "Configurations" / "Demo.ACF").string());
    ASSERT_NE(app->effects().fogWindow(), nullptr);
    EXPECT_FALSE(app->effects().fogWindow()->isVisible());
    ctx.show.fixtures[1].fixtureFogChannel = 400;
    app->hotKeys().Keyshortcuts(kKeyInsert, 0);
    EXPECT_EQ(ctx.show.dmxLevels[400], app->effects().fog()->fogValue());
    app->hotKeys().keyshortcutsup(kKeyInsert, 0);
    EXPECT_EQ(ctx.show.dmxLevels[400], 0);
}

TEST_F(EffectsApp, UserModeLocksFrequencyDurationAndFanOnly)
{
    FogControllerView* view = qobject_cast<frmFogControl*>(app->windows().open("fog"))->fogController1;
    view->lockControl(true);
    EXPECT_FALSE(view->sldrFreQuency->isEnabled());
    EXPECT_FALSE(view->sldrFoggerDuration->isEnabled());
    EXPECT_FALSE(view->sldrFanSpeed->isEnabled());
    EXPECT_TRUE(view->sldrFogIntensity->isEnabled());
    EXPECT_TRUE(view->cmdFogIt->isEnabled());
    EXPECT_TRUE(view->cmdEnableFogTimer->isEnabled());
}

} // namespace
} // namespace brillor::test

namespace brillor::test {
namespace {

// The fog window exists, hidden, from start-up on; the program's end stores its place
// under its own name.
TEST_F(EffectsApp, TheFogWindowIsMadeHiddenAtStartAndItsPlaceStoredAtTheEnd)
{
    frmFogControl* fog = app->effects().fogWindow();
    ASSERT_NE(fog, nullptr);
    EXPECT_FALSE(fog->parentWidget()->isVisible());
    EXPECT_EQ(ZelIni(app->context().zelIni()).text("Windows", "frmFogControl", ""), "");

    ASSERT_EQ(app->windows().open("fog"), fog);
    fog->parentWidget()->move(40, 60);
    prompter.messageAnswers = {MessageAnswer::Yes, MessageAnswer::Yes, MessageAnswer::Yes};
    app->closeProgram();
    ASSERT_TRUE(app->finished());
    const std::string stored = readFileBytes(config.path() / "windows.ini");
    EXPECT_NE(stored.find("frmFogControl"), std::string::npos) << stored;
}

} // namespace
} // namespace brillor::test

namespace brillor::test {
namespace {

TEST_F(EffectsApp, StrobeAllAndItsEndReachTheScheduler)
{
    SchedulerModel& scheduler = app->scheduler().model();
    scheduler.engine.setRecordMode(true, scheduler.now());
    const int32_t before = scheduler.grid.rowCount();
    app->hotKeys().Keyshortcuts(kKeySpace, 0);
    app->hotKeys().keyshortcutsup(kKeySpace, 0);
    ASSERT_EQ(scheduler.grid.rowCount(), before + 2);
    EXPECT_EQ(scheduler.grid.cell(before + 1, kColEventType), "Strobe All");
    EXPECT_EQ(scheduler.grid.cell(before + 2, kColEventType), "Strobe All Off");
}

} // namespace
} // namespace brillor::test

namespace brillor::test {
namespace {

// While the operator sizes a movement shape on the palette, a fade from the current look
// keeps the shape's stored steps instead of capturing the live output into them.
TEST_F(DemoApp, AFadeFromCurrentKeepsTheStepsWhileAShapeIsSized)
{
    Context& ctx = app->context();
    const auto file = SequenceFile::pageFolder(home.path(), "Demo", "Page 1") / "Dimmer Fade.ASQ";
    int32_t doc = 2;
    ASSERT_EQ(ctx.playbackRegistry.loadSequenceInDoc(doc, file.string(), false, kCrossFadeFromFile, 100), 2);
    auto* window = dynamic_cast<PlaybackWindowAdapter*>(ctx.playbackRegistry.first(2));
    ASSERT_NE(window, nullptr);
    Playback& playback = window->playback();
    ShapeGeneratorModel& shapes = app->joystickTab().shapes().model();

    for (const bool sizing : {true, false}) {
        playback.fadeFromCurrentActive = false;
        shapes.sizingShape = sizing;
        window->fadeFromCurrentOveride(1);
        EXPECT_EQ(playback.fadeFromCurrentActive, !sizing) << "sizing " << sizing;
    }
    shapes.movingCenter = true;
    playback.fadeFromCurrentActive = false;
    window->fadeFromCurrent(1, true, 1);
    EXPECT_FALSE(playback.fadeFromCurrentActive);
    shapes.movingCenter = false;
}

} // namespace
} // namespace brillor::test
