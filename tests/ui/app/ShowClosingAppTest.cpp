// Clearing the show closes every window that shows the old show: the Fixture List, the 3D
// view and the MASTER shortcuts panel, each of which hears the show close.
#include "TestApp.h"

#include "app/MasterShortcutsWiring.h"
#include "app/VisualizerWindows.h"
#include "engine/show/ShowManager.h"
#include "ui/core/WindowFactories.h"
#include "ui/patch/FixtureListWindow.h"
#include "ui/remote/Shortcuts.h"

namespace brillor::test {
namespace {

class ShowClosingAppTest : public DemoApp {};

TEST_F(ShowClosingAppTest, ClearingTheShowClosesTheFixtureListThe3DViewAndTheShortcutsPanel)
{
    ASSERT_NE(app->windows().open("fixture-list"), nullptr);
    ASSERT_NE(app->fixtureListWindow(), nullptr);
    ASSERT_NE(app->visualizer().open(), nullptr);
    ASSERT_NE(app->visualizer().window(), nullptr);
    Shortcuts* panel = app->masterShortcuts().openShortcuts();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->isVisible());

    prompter.messageAnswers.push_back(MessageAnswer::Yes);
    app->showManager().clearShow();
    EXPECT_EQ(app->fixtureListWindow(), nullptr);
    EXPECT_EQ(app->visualizer().window(), nullptr);
    EXPECT_FALSE(app->context().mainState.VisualizerVisible);
    EXPECT_FALSE(panel->isVisible());
}

} // namespace
} // namespace brillor::test
