#include "ui/show/ShowMenus.h"

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

namespace brillor {
namespace {

struct NoCommands final : ShowMenuCommands {
    void loadShow() override {}
    void saveShow() override {}
    void saveShowAs() override {}
    void newShow() override {}
    void clearShow() override {}
    void quit() override {}
    void renameFixture() override {}
    void about() override {}
};

// Other areas hang their entries under these menus: each lookup must land on its own menu,
// and a bar without them answers none rather than some other menu.
TEST(ShowMenuFinderTest, FindsEachMenuTheBarWasGiven)
{
    QMainWindow window;
    NoCommands commands;
    addShowMenus(window, commands);
    toolsMenu(window);
    const QMenuBar& bar = *window.menuBar();
    const struct {
        ShowMenu which;
        const char* title;
        const char* item;
    } cases[] = {
        {ShowMenu::File, "&File", "quit"},
        {ShowMenu::Fixture, "F&ixture", "RenameFixture"},
        {ShowMenu::Help, "&Help", "about"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        QMenu* menu = showMenu(bar, c.which);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->title(), QString::fromUtf8(c.title));
        EXPECT_NE(menu->findChild<QAction*>(QString::fromLatin1(c.item)), nullptr);
    }
}

TEST(ShowMenuFinderTest, BarWithoutTheMenusAnswersNone)
{
    QMainWindow window;
    toolsMenu(window);
    window.menuBar()->addMenu(QStringLiteral("&Help"));
    for (ShowMenu which : {ShowMenu::File, ShowMenu::Fixture, ShowMenu::Help})
        EXPECT_EQ(showMenu(*window.menuBar(), which), nullptr);
}

} // namespace
} // namespace brillor
