#include "ShellFrame.h"
#include "io/core/SteadyClock.h"

#include "ButtonPageWindows.h"
#include "EffectsTools.h"

#include "engine/Context.h"
#include "engine/buttons/ButtonPages.h"
#include "engine/core/TickErrorLog.h"
#include "engine/patch/StageView.h"
#include "engine/programmer/DeskController.h"
#include "engine/shell/DualMode.h"
#include "engine/shell/ModeSwitches.h"
#include "engine/shell/TopBar.h"
#include "engine/shell/YieldGuard.h"
#include "ui/buttons/frmSequenceShortcuts.h"
#include "ui/core/WindowFactories.h"
#include "ui/mainwindow/frmPlayBackManager.h"
#include "ui/patch/StageViewWindow.h"
#include "ui/programmer/HotKeyFilter.h"
#include "ui/programmer/Main.h"
#include "ui/shell/QtScreenList.h"
#include "ui/shell/ShellWindowPlaces.h"
#include "ui/shell/TopBarStrip.h"
#include "ui/shell/MonitorChooserWindow.h"
#include "ui/shell/frmMonitor.h"
#include "ui/shell/frmTop.h"

#include <QCoreApplication>
#include <QMdiSubWindow>
#include <QEventLoop>


namespace brillor {

namespace {

// The windows of the running program as the switches see them: their places from
// ShellWindowPlaces, the fog window's own hiding and the windows' own calls here.
class AppShellWindows final : public ShellWindowPlaces {
public:
    explicit AppShellWindows(ShellFrameParts& p) : ShellWindowPlaces(p.window), p_(p) {}

    std::function<void()>* changeTODualView_ = nullptr;
    std::function<void()>* refreshwheels_ = nullptr;

    void hide(ShellWindow w) override
    {
        if (w == ShellWindow::Fog)
            p_.effects.hideFogWindow();
        else
            ShellWindowPlaces::hide(w);
    }

    bool pagesFirstLoad() override { return p_.pages.firstLoad(); }
    void updateCurrentPage() override
    {
        p_.pages.model.updateCurrentPage();
        p_.pageWindows.window().refreshFromModel();
    }
    void refreshCurrentPage() override
    {
        // Its buttons again for the new size; pressing the page tab would also restart the
        // buttons saved as running, which only the first load does.
        if (!p_.pageWindows.frame()->isVisible())
            return;
        p_.pages.model.refreshPageOnly();
        p_.pageWindows.window().refreshFromModel();
    }
    void showExpandIcons() override {}
    void setPagesDualViewMode(bool on) override { p_.pages.model.dualViewMode = on; }
    void loadBackImage() override { p_.pages.loadBackImage(); }
    std::string backgroundPicture() override
    {
        return p_.pages.backgroundOverride() ? p_.pages.backGroundImage().string() : std::string();
    }
    void changeTODualView() override
    {
        if (changeTODualView_ && *changeTODualView_)
            (*changeTODualView_)();
    }
    void refreshwheels() override
    {
        if (refreshwheels_ && *refreshwheels_)
            (*refreshwheels_)();
    }
    void deskFollowsCurrentPlayback() override
    {
        const int32_t current = p_.ctx.show.currentPlayback;
        p_.desk.sldrDimmer_Change(p_.ctx.playbackOperations.getDimmerValue(current));
        p_.desk.refreshCaption();
        p_.programming.refreshFromModel();
    }
    void changeFixtureLayer(const std::string& layer) override
    {
        p_.stage.changeFixtureLayer(layer);
        p_.stageWindow.update();
    }

private:
    ShellFrameParts& p_;
};
} // namespace

// It answers the switches' look at the show (ModeSwitchesPort) and what the yield of long
// loops hands over to (YieldPort) itself.
struct ShellFrame::Parts : ModeSwitchesPort, YieldPort {
    explicit Parts(ShellFrameParts parts)
        : p(std::move(parts)), windows(p), dual(screens, p.ctx.zelIni(), p.errorLog),
          switches(ModeSwitchParts{p.bar, windows, screens, dual, *this}), yield(*this)
    {
    }
    const std::vector<std::string>& viewNames() const override { return p.ctx.show.viewNames; }
    int32_t currentPlayback() const override { return p.ctx.show.currentPlayback; }
    void log(const std::string& text) override { p.errorLog.logError(text); }
    // Timers, paints and posted events; no clicks or keys.
    void yieldOnce() override { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }
    bool inTick() const override { return p.window.inOutputTick(); }

    ShellFrameParts p;
    QtScreenList screens;
    AppShellWindows windows;
    DualMode dual;
    ModeSwitches switches;
    YieldGuard yield;
    std::unique_ptr<TopBarStrip> strip;
    MonitorChooserWindow chooser{screens, p.window};
};

ShellFrame::ShellFrame(ShellFrameParts parts) : p_(std::make_unique<Parts>(std::move(parts)))
{
    Parts& s = *p_;
    ShellFrameParts& p = s.p;
    TopBar& bar = p.bar;
    s.windows.changeTODualView_ = &onChangeTODualView;
    s.windows.refreshwheels_ = &onRefreshwheels;
    bar.attach(&s.switches, &s.dual);
    // Console mode as zel.ini sets it.
    s.strip = std::make_unique<TopBarStrip>(bar, s.switches, p.window, p.keys, p.ctx.settings.oneConsole());

    // The windows the switches move.
    ButtonPageWindows& pageWindows = p.pageWindows;
    StageViewWindow& stageWindow = p.stageWindow;
    setWindow(ShellWindow::PageWindow, [&pageWindows]() -> QWidget* { return pageWindows.frame(); });
    setWindow(ShellWindow::Stage, [&stageWindow]() -> QWidget* { return stageWindow.frame(); });
    setWindow(ShellWindow::FixtureList, p.fixtureList);

    // Long loops yield at most every 100 ms, never inside the output tick, and without
    // handing over clicks or keys.
    s.yield.nowMs = steadyClockMs;
}

ShellFrame::~ShellFrame()
{
    p_->p.bar.attach(nullptr, nullptr);
    p_->strip.reset();
}

void ShellFrame::install(WindowFactories& windows)
{
    Parts& s = *p_;
    TopBar& bar = s.p.bar;
    frmPlayBackManager& window = s.p.window;
    // The programming screen with its view buttons.
    windows.add("top-bar", [&bar, &window]() -> QWidget* {
        bar.programmingMode();
        return &window;
    });
    // The button pages with the page buttons and the clock.
    windows.add("playback-mode", [&bar, &window]() -> QWidget* {
        bar.playbackMode();
        bar.showTime();
        return &window;
    });
    windows.add("monitor-chooser", [&s]() -> QWidget* { return s.chooser.open(); });
}

void ShellFrame::afterStartUp() { p_->strip->afterStartUp(); }

TopBar& ShellFrame::bar() { return p_->p.bar; }
ModeSwitches& ShellFrame::switches() { return p_->switches; }
DualMode& ShellFrame::dualMode() { return p_->dual; }
YieldGuard& ShellFrame::yieldGuard() { return p_->yield; }
frmTop& ShellFrame::view() { return p_->strip->view(); }

void ShellFrame::setWindow(ShellWindow which, std::function<QWidget*()> widget)
{
    p_->windows.setWindow(which, std::move(widget));
}

} // namespace brillor
