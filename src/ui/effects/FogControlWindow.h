#pragma once
// "Fog Control" over the fog controller, framelessly inside the main window's work area:
// made hidden once the controller runs, placed on the line below the Fixture List, its keys
// reaching the desk's hot keys and its sliders locked with the user mode. Tools ▸ "Fog
// Control" opens it, and tells once that no fog machine is patched (again only after one
// came and went).

#include "engine/core/Subscription.h"

#include <QMetaObject>
#include <QPointer>

#include <cstdint>
#include <filesystem>

namespace brillor {

class FogController;
class FogOutput;
class HotKeyFilter;
class Prompter;
class WidgetUserModeControls;
class ZelIni;
class frmFogControl;
class frmPlayBackManager;

// Where the window's top edge goes: the line below the Fixture List, in twips.
class FogWindowTop {
public:
    virtual ~FogWindowTop() = default;
    virtual int32_t fogWindowTopTwips() const = 0;
};

class FogControlWindow {
public:
    static constexpr const char* kNoFogMachine =
        "No fog or haze machine is patched, so Fog Control has nothing to drive. Patch one to use it.";

    FogControlWindow(frmPlayBackManager& mainWindow, HotKeyFilter& keys, WidgetUserModeControls& userMode,
                     const FogOutput& output, const ZelIni& settings, Prompter& prompter, const FogWindowTop& top,
                     std::filesystem::path placementStore);
    ~FogControlWindow();
    FogControlWindow(const FogControlWindow&) = delete;
    FogControlWindow& operator=(const FogControlWindow&) = delete;

    // The controller the window is made over, once it runs.
    void attach(FogController& fog);
    // The window made, hidden, when it is not yet and a controller runs.
    void make();
    // Shown above the others; null while no controller runs.
    frmFogControl* open();
    void hide();
    // The controller changed outside the window (the Insert key).
    void refresh();
    // The window's place stored at program end (nothing reads it back: each run places it
    // anew).
    void storePlace();
    frmFogControl* window() const;

private:
    frmPlayBackManager& mainWindow_;
    HotKeyFilter& keys_;
    const FogOutput& output_;
    const ZelIni& settings_;
    Prompter& prompter_;
    const FogWindowTop& top_;
    std::filesystem::path placementStore_;
    FogController* fog_ = nullptr;
    QPointer<frmFogControl> window_;
    bool locked_ = false;
    // The operator has been told that no fog machine is patched.
    bool noMachineTold_ = false;
    Subscription toolsEntry_;
    QMetaObject::Connection lockHeard_;
};

} // namespace brillor
