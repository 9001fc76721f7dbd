#pragma once
// The open USB-to-DMX interfaces, in the order they were found, and the scan that finds
// them: each interface opened is given the universe stored in its EEPROM user area
// (lowered to the show's last universe when it is above it).

#include "engine/output/ByteTransport.h"
#include "engine/output/ClsMarlokDongle.h"
#include "engine/output/DmxScanHost.h"
#include "engine/output/OutputHold.h"
#include "engine/show/ProgramVersion.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace brillor {

class ArtNetSender;

class ShowState;
struct MainState;

class DmxDongleCollection {
public:
    // Attempts on a device that exists but will not open before the scan passes it by.
    static constexpr int32_t kOpenAttempts = 3;

    DmxDongleCollection(ByteTransportFactory& factory, const ShowState& show, ProgramVersion version);

    void setHost(DmxScanHost* host) { host_ = host ? host : &nullHost_; }
    // Another output (Art-Net) sends the frame while it is on: a scan that finds no
    // interface does not say "No DMX Output" then. Set once by the owner of both; none
    // until then.
    void setOtherOutput(const ArtNetSender& artNet) { otherOutput_ = &artNet; }
    // What the last scan showed, as it would read now: the interfaces found, else whether
    // anything puts DMX out, with the show's name.
    std::string scanStatusText() const;
    // The programming window's DMXDongle and copyLength follow this collection's.
    void setMainState(MainState* mainState);

    // Closes every interface, then opens devices 0, 1, 2, ... until none is left. A call
    // while a scan runs returns at once. The output timer is off for the whole scan and on
    // again afterwards, however the scan ends.
    void scanInterfaces();
    void closeAllDmxInterfaces();
    // Whoever changes or talks to one of these interfaces outside the output tick holds
    // the frame output off for the length of that work.
    OutputHold holdOutput() const { return OutputHold(host_); }

    int32_t count() const { return static_cast<int32_t>(dongles_.size()); }
    ClsMarlokDongle& at(int32_t index) { return *dongles_.at(static_cast<std::size_t>(index)); }
    const ClsMarlokDongle& at(int32_t index) const { return *dongles_.at(static_cast<std::size_t>(index)); }

    bool DMXDongle() const { return dmxDongle_; }
    int32_t copyLength() const { return copyLength_; }
    bool scanInProgress() const { return scanInProgress_; }

    // An interface saw repeated I/O errors while sending. The frame loop never scans;
    // whoever owns the tick runs the rescan once the tick is done.
    bool rescanRequested() const;
    bool runRequestedRescan();

    // The caption texts of the scan.
    std::string noOutputText() const;
    std::string activatedText() const;

private:
    std::string showNameText() const;
    void setDmxDongle(bool on);

    ByteTransportFactory& factory_;
    const ShowState& show_;
    ProgramVersion version_;
    DmxScanHost nullHost_;
    DmxScanHost* host_ = &nullHost_;
    const ArtNetSender* otherOutput_ = nullptr;
    std::vector<std::unique_ptr<ClsMarlokDongle>> dongles_;
    bool dmxDongle_ = false;
    int32_t copyLength_ = 0;
    bool scanInProgress_ = false;
    MainState* mainState_ = nullptr;
};

} // namespace brillor
