// The program's modules taken down one by one, in the reverse of their making and in the
// order they were made: after each goes, the program is driven where the shared objects
// reach into the modules (output ticks; in the reverse order also every entry of Tools and
// Advanced, the patch dialog and the registry of windows), so a callback or pointer a module
// left behind would be called after it has gone (AddressSanitizer reports it; without it, a
// crash or garbage).
#include "TestApp.h"

#include "app/SchedulerWiring.h"
#include "ui/core/WindowFactories.h"
#include "ui/mainwindow/frmPlayBackManager.h"
#include "ui/show/ShowMenus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <set>
#include <string>
#include <vector>

namespace brillor::test {
namespace {

class ModuleTeardownApp : public DemoApp, public ::testing::WithParamInterface<BrillorApp::ModuleOrder> {
protected:
    void SetUp() override
    {
        DemoApp::SetUp();
        ASSERT_TRUE(QTest::qWaitFor([&] { return app->buttonPages().firstLoad(); }, 10000));
        for (const std::string& name : app->windows().names())
            named.insert(name);
    }

    QMenu* menu(const char* objectName) { return app->window().menuBar()->findChild<QMenu*>(objectName); }

    // Every entry of a menu; a submenu is opened as the operator opens it, and its own
    // entries triggered when asked (the Palettes' entries open the colour dialog, modal).
    static void triggerAll(QMenu& m, bool submenuEntries)
    {
        emit m.aboutToShow();
        for (QAction* a : m.actions()) {
            if (a->isSeparator())
                continue;
            if (QMenu* submenu = a->menu()) {
                if (submenuEntries) {
                    triggerAll(*submenu, false);
                } else {
                    emit submenu->aboutToShow();
                    emit submenu->aboutToHide();
                }
            } else {
                a->trigger();
            }
        }
        emit m.aboutToHide();
    }

    // Ticks, and the menus and the patch dialog when asked.
    void drive(bool menus)
    {
        frmPlayBackManager& window = app->window();
        // A few output ticks.
        const int64_t ticks = window.tickCount();
        window.setOutputTimerEnabled(true);
        EXPECT_TRUE(QTest::qWaitFor([&] { return window.tickCount() >= ticks + 2; }, 3000));
        window.setOutputTimerEnabled(false);
        if (!menus)
            return;
        ASSERT_NE(menu("toolsMenu"), nullptr);
        triggerAll(*menu("toolsMenu"), false);
        ASSERT_NE(menu("Prefrences"), nullptr);
        triggerAll(*menu("Prefrences"), true);
        // The patch dialog, from the Fixture menu and by its name.
        ASSERT_NE(menu("mnuFixture"), nullptr);
        for (const char* item : {"mnuPatchFixtures", "mnuDmxConfiguration", "mnuFixtureEditor"})
            if (QAction* a = menu("mnuFixture")->findChild<QAction*>(item))
                a->trigger();
        app->windows().open("patch");
        QCoreApplication::processEvents();
    }

    std::set<std::string> named;
};

TEST_P(ModuleTeardownApp, NoModuleIsReachedAfterItHasGone)
{
    std::vector<std::string> ended;
    app->endModules(GetParam(), [&](const char* module) {
        SCOPED_TRACE(std::string("after ") + module);
        ended.push_back(module);
        // Taken down in their making's order, a module still standing reaches the ones made
        // before it through the references it was made with (a press through the pages it
        // was given): only the ticks go through the shared objects alone.
        drive(GetParam() == BrillorApp::ModuleOrder::Reverse);
    });
    EXPECT_EQ(ended.size(), 17u);
    drive(true);
    // Once all have gone, no entry of Tools reaches one, and the registry names only the
    // program's own windows, which reach the shared objects alone.
    for (const ToolsMenuItem& item : kToolsMenuItems) {
        // DMX Input and Record open the program's own windows; the fog window is the shared
        // effect tools'.
        if (std::set<std::string>{"mnuDmxInput", "mnuDmxRecord", "mnuFogControl"}.count(item.objectName))
            EXPECT_TRUE(toolsEntryFilled(app->window(), item.objectName)) << item.objectName;
        else
            EXPECT_FALSE(toolsEntryFilled(app->window(), item.objectName)) << item.objectName;
    }
    EXPECT_EQ(toolsMenuEntry(app->window(), "mnuPalettes")->menu(), nullptr) << "the Palettes submenu outlives its module";
    const std::vector<std::string> left = app->windows().names();
    EXPECT_LT(left.size(), named.size());
    for (const char* moduleWindow : {"patch", "preferences", "scheduler-window", "matrix", "profile-editor"}) {
        EXPECT_TRUE(named.count(moduleWindow)) << moduleWindow;
        EXPECT_FALSE(app->windows().contains(moduleWindow)) << moduleWindow << " outlives its module";
    }
    for (const char* programWindow : {"main", "about", "dmx-input", "dmx-record", "dmx-monitor"})
        EXPECT_TRUE(app->windows().contains(programWindow)) << programWindow;
    app.reset();
}

// The scheduler's model is the core's and outlives the video output whose two media players
// play its "Start Media File" rows: once that module has gone, a row plays nothing and says
// so, instead of reaching players that have gone with it.
using SchedulerTeardownApp = DemoApp;

TEST_F(SchedulerTeardownApp, TheSchedulersMediaPlayersGoWithTheVideoOutput)
{
    bool checked = false;
    app->endModules(BrillorApp::ModuleOrder::AsMade, [&](const char* module) {
        if (std::string(module) != "preferences")
            return;
        SchedulerModel& scheduler = app->scheduler().model();
        EXPECT_FALSE(scheduler.noPlayers.told());
        scheduler.engine.mediaPlayers->play(1, "clip.mp4", true);
        EXPECT_EQ(scheduler.engine.mediaPlayers->playState(1), 1);
        EXPECT_TRUE(scheduler.noPlayers.told());
        checked = true;
    });
    EXPECT_TRUE(checked);
}

INSTANTIATE_TEST_SUITE_P(Orders, ModuleTeardownApp,
                         ::testing::Values(BrillorApp::ModuleOrder::Reverse, BrillorApp::ModuleOrder::AsMade),
                         [](const ::testing::TestParamInfo<BrillorApp::ModuleOrder>& info) {
                             return info.param == BrillorApp::ModuleOrder::Reverse ? std::string("Reverse")
                                                                                    : std::string("AsMade");
                         });

} // namespace
} // namespace brillor::test
