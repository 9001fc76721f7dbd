// The MASTER Shortcuts panel and the key list in the running program: reached from Tools
// and Help, the demo's bindings pressed by a click, and the list's fixed lines.
#include "../app/TestApp.h"

#include "app/BrillorApp.h"
#include "app/MasterShortcutsWiring.h"
#include "engine/Context.h"
#include "engine/remote/MasterShortcutsModel.h"
#include "engine/show/ZelIni.h"
#include "ui/mainwindow/frmPlayBackManager.h"
#include "ui/playback/frmPlayBackControl.h"
#include "ui/remote/Shortcuts.h"
#include "ui/remote/ShortcutsDefined.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>

namespace brillor::test {
namespace {

// Drives the program's menus and panels as a user would, then compares three views of the same
// state: the shortcut model, the buttons painted from it and the registry of running playbacks.
// Two tests start a sequence, one from the panel and one from a playback window, and expect the
// model's face and the button's colour to follow. The third opens the key list from its menu and
// checks its rows. Menu entries are looked up by object name, so captions are checked separately.
class MasterShortcutsAppTest : public DemoApp {
protected:
    QAction* menuAction(const char* name)
    {
        return app->window().menuBar()->findChild<QAction*>(QString::fromLatin1(name));
    }
};

TEST_F(MasterShortcutsAppTest, ToolsOpensThePanelWhoseSecondButtonRunsDimmerFade)
{
    QAction* tools = menuAction("clkMasterShortcuts");
    ASSERT_NE(tools, nullptr);
    EXPECT_EQ(tools->text().toStdString(), "Master Sequence Shortcuts");
    tools->trigger();
    auto* panel = app->window().findChild<Shortcuts*>("Shortcuts");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->windowTitle().toStdString(), "MASTER Shortcuts");
    // The fallback is empty, so a missing entry fails here as surely as a wrong one.
    EXPECT_EQ(app->context().settings.text("Windows", "Shortcuts", ""), "True");

    MasterShortcutsModel& model = app->masterShortcuts().model();
    EXPECT_EQ(model.caption(2), "Dimmer Fade");
    QPushButton* two = panel->button(2);
    EXPECT_EQ(two->text().toStdString(), "Dimmer Fade");
    // Face colours hold blue in the high byte and red in the low one: 0x0080FF is red 255, green
    // 128, blue 0, an orange. The running colour 0xFF0000 is therefore pure blue, as the palette
    // check below confirms.
    EXPECT_EQ(two->property("faceColour").toInt(), 0x0080FF);
    // click() emits its signal before it returns, so the results can be checked without waiting
    // for events.
    two->click();
    int32_t playback = 0;
    // The button's tooltip serves as the file name to look up. The number found is written to
    // playback, which the dimmer check below needs.
    EXPECT_TRUE(app->context().playbackRegistry.returnIfFilenameIsRunning(model.tooltip(2), playback));
    EXPECT_GT(playback, 0);
    EXPECT_EQ(model.face(2), MasterShortcutsModel::Face::Running);
    EXPECT_EQ(two->property("faceColour").toInt(), 0xFF0000);
    EXPECT_EQ(two->palette().color(QPalette::Button), QColor(0, 0, 255));
    // The press starts the playback at dimmer 0.
    EXPECT_EQ(app->context().playbackOperations.getDimmerValue(playback), 0);
}

// A press on a playback window's own shortcut button recolours the MASTER Shortcuts panel
// too: the button bound to the started sequence turns blue.
TEST_F(MasterShortcutsAppTest, APlaybackWindowsShortcutPressTurnsTheMasterButtonBlue)
{
    menuAction("clkMasterShortcuts")->trigger();
    auto* panel = app->window().findChild<Shortcuts*>("Shortcuts");
    ASSERT_NE(panel, nullptr);
    MasterShortcutsModel& model = app->masterShortcuts().model();
    const std::string entry = model.tooltip(1);
    ASSERT_FALSE(entry.empty());
    // The button must start out merely bound, or the Running face expected later would prove
    // nothing about the press.
    ASSERT_EQ(model.face(1), MasterShortcutsModel::Face::Bound);

    app->window().syncPlaybackViews();
    frmPlayBackControl* owner = nullptr;
    // Views count from 1 and the walk ends at the first null one or once an owner is found.
    // Windows holding another kind of widget are skipped by the cast. Passing false looks for the
    // entry; the press itself is the later call with true.
    for (int32_t n = 1; app->window().playbackView(n) && !owner; ++n)
        if (auto* control = qobject_cast<frmPlayBackControl*>(app->window().playbackView(n)->widget()))
            if (control->checkForShortcut(entry, false))
                owner = control;
    ASSERT_NE(owner, nullptr) << entry;
    EXPECT_TRUE(owner->checkForShortcut(entry, true));

    int32_t playback = 0;
    ASSERT_TRUE(app->context().playbackRegistry.returnIfFilenameIsRunning(entry, playback));
    EXPECT_EQ(model.face(1), MasterShortcutsModel::Face::Running);
    EXPECT_EQ(panel->button(1)->property("faceColour").toInt(), 0xFF0000);
    // Button 2 keeps its bound orange: only the button of the started sequence may change.
    EXPECT_EQ(panel->button(2)->property("faceColour").toInt(), 0x0080FF);
}

TEST_F(MasterShortcutsAppTest, HelpShowsTheKeyListWithItsSeparators)
{
    QAction* help = menuAction("clkShortcutsDefined");
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->text().toStdString(), "Shortcuts Defined");
    help->trigger();
    auto* window = app->window().findChild<ShortcutsDefined*>("ShortcutsDefined");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle().toStdString(), "Shortcuts Defined");
    QListWidget* list = window->list();
    // Fatal on a mismatch, because item() returns null past the end and the checks below
    // dereference rows up to 66.
    ASSERT_EQ(list->count(), 67);
    EXPECT_EQ(list->item(0)->text().toStdString(), "A = Strobe All");
    EXPECT_EQ(list->item(5)->text().toStdString(), "F = Foward Step");
    EXPECT_EQ(list->item(15)->text().toStdString(), "Y = Syncronize");
    EXPECT_EQ(list->item(30)->text().toStdString(), "0 = Sequence 10");
    EXPECT_EQ(list->item(52)->text().toStdString(), "Shift + 0 = Multi-Chase Shortcut 10");
    EXPECT_EQ(list->item(66)->text().toStdString(), "F12 = Stop Schedule");
    // Each pair is a row and its exact number of spaces: row 31, straight after "0 = Sequence 10",
    // holds 18. The lengths differ, so a trimmed or evened-out separator fails.
    const std::pair<int, int> separators[] = {{20, 18}, {31, 18}, {42, 19}, {53, 20}, {64, 20}};
    for (const auto& [row, blanks] : separators)
        EXPECT_EQ(list->item(row)->text().toStdString(), std::string(static_cast<std::size_t>(blanks), ' ')) << row;
    EXPECT_EQ(list->selectionMode(), QAbstractItemView::ExtendedSelection);
}

} // namespace
} // namespace brillor::test
