#include "ButtonPageWindows.h"

#include "MultiButtonWindows.h"

#include "engine/Context.h"
#include "engine/buttons/ButtonPages.h"
#include "engine/mainwindow/RegistryPlaybackHost.h"
#include "engine/programmer/DeskController.h"
#include "engine/programmer/DeskWing.h"
#include "engine/programmer/HotKeys.h"
#include "engine/shell/TopBar.h"
#include "ui/buttons/ButtonTimer.h"
#include "ui/buttons/ButtonDialogs.h"
#include "ui/buttons/frmAddTimer.h"
#include "ui/buttons/frmSequenceShortcuts.h"
#include "ui/core/Twips.h"
#include "ui/core/WindowFactories.h"
#include "ui/mainwindow/frmPlayBackManager.h"
#include "ui/show/MainWindowShowHooks.h"

#include <QDate>
#include <QMdiArea>
#include <QTime>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>

namespace brillor {

ButtonPageWindows::ButtonPageWindows(ButtonPageWindowsParts parts) : p_(std::move(parts))
{
    ButtonPageModel& model = p_.pages.model;
    Context& ctx = p_.ctx;
    model.wing = &p_.midi;
    // The window spans the screen: pages loaded before it is first shown fill their
    // default grid for that width.
    if (const QScreen* screen = p_.window.screen())
        model.windowWidth = static_cast<float>(pixelsToTwips(screen->geometry().width())) * 0.995f;

    view_ = new frmSequenceShortcuts(model, ctx.settings);
    programSeat_ = view_->program.take(*this);
    ButtonPages& pages = p_.pages;
    view_->setPresses(&pages);
    wirePresses();
    frame_ = p_.window.mdiArea()->addSubWindow(view_, Qt::FramelessWindowHint);
    frame_->setObjectName(QStringLiteral("sequenceShortcuts"));
    frame_->setWindowTitle(QStringLiteral("Sequence Shortcuts"));
    frame_->setAttribute(Qt::WA_DeleteOnClose, false); // lives until the program ends
    frame_->hide();
    // Playback windows that come up while the pages show stay under them.
    p_.window.keepPlaybackViewsUnder(frame_);

    // The window's load builds the tabs of the show loaded by then.
    model.loadPageButtons();
    pageButtonsReload_ = p_.hooks.pageButtonsReload.subscribe([&model] { model.loadPageButtons(); });
    activePageButtonPress_ = p_.hooks.activePageButtonPress.subscribe([&model] { model.pressActivePageButton(); });
    playbackModeEntered_ = p_.topBar.playbackModeEntered.subscribe([this] { playbackMode(); });
    programmingModeEntered_ = p_.topBar.programmingModeEntered.subscribe([this] { programmingMode(); });
    currentlyPlayingRefresh_ = p_.hooks.currentlyPlayingRefresh.subscribe([&pages] { pages.refreshCurrentlyPlaying(); });
    moveStarted_ = p_.buttonTimer.moveStarted.subscribe([this] { view_->beginMove(); });
    dialogs_ = std::make_unique<ButtonDialogs>(pages, *view_, ctx.settings, ctx.prompter);
}

frmSequencePageOptions* ButtonPageWindows::openMoveCopy() { return dialogs_->openMoveCopy(); }

frmAddTimer* ButtonPageWindows::openTimers() { return dialogs_->openTimers(); }

void ButtonPageWindows::wirePresses()
{
    ButtonPages& pages = p_.pages;
    pages.timers.clock = [] {
        const QTime now = QTime::currentTime();
        // Qt counts Monday 1 .. Sunday 7; the timers count Sunday 0.
        return ClockReading{now.hour(), now.minute(), QDate::currentDate().dayOfWeek() % 7};
    };
}

bool ButtonPageWindows::wingMode() { return p_.ctx.mainState.brillorControlWing; }
UserMode ButtonPageWindows::userMode() { return p_.ctx.mainState.mode(); }

ButtonPageWindows::~ButtonPageWindows()
{
    dialogs_.reset();
    multiWindows_.reset();
    delete frame_; // the window goes with the model it draws
}

void ButtonPageWindows::playbackMode()
{
    const QSize area = p_.window.mdiArea()->viewport()->size();
    const int height = std::min(view_->storedHeight(), area.height() > 0 ? area.height() : view_->storedHeight());
    frame_->setGeometry(0, 0, area.width() > 0 ? area.width() : 1280, height);
    frame_->show();
    frame_->raise();
    // Back from programming: the states again, from what runs now.
    if (p_.pages.firstLoad())
        p_.pages.model.updateCurrentPage();
    view_->refreshFromModel();
}

void ButtonPageWindows::programmingMode()
{
    if (!p_.topBar.dualMode())
        frame_->hide();
}

// Page 1 in playback mode with the demo's "Colour Chase" as the pressed button, as a right
// click on it leaves the page before its menu opens a dialog.
void ButtonPageWindows::pressDemoColourChase()
{
    ButtonPageModel& model = p_.pages.model;
    playbackMode();
    if (p_.firstTick)
        p_.firstTick();
    model.pressPageButton("Page 1");
    view_->refreshFromModel();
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
        view_->refreshFromModel();
        return frame_;
    });
    windows.add("button-pages:groups", [this, &model]() -> QWidget* {
        playbackMode();
        if (p_.firstTick)
            p_.firstTick();
        model.pressPageButton("Page 2");
        view_->refreshFromModel();
        return frame_;
    });
    windows.add("button-pages:running", [this]() -> QWidget* {
        showRunningDemo();
        return frame_;
    });
    // The New Button Area flashing with its caption; nothing is parked or stored.
    windows.add("button-pages:place", [this, &model]() -> QWidget* {
        playbackMode();
        if (p_.firstTick)
            p_.firstTick();
        p_.pages.placement.flashButton = true;
        model.notifyChanged();
        view_->refreshFromModel();
        return frame_;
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
    // The main window's "Pages" menu: the mode switches and the pages' press mode.
    QMenu* menu = p_.window.menuBar()->addMenu(QStringLiteral("Pages"));
    menu->addAction(QStringLiteral("Playback Mode"), [this] { p_.topBar.playbackMode(); });
    menu->addAction(QStringLiteral("Programming Mode"), [this] { p_.topBar.programmingMode(); });
    QAction* mode = menu->addAction(QString::fromStdString(pressModeCaption(model.pagePressMode)),
                                    [this] { p_.pages.cmdLockorStack_Click(); });
    mode->setObjectName(QStringLiteral("cmdButtonMode"));
    QObject::connect(menu, &QMenu::aboutToShow, mode,
            [mode, &model] { mode->setText(QString::fromStdString(pressModeCaption(model.pagePressMode))); });
    menu->addAction(QStringLiteral("Release Page"), [this] { p_.pages.releasePage(); });
    // The group button and the page reset of the top bar.
    QAction* createGroup = menu->addAction(QStringLiteral("Create Group"), [this] { p_.pages.groups.addButtonGroup(); });
    createGroup->setObjectName(QStringLiteral("cmdCreateGroup"));
    createModeChanged_ = p_.pages.groups.createModeChanged.subscribe([createGroup, this](bool) {
        createGroup->setText(QString::fromStdString(p_.pages.groups.createButtonCaption()));
    });
    QAction* reset = menu->addAction(QStringLiteral("Reset Page"), [this] { p_.pages.groups.resetPage(); });
    reset->setObjectName(QStringLiteral("cmdResetPage"));
    // Multi buttons, the auto-pilot and the button-creation wizards.
    multiWindows_ = std::make_unique<MultiButtonWindows>(p_, *this);
    multiWindows_->install(windows, menu);
}

void ButtonPageWindows::showRunningDemo()
{
    playbackMode();
    if (p_.firstTick)
        p_.firstTick();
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
    view_->refreshFromModel();
}

void ButtonPageWindows::openMultiWizard(const std::string& mode)
{
    if (multiWindows_)
        multiWindows_->openMultiWizard(mode);
}

} // namespace brillor
