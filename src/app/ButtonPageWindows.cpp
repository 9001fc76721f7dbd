#include "ButtonPageWindows.h"

#include "MultiButtonWindows.h"

#include "engine/Context.h"
#include "engine/buttons/ButtonPages.h"
#include "engine/shell/TopBar.h"
#include "ui/buttons/ButtonTimer.h"
#include "ui/buttons/frmAddTimer.h"
#include "ui/buttons/frmSequenceShortcuts.h"
#include "ui/core/WindowFactories.h"
#include "ui/mainwindow/frmPlayBackManager.h"
#include "ui/show/MainWindowShowHooks.h"

#include <QDate>
#include <QMdiSubWindow>
#include <QTime>

namespace brillor {

ButtonPageWindows::ButtonPageWindows(ButtonPageWindowsParts parts)
    : p_(std::move(parts)), window_(p_.pages, p_.ctx.settings, p_.ctx.prompter, p_.window, p_.topBar, p_.buttonTimer,
                                    *this)
{
    ButtonPages& pages = p_.pages;
    ButtonPageModel& model = pages.model;
    model.wing = &p_.midi;
    pages.timers.clock = [] {
        const QTime now = QTime::currentTime();
        // Qt counts Monday 1 .. Sunday 7; the timers count Sunday 0.
        return ClockReading{now.hour(), now.minute(), QDate::currentDate().dayOfWeek() % 7};
    };
    // The window's load builds the tabs of the show loaded by then.
    model.loadPageButtons();
    pageButtonsReload_ = p_.hooks.pageButtonsReload.subscribe([&model] { model.loadPageButtons(); });
    activePageButtonPress_ = p_.hooks.activePageButtonPress.subscribe([&model] { model.pressActivePageButton(); });
    currentlyPlayingRefresh_ = p_.hooks.currentlyPlayingRefresh.subscribe([&pages] { pages.refreshCurrentlyPlaying(); });
}

bool ButtonPageWindows::wingMode() { return p_.ctx.mainState.brillorControlWing; }
UserMode ButtonPageWindows::userMode() { return p_.ctx.mainState.mode(); }

ButtonPageWindows::~ButtonPageWindows() = default;

void ButtonPageWindows::firstTick()
{
    if (p_.firstTick)
        p_.firstTick();
}

// Page 1 in playback mode with the demo's "Colour Chase" as the pressed button, as a right
// click on it leaves the page before its menu opens a dialog.
void ButtonPageWindows::pressDemoColourChase()
{
    ButtonPageModel& model = p_.pages.model;
    playbackMode();
    firstTick();
    model.pressPageButton("Page 1");
    window().refreshFromModel();
    const int32_t i = model.getButtonIndex("Colour Chase");
    p_.pages.press.pressedButtonIndex = i;
    p_.pages.press.pressedButtonName = i > 0 ? model.button(i).name : std::string{};
}

void ButtonPageWindows::install(WindowFactories& windows)
{
    ButtonPageModel& model = p_.pages.model;
    // Both show the page as it is after the button timer's first tick, which shows tab 1.
    windows.add("button-pages", [this]() -> QWidget* {
        playbackMode();
        if (p_.firstTick)
            p_.firstTick();
        window().refreshFromModel();
        return frame();
    });
    windows.add("button-pages:groups", [this, &model]() -> QWidget* {
        playbackMode();
        if (p_.firstTick)
            p_.firstTick();
        model.pressPageButton("Page 2");
        window().refreshFromModel();
        return frame();
    });
    windows.add("button-pages:running", [this]() -> QWidget* {
        showRunningDemo();
        return frame();
    });
    // The New Button Area flashing with its caption; nothing is parked or stored.
    windows.add("button-pages:place", [this, &model]() -> QWidget* {
        playbackMode();
        if (p_.firstTick)
            p_.firstTick();
        p_.pages.placement.flashButton = true;
        model.notifyChanged();
        window().refreshFromModel();
        return frame();
    });
    // The Move/Copy dialog for the demo's "Colour Chase" on Page 1, its pages listed.
    windows.add("move-copy-button", [this]() -> QWidget* {
        pressDemoColourChase();
        return openMoveCopy();
    });
    // The timer dialog for the demo's "Colour Chase" on Page 1, its daily switch-on time ticked.
    windows.add("button-timers", [this]() -> QWidget* {
        pressDemoColourChase();
        return openTimers();
    });
    QMenu* menu = window_.addPagesMenu();
    // Multi buttons, the auto-pilot and the button-creation wizards.
    multiWindows_ = std::make_unique<MultiButtonWindows>(p_, *this, windows);
    multiWindows_->install(windows, menu);
}

void ButtonPageWindows::showRunningDemo()
{
    playbackMode();
    firstTick();
    ButtonPages& pages = p_.pages;
    ButtonPageModel& model = pages.model;
    model.pressPageButton("Page 1");
    auto pressOff = [&](const std::string& name, float x, float y) {
        const int32_t i = model.getButtonIndex(name);
        if (i > 0 && model.button(i).tag == "off")
            pages.press.cmdSequence_MouseUp(i, 1, 0, x, y, PressSource::Edit);
    };
    pressOff("Colour Chase", 0, 700); // stacked
    pressOff("Dimmer Fade", 0, 700);
    if (const int32_t i = model.getButtonIndex("Dimmer Fade"); i > 0 && !pages.press.isButtonLocked(i))
        pages.press.cmdSequence_MouseUp(i, 1, 0, 1000, 1000, PressSource::Edit);
    window().refreshFromModel();
}

void ButtonPageWindows::openMultiWizard(const std::string& mode)
{
    if (multiWindows_)
        multiWindows_->openMultiWizard(mode);
}

} // namespace brillor
