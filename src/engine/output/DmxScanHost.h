#pragma once
// What the USB interface scan needs of the windows around it: the output timer, the
// disconnect caption and the status text. None of these may open a modal dialog: the scan
// can run from a timer slot (a rescan an interface asked for) or on device arrival.

#include <string>

namespace brillor {

class DmxScanHost {
public:
    // The main window's caption while USB output is stopped.
    static constexpr const char* kDisconnectedCaption = "Dmx to USB Interface Disconected, Please Check USB Cable";

    virtual ~DmxScanHost() = default;
    virtual void setOutputTimerEnabled(bool /*on*/) {}
    virtual bool outputTimerEnabled() const { return false; }
    // The main window's stopDMXOutput: the "interface disconnected" caption.
    virtual void stopDMXOutput() {}
    // The programming window's caption and the status line.
    virtual void showScanStatus(const std::string& /*text*/) {}
    // A message for the operator, shown without blocking the caller.
    virtual void showDeviceMessage(const std::string& /*text*/) {}
};

} // namespace brillor
