#pragma once

#include <string>

namespace brillor {

// Opening the USB-to-DMX interfaces at start-up.
class UsbInterfacesService {
public:
    virtual ~UsbInterfacesService() = default;
    // Scans and opens the interfaces after waiting waitFirstMs (a control wing on the
    // MIDI input needs a moment). Returns the failure's description, empty on success.
    virtual std::string openUsbInterfaces(int waitFirstMs) = 0;
};

} // namespace brillor
