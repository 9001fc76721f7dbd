#pragma once
// Makes the DMX devices with their io implementations and watches for devices being
// plugged in.

#include "engine/output/DmxDevices.h"
#include "engine/Context.h"
#include "engine/show/UsbInterfacesService.h"
#include "io/output/UdevDeviceMonitor.h"

#include <memory>
#include <string>

namespace brillor {

// The interfaces come through libftdi1, unless ttyList names tty devices to use instead
// ("path[=eeprom-image]" entries separated by ':', as in $BRILLOR_DMX_TTYS); Art-Net goes
// out on a UDP socket.
std::unique_ptr<DmxDevices> makeDmxDevices(Context& context, ProgramVersion version, const std::string& ttyList);

// Start-up's interface scan: waits the time asked for, then scans; a failure of the scan
// comes back as its description.
class UsbInterfacesStarter final : public UsbInterfacesService {
public:
    explicit UsbInterfacesStarter(DmxDevices& devices) : devices_(devices) {}
    std::string openUsbInterfaces(int waitFirstMs) override;

private:
    DmxDevices& devices_;
};

// Rescans the interfaces (and runs the other arrival listeners) when a USB device arrives.
// Null when the udev monitor cannot be opened.
std::unique_ptr<UdevDeviceMonitor> watchDeviceArrival(DmxDevices& devices);

} // namespace brillor
