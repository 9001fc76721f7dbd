// The desk's "Advanced" menu over a registry of fake window factories.
#include "ui/programmer/PrefrencesMenu.h"

#include "support/FakePlaybackWindow.h"
#include "engine/mainwindow/PlaybackRegistry.h"
#include "engine/programmer/ToolWindowMenu.h"
#include "engine/show/ShowState.h"
#include "support/ScriptedPrompter.h"
#include "ui/core/WindowFactories.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

#include <optional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace brillor::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The tests open windows from the desk's menu and check which window appears, how often it was
// built and how it is placed. Each test registers fakes with addFake and then builds a menu over
// the same registry, so a triggered item, its handler or openTool ends in a factory that counts
// the build in made and names the widget after its key. What the menu needs from the desk arrives
// through small port objects, seated by a Subscription that the test must keep alive for as long
// as the port should answer. TearDown deletes the fakes still open.
class PrefrencesMenuTest : public ::testing::Test {
protected:
    // A factory that makes a new window every time it is asked, as a careless one would.
    void addFake(const std::string& name)
    {
        windows.add(name, [this, name] {
            ++made[name];
            auto* w = new QWidget;
            // Closing such a window also destroys it, so the menu has to cope with a tool that has
            // gone since it was last opened.
            w->setAttribute(Qt::WA_DeleteOnClose);
            w->setObjectName(QString::fromStdString(name));
            return w;
        });
    }
    void TearDown() override
    {
        // topLevelWidgets returns a list of its own, so deleting while looping over it is fine.
        // Fakes are recognised by name: a hyphen, or one of the three plain names. A new fake
        // whose name has neither must be added here, or it outlives its test.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName().contains('-') || w->objectName() == "matrix" || w->objectName() == "scheduler" ||
                w->objectName() == "visualizer")
                delete w;
    }

    WindowFactories windows;
    // Indexing a name that was never built yields 0, which lets a test check that a factory was
    // not called.
    std::map<std::string, int> made;
};

TEST_F(PrefrencesMenuTest, ItemsStandInTheirSubmenus)
{
    addFake("dmx-monitor");
    PrefrencesMenu menu(windows);
    EXPECT_EQ(menu.title(), "Advanced");
    EXPECT_EQ(menu.objectName(), "Prefrences");
    std::vector<std::string> submenus;
    for (QAction* a : menu.actions())
        submenus.push_back(a->text().toStdString());
    EXPECT_THAT(submenus, ElementsAre("Dmx View", "RGB and Matrix", "Advanced Tools"));
    EXPECT_TRUE(menu.item("clkViewDmxOutWindow")->isEnabled());
    // No factory for the matrix window is registered here, yet its item exists. The trailing space
    // belongs to the expected caption.
    EXPECT_EQ(menu.item("clkViewGondiPixel")->text(), "Gondi Matrix ");
}

TEST_F(PrefrencesMenuTest, ToolOpensOnceAsAToolWindowAboveTheOthers)
{
    addFake("dmx-monitor");
    PrefrencesMenu menu(windows);
    menu.item("clkViewDmxOutWindow")->trigger();
    // The item has already built the window, so this call must hand back the same one: the count
    // below stays at 1.
    QWidget* first = menu.openTool("dmx-monitor");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(made["dmx-monitor"], 1);
    EXPECT_TRUE(first->windowFlags().testFlag(Qt::Tool));
    EXPECT_TRUE(first->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(first->isVisible());
    // Closed, it is made again on the next open.
    first->close();
    QApplication::processEvents();
    // A window deleted on close goes through a DeferredDelete event, which processEvents does not
    // deliver outside a running event loop. Without this line the old window could still exist at
    // the next open.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    menu.openTool("dmx-monitor");
    EXPECT_EQ(made["dmx-monitor"], 2);
}

TEST_F(PrefrencesMenuTest, EachItemAndItsHandlerOpenTheOneWindow)
{
    const struct {
        const char* item;
        const char* window;
        QWidget* (PrefrencesMenu::*handler)();
    } items[] = {{"clkViewDmxOutWindow", "dmx-monitor", &PrefrencesMenu::clkViewDmxOutWindow_Click},
                 {"dmxChannelConfigurationClick", "dmx-configuration",
                  &PrefrencesMenu::dmxChannelConfigurationClick_Click},
                 {"clkPatchList", "patch-list", &PrefrencesMenu::clkPatchList_Click},
                 {"clkRGBEditor", "rgb-editor", &PrefrencesMenu::clkRGBEditor_Click},
                 {"clkViewGondiPixel", "matrix", &PrefrencesMenu::clkViewGondiPixel_Click},
                 {"shapegenmenu", "fx-tool", &PrefrencesMenu::shapegenmenu_Click},
                 {"schedulerclick", toolwindows::kScheduler, &PrefrencesMenu::schedulerclick_Click}};
    // The table's windows are all registered before the menu is built over them.
    for (const auto& i : items)
        addFake(i.window);
    PrefrencesMenu menu(windows);
    int modes = 0;
    const Subscription modeHeard = menu.playbackMode.subscribe([&] { ++modes; });
    for (const auto& i : items) {
        ASSERT_NE(menu.item(i.item), nullptr) << i.item;
        menu.item(i.item)->trigger();
        EXPECT_EQ(made[i.window], 1) << i.item;
        // The item has just opened the window; calling the handler through its member pointer must
        // find that one, so the count is 1 both before and after.
        QWidget* w = (menu.*i.handler)();
        ASSERT_NE(w, nullptr) << i.item;
        EXPECT_EQ(w->objectName().toStdString(), i.window);
        EXPECT_TRUE(w->isVisible()) << i.item;
        EXPECT_EQ(made[i.window], 1) << i.item << " opened twice";
    }
    EXPECT_EQ(modes, 2); // the scheduler's item and its handler both switch to playback mode
}

TEST_F(PrefrencesMenuTest, VisualizerIsBuiltAfreshAndTheEditorUnloadsIt)
{
    addFake("visualizer");
    addFake("profile-editor");
    PrefrencesMenu menu(windows);
    // A QPointer turns null when its widget is destroyed. No events are processed between the
    // calls, so the checks below require the old visualizer to be gone by the time the next call
    // returns.
    QPointer<QWidget> first = menu.orvixVisualizer_Click();
    ASSERT_TRUE(first);
    QPointer<QWidget> second = menu.orvixVisualizer_Click();
    EXPECT_EQ(made["visualizer"], 2);
    EXPECT_FALSE(first);
    ASSERT_TRUE(second);
    QWidget* editor = menu.Fixture_Editor_Click();
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(second);
    EXPECT_FALSE(editor->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(PrefrencesMenuTest, SchedulerOpensInPlaybackModeUnderTheButtonWindow)
{
    // The top is the pages' bottom edge, 0 + 9000, and the left edge is the desk's 300. 9000 +
    // 3726 = 12726 still fits into the work area's 16200. In the next case 15000 + 3726 = 18726
    // does not, so the top moves up to 12474.
    EXPECT_EQ(schedulerPlace({0, 0, 28800, 16200}, {0, 0, 4000, 9000}, {300, 12000, 20000, 4000}),
              (WholeTwipsRect{300, 9000, 28700, 3726}));
    // Pages down to the bottom: as low as it still shows whole.
    EXPECT_EQ(schedulerPlace({0, 0, 28800, 16200}, {0, 0, 4000, 15000}, {0, 0, 0, 0}),
              (WholeTwipsRect{0, 16200 - 3726, 28700, 3726}));
    addFake(toolwindows::kScheduler);
    PrefrencesMenu menu(windows);
    int modes = 0;
    const Subscription modeHeard = menu.playbackMode.subscribe([&] { ++modes; });
    struct Desk final : AdvancedMenuDeskPort {
        WholeTwipsRect deskArea() override { return WholeTwipsRect{1500, 12000, 20000, 4000}; }
        std::vector<std::string> loadedPlaybacks() override { return {}; }
    } desk;
    const Subscription deskSeat = menu.desk.take(desk);
    struct Area final : SchedulerPlacePort {
        WholeTwipsRect workArea() override { return WholeTwipsRect{0, 0, 28800, 16200}; }
        std::optional<WholeTwipsRect> pagesArea() override { return WholeTwipsRect{0, 1500, 4000, 7500}; }
    } area;
    // Held in an optional so that the test can give up the seat midway, while the menu lives on.
    std::optional<Subscription> seat(menu.schedulerArea.take(area));
    QWidget* w = menu.openTool(toolwindows::kScheduler);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(modes, 1);
    // Twips become pixels at 15 to one: left 1500 gives 100, top 1500 + 7500 = 9000 gives 600,
    // width 28700 gives 1913 and height 3726 gives 248, fractions dropped.
    EXPECT_EQ(w->geometry(), QRect(100, 600, 1913, 248));
    // Once the area's module has gone, the scheduler opens where it stands.
    seat.reset();
    w->setGeometry(10, 20, 300, 40);
    EXPECT_EQ(menu.openTool(toolwindows::kScheduler), w);
    EXPECT_EQ(w->geometry(), QRect(10, 20, 300, 40));
}

TEST_F(PrefrencesMenuTest, PresetDataOpensOnlyWithEvents)
{
    addFake("preset-data");
    PrefrencesMenu menu(windows);
    struct Count final : PresetEventCountPort {
        int events = 0;
        int presetEventCount() override { return events; }
    } count;
    const Subscription countSeat = menu.presetEvents.take(count);
    // The port answers with the current value at each call, so changing this reference changes
    // what the same menu sees next.
    int& events = count.events;
    EXPECT_EQ(menu.clkShowPresetData_Click(), nullptr);
    EXPECT_EQ(made["preset-data"], 0);
    events = 2;
    QWidget* w = menu.clkShowPresetData_Click();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(PrefrencesMenuTest, OpeningTheMenuListsTheVisiblePlaybacksOncePerNumber)
{
    ShowState show;
    ScriptedPrompter prompter;
    PlaybackRegistry registry(show, "/nonexistent-brillor-test", prompter);
    auto calls = std::make_shared<CallLog>();
    registry.setWindowFactory([calls] { return std::make_unique<FakePlaybackWindow>(calls); });
    PrefrencesMenu menu(windows);
    // The made-up entry shows that an empty list is announced too: if the menu stayed silent with
    // no playbacks, it would still be here.
    std::vector<std::string> listed{"stale"};
    struct Desk final : AdvancedMenuDeskPort {
        explicit Desk(PlaybackRegistry& r) : registry(r) {}
        WholeTwipsRect deskArea() override { return {}; }
        std::vector<std::string> loadedPlaybacks() override { return loadedPlaybackCaptions(registry); }
        PlaybackRegistry& registry;
    } desk(registry);
    const Subscription deskSeat = menu.desk.take(desk);
    const Subscription listHeard =
        menu.playbackListFilled.subscribe([&](const std::vector<std::string>& captions) { listed = captions; });
    menu.Prefrences_Click();
    EXPECT_THAT(listed, IsEmpty());

    for (int32_t n : {2, 5})
        registry.clkAddPlaybackControl(n, false, true, false);
    // Playback 7 differs from 2 and 5 only in the third argument, and it is the one the list
    // leaves out.
    registry.clkAddPlaybackControl(7, false, false, false);
    // The index counts windows in the order they were added, not playback numbers: window 1 is
    // playback 2 and window 2 is playback 5.
    registry.window(1).setWindowCaption("Two");
    registry.window(2).setWindowCaption("Five");
    menu.Prefrences_Click();
    EXPECT_THAT(listed, ElementsAre("Two", "Five"));
}

} // namespace
} // namespace brillor::test
