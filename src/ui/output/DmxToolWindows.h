#pragma once
// The DMX tool windows of the main window: DMX input, DMX record and the output monitor,
// each a tool window of its own above the main window (made once, brought forward when
// asked again, unloaded when closed), and the DMX timing window inside the work area on the
// first open interface.

#include <QPointer>

class QMdiSubWindow;
class QWidget;

namespace brillor {

class DmxDevices;
class Dmxrecord;
class InputEventRunner;
class ShowContext;
class frmDmxInput;
class frmDmxOutDisplay;
class frmPlayBackManager;

class DmxToolWindows {
public:
    // events: what the input window's rows run.
    DmxToolWindows(frmPlayBackManager& mainWindow, ShowContext& ctx, DmxDevices& devices, InputEventRunner& events);
    DmxToolWindows(const DmxToolWindows&) = delete;
    DmxToolWindows& operator=(const DmxToolWindows&) = delete;

    QWidget* openInput();
    QWidget* openRecord();
    QWidget* openMonitor();
    QWidget* openTiming();

private:
    frmPlayBackManager& mainWindow_;
    ShowContext& ctx_;
    DmxDevices& devices_;
    InputEventRunner& events_;
    QPointer<frmDmxInput> input_;
    QPointer<Dmxrecord> record_;
    QPointer<frmDmxOutDisplay> monitor_;
    QPointer<QMdiSubWindow> timing_;
};

} // namespace brillor
