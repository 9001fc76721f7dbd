/*
 * Creates the DMX windows at first request and brings the existing one forward after that. The
 * QPointer slots are the whole state: deletion on close empties them, so the next request builds a
 * fresh window. Input, record and monitor share showTool, while the timing window takes its own
 * path because it lives in the MDI area.
 */
#include "ui/output/DmxToolWindows.h"

#include "engine/output/DmxDevices.h"
#include "engine/show/ShowContext.h"
#include "ui/core/FormOnTop.h"
#include "ui/mainwindow/frmPlayBackManager.h"
#include "ui/output/Dmxrecord.h"
#include "ui/output/FrmDmxTiming.h"
#include "ui/output/frmDmxInput.h"
#include "ui/output/frmDmxOutDisplay.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace brillor {

namespace {

// The factory runs just when the slot is empty, so a later call leaves the window's contents and
// on-top setting as they are. Changing a window flag hides a widget in Qt, hence show() comes
// after the setup.
template <typename Window, typename Make>
QWidget* showTool(QPointer<Window>& slot, Make make)
{
    if (!slot) {
        slot = make();
        slot->setWindowFlag(Qt::Tool);
        slot->setAttribute(Qt::WA_DeleteOnClose);
        setFormOnTop(*slot, formOnTop);
    }
    slot->show();
    slot->raise();
    return slot;
}

} // namespace

DmxToolWindows::DmxToolWindows(frmPlayBackManager& mainWindow, ShowContext& ctx, DmxDevices& devices,
                               InputEventRunner& events)
    : mainWindow_(mainWindow), ctx_(ctx), devices_(devices), events_(events)
{
}

QWidget* DmxToolWindows::openInput()
{
    return showTool(input_, [this] {
        return new frmDmxInput(DmxInputWindowServices{ctx_.show, ctx_.prompter, ctx_.programFolder,
                                                      &devices_.dmxDongleCollection, events_},
                               &mainWindow_);
    });
}

QWidget* DmxToolWindows::openRecord()
{
    return showTool(record_, [this] {
        return new Dmxrecord(ctx_.desk, ctx_.show.channelCount, &devices_.dmxDongleCollection, ctx_.prompter,
                             &mainWindow_);
    });
}

QWidget* DmxToolWindows::openMonitor()
{
    return showTool(monitor_, [this] { return new frmDmxOutDisplay(ctx_.show, &mainWindow_); });
}

QWidget* DmxToolWindows::openTiming()
{
    if (!timing_) {
        DmxDongleCollection& open = devices_.dmxDongleCollection;
        // The first open interface; without one, the window makes its own on device 0 when
        // the operator changes a value.
        ClsMarlokDongle* first = open.count() > 0 ? &open.at(0) : nullptr;
        auto* window = new FrmDmxTiming(first, &devices_.transportFactory(), first ? 1 : 0, nullptr, &open);
        if (first)
            window->formLoad();
        // addSubWindow wraps the widget in a frame that takes ownership of it. The slot holds that
        // frame, so closing it deletes both and clears timing_.
        timing_ = mainWindow_.mdiArea()->addSubWindow(window);
        timing_->setAttribute(Qt::WA_DeleteOnClose);
    }
    timing_->show();
    mainWindow_.mdiArea()->setActiveSubWindow(timing_);
    return timing_;
}

} // namespace brillor
