// Keys and MIDI notes in the running program on the demo show: a key given to a button
// starts it from any window watched by the hot-key filter, a page key switches pages, a
// key that is no shortcut still reaches the desk, a note starts its button.
#include "../app/TestApp.h"
#include "app/BrillorApp.h"
#include "app/ButtonPageWindows.h"

#include "engine/Context.h"
#include "engine/buttons/ButtonPages.h"
#include "engine/remote/MidiDispatch.h"
#include "engine/buttons/ShortcutFiles.h"
#include "ui/buttons/frmSequenceShortcuts.h"
#include "ui/core/SkinnedButton.h"
#include "ui/core/WindowFactories.h"
#include "ui/patch/StageViewWindow.h"
#include "ui/remote/frmAssignKeyboardShortcut.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>

#include <QTest>

#include <gtest/gtest.h>

#include <fstream>

namespace brillor::test {
namespace {

// Every test acts on the live program and reads the outcome from the page model, either a button's
// tag or the current page. Shortcuts get in by two routes: through the assign dialog, opened from
// a menu or by its factory name, or straight into the show folder's shortcut files. Stage window
// key presses and dispatched notes then have to find them. The tests count on Page 1 being shown
// once the first load is done.
class ShortcutKeysApp : public DemoApp {
protected:
    void SetUp() override
    {
        DemoApp::SetUp();
        // A fatal failure here keeps the test body from running, so no test looks up buttons on a
        // page that has not loaded.
        ASSERT_TRUE(QTest::qWaitFor([&] { return app->buttonPages().firstLoad(); }, 5000));
        QCoreApplication::processEvents();
    }
    ButtonPageModel& model() { return app->buttonPages().model; }
    std::string tagOf(const std::string& name)
    {
        // Button indices start at 1. A name not on the page gives "missing", which matches neither
        // "on" nor "off", so the comparison fails without reading a button that is not there.
        const int32_t i = model().getButtonIndex(name);
        return i > 0 ? model().button(i).tag : std::string("missing");
    }
    ShortcutFiles files() { return ShortcutFiles(model().showFolder()); }
    frmAssignKeyboardShortcut* openDialog() const
    {
        // A hidden dialog counts as closed, so nullptr after a save means that none is on screen.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<frmAssignKeyboardShortcut*>(w); d && d->isVisible())
                return d;
        return nullptr;
    }
    void trigger(QMenu* menu, const QString& text)
    {
        // The text must match exactly: the button menu's keyboard entry has two spaces after
        // "Assign/Delete", the page menu's only one. A failure in here ends this helper alone, and
        // the test goes on.
        for (QAction* a : menu->actions())
            if (a->text() == text) {
                ASSERT_TRUE(a->isEnabled()) << text.toStdString();
                a->trigger();
                return;
            }
        FAIL() << "no menu entry " << text.toStdString();
    }
};

TEST_F(ShortcutKeysApp, AKeyAssignedInTheDialogStartsTheButtonFromTheStageWindow)
{
    // No click opens the menu here, so the button its entry acts on is set by hand first.
    app->buttonPages().press.pressedButtonIndex = model().getButtonIndex("Colour Chase");
    trigger(app->buttonPageWindows().window().buttonMenu(), QStringLiteral("Assign/Delete  Keyboard Shortcut"));
    frmAssignKeyboardShortcut* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Press The Key"));
    QTest::keyClick(dialog, Qt::Key_B);
    EXPECT_EQ(dialog->keyLabel()->text(), QStringLiteral("B"));
    dialog->cmdSaveShortcut_Click();
    QCoreApplication::processEvents();
    EXPECT_EQ(openDialog(), nullptr);

    QTest::keyClick(app->stageWindow(), Qt::Key_B);
    EXPECT_EQ(tagOf("Colour Chase"), "on");
}

TEST_F(ShortcutKeysApp, TheDialogTakesTheChainsNotesFirstAndItsSmokeNamesOpen)
{
    auto* midi = qobject_cast<frmAssignKeyboardShortcut*>(app->windows().open("assign-shortcut:midi"));
    ASSERT_NE(midi, nullptr);
    EXPECT_EQ(midi->model().note, "60");
    EXPECT_EQ(midi->model().channel, "1");
    // With the MIDI dialog open, one dispatch does both jobs: note 64 on channel 4 is stored as
    // "64,4" without a click on save, and the same note then presses Dimmer Fade.
    EXPECT_TRUE(app->midiDispatch().dispatchMidiNote({64, 4, 127})) << "saved at once, then pressed by the chain";
    EXPECT_EQ(files().notes().buttonFor("64,4", "Page 1"), "Dimmer Fade");
    EXPECT_EQ(tagOf("Dimmer Fade"), "on");

    auto* keys = qobject_cast<frmAssignKeyboardShortcut*>(app->windows().open("assign-shortcut"));
    ASSERT_NE(keys, nullptr);
    EXPECT_EQ(keys->keyLabel()->text(), QStringLiteral("C"));
    EXPECT_EQ(keys->model().target().shortcutName, "Colour Chase");
}

TEST_F(ShortcutKeysApp, AKeyInTheStageWindowStartsItsButtonAndAPageKeySwitches)
{
    ASSERT_EQ(model().currentPage, "Page 1");
    files().keys().assignButton("B", "Colour Chase", "Page 1", true);
    files().keys().assignPage("M", "Page 2");
    // Checked before the key press, so the "on" below can only come from the key.
    ASSERT_EQ(tagOf("Colour Chase"), "off");

    QWidget* stage = app->stageWindow();
    ASSERT_NE(stage, nullptr);
    QTest::keyClick(stage, Qt::Key_B);
    EXPECT_EQ(tagOf("Colour Chase"), "on");
    QTest::keyClick(stage, Qt::Key_M);
    EXPECT_EQ(model().currentPage, "Page 2");
}

TEST_F(ShortcutKeysApp, ANoteStartsItsButtonAndAnUnassignedOneGoesOn)
{
    files().midiAssign({.currentShortcut = "", .shortcutName = "Dimmer Fade", .channel = "1", .note = "60"}, "Page 1",
                       false);
    EXPECT_TRUE(app->midiDispatch().dispatchMidiNote({60, 1, 127}));
    EXPECT_EQ(tagOf("Dimmer Fade"), "on");
    EXPECT_FALSE(app->midiDispatch().dispatchMidiNote({61, 1, 127}));
}

TEST_F(ShortcutKeysApp, ANoteWrittenByAnotherProgramActsOnceItsFileChanged)
{
    ASSERT_FALSE(app->midiDispatch().dispatchMidiNote({61, 1, 127})) << "not assigned yet";
    {
        // Binary mode writes the line ends as given, and appending keeps the sections already
        // there. The leading line break starts the new section on its own line, and the closing
        // brace flushes the file before the wait.
        std::ofstream file(model().showFolder() / "MIDIShortcuts.ini", std::ios::binary | std::ios::app);
        file << "\r\n[61,1]\r\nPage 1=Dimmer Fade\r\nChannel=1\r\n";
    }
    // The folder watcher's notice arrives through the event loop, as a port's messages do.
    EXPECT_TRUE(QTest::qWaitFor([&] { return app->midiDispatch().dispatchMidiNote({61, 1, 127}); }, 5000));
    // The wait stops at the first dispatch that returns true, so the note acts on the button once.
    EXPECT_EQ(tagOf("Dimmer Fade"), "on");
}

// A right click on Page 2's tab while Page 1 is shown: the page menu's shortcut entries
// open for Page 2, the key saved goes to Page 2 and its tab shows it at once.
TEST_F(ShortcutKeysApp, ThePageMenuAssignsTheRightClickedTabsPageAndItsTabShowsTheKey)
{
    ASSERT_EQ(model().currentPage, "Page 1");
    frmSequenceShortcuts& view = app->buttonPageWindows().window();
    ASSERT_EQ(view.pageTabs().size(), 2u);
    // The signal is emitted directly on the second tab, with no real right click.
    emit view.pageTabs()[1]->customContextMenuRequested(QPoint(5, 5));
    QMenu* menu = view.pageMenu();
    EXPECT_TRUE(menu->isVisible());
    // The entry is triggered after the menu has closed, so the clicked tab's page has to outlast
    // the popup.
    menu->hide();
    trigger(menu, QStringLiteral("Assign/Delete Keyboard Shortcut"));
    frmAssignKeyboardShortcut* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->model().target().page, "Page 2");
    QTest::keyClick(dialog, Qt::Key_K);
    dialog->cmdSaveShortcut_Click();
    QCoreApplication::processEvents();

    EXPECT_EQ(files().keys().pageFor("K"), "Page 2");
    EXPECT_EQ(files().keys().shortcutOf("Page 1", "Page 1"), "");
    EXPECT_EQ(model().currentPage, "Page 1") << "the page shown stays";
    // A page without a key keeps its empty parentheses.
    EXPECT_EQ(view.pageTabs()[0]->text(), QStringLiteral("Page 1()"));
    EXPECT_EQ(view.pageTabs()[1]->text(), QStringLiteral("Page 2(K)"));
    // This also leaves Page 2 shown, so the MIDI half below again clicks the tab of a page that is
    // not on screen.
    QTest::keyClick(app->stageWindow(), Qt::Key_K);
    EXPECT_EQ(model().currentPage, "Page 2");

    // The MIDI entry too: a note for Page 1 from its own tab, while Page 2 is shown.
    emit view.pageTabs()[0]->customContextMenuRequested(QPoint(5, 5));
    menu->hide();
    trigger(menu, QStringLiteral("Assign/Delete MIDI Shortcut"));
    dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->model().target().page, "Page 1");
}

} // namespace
} // namespace brillor::test
