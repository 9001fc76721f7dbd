// The program's modules on the demo show: after start-up they hear the shared engine
// objects' notices and fill the shared hooks they answer; once they are taken down (as the
// program's end does first), none of them is left subscribed to or hooked into the objects
// that outlive them.
#include "TestApp.h"

#include "app/ButtonPageWindows.h"
#include "engine/buttons/ButtonPages.h"
#include "engine/palettes/PaletteController.h"
#include "engine/remote/MidiDispatch.h"
#include "engine/shell/TopBar.h"
#include "ui/show/MainWindowShowHooks.h"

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
        return {
            {"the show's closing", [&a] { return a.showHooks().showClosing.subscriberCount(); }},
            {"a palette change", [&a] { return a.palettes().changed.subscriberCount(); }},
            {"a top bar change", [&a] { return a.topBar().changed.subscriberCount(); }},
            {"programming mode", [&a] { return a.topBar().programmingModeEntered.subscriberCount(); }},
            {"playback mode", [&a] { return a.topBar().playbackModeEntered.subscriberCount(); }},
            {"the web server's stop", [&a] { return a.showHooks().stopServer.subscriberCount(); }},
            {"the web pages' rebuild", [&a] { return a.showHooks().webInterfaceUpdate.subscriberCount(); }},
            {"a MIDI GO", [&a] { return a.midiDispatch().midiGO.subscriberCount(); }},
        };
    }
    struct Hook {
        const char* name;
        const std::function<void()>& slot;
    };
    // The show hooks' calls the modules answer (the groups menu, the palette set and the
    // mode switches, through the top bar, are answered by the shared objects themselves).
    std::vector<Hook> showHooks()
    {
        MainWindowShowHooks& h = app->showHooks();
        return {{"onLoadPageButtons", h.onLoadPageButtons},
                {"onPressActivePageButton", h.onPressActivePageButton},
                {"onRefreshCurrentlyPlaying", h.onRefreshCurrentlyPlaying},
                {"onLoadFixtureList", h.onLoadFixtureList},
                {"onCloseFixtureList", h.onCloseFixtureList},
                {"onCreatePalletes", h.onCreatePalletes},
                {"onCmdColorClick", h.onCmdColorClick},
                {"onCloseVisualizer", h.onCloseVisualizer}};
    }
};

TEST_F(ModuleConnectionsApp, EveryModuleLetsGoOfTheSharedObjectsWhenItEnds)
{
    for (const Heard& n : sharedNotices())
        EXPECT_GE(n.subscribers(), 1u) << n.notice << " is heard after start-up";
    // The button pages' own notices, heard by the modules around them.
    ButtonPages& pages = app->buttonPages();
    EXPECT_GE(pages.model.changed.subscriberCount(), 1u);
    EXPECT_GE(pages.model.pageShown.subscriberCount(), 1u);
    EXPECT_GE(pages.groups.createModeChanged.subscriberCount(), 1u);
    std::vector<std::string> hooked;
    for (const Hook& h : showHooks())
        if (h.slot)
            hooked.push_back(h.name);
    EXPECT_FALSE(hooked.empty());

    app->endModules();
    for (const Heard& n : sharedNotices())
        EXPECT_EQ(n.subscribers(), 0u) << n.notice << " is still heard by a module that ended";
    for (const Hook& h : showHooks())
        EXPECT_FALSE(h.slot) << h.name << " still calls into a module that ended";
    // The program's end after it takes nothing down twice.
    app.reset();
}

} // namespace
} // namespace brillor::test
