// The program's modules on the demo show: after start-up they hear the shared engine
// objects' notices and fill the shared hooks they answer; once they are taken down (as the
// program's end does first), none of them is left subscribed to or hooked into the objects
// that outlive them.
#include "TestApp.h"

#include "engine/triggers/AudioTriggerModel.h"
#include "ui/triggers/AudioTriggerTimers.h"
#include "app/ButtonPageWindows.h"
#include "app/EffectsTools.h"
#include "app/TopBarWiring.h"
#include "engine/buttons/ButtonPages.h"
#include "engine/mainwindow/PlaybackRegistry.h"
#include "engine/palettes/PaletteController.h"
#include "engine/playback/SoundMatrixEffect.h"
#include "engine/programmer/HotKeys.h"
#include "engine/remote/MidiDispatch.h"
#include "engine/shell/TopBar.h"
#include "ui/mainwindow/frmPlayBackManager.h"
#include "ui/palettes/PalettesMenu.h"
#include "ui/playback/frmPlayBackControl.h"
#include "ui/programmer/HotKeyFilter.h"
#include "ui/patch/PatchWindowsOnDesk.h"
#include "ui/show/MainWindowShowHooks.h"
#include "io/remote/MIDIEngine.h"

#include <QTest>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

namespace brillor::test {
namespace {

class ModuleConnectionsApp : public DemoApp {
protected:
    struct Heard {
        const char* notice;
        std::function<std::size_t()> subscribers;
    };
    // The notices of the shared objects, each heard by at least one module.
    std::vector<Heard> sharedNotices()
    {
        BrillorApp& a = *app;
        std::vector<Heard> notices{
                        {"a palette change", [&a] { return a.palettes().changed.subscriberCount(); }},
            {"a top bar change", [&a] { return a.topBar().changed.subscriberCount(); }},
            {"programming mode", [&a] { return a.topBar().programmingModeEntered.subscriberCount(); }},
            {"playback mode", [&a] { return a.topBar().playbackModeEntered.subscriberCount(); }},
            {"the page buttons' reload", [&a] { return a.showHooks().pageButtonsReload.subscriberCount(); }},
            {"the active page button's press", [&a] { return a.showHooks().activePageButtonPress.subscriberCount(); }},
            {"the playing marks' refresh", [&a] { return a.showHooks().currentlyPlayingRefresh.subscriberCount(); }},
            {"the Fixture List's reload", [&a] { return a.context().show.fixturesListed.subscriberCount(); }},
            {"the Fixture List's close", [&a] { return a.showHooks().fixtureListClose.subscriberCount(); }},
            {"the 3D view's unloading", [&a] { return a.showHooks().visualizerClosing.subscriberCount(); }},
            {"strobe all for a recorded schedule",
             [&a] { return a.effects().strobe().eventForSchedule.subscriberCount(); }},
            {"an interface plugged in", [&a] { return a.context().dmxDevices->arrived.subscriberCount(); }},
            {"a tap or a stopped metronome", [&a] { return a.audioTriggerModel().changed.subscriberCount(); }},
            {"the beat detector's tick", [&a] { return a.audioTriggerModel().ticked.subscriberCount(); }},
            {"a beat's call of the scheduler's trigger",
             [&a] { return a.audioTriggerModel().triggerCalled.subscriberCount(); }},
            {"a beat for the auto-pilot", [&a] { return a.audioTriggerModel().beat.subscriberCount(); }},
            {"the tap button's colour", [&a] { return a.audioTriggerModel().tapColourChanged.subscriberCount(); }},
            {"the tap button's caption",
             [&a] { return a.audioTriggerModel().tapCaptionChanged.subscriberCount(); }},
        };
        // Tools ▸ Palettes goes with its module (and the model it shows).
        if (PalettesMenu* menu = palettesMenu()) {
            notices.push_back({"the palettes menu's rebuild", [menu] { return menu->filled.subscriberCount(); }});
            notices.push_back({"a palette type's submenu", [menu] { return menu->typeFilled.subscriberCount(); }});
        }
        return notices;
    }
    PalettesMenu* palettesMenu()
    {
        // PalettesMenu has no meta-object of its own: it is found by its name.
        return static_cast<PalettesMenu*>(app->window().findChild<QMenu*>(QStringLiteral("mnuPalettes")));
    }
};

TEST_F(ModuleConnectionsApp, EveryModuleLetsGoOfTheSharedObjectsWhenItEnds)
{
    ASSERT_NE(palettesMenu(), nullptr);
    for (const Heard& n : sharedNotices())
        EXPECT_GE(n.subscribers(), 1u) << n.notice << " is heard after start-up";
    // The button pages' own notices, heard by the modules around them.
    ButtonPages& pages = app->buttonPages();
    EXPECT_GE(pages.model.changed.subscriberCount(), 1u);
    EXPECT_GE(pages.model.pageShown.subscriberCount(), 1u);
    EXPECT_GE(pages.groups.createModeChanged.subscriberCount(), 1u);
    // The playbacks reach the button pages and the desk's caption while their modules are up.
    PlaybackRegistry& registry = app->context().playbackRegistry;
    EXPECT_EQ(registry.buttonPages.get(), &app->buttonPages());
    EXPECT_NE(registry.deskCaption.get(), nullptr);
    // So does the output tick.
    OutputTickHooks& tick = app->context().outputLoop.hooks;
    EXPECT_EQ(tick.buttonPages.get(), &app->buttonPages());
    EXPECT_NE(tick.deskCaption.get(), nullptr);
    EXPECT_NE(tick.matrix.get(), nullptr);
    // The hot keys and the stage press the top bar's buttons while its command row stands.
    EXPECT_NE(app->topBar().buttons.get(), nullptr);
    // The top bar opens the MIDI module's inputs; the pages offer saved buttons to its wing.
    EXPECT_NE(app->topBar().midiInputs.get(), nullptr);
    EXPECT_NE(pages.wingOffer.get(), nullptr);
    // The playbacks reach the sound-to-matrix module while it is up.
    EXPECT_NE(app->context().playbackContext.program->makeSoundMatrixEffect(), nullptr);
    // The page shortcuts seated in the hot-key filter (which ends with the desk's module), and
    // the scheduler's model in the playback registry.
    EXPECT_NE(app->hotKeyFilter().pageKeys.get(), nullptr);
    EXPECT_NE(app->context().playbackRegistry.schedule.get(), nullptr);
    // A playback grid's time cell opens the top bar's keypad (the views go with the modules).
    const QList<frmPlayBackControl*> views = app->window().findChildren<frmPlayBackControl*>();
    ASSERT_FALSE(views.isEmpty());
    PlaybackControlPort* program = views.front()->program.get();
    ASSERT_NE(program, nullptr);
    EXPECT_TRUE(program->openKeypad(0, 1, QPoint(10, 10)));
    EXPECT_NE(app->topBarWiring().keyPad(), nullptr);
    // A message from a port (a note no one listens to) asks the MIDI module for a drain,
    // which takes it.
    const std::vector<uint8_t> unheardNote{0x8F, 1, 0};
    MIDIEngine& midi = app->midi();
    midi.queueMessage(unheardNote);
    EXPECT_TRUE(QTest::qWaitFor([&] { return midi.queued() == 0; }, 5000)) << "the MIDI module drains the ports";

    app->endModules();
    EXPECT_EQ(palettesMenu(), nullptr) << "Tools ▸ Palettes outlives the model it shows";
    for (const Heard& n : sharedNotices())
        EXPECT_EQ(n.subscribers(), 0u) << n.notice << " is still heard by a module that ended";
    // The button pages are the core's: the playbacks and the tick keep their way to them.
    EXPECT_EQ(registry.buttonPages.get(), &app->buttonPages());
    EXPECT_EQ(registry.deskCaption.get(), nullptr);
    EXPECT_EQ(tick.buttonPages.get(), &app->buttonPages());
    EXPECT_EQ(tick.deskCaption.get(), nullptr);
    EXPECT_EQ(tick.matrix.get(), nullptr);
    EXPECT_EQ(app->topBar().buttons.get(), nullptr);
    EXPECT_EQ(app->topBar().midiInputs.get(), nullptr);
    // The engine's drains reach no module once it has ended: the message waits.
    midi.queueMessage(unheardNote);
    QTest::qWait(50);
    EXPECT_EQ(midi.queued(), 1u);
    // Closing the main window no longer asks the quit sequence, which has ended with them.
    EXPECT_TRUE(app->window().close());
    // The scheduler's model is the core's: the playbacks keep asking it, and no schedule runs.
    const RunningSchedulePort* schedule = app->context().playbackRegistry.schedule.get();
    ASSERT_NE(schedule, nullptr);
    EXPECT_FALSE(schedule->scheduleRunning());
    // The shared objects' answers stay, and find no module once the modules ended.
    MainWindowShowHooks& h = app->showHooks();
    h.cmdColor_Click();
    h.createPalletes();
    h.cmdProgramingMode_Click();
    h.cmdPlaybackMode_Click();
    ASSERT_NE(app->context().playbackRegistry.paletteLive.get(), nullptr);
    EXPECT_FALSE(app->context().playbackRegistry.paletteLiveMode());
    // The playbacks' tools answer as if none were there: no sound effect.
    PlaybackProgramPort* tools = app->context().playbackContext.program;
    ASSERT_NE(tools, nullptr);
    EXPECT_EQ(tools->makeSoundMatrixEffect(), nullptr);
    // The beat detector is the core's: the tempo key still taps it, with no window to show it.
    app->hotKeys().Keyshortcuts(kKeyEnd, 0);
    app->hotKeys().Keyshortcuts(kKeyEnd, 0);
    EXPECT_TRUE(app->audioTriggerTimers().metronomeTimer().isActive());
    // The web remote is the core's: a show's load still stops its server and rebuilds its pages.
    EXPECT_EQ(h.stopServer.subscriberCount(), 1u);
    EXPECT_EQ(h.webInterfaceUpdate.subscriberCount(), 1u);
    // So are the group submasters: the panel still hears every message's GO.
    EXPECT_EQ(app->midiDispatch().midiGO.subscriberCount(), 1u);
    // The program's end after it takes nothing down twice.
    app.reset();
}

} // namespace
} // namespace brillor::test
