#pragma once
// The top bar in the running program: the bar's model, its mode switches and its window
// in the main window's central column above the work area; the windows the switches move
// (the button pages, the stage view, the Fixture List, the fog window, and the windows other
// parts plug in with setWindow); the calls the rest of the program makes on the bar (show
// loading, the patch, the stage, the output tick's clock, console mode's status
// line); the guarded yield of long loops; the monitor chooser; and the smoke names
// "top-bar", "playback-mode" and "monitor-chooser".

#include "engine/shell/ShellWindows.h"

#include <functional>
#include <memory>
#include <string>

class QWidget;

namespace brillor {

class ButtonPages;
class ButtonPageWindows;
class Context;
class DeskController;
class DualMode;
class EffectsTools;
class HotKeyFilter;
class Main;
class ModeSwitches;
class StageView;
class StageViewWindow;
class TickErrorLog;
class TopBar;
class WindowFactories;
class YieldGuard;
class frmPlayBackManager;
class frmTop;

struct ShellFrameParts {
    Context& ctx;
    frmPlayBackManager& window;
    TopBar& bar;
    ButtonPages& pages;
    ButtonPageWindows& pageWindows;
    StageView& stage;
    StageViewWindow& stageWindow;
    DeskController& desk;
    Main& programming;
    EffectsTools& effects;
    HotKeyFilter& keys;
    TickErrorLog& errorLog;
    std::function<QWidget*()> fixtureList;        // the Fixture List's frame while loaded, else null
};

class ShellFrame {
public:
    explicit ShellFrame(ShellFrameParts parts);
    ~ShellFrame();

    void install(WindowFactories& windows);
    // The end of start-up in console mode: no menu bar and no title bar.
    void afterStartUp();

    TopBar& bar();
    ModeSwitches& switches();
    DualMode& dualMode();
    YieldGuard& yieldGuard();
    frmTop& view();
    // A window the switches show, hide and place: the widget it answers (a work-area
    // child's frame); null while it does not exist.
    void setWindow(ShellWindow which, std::function<QWidget*()> widget);
    // The palette window's own calls at a switch: its place under the bar and its wheels.
    std::function<void()> onChangeTODualView, onRefreshwheels;

private:
    struct Parts;
    std::unique_ptr<Parts> p_;
};

} // namespace brillor
