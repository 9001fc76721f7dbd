/*
 * Holds the fog control view inside a frame of the main window's work area. attach() must supply a
 * controller before make() or open() can produce anything; make() builds the frame hidden, and
 * open() makes it if needed, fits it into the area and shows it. The view is the frame's child, so
 * placing, hiding, storing and deleting all act on the frame. The lock state is kept here as well,
 * so that it holds for a view made later.
 */
#include "ui/effects/FogControlWindow.h"

#include "engine/core/Prompter.h"
#include "engine/effects/FogController.h"
#include "engine/effects/FogOutput.h"
#include "engine/show/ZelIni.h"
#include "ui/core/FormOnTop.h"
#include "ui/core/FormPosition.h"
#include "ui/core/Twips.h"
#include "ui/effects/FogControllerView.h"
#include "ui/effects/frmFogControl.h"
#include "ui/mainwindow/frmPlayBackManager.h"
#include "ui/programmer/HotKeyFilter.h"
#include "ui/show/ShowMenus.h"
#include "ui/show/WidgetUserModeControls.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>

#include <algorithm>

namespace brillor {

FogControlWindow::FogControlWindow(frmPlayBackManager& mainWindow, HotKeyFilter& keys,
                                   WidgetUserModeControls& userMode, const FogOutput& output, const ZelIni& settings,
                                   Prompter& prompter, const FogWindowTop& top, std::filesystem::path placementStore)
    : mainWindow_(mainWindow), keys_(keys), output_(output), settings_(settings), prompter_(prompter), top_(top),
      placementStore_(std::move(placementStore))
{
    toolsEntry_ = fillToolsEntry(mainWindow, "mnuFogControl", [this] {
        // The window opens all the same, so its settings can be made ahead of the patch.
        if (!open())
            return;
        // The flag is cleared only when this entry is used while a machine is patched. Two
        // openings without a machine give one message; an opening with one in between lets the
        // next opening without one tell again.
        if (output_.anyMachine()) {
            noMachineTold_ = false;
        } else if (!noMachineTold_) {
            noMachineTold_ = true;
            prompter_.message(kNoFogMachine, MessageButtons::Ok, MessageIcon::Information, "Fog Control");
        }
    });
    // The signal carries "enabled", the opposite of locked. The connection's context is the main
    // window, not this object, so the destructor has to disconnect it by hand.
    lockHeard_ = QObject::connect(&userMode, &WidgetUserModeControls::lockChanged, &mainWindow, [this](bool enable) {
        locked_ = !enable;
        if (window_)
            window_->fogController1->lockControl(locked_);
    });
}

FogControlWindow::~FogControlWindow()
{
    QObject::disconnect(lockHeard_);
    // Deleting the frame takes the view with it. If the main window has already destroyed them,
    // window_ is null.
    if (window_)
        delete window_->parentWidget();
}

// Keeps only the address, so the controller must outlive its use here. A view already made stays
// on the controller it was built with.
void FogControlWindow::attach(FogController& fog) { fog_ = &fog; }

void FogControlWindow::make()
{
    // Repeated calls are harmless: an existing view is kept, and without a controller nothing is
    // made.
    if (window_ || !fog_)
        return;
    window_ = new frmFogControl(*fog_);
    window_->fogController1->lockControl(locked_);
    QMdiSubWindow* frame = mainWindow_.mdiArea()->addSubWindow(window_, Qt::FramelessWindowHint);
    frame->hide();
    // The stored place is kept under the window's own name.
    frame->setObjectName(QStringLiteral("frmFogControl"));
    window_->setObjectName(QStringLiteral("fogControlView"));
    const QScreen* screen = mainWindow_.screen();
    // Without a screen, 1280 by 1024 pixels is assumed. The placement is worked out in twips, so
    // the size is converted on the way in and the resulting rectangle on the way out.
    const QSize screenPx = screen ? screen->size() : QSize(1280, 1024);
    const QRect twips = frmFogControl::placement(QSize(pixelsToTwips(screenPx.width()), pixelsToTwips(screenPx.height())),
                                                 top_.fogWindowTopTwips());
    frame->setGeometry(twipsToPixels(twips.x()), twipsToPixels(twips.y()), twipsToPixels(twips.width()),
                       twipsToPixels(twips.height()));
    keys_.watch(*frame);
}

frmFogControl* FogControlWindow::open()
{
    make();
    if (!window_)
        return nullptr;
    settings_.markWindowOpened("frmFogControl");
    QWidget* frame = window_->parentWidget();
    // The line below the Fixture List can lie at or past the bottom of the work area (the
    // list sits low when the stage leaves it no room): the window then comes up as far down
    // as it still shows whole.
    const QSize area = mainWindow_.mdiArea()->viewport()->size();
    // QRect's bottom() is y + height - 1, so a frame ending exactly at the edge stays put. In an
    // area 600 high, a frame 200 high at y 450 has its bottom at 649 and moves to y 400. One
    // taller than the area goes to 0, keeping its top visible.
    if (area.height() > 0 && frame->geometry().bottom() >= area.height())
        frame->move(frame->x(), std::max(0, area.height() - frame->height()));
    frame->show();
    frame->raise();
    setFormOnTop(*frame, formOnTop);
    return window_;
}

frmFogControl* FogControlWindow::window() const { return window_; }

void FogControlWindow::hide()
{
    if (window_)
        window_->parentWidget()->hide();
}

void FogControlWindow::refresh()
{
    if (window_)
        window_->fogController1->refresh();
}

void FogControlWindow::storePlace()
{
    // Without a window or a store path nothing is written.
    if (window_ && !placementStore_.empty())
        saveRestoreFormPosition(*window_->parentWidget(), QStringLiteral("SET"), {}, placementStore_);
}

} // namespace brillor
