/*
 * Hosts the button page view in a frameless subwindow of the main window and shows or hides it as
 * the top bar changes mode. The constructor builds the view, its frame and then the dialogs, and
 * subscribes to the bar and the button timer. User actions in the menu go to the page engine, and
 * changes come back by refreshing the view from the model. The named window factories prepare a
 * demo state first and then return the widget to show. They rely on the timer's first tick, which
 * is run at once if it has not happened yet.
 */
#include "ui/buttons/ButtonPagesWindow.h"

#include "engine/buttons/ButtonPages.h"
#include "engine/buttons/PressZones.h"
#include "engine/shell/TopBar.h"
#include "ui/buttons/ButtonTimer.h"
#include "ui/buttons/frmAddTimer.h"
#include "ui/buttons/frmSequencePageOptions.h"
#include "ui/buttons/frmSequenceShortcuts.h"
#include "ui/core/Twips.h"
#include "ui/core/WindowFactories.h"
#include "ui/mainwindow/frmPlayBackManager.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>

#include <algorithm>

namespace brillor {

ButtonPagesWindow::ButtonPagesWindow(ButtonPages& pages, const ZelIni& settings, Prompter& prompter,
                                     frmPlayBackManager& main, TopBar& bar, ButtonTimer& buttonTimer,
                                     ButtonPageAsks& asks)
    : pages_(pages), buttonTimer_(buttonTimer), main_(main), bar_(bar)
{
    // The width set here leaves half a percent free: 1920 pixels are 28800 twips, which gives
    // 28656.
    ButtonPageModel& model = pages_.model;
    // The window spans the screen: pages loaded before it is first shown fill their
    // default grid for that width.
    if (const QScreen* screen = main_.screen())
        model.windowWidth = static_cast<float>(pixelsToTwips(screen->geometry().width())) * 0.995f;

    view_ = new frmSequenceShortcuts(model, settings);
    programSeat_ = view_->program.take(asks);
    view_->setPresses(&pages_);
    frame_ = main_.mdiArea()->addSubWindow(view_, Qt::FramelessWindowHint);
    frame_->setObjectName(QStringLiteral("sequenceShortcuts"));
    frame_->setWindowTitle(QStringLiteral("Sequence Shortcuts"));
    frame_->setAttribute(Qt::WA_DeleteOnClose, false); // lives until the program ends
    // Stays hidden until playback mode gives it a geometry and shows it.
    frame_->hide();
    // Playback windows that come up while the pages show stay under them.
    main_.keepPlaybackViewsUnder(frame_);

    playbackModeEntered_ = bar_.playbackModeEntered.subscribe([this] { playbackMode(); });
    programmingModeEntered_ = bar_.programmingModeEntered.subscribe([this] { programmingMode(); });
    moveStarted_ = buttonTimer.moveStarted.subscribe([this] { view_->beginMove(); });
    // Made last, because the dialogs subscribe to the view.
    dialogs_ = std::make_unique<ButtonDialogs>(pages_, *view_, settings, prompter);
}

ButtonPagesWindow::~ButtonPagesWindow()
{
    // The dialogs hold a reference to the view, and the view goes with the frame, so they must go
    // first. The frame is a plain pointer to a widget the work area owns, so this object must be
    // destroyed before the main window.
    dialogs_.reset();
    delete frame_; // the window goes with the model it draws
}

void ButtonPagesWindow::playbackMode()
{
    // A work area without a size yet gives 0, and then 1280 and the stored height serve instead.
    // Otherwise the smaller height wins: a stored 900 in an area of 700 gives 700.
    const QSize area = main_.mdiArea()->viewport()->size();
    const int height = std::min(view_->storedHeight(), area.height() > 0 ? area.height() : view_->storedHeight());
    frame_->setGeometry(0, 0, area.width() > 0 ? area.width() : 1280, height);
    frame_->show();
    frame_->raise();
    // Back from programming: the states again, from what runs now.
    if (pages_.firstLoad())
        pages_.model.updateCurrentPage();
    view_->refreshFromModel();
}

void ButtonPagesWindow::programmingMode()
{
    if (!bar_.dualMode())
        frame_->hide();
}

frmSequencePageOptions* ButtonPagesWindow::openMoveCopy() { return dialogs_->openMoveCopy(); }

frmAddTimer* ButtonPagesWindow::openTimers() { return dialogs_->openTimers(); }

QMenu* ButtonPagesWindow::addPagesMenu()
{
    ButtonPageModel& model = pages_.model;
    QMenu* menu = main_.menuBar()->addMenu(QStringLiteral("Pages"));
    menu->addAction(QStringLiteral("Playback Mode"), [this] { bar_.playbackMode(); });
    menu->addAction(QStringLiteral("Programming Mode"), [this] { bar_.programmingMode(); });
    QAction* mode = menu->addAction(QString::fromStdString(pressModeCaption(model.pagePressMode)),
                                    [this] { pages_.cmdLockorStack_Click(); });
    mode->setObjectName(QStringLiteral("cmdButtonMode"));
    // The caption is read again each time the menu opens, so it is right whatever changed the mode
    // in between.
    QObject::connect(menu, &QMenu::aboutToShow, mode,
                     [mode, &model] { mode->setText(QString::fromStdString(pressModeCaption(model.pagePressMode))); });
    menu->addAction(QStringLiteral("Release Page"), [this] { pages_.releasePage(); });
    // The group button and the page reset of the top bar.
    QAction* createGroup = menu->addAction(QStringLiteral("Create Group"), [this] { pages_.groups.addButtonGroup(); });
    createGroup->setObjectName(QStringLiteral("cmdCreateGroup"));
    createModeChanged_ = pages_.groups.createModeChanged.subscribe([createGroup, this](bool) {
        createGroup->setText(QString::fromStdString(pages_.groups.createButtonCaption()));
    });
    QAction* reset = menu->addAction(QStringLiteral("Reset Page"), [this] { pages_.groups.resetPage(); });
    reset->setObjectName(QStringLiteral("cmdResetPage"));
    return menu;
}

// firstLoad() is true once the first tick has run, so opening windows again does not repeat the
// start-up restore.
void ButtonPagesWindow::firstTick()
{
    if (!pages_.firstLoad())
        buttonTimer_.tickNow();
}

// The window is shown before the tick, so on a first call playbackMode skips its state update and
// the tick follows.
void ButtonPagesWindow::showAfterFirstTick()
{
    playbackMode();
    firstTick();
}

// The page is changed before the lookup because an index counts within the page shown. If the demo
// button is missing, the index is not above 0 and the name is empty, so a dialog opened next comes
// back as null.
void ButtonPagesWindow::pressDemoColourChase()
{
    ButtonPageModel& model = pages_.model;
    showAfterFirstTick();
    model.pressPageButton("Page 1");
    view_->refreshFromModel();
    const int32_t i = model.getButtonIndex("Colour Chase");
    pages_.press.pressedButtonIndex = i;
    pages_.press.pressedButtonName = i > 0 ? model.button(i).name : std::string{};
}

void ButtonPagesWindow::showRunningDemo()
{
    showAfterFirstTick();
    ButtonPageModel& model = pages_.model;
    model.pressPageButton("Page 1");
    // Presses a button only while it is "off", so opening this view again does not press a running
    // one a second time.
    auto pressOff = [&](const std::string& name, float x, float y) {
        const int32_t i = model.getButtonIndex(name);
        if (i > 0 && model.button(i).tag == "off")
            pages_.press.cmdSequence_MouseUp(i, 1, 0, x, y, PressSource::Edit);
    };
    pressOff("Colour Chase", 0, 700); // stacked
    pressOff("Dimmer Fade", 0, 700);
    // 1000 twips is about pixel 67, at the lower right where the lock is drawn. The test keeps a
    // repeated call from pressing the lock again.
    if (const int32_t i = model.getButtonIndex("Dimmer Fade"); i > 0 && !pages_.press.isButtonLocked(i))
        pages_.press.cmdSequence_MouseUp(i, 1, 0, 1000, 1000, PressSource::Edit);
    view_->refreshFromModel();
}

void ButtonPagesWindow::install(WindowFactories& windows)
{
    // The factories keep lambdas that use this object and its model, so they must not be called
    // once either is gone.
    ButtonPageModel& model = pages_.model;
    windows.add("button-pages", [this]() -> QWidget* {
        showAfterFirstTick();
        view_->refreshFromModel();
        return frame_;
    });
    windows.add("button-pages:groups", [this, &model]() -> QWidget* {
        showAfterFirstTick();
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
        showAfterFirstTick();
        pages_.placement.flashButton = true;
        model.notifyChanged();
        view_->refreshFromModel();
        return frame_;
    });
    windows.add("move-copy-button", [this]() -> QWidget* {
        pressDemoColourChase();
        return openMoveCopy();
    });
    // Its daily switch-on time ticked.
    windows.add("button-timers", [this]() -> QWidget* {
        pressDemoColourChase();
        return openTimers();
    });
}

} // namespace brillor
