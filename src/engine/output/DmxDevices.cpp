#include "engine/output/DmxDevices.h"

#include "engine/show/MainState.h"

namespace brillor {

DmxDevices::DmxDevices(std::unique_ptr<ByteTransportFactory> transports, std::unique_ptr<DatagramSocket> socket,
                       const ShowState& show, ProgramVersion version, std::filesystem::path zelIni,
                       MainState* mainState)
    : transports_(std::move(transports)),
      socket_(std::move(socket)),
      dmxDongleCollection(*transports_, show, version),
      artNet(*socket_, std::move(zelIni))
{
    dmxDongleCollection.otherOutputOn = [this] { return artNet.artNetEnabled(); };
    // Without an interface the caption says whether DMX goes out: Art-Net starting or
    // stopping changes that.
    artNet.startedOrStopped = [this] {
        if (dmxDongleCollection.count() == 0)
            host_->showScanStatus(dmxDongleCollection.scanStatusText());
    };
    if (mainState) {
        dmxDongleCollection.setMainState(mainState);
        artNet.mirrorEnabledTo(&mainState->artNetEnabled);
    }
}

DmxDevices::~DmxDevices()
{
    artNet.startedOrStopped = nullptr;
    dmxDongleCollection.closeAllDmxInterfaces();
    artNet.stopArtnet();
}

void DmxDevices::setHost(DmxScanHost* host)
{
    host_ = host ? host : &nullHost_;
    dmxDongleCollection.setHost(host);
}

void DmxDevices::onDeviceArrival()
{
    dmxDongleCollection.scanInterfaces();
    for (auto& listener : arrivalListeners_)
        listener();
    host_->setOutputTimerEnabled(true);
}

} // namespace brillor
