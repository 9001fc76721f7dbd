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
    dmxDongleCollection.setOtherOutput(artNet);
    // Without an interface the caption says whether DMX goes out: Art-Net starting or
    // stopping changes that.
    artNetSwitched_ = artNet.startedOrStopped.subscribe([this] {
        if (dmxDongleCollection.count() == 0)
            host_->showScanStatus(dmxDongleCollection.scanStatusText());
    });
    if (mainState) {
        dmxDongleCollection.setMainState(mainState);
        artNet.mirrorEnabledTo(&mainState->artNetEnabled);
    }
}

DmxDevices::~DmxDevices()
{
    // Art-Net's stop below is no news to a host that is going.
    artNetSwitched_.reset();
    dmxDongleCollection.closeAllDmxInterfaces();
    artNet.stopArtnet();
}

void DmxDevices::setHost(DmxScanHost* host)
{
    host_ = host ? host : &nullHost_;
    dmxDongleCollection.setHost(host);
    artNet.setHost(host);
}

void DmxDevices::onDeviceArrival()
{
    dmxDongleCollection.scanInterfaces();
    arrived.raise();
    host_->setOutputTimerEnabled(true);
}

} // namespace brillor
