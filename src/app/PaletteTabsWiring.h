#pragma once
// The palette window's Groups and LIVE! tabs in the running program: the Groups tab shows
// the show's named groups and the Groups menu's check mark, and readies the stage's
// command line for a group number; live mode is switched from the LIVE! tab, which lists
// the live and altered playbacks and gives them their programmed look back. The Tools
// menu's "Color Pallette" picks a colour into the fixture selected last. Smoke names
// "palette-groups", "palette-live" and "colour-window".

#include "engine/core/Subscription.h"
#include "engine/mainwindow/RegistryPlaybackPeers.h"
#include "engine/palettes/ColorWindow.h"
#include "engine/palettes/LiveMode.h"
#include "engine/palettes/PaletteWindowPorts.h"
#include "ui/palettes/Colorpick.h"

#include <QPointer>

#include <QMainWindow>

#include <functional>
#include <memory>

namespace brillor {

class Context;
class DeskController;
class GroupsMenu;
class PaletteAdjustWiring;
class PaletteController;
class PaletteWindowView;
class StageView;
class StageViewWindow;
class WindowFactories;

struct PaletteTabsParts {
    Context& ctx;
    QMainWindow& mainWindow;
    PaletteController& model;
    PaletteWindowView& window;
    PaletteAdjustWiring& adjust;
    StageView& stage;
    GroupsMenu& groups;
    DeskController& desk;
    std::function<StageViewWindow*()> stageWindow;
};

class PaletteTabsWiring final : public GroupsLiveTabsPort, public LiveTabPort {
public:
    explicit PaletteTabsWiring(PaletteTabsParts parts);
    ~PaletteTabsWiring() override;

    void install(WindowFactories& windows);
    LiveMode& live() { return live_; }
    ColorWindow& colour() { return colour_; }
    // Opens the colour window for the fixture selected last.
    Colorpick* openColourWindow();
    Colorpick* colourWindow() const { return colourWindow_; }
    // GroupsLiveTabsPort.
    bool groupChecked(int32_t group) const override;
    void setGroupCommand() override;
    void readInLivePlaybacks() override;
    // The LIVE! tab's button 0 is the switch.
    void pressLiveSwitch() override { live_.pressSwitch(); }
    void clearLivePreset(int32_t index) override { live_.clearLivePreset(index, false); }
    void setLiveMode(bool live) override { live_.setLiveMode(live); }
    bool liveMode() const override { return live_.liveMode(); }
    // LiveTabPort: the palette window's LIVE! tab, the prompter.
    bool tabOpen() const override;
    void rebuildTab() override { readInLivePlaybacks(); }
    void tell(const std::string& text) override;

private:
    PaletteTabsParts p_;
    LiveMode live_;
    RegistryPlaybackPeers peers_;
    ColorWindow colour_;
    QPointer<Colorpick> colourWindow_;
    Subscription colourEntry_; // Tools' "Color Pallette"
};

} // namespace brillor
