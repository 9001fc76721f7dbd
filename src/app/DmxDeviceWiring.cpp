/*
 * Chooses the transport for the DMX interfaces, builds the devices on it, and offers the start-up
 * scan and the arrival watch that work on those devices. The devices are passed by reference to
 * both, so they must outlive the starter and the monitor.
 */
#include "DmxDeviceWiring.h"

#include "io/output/FtdiTransport.h"
#include "io/output/TtyTransport.h"
#include "io/output/UdpDatagramSocket.h"

#include <chrono>
#include <exception>
#include <sstream>
#include <thread>

namespace brillor {

std::unique_ptr<DmxDevices> makeDmxDevices(Context& context, ProgramVersion version, const std::string& ttyList)
{
    std::unique_ptr<ByteTransportFactory> transports;
    if (ttyList.empty()) {
        transports = std::make_unique<FtdiTransportFactory>();
    } else {
        std::vector<TtyDevice> ttys;
        std::istringstream in(ttyList);
        for (std::string entry; std::getline(in, entry, ':');) {
            // Doubled or leading colons give empty entries, which are skipped: "a::b" names two
            // devices.
            if (entry.empty())
                continue;
            const auto eq = entry.find('=');
            // Only the first '=' splits: "a=b=c" gives path "a" and image "b=c". Without one,
            // substr takes the whole entry as the path.
            ttys.push_back({entry.substr(0, eq), eq == std::string::npos ? std::string{} : entry.substr(eq + 1)});
        }
        transports = std::make_unique<TtyTransportFactory>(std::move(ttys));
    }
    return std::make_unique<DmxDevices>(std::move(transports), std::make_unique<UdpDatagramSocket>(), context.show,
                                        version, context.zelIni(), &context.mainState);
}

std::string UsbInterfacesStarter::openUsbInterfaces(int waitFirstMs)
{
    if (waitFirstMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(waitFirstMs));
    try {
        devices_.dmxDongleCollection.scanInterfaces();
    } catch (const std::exception& e) {
        // An empty result means success, so callers test the text rather than catch an exception.
        return e.what();
    }
    return {};
}

std::unique_ptr<UdevDeviceMonitor> watchDeviceArrival(DmxDevices& devices)
{
    auto monitor = std::make_unique<UdevDeviceMonitor>([&devices] { devices.onDeviceArrival(); });
    if (!monitor->start())
        return nullptr;
    return monitor;
}

} // namespace brillor
