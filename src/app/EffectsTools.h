#pragma once
// The live effect tools of the running program: strobe all on the Space bar over the stage
// view's selection, and the fog and haze controller on the Insert key and in its "Fog
// Control" window (Tools menu, window name "fog"). Their settings are read from zel.ini
// once the program runs; the strobe's are written back when it ends, the fog's whenever a
// slider's value is set.

#include "engine/core/Subscription.h"
#include "engine/effects/FogController.h"
#include "engine/effects/FogOutput.h"
#include "engine/effects/StrobeEngine.h"
#include "engine/mainwindow/RegistryPlaybackPeers.h"
#include "ui/effects/FogControlWindow.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

namespace brillor {

class Context;
class HotKeyFilter;
class StageView;
class WidgetUserModeControls;
class WindowFactories;
class frmFogControl;
class frmPlayBackManager;

class EffectsTools : private FogMachinePort, private StrobeSelection, private TickErrorLog, private FogWindowTop {
public:
    EffectsTools(Context& ctx, StageView& stage);
    ~EffectsTools();
    EffectsTools(const EffectsTools&) = delete;
    EffectsTools& operator=(const EffectsTools&) = delete;

    // Once start-up has opened the show: the settings read, the strobe ranges of the show
    // looked at, the fog window made (hidden) when it is installed.
    void start();
    // At program end, after a start: the strobe settings written back, the fog window's
    // place stored.
    void unload();

    // Tools ▸ "Fog Control" and the window names "fog" and "fog-control". strobeTopTwips
    // answers the line the window's top edge goes on.
    void installFogWindow(frmPlayBackManager& mainWindow, WindowFactories& windows, HotKeyFilter& keys,
                          WidgetUserModeControls& userMode, std::function<int32_t()> strobeTopTwips,
                          std::filesystem::path placementStore);
    frmFogControl* openFogControl();
    // The top bar's mode switch: the fog window is hidden (the Insert key still fogs).
    void hideFogWindow();

    StrobeEngine& strobe() { return strobe_; }
    // The Insert key held and released: the fog machine while the fog controller runs, and
    // the fog window follows.
    void pressFogKey();
    void releaseFogKey();
    // Null before start.
    FogController* fog() { return fog_.get(); }
    FogOutput& fogOutput() { return fogOutput_; }
    frmFogControl* fogWindow();

private:
    // The fog controller's hits and releases on the rig, and its errors in app.log.
    void hitFog() override;
    void releaseFog() override;
    void reportError(const std::string& text) override;
    // A fog or fan channel the fog output passes over.
    void logError(std::string_view text) override;
    // Strobe all strobes the stage view's selection.
    bool isFixtureSelected(int32_t fixture) const override;
    int32_t fogWindowTopTwips() const override { return strobeTopTwips_ ? strobeTopTwips_() : 0; }

    Context& ctx_;
    RegistryPlaybackPeers playbacks_;
    StageView& stage_;
    StrobeEngine strobe_;
    FogOutput fogOutput_;
    std::unique_ptr<FogController> fog_;
    bool started_ = false;
    std::function<int32_t()> strobeTopTwips_;
    // Made by installFogWindow.
    std::unique_ptr<FogControlWindow> fogWindow_;
};

} // namespace brillor
