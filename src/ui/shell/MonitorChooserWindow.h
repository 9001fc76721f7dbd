#pragma once
// The monitor chooser on its own, as "monitor-chooser" shows it: "Virtual Desktop" asking
// "Choose a monitor" over the screens of the moment, one at a time (asking again replaces
// it), not modal.

#include <QPointer>

#include <memory>

class QWidget;

namespace brillor {

class ScreenList;
class clsMonitors;
class frmMonitor;

class MonitorChooserWindow {
public:
    MonitorChooserWindow(ScreenList& screens, QWidget& parent);
    ~MonitorChooserWindow();
    MonitorChooserWindow(const MonitorChooserWindow&) = delete;
    MonitorChooserWindow& operator=(const MonitorChooserWindow&) = delete;

    frmMonitor* open();

private:
    ScreenList& screens_;
    QWidget& parent_;
    QPointer<frmMonitor> dialog_;
    std::unique_ptr<clsMonitors> monitors_; // the shown dialog's
    bool fullScreen_ = false;
};

} // namespace brillor
