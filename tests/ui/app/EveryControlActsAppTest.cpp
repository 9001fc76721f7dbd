// Every command an operator can reach from the menus, the top bar and the page windows'
// menus is there with its action: enabled unless its own condition holds, and connected to
// something that runs. A control whose target is missing fails here rather than standing
// greyed out in the program.
#include "TestApp.h"

#include "app/ButtonPageWindows.h"
#include "ui/mainwindow/frmPlayBackManager.h"
#include "app/ShellFrame.h"
#include "ui/buttons/TapSyncPanel.h"
#include "ui/buttons/frmSequenceShortcuts.h"
#include "ui/core/SkinnedButton.h"
#include "ui/programmer/Main.h"
#include "ui/shell/frmTop.h"
#include "ui/show/ShowMenus.h"
#include "engine/Context.h"
#include "engine/playback/SequenceFile.h"

#include <QAction>
#include <QApplication>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace brillor::test {
namespace {

// Reads how many slots a signal of a Qt object reaches (QObject keeps that to itself).
struct Receivers : QObject {
    static int of(const QObject* o, const char* signal)
    {
        // A pointer to the member, taken here where it may be named, calls it on the object
        // as it is: no cast to a type the object is not.
        int (QObject::*count)(const char*) const = &Receivers::receivers;
        return (o->*count)(signal);
    }
};

// Every menu an action stands in listens to its trigger itself; a command is one more.
bool acts(const QAction* a)
{
    qsizetype menus = 0;
    for (const QObject* o : a->associatedObjects())
        menus += qobject_cast<const QMenu*>(o) ? 1 : 0;
    return Receivers::of(a, SIGNAL(triggered(bool))) > menus || Receivers::of(a, SIGNAL(toggled(bool))) > 0;
}

std::string label(const QAction* a) { return a->text().toStdString() + " [" + a->objectName().toStdString() + "]"; }

struct Walk {
    std::vector<std::string> disabled, dead;
    std::set<const QMenu*> seen;

    void menu(QMenu* m, const std::string& path)
    {
        if (!m || !seen.insert(m).second)
            return;
        emit m->aboutToShow(); // menus that fill as they open
        for (QAction* a : m->actions()) {
            if (a->isSeparator() || !a->isVisible())
                continue;
            const std::string here = path + " > " + label(a);
            if (a->menu()) {
                menu(a->menu(), here);
                continue;
            }
            if (!a->isEnabled())
                disabled.push_back(here);
            if (!acts(a))
                dead.push_back(here);
        }
        emit m->aboutToHide();
    }

    void button(const SkinnedButton* b, const std::string& name)
    {
        if (!b->isEnabled())
            disabled.push_back(name);
        if (Receivers::of(b, SIGNAL(clicked(bool))) == 0 && Receivers::of(b, SIGNAL(pressed())) == 0)
            dead.push_back(name);
    }
};

class EveryControlActsApp : public DemoApp {};

TEST_F(EveryControlActsApp, EveryMenuEntryOfTheMainWindowIsEnabledAndActs)
{
    Walk walk;
    for (QAction* a : app->window().menuBar()->actions())
        walk.menu(a->menu(), a->text().toStdString());
    // Disabled by their own condition: the product's web site is offered only when the
    // settings name one (the demo names none), and fine adjustment needs a preset pressed
    // first. "Display Sequence shape of Current Fixture" stands in the Shapes menu with no
    // command of its own.
    EXPECT_THAT(walk.dead, ::testing::ElementsAre(::testing::HasSubstr("[showcurrentshape]")));
    EXPECT_THAT(walk.disabled, ::testing::UnorderedElementsAre(::testing::HasSubstr("[showcurrentshape]"),
                                                                ::testing::HasSubstr("[mnuFineAdjust]"),
                                                                ::testing::HasSubstr("[clkOnlineHelp]")));
}

// The windows on screen: top-level windows and the main window's inner windows.
std::set<QWidget*> shownWindows()
{
    std::set<QWidget*> shown;
    for (QWidget* w : QApplication::allWidgets())
        if (w->isVisible() && (w->isWindow() || qobject_cast<QMdiSubWindow*>(w)))
            shown.insert(w);
    return shown;
}

TEST_F(EveryControlActsApp, ToolsShowsItsEntriesInOrderAndEachOpensItsWindow)
{
    // What the operator reads, top to bottom.
    const std::vector<std::string> captions{"DMX Input",       "DMX Record",     "Settings\u2026",
                                            "BackUp\u2026",    "Save Sequence Button...",
                                            "Palettes",        "3D Viewer",      "Color Pallette",
                                            "Fog Control",     "Master Dimmer",  "Playback Submasters",
                                            "Master Sequence Shortcuts"};
    // "Save Sequence Button..." saves the current playback's sequence: one is loaded.
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->buttonPages().firstLoad(); }, 5000));
    Context& ctx = app->context();
    int32_t doc = 1;
    const std::filesystem::path page = SequenceFile::pageFolder(home.path(), "Demo", "Page 1");
    ASSERT_EQ(ctx.playbackRegistry.loadSequenceInDoc(doc, (page / "Dimmer Fade.ASQ").string(), true, 0, 100), 1);
    ctx.show.currentPlayback = 1;

    std::vector<std::string> shown;
    for (QAction* a : toolsMenu(app->window())->actions()) {
        if (a->isSeparator())
            continue;
        const std::string caption = a->text().toStdString();
        shown.push_back(caption);
        EXPECT_TRUE(a->isEnabled()) << caption;
        EXPECT_TRUE(toolsEntryFilled(app->window(), a->objectName().toLatin1().constData())) << caption;
        if (QMenu* submenu = a->menu()) {
            emit submenu->aboutToShow();
            EXPECT_FALSE(submenu->actions().isEmpty()) << caption << " lists nothing";
            emit submenu->aboutToHide();
            continue;
        }
        const std::set<QWidget*> before = shownWindows();
        a->trigger();
        QCoreApplication::processEvents();
        const std::set<QWidget*> after = shownWindows();
        EXPECT_TRUE(std::any_of(after.begin(), after.end(), [&](QWidget* w) { return !before.count(w); }))
            << caption << " opens no window";
    }
    EXPECT_EQ(shown, captions);
}

TEST_F(EveryControlActsApp, EveryButtonAndMenuOfTheTopBarActs)
{
    frmTop& bar = app->shell().view();
    Walk walk;
    // 0 and 9 carry no command; 8 ("Settings") answers the press itself, not the click.
    for (int i = 1; i <= 7; ++i)
        walk.button(bar.cmdTop(i), "cmdTop(" + std::to_string(i) + ")");
    EXPECT_TRUE(bar.cmdTop(8)->isEnabled());
    walk.button(bar.cmdBlackOut(), "cmdBlackOut");
    for (int k = 0; k < 7; ++k)
        walk.button(bar.pageButton(k), bar.pageButton(k)->objectName().toStdString());
    walk.menu(bar.clkPatchMenu(), "Patch Menu");
    walk.menu(bar.ClkLayerMenu(), "layerMenu");
    // The product's web site is offered only when the settings name one; the demo names none.
    walk.menu(bar.clkHelp(), "Help Menu");
    EXPECT_THAT(walk.dead, ::testing::IsEmpty());
    EXPECT_THAT(walk.disabled, ::testing::ElementsAre(::testing::HasSubstr("clkOnlineHelp")));
}

TEST_F(EveryControlActsApp, ThePageWindowsMenusAndTapSyncReachTheirTargets)
{
    frmSequenceShortcuts& pages = app->buttonPageWindows().window();
    Walk walk;
    walk.menu(pages.pageMenu(), "page menu");
    walk.menu(pages.buttonMenu(), "button menu");
    walk.menu(pages.groupMenu(), "group menu");
    EXPECT_THAT(walk.dead, ::testing::IsEmpty());
    EXPECT_THAT(walk.disabled, ::testing::IsEmpty());
    EXPECT_NE(pages.tapSyncPanel()->audioTrigger.get(), nullptr);
}

} // namespace
} // namespace brillor::test
