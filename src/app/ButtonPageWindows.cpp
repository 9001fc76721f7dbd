/*
 * Ties the button pages' model to the window that shows it, to the show's hooks and to the wing's
 * MIDI output. The constructor wires the model and fills the pages once; install then adds the
 * window, its menu and the wizards.
 */
#include "ButtonPageWindows.h"

#include "engine/Context.h"
#include "engine/buttons/ButtonPages.h"
#include "ui/mainwindow/frmPlayBackManager.h"
#include "ui/show/MainWindowShowHooks.h"

#include <QDate>
#include <QTime>

namespace brillor {

ButtonPageWindows::ButtonPageWindows(ButtonPageWindowsParts parts)
    : p_(parts), window_(p_.pages, p_.ctx.settings, p_.ctx.prompter, p_.window, p_.topBar, p_.buttonTimer, *this)
{
    ButtonPages& pages = p_.pages;
    ButtonPageModel& model = pages.model;
    model.wing = &p_.midi;
    pages.timers.clock = [] {
        // Sunday gives 7 % 7 = 0, while Monday to Saturday keep 1 to 6.
        const QTime now = QTime::currentTime();
        // Qt counts Monday 1 .. Sunday 7; the timers count Sunday 0.
        return ClockReading{now.hour(), now.minute(), QDate::currentDate().dayOfWeek() % 7};
    };
    // The window's load builds the tabs of the show loaded by then.
    model.loadPageButtons();
    // These handlers capture the pages or their model by reference, so both must outlive the
    // subscriptions.
    pageButtonsReload_ = p_.hooks.pageButtonsReload.subscribe([&model] { model.loadPageButtons(); });
    activePageButtonPress_ = p_.hooks.activePageButtonPress.subscribe([&model] { model.pressActivePageButton(); });
    currentlyPlayingRefresh_ = p_.hooks.currentlyPlayingRefresh.subscribe([&pages] { pages.refreshCurrentlyPlaying(); });
}

ButtonPageWindows::~ButtonPageWindows() = default;

bool ButtonPageWindows::wingMode() { return p_.ctx.mainState.brillorControlWing; }
UserMode ButtonPageWindows::userMode() { return p_.ctx.mainState.mode(); }

void ButtonPageWindows::install(WindowFactories& windows)
{
    window_.install(windows);
    QMenu* menu = window_.addPagesMenu();
    // The wizards take the window factories, which arrive only here, so they cannot be made in the
    // constructor.
    wizards_ = std::make_unique<ButtonWizards>(p_.pages, p_.topBar, p_.ctx.playbackOperations, p_.ctx.prompter,
                                               p_.window, windows);
    wizards_->install(window_, menu);
}

void ButtonPageWindows::openMultiWizard(const std::string& mode)
{
    // Before install there are no wizards, and the request is dropped.
    if (wizards_)
        wizards_->openMultiWizard(mode);
}

} // namespace brillor
