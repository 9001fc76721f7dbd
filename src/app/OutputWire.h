#pragma once
// The wire in the running program: the output loop sending to the core's DMX devices (the
// interfaces through libftdi1 or ttys, Art-Net), start-up's interface scan, the
// sender thread that carries each composed frame to the devices, what the main window does
// after each tick (the sender's errors to the log, a rescan of the interfaces when one asks
// for it), the tick's error log, and the rescan when a USB device is plugged in.

#include <memory>

namespace brillor {

class AppLogTickErrors;
class Context;
class DmxFrameSender;
class UdevDeviceMonitor;
class UsbInterfacesService;
class UsbInterfacesStarter;
class frmPlayBackManager;

struct OutputWireParts {
    Context& context;
    frmPlayBackManager& window;
    AppLogTickErrors& tickErrors;
    // Rescan the interfaces when a USB device is plugged in.
    bool watchDeviceArrival = true;
    // Lock the program's memory in RAM for the sender thread (see DmxFrameSender).
    bool lockMemory = true;
};

class OutputWire {
public:
    explicit OutputWire(OutputWireParts parts);
    ~OutputWire();
    OutputWire(const OutputWire&) = delete;
    OutputWire& operator=(const OutputWire&) = delete;

    DmxFrameSender& sender();
    UsbInterfacesService& usb();
    // The wire gets a last frame, then the sender lets go of the devices.
    void stop();
    // The main window and the output loop no longer hand frames to the sender.
    void unhookSender();
    // The devices outlive the window (the context owns them): they must not call back into
    // it, nor a device arrival reach them.
    void unhookDevices();

private:
    struct Parts;
    std::unique_ptr<Parts> p_;
};

} // namespace brillor
