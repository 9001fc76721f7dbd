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

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <gmock/gmock.h>

#include <set>
#include <string>
#include <vector>

namespace brillor::test {
namespace {

// Reads how many slots a signal of a Qt object reaches (QObject keeps that to itself).
struct Receivers : QObject {
    static int of(const QObject* o, const char* signal)
    {
        return static_cast<const Receivers*>(o)->receivers(signal);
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

TEST_F(EveryControlActsApp, ToolsHoldsEveryEntryOfItsListInTheListsOrder)
{
    std::vector<std::string> shown;
    for (QAction* a : toolsMenu(app->window())->actions())
        if (!a->isSeparator())
            shown.push_back((a->menu() ? a->menu()->objectName() : a->objectName()).toStdString());
    EXPECT_EQ(shown, std::vector<std::string>(kToolsMenuOrder.begin(), kToolsMenuOrder.end()));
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
