#pragma once
// Art-Net output: every universe the frame output hands over goes out as one ArtDmx packet
// per tick, universe u of the show to Port-Address u - 1, each universe with its own
// sequence number. The destination is zel.ini [ArtNet] "Destination" (IPv4 text,
// default the limited broadcast 255.255.255.255).

#include "engine/core/Notice.h"
#include "engine/output/ArtDmxPacket.h"
#include "engine/output/DatagramSocket.h"
#include "engine/output/DmxOutput.h"
#include "engine/output/OutputHold.h"

#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace brillor {

class ArtNetSender final : public ArtNetOutput {
public:
    static constexpr const char* kDefaultDestination = "255.255.255.255";
    static constexpr const char* kEnabledText = "ArtNet Output Device Detected and Enabled";
    static constexpr const char* kErrorPrefix = "Error setting up ArtNet Drivers: ";

    ArtNetSender(DatagramSocket& socket, std::filesystem::path zelIni, uint16_t port = kArtNetPort);

    // The frames go out on the wire's own thread, which may be sending on the socket: a
    // start or stop holds the frame output off through the host (the main window) while it
    // opens or closes the socket. Null: nothing sends on another thread.
    void setHost(DmxScanHost* host) { host_ = host; }

    // Starts Art-Net output; returns the text to show the operator (without blocking):
    // kEnabledText when started, kErrorPrefix and the reason when it could not, empty when
    // it was running already (a second start changes nothing).
    std::string startArtNet();
    void stopArtnet();
    bool artNetEnabled() const { return enabled_; }
    // A flag kept equal to artNetEnabled (the programming window's artNetEnabled).
    void mirrorEnabledTo(bool* flag);
    // Raised after Art-Net output starts or stops.
    Notice<> startedOrStopped;
    const std::string& destination() const { return destination_; }

    // ArtNetOutput: levels[c - 1] is channel c; a last partial universe is padded with 0.
    // The frame's datagrams go to the socket as one batch; each one that does not go out
    // counts as a failed send.
    void sendLevels(std::span<const uint8_t> levels) override;

    int64_t sendFailures() const { return sendFailures_; }

private:
    DatagramSocket& socket_;
    std::filesystem::path zelIni_;
    uint16_t port_;
    void setEnabled(bool on);

    DmxScanHost* host_ = nullptr;

    bool enabled_ = false;
    bool* enabledMirror_ = nullptr;
    std::string destination_;
    std::vector<uint8_t> sequence_; // per universe, index u - 1
    std::vector<ArtDmxBuffer> packets_;                // per universe, kept for the batch
    std::vector<std::span<const uint8_t>> datagrams_; // the packets of one frame
    int64_t sendFailures_ = 0;
};

} // namespace brillor
