// The DMX tools of the running program, from the main window's Tools menu: DMX input from
// an interface reaches the live levels through a patch row, and closing the window hands
// the interface back to the frame output.
#include "TestApp.h"
#include "app/BrillorApp.h"
#include "app/MasterShortcutsWiring.h"
#include "app/MasterWindows.h"
#include "app/SchedulerWiring.h"

#include "engine/Context.h"
#include "engine/buttons/PlaybackSubmasterPanel.h"
#include "engine/remote/MasterShortcutsModel.h"
#include "engine/triggers/SchedulerModel.h"
#include "engine/output/DmxDevices.h"
#include "io/output/DmxFrameSender.h"
#include "engine/show/ComputerShutdown.h"
#include "engine/show/ProgramFolder.h"
#include "support/FakeDmxInterface.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"
#include "ui/output/Dmxrecord.h"
#include "ui/output/frmDmxInput.h"
#include "ui/output/frmDmxOutDisplay.h"
#include "ui/mainwindow/frmPlayBackManager.h"
#include "ui/programmer/PrefrencesMenu.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <gmock/gmock.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <functional>
#include <limits>
#include <thread>

namespace brillor::test {
namespace {

template <typename Window>
Window* topLevel()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<Window*>(w); found && found->isVisible())
            return found;
    return nullptr;
}

class DmxToolsApp : public DemoApp {
protected:
    QAction* tool(const char* name)
    {
        QMenu* tools = app->window().menuBar()->findChild<QMenu*>("toolsMenu");
        return tools ? tools->findChild<QAction*>(name, Qt::FindDirectChildrenOnly) : nullptr;
    }

};

TEST_F(DmxToolsApp, TheToolsMenuStandsBeforeHelpAndOpensEachWindowOnce)
{
    QStringList menus;
    for (QAction* a : app->window().menuBar()->actions())
        if (a->menu())
            menus << a->menu()->objectName();
    ASSERT_GE(menus.indexOf("toolsMenu"), 0);
    EXPECT_EQ(menus.indexOf("toolsMenu") + 1, menus.indexOf("mnuHelp"));
    QStringList captions;
    for (QAction* a : app->window().menuBar()->findChild<QMenu*>("toolsMenu")->actions())
        captions << a->text();
    EXPECT_TRUE(captions.contains("DMX Input") && captions.contains("DMX Record"));

    // The output monitor opens from the desk's "Advanced" menu.
    QAction* monitorItem = app->advancedMenu().item("clkViewDmxOutWindow");
    ASSERT_NE(monitorItem, nullptr);
    EXPECT_EQ(monitorItem->text(), "Dmx Output Window");
    ASSERT_TRUE(monitorItem->isEnabled());
    monitorItem->trigger();
    monitorItem->trigger();
    frmDmxOutDisplay* monitor = topLevel<frmDmxOutDisplay>();
    ASSERT_NE(monitor, nullptr);
    int monitors = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        monitors += qobject_cast<frmDmxOutDisplay*>(w) && w->isVisible() ? 1 : 0;
    EXPECT_EQ(monitors, 1);
    EXPECT_TRUE(monitor->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    tool("mnuDmxRecord")->trigger();
    ASSERT_NE(topLevel<Dmxrecord>(), nullptr);
    EXPECT_EQ(topLevel<Dmxrecord>()->windowTitle(), "DMX Record");
}

TEST_F(DmxToolsApp, InputFromAnInterfaceReachesTheLevelsAndClosingReturnsItToOutput)
{
    Context& ctx = app->context();
    ClsMarlokDongle& dongle = ctx.dmxDevices->dmxDongleCollection.at(0);
    tool("mnuDmxInput")->trigger();
    frmDmxInput* window = topLevel<frmDmxInput>();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->interfaces()->count(), 1);
    EXPECT_EQ(window->interfaces()->item(0)->text().toStdString(),
              "Serial Number: " + dongle.mySerialNumber + "      Universe1");
    window->setRows({{"Patch 1 To 1", "Not Applicable", "1", "2", "450"}});
    window->interfaces()->item(0)->setSelected(true);
    QTest::mouseClick(window->activateButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dongle.myReadMode; }, 5000));
    EXPECT_THAT(window->interfaces()->item(0)->text().toStdString(), ::testing::HasSubstr("In DMX Record Mode"));

    // Input mode: the output sends it nothing.
    const int frames = interfaces[0]->frameCount;
    for (uint8_t b : {3, 0, 0, 77, 88})
        interfaces[0]->toHost.push_back(b);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ctx.show.dmxLevels[450] == 77 && ctx.show.dmxLevels[451] == 88; }, 3000));
    QTest::qWait(150);
    EXPECT_EQ(interfaces[0]->frameCount, frames);
    EXPECT_EQ(interfaces[0]->framesInInputMode, 0);

    window->close();
    EXPECT_FALSE(dongle.myReadMode);
    ASSERT_TRUE(QTest::qWaitFor([&] { return interfaces[0]->frameCount > frames; }, 3000));
}

// Event rows act on the running program's own panels. A "Sequence Shortcut" row presses the
// MASTER Shortcuts panel's button bound to its file: the button shows the sequence running,
// and a schedule running in relative time keeps running (only the operator's press stops
// it); the row falling back stops the sequence. A "Submaster" row sets its playback's fader
// to the level over 2.55, a "Sub & Bump Go" row at full level takes the fader to its top.
// A media row changes nothing.
TEST_F(DmxToolsApp, InputEventRowsReachTheShortcutPanelTheSubmastersAndTheirPlaybacks)
{
    Context& ctx = app->context();
    ClsMarlokDongle& dongle = ctx.dmxDevices->dmxDongleCollection.at(0);
    const std::string demo = "Demo\\Page 1\\Colour Chase.ASQ";
    ASSERT_GT(ctx.show.masterShortcutFiles.size(), 5u);
    ctx.show.masterShortcutFiles[5] = demo; // button 4
    MasterShortcutsModel& panel = app->masterShortcuts().model();
    panel.load();
    ASSERT_EQ(panel.face(4), MasterShortcutsModel::Face::Bound);
    PlaybackSubmasterPanel& faders = app->masters().playbackSubmasters();
    ASSERT_GE(faders.submasterCount(), 4);
    app->scheduler().view().clocks().tickByHand(); // the schedule's rows stay still
    app->scheduler().view().startScheduleFromStep(home.path() / "Sequences" / "Demo" / "Page 2" / "Demo Timeline.ASC");
    ASSERT_TRUE(app->scheduler().model().relativetimego());

    tool("mnuDmxInput")->trigger();
    frmDmxInput* window = topLevel<frmDmxInput>();
    ASSERT_NE(window, nullptr);
    window->setRows({{"Sequence Shortcut", demo, "100", "3", "0"},
                     {"Submaster", "Not Applicable", "10", "4", "2"},
                     {"Sub & Bump Go", "Not Applicable", "10", "5", "3"},
                     {"Start Media File", "clip.avi", "10", "6", "0"}});
    window->interfaces()->item(0)->setSelected(true);
    QTest::mouseClick(window->activateButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dongle.myReadMode; }, 5000));

    auto send = [&](uint8_t s3, uint8_t s4, uint8_t s5, uint8_t s6) {
        // A packet: its length (start code and six slots, two bytes), the start code, slots 1..6.
        for (uint8_t b : {uint8_t{7}, uint8_t{0}, uint8_t{0}, uint8_t{0}, uint8_t{0}, s3, s4, s5, s6})
            interfaces[0]->toHost.push_back(b);
    };
    auto running = [&] {
        int32_t playback = 0;
        return ctx.playbackRegistry.returnIfFilenameIsRunning(demo, playback) ? playback : 0;
    };
    auto fader = [&](int32_t playback) {
        const SubmasterColumn* column = faders.column(playback);
        return column ? column->fader : -1;
    };
    const int32_t fader2 = fader(2);
    faders.setSubmaster(3, 0);
    ASSERT_EQ(fader(3), 0);
    send(99, 9, 9, 9); // every row below its threshold: nothing moves
    QTest::qWait(200);
    EXPECT_EQ(running(), 0);
    EXPECT_EQ(fader(2), fader2);

    send(100, 204, 9, 255);
    ASSERT_TRUE(QTest::qWaitFor([&] { return running() > 0 && fader(2) == 80; }, 3000)) << fader(2);
    const int32_t playback = running();
    EXPECT_EQ(ctx.show.currentPlayback, playback);
    EXPECT_EQ(panel.face(4), MasterShortcutsModel::Face::Running);
    EXPECT_TRUE(app->scheduler().model().relativetimego());
    EXPECT_EQ(ctx.playbackOperations.getDimmerValue(2), 80);

    send(100, 204, 255, 255);
    ASSERT_TRUE(QTest::qWaitFor([&] { return fader(3) == 100; }, 3000)) << fader(3);

    send(0, 204, 255, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return running() == 0; }, 3000));
    window->close();

    // The operator's press of the same button does stop the schedule.
    panel.press(4);
    EXPECT_FALSE(app->scheduler().model().relativetimego());

    std::ifstream in(ctx.appLog());
    const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(log.find("no submaster faders"), std::string::npos) << log;
    EXPECT_EQ(log.find("has no window"), std::string::npos) << log;
}

// The sender thread holds the last frame it was given, which names the interface, and
// sends it again at each of its deadlines. Switching the interface into input mode must
// take that frame back first: here the GUI thread stays busy after the switch, so no new
// tick can replace the frame before the sender's next deadline.
TEST_F(DmxToolsApp, NoFrameComposedBeforeTheSwitchReachesAnInterfaceInInputMode)
{
    Context& ctx = app->context();
    ClsMarlokDongle& dongle = ctx.dmxDevices->dmxDongleCollection.at(0);
    const struct {
        const char* window;
        std::function<DmxInputSession&()> start;
    } starts[] = {
        {"DMX Input",
         [&]() -> DmxInputSession& {
             tool("mnuDmxInput")->trigger();
             frmDmxInput* w = topLevel<frmDmxInput>();
             w->interfaces()->item(0)->setSelected(true);
             w->cmdActivate();
             return *w->session();
         }},
        {"DMX Record",
         [&]() -> DmxInputSession& {
             tool("mnuDmxRecord")->trigger();
             Dmxrecord* w = topLevel<Dmxrecord>();
             w->command1();
             return w->session();
         }},
    };
    app->frameSender().setInterval(5);
    for (const auto& s : starts) {
        SCOPED_TRACE(s.window);
        const int before = interfaces[0]->frameCount;
        ASSERT_TRUE(QTest::qWaitFor([&] { return interfaces[0]->frameCount > before + 2; }, 3000));
        DmxInputSession& session = s.start();
        ASSERT_TRUE(session.settling());
        session.step(std::numeric_limits<int64_t>::max() / 2); // the pause is over
        ASSERT_TRUE(dongle.myReadMode);
        ASSERT_TRUE(interfaces[0]->inputMode);
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        EXPECT_EQ(interfaces[0]->framesInInputMode, 0);
        // The output comes back for the other interfaces (none here) and for this one once
        // the window lets it go.
        QTest::qWait(100);
        EXPECT_EQ(interfaces[0]->framesInInputMode, 0);
        EXPECT_TRUE(app->window().outputTimerEnabled());
        session.stop();
        EXPECT_FALSE(dongle.myReadMode);
        const int stopped = interfaces[0]->frameCount;
        ASSERT_TRUE(QTest::qWaitFor([&] { return interfaces[0]->frameCount > stopped; }, 3000));
    }
}

} // namespace
} // namespace brillor::test
