// Buttons made on the desk in the running program on the demo show, as an operator makes
// them: levels typed on the command line, REC + ADD for each step, Save Sequence As Button
// with a name, a click on the page to place it. Each new button takes a free place on the
// page, and its stop fades out the playback that runs it, not the desk's playback whose
// steps were saved.
#include "../app/TestApp.h"
#include "app/BrillorApp.h"
#include "app/ButtonPageWindows.h"
#include "app/SaveSequenceWindows.h"

#include "engine/Context.h"
#include "engine/buttons/ButtonPages.h"
#include "engine/buttons/PageButton.h"
#include "engine/buttons/PageSettingsFile.h"
#include "engine/mainwindow/PlaybackRegistry.h"
#include "engine/mainwindow/PlaybackWindow.h"
#include "engine/playback/SequenceFile.h"
#include "engine/shell/TopBar.h"
#include "ui/buttons/frmSequenceShortcuts.h"
#include "ui/core/SkinnedButton.h"
#include "ui/core/Twips.h"
#include "ui/patch/StageViewWindow.h"
#include "ui/programmer/Main.h"
#include "ui/programmer/sequenceProperties.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include <set>
#include <string>
#include <vector>

namespace brillor::test {
namespace {

class SavedButtonApp : public DemoApp {
protected:
    void SetUp() override
    {
        DemoApp::SetUp();
        ASSERT_TRUE(QTest::qWaitFor([&] { return app->buttonPages().firstLoad(); }, 5000));
        QCoreApplication::processEvents();
    }
    Context& ctx() { return app->context(); }
    ButtonPageModel& model() { return app->buttonPages().model; }
    frmSequenceShortcuts& view() { return app->buttonPageWindows().window(); }
    std::filesystem::path page1() const { return SequenceFile::pageFolder(home.path(), "Demo", "Page 1"); }

    void type(const char* command)
    {
        auto* box = app->stageWindow()->findChild<QLineEdit*>(QStringLiteral("txtCommandLine"));
        ASSERT_NE(box, nullptr);
        box->setText(command);
        QTest::keyRelease(box, Qt::Key_Return);
    }
    void click(DeskButton b) { QTest::mouseClick(app->desk().button(b), Qt::LeftButton); }

    // Programming Mode, one REC + ADD per look, Save Sequence As Button under the name, back
    // to Playback Mode and a click on the free page: the button lies where the click put it.
    void makeButton(const std::string& name, const std::vector<const char*>& looks)
    {
        saveButton(name, looks);
        placeByClick(name);
    }
    // Programming Mode, one REC + ADD per look, Save Sequence As Button under the name: the
    // new button waits in the New Button Area, flashing.
    void saveButton(const std::string& name, const std::vector<const char*>& looks)
    {
        app->topBar().programmingMode();
        const int32_t before = ctx().playbackOperations.getMaxSteps(ctx().show.currentPlayback);
        for (const char* look : looks) {
            type(look);
            click(DeskButton::cmdRecordAndAddScene);
        }
        ASSERT_EQ(ctx().playbackOperations.getMaxSteps(ctx().show.currentPlayback),
                  before + static_cast<int32_t>(looks.size()));
        click(DeskButton::cmdSaveChanges);
        sequenceProperties* dialog = app->saveSequence().dialog();
        ASSERT_NE(dialog, nullptr);
        QLineEdit* box = dialog->findChild<QLineEdit*>("txtButtonName");
        box->clear();
        QTest::keyClicks(box, QString::fromStdString(name));
        dialog->findChild<QPushButton*>("saveButton")->click();
        QCoreApplication::processEvents();
        ASSERT_TRUE(app->buttonPages().placement.flashButton) << name;
    }
    // Back to Playback Mode and a click on the free page.
    void placeByClick(const std::string& name)
    {
        app->topBar().playbackMode();
        QCoreApplication::processEvents();
        ASSERT_EQ(model().currentPage, "Page 1");
        // A free spot of the page, below the demo's buttons.
        QTest::mouseClick(&view(), Qt::LeftButton, {}, QPoint(view().width() / 2, view().height() / 2));
        QCoreApplication::processEvents();
        ASSERT_FALSE(app->buttonPages().placement.flashButton) << name;
        ASSERT_GT(model().getButtonIndex(name), 0) << name;
    }
    // No button of the page lies over another, and each of the named ones shows, uncovered.
    void expectApart(const char* when, const std::vector<std::string>& names)
    {
        const ButtonPageModel& m = model();
        for (int32_t i = 1; i <= m.currentPageButtonCount(); ++i)
            for (int32_t j = i + 1; j <= m.currentPageButtonCount(); ++j) {
                const PageButton& a = m.button(i);
                const PageButton& b = m.button(j);
                const bool apart = a.left + kCellSize <= b.left || b.left + kCellSize <= a.left ||
                                   a.top + kCellSize <= b.top || b.top + kCellSize <= a.top;
                EXPECT_TRUE(apart) << when << ": " << a.name << " (" << a.left << "," << a.top << ") and " << b.name
                                   << " (" << b.left << "," << b.top << ")";
            }
        for (const std::string& name : names) {
            const int32_t index = m.getButtonIndex(name);
            ASSERT_GT(index, 0) << when << " " << name;
            const QWidget* cell = view().cell(index);
            ASSERT_NE(cell, nullptr);
            EXPECT_TRUE(cell->isVisible()) << when << " " << name;
            EXPECT_TRUE(view().rect().contains(cell->geometry())) << when << ": " << name << " lies off the page";
            EXPECT_EQ(view().childAt(cell->geometry().center()), cell) << when << ": " << name << " is covered";
        }
    }
    int32_t running(const std::string& button)
    {
        int32_t pb = 0;
        return ctx().playbackRegistry.returnIfFilenameIsRunning("Demo\\Page 1\\" + button + ".ASQ", pb) ? pb : 0;
    }
    // The dimmer's levels the output ticks of the next second leave.
    std::set<int32_t> levelsOverASecond(int32_t channel)
    {
        std::set<int32_t> seen;
        for (int i = 0; i < 20; ++i) {
            QTest::qWait(50);
            seen.insert(ctx().show.dmxLevels[static_cast<std::size_t>(channel)]);
        }
        return seen;
    }
};

// Two buttons saved one after the other onto the demo's Page 1 (whose buttons lie on the
// default grid): the second takes the place after the first, and no button of the page lies
// over another, on the page, in pageSetting.ini or after the page is read again.
TEST_F(SavedButtonApp, EachNewButtonTakesAFreePlaceOnThePage)
{
    makeButton("First Look", {"1 @ 100"});
    makeButton("Second Look", {"2 @ 100", "3 @ 100"});
    const PageSettingsFile settings(page1());
    const auto first = settings.readButtonPosition("First Look");
    const auto second = settings.readButtonPosition("Second Look");
    ASSERT_TRUE(first && second);
    EXPECT_FALSE(first->top == second->top && first->left == second->left)
        << "both at top " << first->top << " left " << first->left;

    expectApart("as placed", {"First Look", "Second Look"});
    model().refreshCurrentPage();
    QCoreApplication::processEvents();
    expectApart("read again", {"First Look", "Second Look"});
}

// Two sequences saved as new buttons one after the other in Programming Mode, the page not
// shown between: the first takes the page's next free place when the second is parked in the
// New Button Area, and the click on the page places the second after it.
TEST_F(SavedButtonApp, TwoButtonsSavedWithoutThePageShownBetweenStandApart)
{
    saveButton("First Look", {"1 @ 100"});
    saveButton("Second Look", {"2 @ 100", "3 @ 100"});
    {
        const PageSettingsFile settings(page1());
        const auto first = settings.readButtonPosition("First Look");
        const auto second = settings.readButtonPosition("Second Look");
        ASSERT_TRUE(first && second);
        EXPECT_FALSE(first->top == second->top && first->left == second->left)
            << "both at top " << first->top << " left " << first->left;
    }
    app->topBar().playbackMode();
    QCoreApplication::processEvents();
    expectApart("shown", {"First Look", "Second Look"});
    placeByClick("Second Look");
    expectApart("as placed", {"First Look", "Second Look"});
    model().refreshCurrentPage();
    QCoreApplication::processEvents();
    expectApart("read again", {"First Look", "Second Look"});
}

// Dimmer Fade moved by the operator into the page's bottom-right corner, where new buttons
// wait: it is the operator's place, not a button waiting to be placed. The next saves leave
// it there, on the page and in pageSetting.ini, and each new button takes a free place of
// its own, on the page. A button the save itself parked still moves on at the next save
// (TwoButtonsSavedWithoutThePageShownBetweenStandApart).
TEST_F(SavedButtonApp, AButtonTheOperatorPutInTheCornerKeepsItsPlaceThroughTheNextSaves)
{
    ASSERT_EQ(model().currentPage, "Page 1");
    const int32_t index = model().getButtonIndex("Dimmer Fade");
    ASSERT_GT(index, 0);
    // "Move Button Position" from its menu, the pointer to the corner, the release there.
    app->buttonPages().press.cmdSequence_MouseUp(index, 2, 0, 10, 10, PressSource::Mouse);
    QAction* move = nullptr;
    for (QAction* a : view().buttonMenu()->actions())
        if (a->text() == QStringLiteral("Move Button Position"))
            move = a;
    ASSERT_NE(move, nullptr);
    view().buttonMenu()->hide();
    move->trigger();
    ASSERT_EQ(app->buttonPages().press.movingButtonIndex, index);
    const NewButtonPlacement& placement = app->buttonPages().placement;
    const QPoint corner(twipsToPixels(static_cast<int32_t>(model().windowWidth - 1200)),
                        twipsToPixels(static_cast<int32_t>(placement.windowHeight - 1200)));
    QMouseEvent drag(QEvent::MouseMove, QPointF(corner), view().mapToGlobal(QPointF(corner)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&view(), &drag);
    QTest::mouseRelease(&view(), Qt::LeftButton, {}, corner);
    QCoreApplication::processEvents();
    ASSERT_EQ(app->buttonPages().press.movingButtonIndex, 0);
    const auto placed = PageSettingsFile(page1()).readButtonPosition("Dimmer Fade");
    ASSERT_TRUE(placed);
    ASSERT_GT(placed->left, model().windowWidth - 2400) << "the drop is not in the corner";
    ASSERT_GT(placed->top, placement.windowHeight - 2400) << "the drop is not in the corner";

    const auto keptThere = [&](const char* when) {
        const auto now = PageSettingsFile(page1()).readButtonPosition("Dimmer Fade");
        ASSERT_TRUE(now) << when;
        EXPECT_TRUE(now->top == placed->top && now->left == placed->left)
            << when << ": Dimmer Fade moved from (" << placed->left << "," << placed->top << ") to (" << now->left
            << "," << now->top << ")";
        const PageButton& shown = model().button(model().getButtonIndex("Dimmer Fade"));
        EXPECT_TRUE(shown.top == placed->top && shown.left == placed->left) << when << ": not where it was put";
    };
    saveButton("First Look", {"1 @ 100"});
    keptThere("parked the first");
    saveButton("Second Look", {"2 @ 100"});
    keptThere("parked the second");
    placeByClick("Second Look");
    keptThere("placed the second");
    expectApart("placed", {"Dimmer Fade", "First Look", "Second Look"});
    model().refreshCurrentPage();
    QCoreApplication::processEvents();
    keptThere("read again");
    expectApart("read again", {"Dimmer Fade", "First Look", "Second Look"});
}

// A renamed button takes its place entry along: a new button saved under its old name is a
// new button, parked and flashing until the click places it on a free place of its own,
// not hidden under the renamed one.
TEST_F(SavedButtonApp, ANewButtonUnderARenamedButtonsOldNameTakesAPlaceOfItsOwn)
{
    const std::string old = "Op5 Chase A", renamed = "Op5 Renamed";
    makeButton(old, {"1 @ 100", "1 @ 20"});
    const auto place = PageSettingsFile(page1()).readButtonPosition(old);
    ASSERT_TRUE(place);
    app->buttonPages().press.pressedButtonName = old;
    prompter.inputAnswers.push_back(renamed);
    app->buttonPages().edit.renameButton();
    QCoreApplication::processEvents();
    ASSERT_GT(model().getButtonIndex(renamed), 0) << ::testing::PrintToString(prompter.messages());
    {
        const PageSettingsFile settings(page1());
        const auto moved = settings.readButtonPosition(renamed);
        ASSERT_TRUE(moved);
        EXPECT_TRUE(moved->top == place->top && moved->left == place->left) << "the renamed button moved";
        EXPECT_FALSE(settings.readButtonPosition(old)) << "the old name keeps a place";
    }

    makeButton(old, {"2 @ 100"});
    expectApart("as placed", {renamed, old});
    model().refreshCurrentPage();
    QCoreApplication::processEvents();
    expectApart("read again", {renamed, old});
}

// The steps recorded on playback 1 stay loaded there after the save; the button's press
// runs them on a playback of its own. Its stop fades that one out: the chase stops moving on
// the wire, the button comes back off, and the desk's playback 1 keeps its window and steps.
TEST_F(SavedButtonApp, TheFirstStopOfANewButtonStopsThePlaybackRunningIt)
{
    makeButton("Club Chase", {"1 @ 100", "1 @ 20"});
    const int32_t desk = 1;
    ASSERT_EQ(ctx().show.currentPlayback, desk);
    const PlaybackWindow* deskWindow = ctx().playbackRegistry.first(desk);
    ASSERT_NE(deskWindow, nullptr);
    ASSERT_EQ(SequenceFile::pageFolder(home.path(), "Demo", "Page 1") / "Club Chase.ASQ",
              std::filesystem::path(deskWindow->loadedSequenceFile()))
        << "the saved steps stay on the desk's playback";
    ASSERT_TRUE(deskWindow->isVisible());

    const int32_t index = model().getButtonIndex("Club Chase");
    QWidget* cell = view().cell(index);
    const QPoint lowerHalf(twipsToPixels(600), twipsToPixels(700)), upperHalf(twipsToPixels(600), twipsToPixels(100));
    QTest::mouseClick(cell, Qt::LeftButton, {}, lowerHalf);
    const int32_t pb = running("Club Chase");
    ASSERT_GT(pb, 0);
    ASSERT_NE(pb, desk) << "the press runs it on a playback of its own";
    ASSERT_EQ(model().button(index).tag, "on");
    ASSERT_GE(levelsOverASecond(1).size(), 2u) << "the chase moves on the wire";

    QTest::mouseClick(cell, Qt::LeftButton, {}, upperHalf);
    EXPECT_TRUE(model().button(index).fadingOut);
    EXPECT_TRUE(ctx().playbackRegistry.first(pb)->stopAndClearAfterFadeOut()) << "the running playback fades out";
    EXPECT_TRUE(QTest::qWaitFor([&] { return model().button(index).tag == "off"; }, 10000));
    EXPECT_EQ(running("Club Chase"), 0) << "the chase runs on playback " << running("Club Chase");
    EXPECT_EQ(levelsOverASecond(1).size(), 1u) << "the chase still moves on the wire";
    EXPECT_TRUE(deskWindow->isVisible()) << "the desk's playback was hidden";
    EXPECT_EQ(ctx().playbackOperations.getMaxSteps(desk), 2);
}

// Renamed while it runs, the new button lets go of the chase its press started: the page
// shows it off under its new name, and the chase no longer moves on the wire. The desk's
// playback the steps were saved from holds the same file and must not be taken for it.
TEST_F(SavedButtonApp, RenamingARunningNewButtonStopsThePlaybackRunningIt)
{
    makeButton("Club Chase", {"1 @ 100", "1 @ 20"});
    const int32_t index = model().getButtonIndex("Club Chase");
    QTest::mouseClick(view().cell(index), Qt::LeftButton, {}, QPoint(twipsToPixels(600), twipsToPixels(700)));
    const int32_t pb = running("Club Chase");
    ASSERT_GT(pb, 1) << "the press runs it on a playback of its own";
    ASSERT_GE(levelsOverASecond(1).size(), 2u) << "the chase moves on the wire";

    app->buttonPages().press.pressedButtonName = "Club Chase";
    prompter.inputAnswers.push_back("Late Chase");
    app->buttonPages().edit.renameButton();
    QCoreApplication::processEvents();
    const int32_t renamed = model().getButtonIndex("Late Chase");
    ASSERT_GT(renamed, 0) << ::testing::PrintToString(prompter.messages());
    EXPECT_FALSE(model().button(renamed).isOn());
    EXPECT_TRUE(ctx().playbackRegistry.first(pb)->loadedSequenceFile().empty())
        << "playback " << pb << " runs on with " << ctx().playbackRegistry.first(pb)->loadedSequenceFile();
    EXPECT_EQ(levelsOverASecond(1).size(), 1u) << "the chase runs on on the wire, shown nowhere";
}

// The playback the button's press started was stopped on the desk, and the chase was started
// again on the desk's playback its steps were saved on: the button is lit by that one, the
// page's refresh leaves the channels to it, and the button's press stops it there, not the
// stopped playback that still holds the file.
TEST_F(SavedButtonApp, AStopReachesThePlaybackRunningTheButtonOnceItsOwnWasStopped)
{
    makeButton("Club Chase", {"1 @ 100", "1 @ 20"});
    const int32_t desk = 1;
    const int32_t index = model().getButtonIndex("Club Chase");
    QWidget* cell = view().cell(index);
    const QPoint lowerHalf(twipsToPixels(600), twipsToPixels(700)), upperHalf(twipsToPixels(600), twipsToPixels(100));
    QTest::mouseClick(cell, Qt::LeftButton, {}, lowerHalf);
    const int32_t pb = running("Club Chase");
    ASSERT_GT(pb, desk);

    ctx().playbackOperations.stopLoadedSequence(pb);
    ctx().playbackRegistry.playLoadedSequence(desk, false, true, false);
    app->buttonPages().release.doneWithFade(true);
    ASSERT_EQ(running("Club Chase"), desk);
    ASSERT_EQ(model().button(index).tag, "on");
    EXPECT_GE(levelsOverASecond(1).size(), 2u) << "the lit chase does not move on the wire";

    QTest::mouseClick(cell, Qt::LeftButton, {}, upperHalf);
    EXPECT_TRUE(QTest::qWaitFor([&] { return model().button(index).tag == "off"; }, 10000))
        << "the button is " << model().button(index).tag;
    EXPECT_EQ(running("Club Chase"), 0) << "the chase runs on playback " << running("Club Chase");
    EXPECT_EQ(levelsOverASecond(1).size(), 1u) << "the chase still moves on the wire";
}

} // namespace
} // namespace brillor::test
