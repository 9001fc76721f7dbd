#pragma once
// The top bar's two mode switches, the screen arrangements for one monitor and for dual
// view, the edition skin and the selection of a view layer. They move the windows through
// ShellWindows and keep the bar's state in TopBar. A switch runs to its end before another
// may start: one asked for from inside a switch (a handler run by a window it shows) is
// refused and logged.

#include "engine/core/Notice.h"

#include <string>
#include <vector>

namespace brillor {

class DualMode;
class ScreenList;
class ShellWindows;
class TopBar;

// What the switches read of the show, and where a refused switch is logged.
class ModeSwitchesPort {
public:
    virtual ~ModeSwitchesPort() = default;
    // The show's view names, slot 1 upwards (index 0 unused) and the current playback.
    virtual const std::vector<std::string>& viewNames() const = 0;
    virtual int32_t currentPlayback() const = 0;
    virtual void log(const std::string& text) = 0;
};

struct ModeSwitchParts {
    TopBar& bar;
    ShellWindows& windows;
    ScreenList& screens;
    DualMode& dual;
    ModeSwitchesPort& port;
};

class ModeSwitches {
public:
    explicit ModeSwitches(ModeSwitchParts parts) : p_(std::move(parts)) {}

    void cmdPlaybackMode_Click();
    void cmdProgramingMode_Click();
    // One monitor, or the dual-view arrangement when dual view is active.
    void arrangeScreenLayout();
    void switchSoftwareMode();
    void showPageButtons();
    void hidePageButtons();
    // A left release on layer button i: the stage shows that view and the button is marked.
    void selectLayer(int32_t i);
    void stepLayer(bool forward);
    // Raised each time a layer button is selected, by any means (the wing's view LEDs).
    Notice<int32_t> layerSelected;

    int64_t refusedSwitches() const { return refused_; }

private:
    bool enter(const char* what);
    void oneMonitorArrangement();
    void dualViewArrangement();

    ModeSwitchParts p_;
    bool switching_ = false;
    int64_t refused_ = 0;
};

} // namespace brillor
