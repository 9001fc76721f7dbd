#pragma once
// The MIDI chain's peers for a test: each answers what its lambda answers, and with none
// set the chain runs as if its seats were free (no map, no wing, no dialog, no time code,
// no GO timer).

#include "engine/remote/MidiDispatch.h"
#include "support/RunIfSet.h"

#include <array>
#include <functional>

namespace brillor::test {

class FakeMidiDispatchPorts final : public MidiInputsSidePort, public MidiAssignDialogPort, public MidiTimeCodePort {
public:
    // Seats the fake as every peer of the chain while the tokens live.
    [[nodiscard]] std::array<Subscription, 3> seatIn(MidiDispatch& chain)
    {
        return {chain.inputs.take(*this), chain.dialog.take(*this), chain.scheduler.take(*this)};
    }

    const MidiDeviceMap* map = nullptr;
    std::function<bool()> wingMode_;
    std::function<void(std::span<const uint8_t>)> sendShortMessage_;
    std::function<void(const MidiTexts&)> startGoTimer_;
    std::function<bool()> assignDialogShown_;
    std::function<void(const std::string&, std::string&, const std::string&)> assignDialog_;
    std::function<void(const MidiTimeCode&)> timeCode_;
    std::function<bool()> timeCodeOnly_;

    const MidiDeviceMap* deviceMap() const override { return map; }
    bool wingMode() const override { return wingMode_ && wingMode_(); }
    void sendShortMessage(std::span<const uint8_t> bytes) override { runIfSet(sendShortMessage_, bytes); }
    void startGoTimer(const MidiTexts& message) override { runIfSet(startGoTimer_, message); }
    bool assignDialogShown() const override { return assignDialogShown_ && assignDialog_ && assignDialogShown_(); }
    void assignDialog(const std::string& note, std::string& channel, const std::string& velocity) override
    {
        runIfSet(assignDialog_, note, channel, velocity);
    }
    void timeCode(const MidiTimeCode& code) override { runIfSet(timeCode_, code); }
    bool timeCodeOnly() const override { return timeCodeOnly_ && timeCodeOnly_(); }
};

// A chain with its own fake peers, for tests that set only a few of them.
struct FakeMidiChain {
    FakeMidiDispatchPorts ports;
    MidiDispatch dispatch;
    std::array<Subscription, 3> seated = ports.seatIn(dispatch);
};

} // namespace brillor::test
