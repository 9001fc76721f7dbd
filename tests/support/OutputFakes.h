/*
 * Stands in for the USB and Art-Net outputs and the screen parts that one output tick touches. The
 * output fakes and RecordingHooks append short texts to the CallLog they are given, so they must
 * all get the same one for their order to be comparable. Sent levels are also kept as copies in
 * each output's frames. FakeOutputs is what hands the output fakes to the code under test, and
 * RecordingErrorLog keeps error texts in a list of its own, outside that order.
 */
#pragma once
// Recording fakes of the outputs and windows the output tick drives. Every call goes to
// one shared log so a test can check the order of a whole tick.

#include "support/FakePlaybackWindow.h"
#include "engine/output/DmxOutput.h"
#include "engine/output/OutputTickHooks.h"
#include "engine/core/TickErrorLog.h"

#include <array>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace brillor::test {

struct FakeUsb : UsbUniverseOutput {
    FakeUsb(std::shared_ptr<CallLog> l, int32_t u, bool output = true) : log(std::move(l)), universe(u), outputMode(output) {}
    std::shared_ptr<CallLog> log;
    int32_t universe;
    bool outputMode;
    std::vector<std::array<int32_t, kDmxFrameSize>> frames;
    bool isOutputMode() const override { return outputMode; }
    int32_t universeNumber() const override { return universe; }
    void sendDmxData(std::span<const int32_t, kDmxFrameSize> frame) override
    {
        log->push_back("usb:" + std::to_string(universe));
        // The span only views the caller's buffer, so the values are copied into a new array; a
        // later change to that buffer leaves the recorded frames as they were.
        frames.emplace_back();
        std::copy(frame.begin(), frame.end(), frames.back().begin());
    }
};

struct FakeArtNet : ArtNetOutput {
    explicit FakeArtNet(std::shared_ptr<CallLog> l) : log(std::move(l)) {}
    std::shared_ptr<CallLog> log;
    std::vector<std::vector<uint8_t>> frames;
    void sendLevels(std::span<const uint8_t> levels) override
    {
        log->push_back("artnet");
        frames.emplace_back(levels.begin(), levels.end());
    }
};

// Owns the USB fakes but only points at the Art-Net one, which the test must keep alive itself. A
// null artNet is passed on as it is, as the answer when there is no such output.
struct FakeOutputs : DmxOutputs {
    bool usbActive = true;
    std::vector<std::unique_ptr<FakeUsb>> usb;
    FakeArtNet* artNet = nullptr;
    bool usbOutputActive() const override { return usbActive; }
    int32_t usbInterfaceCount() const override { return static_cast<int32_t>(usb.size()); }
    // at() throws std::out_of_range for an index past the end; a negative one turns into a huge
    // size_t and throws as well.
    UsbUniverseOutput& usbInterface(int32_t index) override { return *usb.at(static_cast<std::size_t>(index)); }
    ArtNetOutput* artNetOutput() override { return artNet; }
};

// One object takes all five roles, so calls made through different interfaces land in one log in
// the order they were made.
struct RecordingHooks : PaletteFollower, MatrixPreview, TopBarClock, ButtonPageService, CurrentPlaybackCaption {
    explicit RecordingHooks(std::shared_ptr<CallLog> l) : log(std::move(l)) {}
    std::shared_ptr<CallLog> log;
    bool matrixVisible = false;
    std::string matrixName;
    std::function<void()> duringFaders; // runs inside updateDMXValueDisplay
    std::string matrixError;            // drawMatrix throws this when not empty

    void updateDMXValueDisplay(bool first) override
    {
        // Logged before the callback runs, so whatever duringFaders adds to the log comes after
        // this entry.
        log->push_back(first ? "faders first" : "faders");
        if (duringFaders)
            duringFaders();
    }
    void loadAllSelectedFixturePositions(bool icons) override { log->push_back(icons ? "joystick icons" : "joystick"); }
    bool isVisible() const override { return matrixVisible; }
    std::string myMatrixName() const override { return matrixName; }
    void drawMatrix(int32_t x, int32_t y, int32_t colour, int32_t step) override
    {
        // Thrown before the cell is logged, so a failed draw leaves no entry. A good one reads
        // like "cell 2,3 255 @1": x, y, colour and step.
        if (!matrixError.empty())
            throw std::runtime_error(matrixError);
        log->push_back("cell " + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(colour) + " @" +
                       std::to_string(step));
    }
    void showTime() override { log->push_back("clock"); }
    void checkTimers() override { log->push_back("checkTimers"); }
    void checkDoneWithFadeDelay() override { log->push_back("fadeDelay"); }
    void refreshPageOnly() override { log->push_back("refreshPageOnly"); }
    void setMultiCollectionToNothing() override { log->push_back("newMulti"); }
    void addToMultiCollection(const std::string& name) override { log->push_back("multi " + name); }
    void refreshCurrentPlaybackCaption() override { log->push_back("caption"); }

    // Hooks every entry of the tick to this fake; the seats stay taken while it lives.
    void hookAll(OutputTickHooks& h)
    {
        // palette and clock are assigned this object's address and nothing here resets them, so
        // the hooks must not be used through them once it is gone. The three seats are held by
        // Subscription members instead.
        h.palette = this;
        matrixSeat = h.matrix.take(*this);
        h.clock = this;
        pagesSeat = h.buttonPages.take(*this);
        captionSeat = h.deskCaption.take(*this);
    }
    // Declared last, so these are destroyed first, while the log and the other members still
    // exist.
    Subscription pagesSeat, captionSeat, matrixSeat;
};

struct RecordingErrorLog : TickErrorLog {
    std::vector<std::string> lines;
    void logError(std::string_view text) override { lines.emplace_back(text); }
};

} // namespace brillor::test
