#pragma once
// Where the top bar's controls and the large windows go, as functions of the monitors'
// rectangles, the bar's height and the main window's state. Everything is in twips:
// monitor rectangles converted with the screen's twips per pixel, window places in the main
// window's client twips (the top bar starts at 0, 0; the work area begins under it).

#include "engine/shell/ShellWindows.h"
#include "engine/shell/clsMonitors.h"

namespace brillor {

inline constexpr double kTopBarDesignHeight = 1245;
inline constexpr double kModeButtonTop = 45;
inline constexpr double kPlaybackButtonLeft = 135;
inline constexpr double kPageButtonWidth = 900;
inline constexpr double kLayerButtonWidth = 900;
inline constexpr double kClockWidth = 990;
inline constexpr double kBlackoutWidth = 1050;
inline constexpr int kCommandButtons = 10;
inline constexpr int kPageButtons = 7;

struct BarGeometry {
    double width = 0;
    double height = kTopBarDesignHeight;
    double modeWidth = 0;
    double modeHeight = 0; // also the height of the command and layer buttons
    double playbackLeft = kPlaybackButtonLeft;
    double programmingLeft = 0;
    double modeTop = kModeButtonTop;
    double rowTop = 0; // the second row: command buttons and layer button 0
    double layer0Left = 0;
    double blackoutLeft = 0;
    double clockLeft = 0;
    double clockTop = 0;
};

// The bar at load: 0.995 of the screen's width; console mode 0.14 of its height, else 1245.
BarGeometry barLayout(double screenWidth, double screenHeight, bool console);

// Command button i (0 to 9) of the second row: left and width; 0 and 9 carry no command.
TwipsBox commandButtonBox(const BarGeometry& bar, int i);

struct PageButtonRow {
    double top = 0;
    double height = 0;
    double firstLeft = 0;
    double left(int k) const { return firstLeft + k * (kPageButtonWidth + 5); }
};
// The seven page buttons: the right half of the second row, or in dual view the top row
// right of the programming button.
PageButtonRow pageButtonRow(const BarGeometry& bar, bool dualViewMode);

struct MonitorTwips {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};
MonitorTwips monitorTwips(const clsMonitor& m, double twipsPerPixelX, double twipsPerPixelY);

// What the arrangements know of the screen and the main window.
struct ShellScreen {
    double screenWidth = 0;  // the primary screen, twips
    double screenHeight = 0;
    double barHeight = kTopBarDesignHeight;
    double workAreaHeight = 0; // under the bar, above the docked bottom strip
};

// A window's height from its top, cut to end 100 twips above the docked bottom strip.
double cutToStrip(const ShellScreen& s, double top, double height);

// The programming screen on the primary monitor: palette at the left edge and stage view in
// the right half under the bar, both `height` high, cut to end 100 twips above the bottom strip.
struct ProgrammingScreen {
    double paletteLeft = 0;
    TwipsBox stage;
};
ProgrammingScreen programmingScreen(const ShellScreen& s, double primaryLeft, double primaryWidth, double height);

struct OneMonitorPlan {
    bool relayout = false; // the main window was not maximised (as after dual view)
    TwipsBox mainNormal;
    TwipsBox pages;
    TwipsBox submasters;
    // Palette and stage: half the monitor's height (the stage keeps its own place).
    double programmingHeight = 0;
};
// One monitor: first is the first monitor of the list, in twips.
OneMonitorPlan oneMonitorLayout(const ShellScreen& s, const MonitorTwips& first, bool mainMaximised);

struct DualPlan {
    bool moveMain = false;
    TwipsBox main; // desktop twips: the bounding box of both monitors
    double barWidth = 0;
    TwipsBox pages;
    TwipsBox submasters;
    ProgrammingScreen programming;
};
// Dual view: the programming screen on the primary monitor, the playback screen on the
// second; main is where the main window stands now (desktop twips).
DualPlan dualLayout(const ShellScreen& s, const MonitorTwips& primary, const MonitorTwips& second,
                    const TwipsBox& main);

// The second monitor of dual view: the first monitor in probe order that is not the
// primary; null when there is none.
const clsMonitor* secondMonitor(const clsMonitors& monitors);

} // namespace brillor
