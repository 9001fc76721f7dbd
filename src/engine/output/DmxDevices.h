#pragma once
// The DMX devices of the running program: the USB-to-DMX interfaces and the Art-Net
// sender, as the frame output sees them (DmxOutputs), plus what the tick's owner and the
// device-arrival monitor call between ticks. Owned by Context; the transports and the
// socket are io implementations handed in by app/.

#include "engine/core/Notice.h"
#include "engine/output/ArtNetSender.h"
#include "engine/output/ByteTransport.h"
#include "engine/output/DatagramSocket.h"
#include "engine/output/DmxDongleCollection.h"
#include "engine/output/DmxOutput.h"
#include "engine/show/ArtNetService.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace brillor {

struct MainState;

class DmxDevices final : public DmxOutputs, public ArtNetService {
public:
    // mainState (may be null): the programming window's DMXDongle, copyLength and
    // artNetEnabled, kept equal to the devices' own.
    DmxDevices(std::unique_ptr<ByteTransportFactory> transports, std::unique_ptr<DatagramSocket> socket,
               const ShowState& show, ProgramVersion version, std::filesystem::path zelIni,
               MainState* mainState = nullptr);
    ~DmxDevices() override;

    void setHost(DmxScanHost* host);
    // Makes the transports of the USB interfaces (a window that opens one of its own).
    ByteTransportFactory& transportFactory() { return *transports_; }

    // After each output tick: runs the rescan an interface asked for while sending.
    // Returns true when a rescan ran.
    bool afterTick() { return dmxDongleCollection.runRequestedRescan(); }

    // A device was plugged in: rescan the interfaces, raise `arrived` (MIDI
    // re-initialisation, the drive check hear it, in the order they subscribed), then switch
    // the output timer on.
    void onDeviceArrival();
    Notice<> arrived;

    // DmxOutputs
    bool usbOutputActive() const override { return dmxDongleCollection.DMXDongle() && dmxDongleCollection.count() > 0; }
    int32_t usbInterfaceCount() const override { return dmxDongleCollection.count(); }
    UsbUniverseOutput& usbInterface(int32_t index) override { return dmxDongleCollection.at(index); }
    ArtNetOutput* artNetOutput() override { return artNet.artNetEnabled() ? &artNet : nullptr; }

    // ArtNetService: the way out ends Art-Net output.
    void endArtNet() override { artNet.stopArtnet(); }

private:
    std::unique_ptr<ByteTransportFactory> transports_;
    std::unique_ptr<DatagramSocket> socket_;
    DmxScanHost nullHost_;
    DmxScanHost* host_ = &nullHost_;

public:
    DmxDongleCollection dmxDongleCollection;
    ArtNetSender artNet;

private:
    Subscription artNetSwitched_;
};

} // namespace brillor
