/*
 * Switches the shell between its playback and programming screens by showing, hiding and placing
 * windows and by updating the bar's state. The two click methods share the switching_ guard; the
 * programming switch arranges the screen first, because the arrangement decides bar.dualViewMode
 * and later steps depend on it. Each arrangement measures the monitors afresh, gets a plan from
 * the layout functions and applies it window by window. The bar's fields are set directly, and
 * bar.notify() announces them once a group of changes is complete.
 */
#include "engine/shell/ModeSwitches.h"

#include "engine/core/BinaryIo.h"
#include "engine/shell/DualMode.h"
#include "engine/shell/ShellLayout.h"
#include "engine/shell/ShellWindows.h"
#include "engine/shell/TopBar.h"
#include "engine/shell/clsMonitors.h"

namespace brillor {

namespace {
// Clears the flag when the scope ends, also when a window call throws; otherwise one failed switch
// would leave every later one refused.
struct Leave {
    bool& flag;
    ~Leave() { flag = false; }
};

// Gathers the measures the layout functions need. The primary monitor's pixels are turned into
// twips: at 15 twips per pixel, a width of 1920 becomes 28800.
ShellScreen shellScreen(const TopBar& bar, ShellWindows& windows, const clsMonitors& monitors)
{
    const clsMonitor& primary = monitors.primary();
    ShellScreen s;
    s.screenWidth = primary.Width * monitors.twipsPerPixelX();
    s.screenHeight = primary.Height * monitors.twipsPerPixelY();
    s.barHeight = bar.barHeight();
    s.workAreaHeight = windows.workAreaHeight();
    return s;
}
} // namespace

// Only tests the guard and counts and logs a refusal. The caller must set switching_ itself and
// put a Leave on it straight away.
bool ModeSwitches::enter(const char* what)
{
    if (!switching_)
        return true;
    ++refused_;
    p_.port.log(std::string(what) + " was asked for while a mode switch ran: refused");
    return false;
}

void ModeSwitches::cmdPlaybackMode_Click()
{
    if (!enter("Playback Mode"))
        return;
    switching_ = true;
    Leave leave{switching_};
    TopBar& bar = p_.bar;
    ShellWindows& w = p_.windows;
    const bool dual = p_.dual.getDualMode();
    // In dual view the palette, the stage and the layer buttons stay as they are, since
    // programming goes on beside the pages. That is also why programingMode is set to dual below
    // and playbackModeEntered is raised on one monitor only.
    if (!dual) {
        w.show(ShellWindow::PageWindow);
        w.hide(ShellWindow::Palette);
        w.hide(ShellWindow::Stage);
        for (TopBar::LayerButton& b : bar.layers)
            b.visible = false;
    }
    showPageButtons();
    if (w.pagesFirstLoad())
        w.updateCurrentPage();
    bar.programmingModeColour = TopBar::kOtherModeColour;
    bar.playbackModeColour = TopBar::kShownColour;
    bar.programingMode = dual;
    bar.showTime();
    if (!dual)
        bar.playbackModeEntered.raise();
    bar.notify();
}

void ModeSwitches::cmdProgramingMode_Click()
{
    TopBar& bar = p_.bar;
    // Tested before enter(), so a click on a disabled button is neither counted nor logged as a
    // refused switch.
    if (!bar.programmingButtonEnabled)
        return;
    if (!enter("Programming Mode"))
        return;
    switching_ = true;
    Leave leave{switching_};
    ShellWindows& w = p_.windows;
    // Must come before the tests of bar.dualViewMode below, as it sets that flag. It also shows
    // the page window, which is hidden again right after when there is no dual view.
    arrangeScreenLayout();
    if (!bar.dualViewMode)
        w.hide(ShellWindow::PageWindow);
    w.show(ShellWindow::Palette);
    w.show(ShellWindow::Stage);
    bar.programmingModeColour = TopBar::kShownColour;
    bar.playbackModeColour = TopBar::kOtherModeColour;
    if (p_.port.currentPlayback() > 0)
        w.deskFollowsCurrentPlayback();
    bar.unloadLayers();
    // One button per named view; the views beyond the tenth get none. No yield here: a
    // click run inside would start another switch in the middle of this one.
    const std::vector<std::string>& names = p_.port.viewNames();
    for (int i = 1; i <= TopBar::kViewButtons && i < static_cast<int>(names.size()); ++i) {
        const std::string name = trimBlanks(names[static_cast<std::size_t>(i)]);
        // A blank name is skipped without moving the later ones up: with slot 3 blank, slot 4
        // still goes to button 4, so the button index stays equal to the view's slot.
        if (name.empty())
            continue;
        bar.layers[static_cast<std::size_t>(i)].caption = name;
        bar.layers[static_cast<std::size_t>(i)].visible = true;
    }
    // Selects the earlier view again. This has to follow the loop, because selectLayer() passes on
    // the button's caption, which the loop has just filled in.
    if (bar.currentLayerIndex > 0 && bar.currentLayerIndex < TopBar::kLayerButtons)
        selectLayer(bar.currentLayerIndex);
    if (!bar.dualViewMode)
        hidePageButtons();
    bar.layers[0].visible = true;
    w.hide(ShellWindow::FixtureList);
    bar.programingMode = true;
    w.refreshwheels();
    bar.showTime();
    bar.programmingModeEntered.raise();
    bar.notify();
}

// Does not take the switching_ guard, so it can run inside a mode switch as well as on its own.
void ModeSwitches::arrangeScreenLayout()
{
    if (p_.dual.getDualMode())
        dualViewArrangement();
    else
        oneMonitorArrangement();
}

void ModeSwitches::oneMonitorArrangement()
{
    TopBar& bar = p_.bar;
    ShellWindows& w = p_.windows;
    const clsMonitors monitors(p_.screens);
    const ShellScreen screen = shellScreen(bar, w, monitors);
    const MonitorTwips first = monitorTwips(monitors.Monitors.front(), monitors.twipsPerPixelX(),
                                            monitors.twipsPerPixelY());
    const OneMonitorPlan plan = oneMonitorLayout(screen, first, w.mainWindowMaximised());
    bar.dualViewMode = false;
    w.setPagesDualViewMode(false);
    bar.pageButtonsTopRow = false;
    // The main window gets its normal bounds before it is maximised, and the bar's width is read
    // only after that. Without a relayout these windows keep their places.
    if (plan.relayout) {
        w.setMainWindowNormal(plan.mainNormal);
        w.setGeometry(ShellWindow::PageWindow, plan.pages);
        w.maximiseMainWindow();
        w.setGeometry(ShellWindow::SubmasterPanel, plan.submasters);
        w.refreshCurrentPage();
        bar.playbackButtonEnabled = true;
        bar.barWidth = bar.geometry().width;
    }
    w.show(ShellWindow::PageWindow);
    // The palette takes half the monitor's height under the bar. The stage keeps the place
    // it has (the operator's, else its own in the work area, which already ends above the
    // docked strip).
    if (auto palette = w.geometry(ShellWindow::Palette))
        w.setGeometry(ShellWindow::Palette, TwipsBox{0, bar.barHeight(), palette->width,
                                                      cutToStrip(screen, bar.barHeight(), plan.programmingHeight)});
    w.changeTODualView();
    w.showExpandIcons();
}

void ModeSwitches::dualViewArrangement()
{
    TopBar& bar = p_.bar;
    ShellWindows& w = p_.windows;
    const clsMonitors monitors(p_.screens);
    const clsMonitor* second = secondMonitor(monitors);
    if (!second) // the monitor went between the test and now
        return oneMonitorArrangement();
    const double tx = monitors.twipsPerPixelX(), ty = monitors.twipsPerPixelY();
    const ShellScreen screen = shellScreen(bar, w, monitors);
    const DualPlan plan = dualLayout(screen, monitorTwips(monitors.primary(), tx, ty), monitorTwips(*second, tx, ty),
                                     w.mainWindowGeometry());
    // Set before showPageButtons() and switchSoftwareMode() further down, which both read it: the
    // first to choose the row of the page buttons, the second to decide whether the programming
    // windows come to the front.
    bar.dualViewMode = true;
    w.setPagesDualViewMode(true);
    if (plan.moveMain)
        w.setMainWindowNormal(plan.main);
    bar.barWidth = plan.barWidth;
    w.setGeometry(ShellWindow::PageWindow, plan.pages);
    w.setGeometry(ShellWindow::SubmasterPanel, plan.submasters);
    w.show(ShellWindow::SubmasterPanel);
    w.show(ShellWindow::PageWindow);
    w.refreshCurrentPage();
    bar.playbackButtonEnabled = false;
    w.setGeometry(ShellWindow::Stage, plan.programming.stage);
    if (auto palette = w.geometry(ShellWindow::Palette))
        w.setGeometry(ShellWindow::Palette, TwipsBox{plan.programming.paletteLeft, bar.barHeight(), palette->width,
                                                      plan.programming.stage.height});
    w.changeTODualView();
    w.showExpandIcons();
    showPageButtons();
    w.loadBackImage();
    switchSoftwareMode();
}

// Gives the three main windows the same background, shows the submaster panel on top and hides the
// audio trigger, strobe and fog windows. The order matters at the end: the palette and stage are
// brought forward after the panel has been placed on top.
void ModeSwitches::switchSoftwareMode()
{
    ShellWindows& w = p_.windows;
    const std::string picture = w.backgroundPicture();
    w.setBackground(ShellWindow::PageWindow, picture);
    w.setBackground(ShellWindow::Palette, picture);
    w.setBackground(ShellWindow::Stage, picture);
    w.show(ShellWindow::SubmasterPanel);
    w.hide(ShellWindow::AudioTrigger);
    w.hide(ShellWindow::Strobe);
    w.hide(ShellWindow::Fog);
    p_.bar.blackoutVisible = false;
    w.keepOnTop(ShellWindow::SubmasterPanel);
    // On one monitor the programming screen stays in front of the panel, as its switch left
    // it: a skin applied while it shows (after Load Show or New Show) must not cover the
    // stage and its command line.
    if (p_.bar.programingMode && !p_.bar.dualViewMode) {
        w.bringToFront(ShellWindow::Palette);
        w.bringToFront(ShellWindow::Stage);
    }
    p_.bar.notify();
}

void ModeSwitches::showPageButtons()
{
    p_.bar.pageButtonsTopRow = p_.bar.dualViewMode;
    p_.bar.pageButtonsVisible = true;
}

void ModeSwitches::hidePageButtons() { p_.bar.pageButtonsVisible = false; }

// An index outside the layer buttons is ignored. currentLayerIndex is set before layerSelected is
// raised, so a handler that reads it sees the new selection.
void ModeSwitches::selectLayer(int32_t i)
{
    TopBar& bar = p_.bar;
    if (i < 0 || i >= TopBar::kLayerButtons)
        return;
    bar.changeButtonColors("");
    p_.windows.changeFixtureLayer(bar.layers[static_cast<std::size_t>(i)].caption);
    bar.changeButtonColors("");
    bar.layers[static_cast<std::size_t>(i)].colour = TopBar::kShownColour;
    bar.currentLayerIndex = i;
    layerSelected.raise(i);
    bar.notify();
}

void ModeSwitches::stepLayer(bool forward)
{
    TopBar& bar = p_.bar;
    const int32_t c = bar.currentLayerIndex;
    if (c < 0)
        return;
    const int32_t n = bar.shownLayers();
    // Wraps at both ends: with n = 4, forward from 3 gives 0 and back from 0 gives 3. A negative
    // current index has already returned above.
    const int32_t target = forward ? (c + 1 < n ? c + 1 : 0) : (c - 1 >= 0 ? c - 1 : n - 1);
    selectLayer(target);
}

} // namespace brillor
