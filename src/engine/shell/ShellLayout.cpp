/*
 * Works out, in twips, where the top bar's controls and the large windows stand. Each function
 * computes its answer from its arguments alone. The button rows build on a BarGeometry that
 * barLayout has filled in, while the window plans take the bar's height through ShellScreen.
 * Carrying a plan out is left to the caller.
 */
#include "engine/shell/ShellLayout.h"

#include "engine/core/VbNumbers.h"

#include <algorithm>

namespace brillor {

BarGeometry barLayout(double screenWidth, double screenHeight, bool console)
{
    BarGeometry b;
    b.width = 0.995 * screenWidth;
    b.height = console ? 0.14 * screenHeight : kTopBarDesignHeight;
    b.modeWidth = screenWidth / 2 - 200;
    b.modeHeight = 0.42 * b.height;
    b.programmingLeft = screenWidth / 2;
    // With the 1245 bar the mode buttons are 522.9 high, so the second row begins at 45 + 522.9 +
    // 40 = 607.9; modeHeight must be set first.
    b.rowTop = b.modeTop + b.modeHeight + 40;
    b.layer0Left = 0.5 * screenWidth;
    b.blackoutLeft = screenWidth - kBlackoutWidth - 200;
    b.clockTop = b.modeTop + b.modeHeight + 100;
    b.clockLeft = screenWidth - kClockWidth - 200;
    return b;
}

TwipsBox commandButtonBox(const BarGeometry& bar, int i)
{
    // Eight commands side by side in the left half of the second row, 60 twips apart.
    const double room = bar.layer0Left - kPlaybackButtonLeft - 200;
    // On a 28800 wide screen room is 14400 - 135 - 200 = 14065; an eighth less the gap is about
    // 1698, which the clamp brings down to 1200.
    const double width = std::clamp(room / 8 - 60, 300.0, 1200.0);
    // Buttons 1 to 8 take slots 0 to 7; 0 and 9 share the first and last slot.
    const int slot = std::clamp(i - 1, 0, 7);
    return TwipsBox{kPlaybackButtonLeft + slot * (width + 60), bar.rowTop, width, bar.modeHeight};
}

PageButtonRow pageButtonRow(const BarGeometry& bar, bool dualViewMode)
{
    PageButtonRow row;
    row.top = roundHalfEven(bar.rowTop);
    row.height = roundHalfEven(0.46 * bar.height);
    if (dualViewMode) {
        row.height = roundHalfEven(0.9 * bar.height);
        row.top = 0;
    }
    row.firstLeft = dualViewMode ? bar.programmingLeft + bar.modeWidth + 400 : bar.programmingLeft;
    return row;
}

MonitorTwips monitorTwips(const clsMonitor& m, double tppX, double tppY)
{
    return MonitorTwips{m.Left * tppX, m.Top * tppY, m.Width * tppX, m.Height * tppY};
}

// A top above the bar's lower edge counts as that edge, and one past the limit gives 0, not a
// negative height. With a bar of 1245 and a work area of 10000, a window at 1245 asking for 12000
// gets 9900.
double cutToStrip(const ShellScreen& s, double top, double height)
{
    // The bottom strip is docked under the work area: it stays 100 twips below a window
    // only when the window ends 100 twips above the work area's bottom.
    const double room = std::max(0.0, s.barHeight + s.workAreaHeight - 100 - std::max(top, s.barHeight));
    return std::min(height, room);
}

ProgrammingScreen programmingScreen(const ShellScreen& s, double primaryLeft, double primaryWidth, double height)
{
    ProgrammingScreen p;
    p.paletteLeft = primaryLeft;
    p.stage = TwipsBox{primaryLeft + primaryWidth / 2, s.barHeight, primaryWidth / 2, cutToStrip(s, s.barHeight, height)};
    return p;
}

OneMonitorPlan oneMonitorLayout(const ShellScreen& s, const MonitorTwips& first, bool mainMaximised)
{
    OneMonitorPlan plan;
    plan.relayout = !mainMaximised;
    plan.mainNormal = TwipsBox{0, 0, 0.995 * s.screenWidth, 0.995 * s.screenHeight};
    plan.pages = TwipsBox{0, s.barHeight, 0.995 * s.screenWidth, 0.625 * s.screenHeight};
    plan.submasters = TwipsBox{0, plan.pages.top + plan.pages.height + 0.005 * s.screenHeight,
                               0.995 * s.screenWidth, 0.21 * s.screenHeight};
    plan.programmingHeight = 0.5 * first.height;
    return plan;
}

DualPlan dualLayout(const ShellScreen& s, const MonitorTwips& primary, const MonitorTwips& second,
                    const TwipsBox& main)
{
    DualPlan plan;
    // The main window spans both monitors, wherever the second stands.
    const double left = std::min(primary.left, second.left);
    const double top = std::min(primary.top, second.top);
    const double right = std::max(primary.left + primary.width, second.left + second.width);
    const float r = static_cast<float>(right - left);
    plan.main = TwipsBox{left, top, r, 0.995 * s.screenHeight};
    plan.moveMain = main.width != plan.main.width || main.left != plan.main.left || main.top != plan.main.top;
    plan.barWidth = plan.main.width - 600;
    // Client places are desktop places less the main window's corner. With the primary at 0 and
    // the second at -28800, both 28800 wide, the pages land at 0 and the palette at 28800.
    const TwipsBox& frame = plan.moveMain ? plan.main : main;
    const double mLeft = second.left - frame.left;
    const double mTop = second.top - frame.top;
    plan.pages = TwipsBox{mLeft, mTop + s.barHeight, 0.98 * second.width, (second.height - s.barHeight) * 0.675};
    plan.submasters = TwipsBox{mLeft, plan.pages.top + plan.pages.height + 0.005 * s.screenHeight,
                               0.98 * second.width, 0.23 * second.height};
    // Both stand on the primary monitor but take their height from the second.
    plan.programming = programmingScreen(s, primary.left - frame.left, primary.width, 0.675 * second.height);
    return plan;
}

const clsMonitor* secondMonitor(const clsMonitors& monitors)
{
    const clsMonitor& first = monitors.primary();
    // The handle tells monitors apart, not their place in the list. The pointer returned refers
    // into monitors and must not outlive it.
    for (const clsMonitor& m : monitors.Monitors)
        if (m.handle != first.handle)
            return &m;
    return nullptr;
}

} // namespace brillor
