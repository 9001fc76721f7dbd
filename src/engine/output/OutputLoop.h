#pragma once
// The output tick: what the main window's output timer does on every tick. Each running
// playback advances once, the frame goes to the USB interfaces and Art-Net, the palette
// window and the matrix preview follow the live levels, and every 26th tick the clock and
// the button timers run. Time comes in as an argument; nothing here waits or reads a clock.
//
// A tick never opens a message box: an error met on the way is written to the error log
// once per distinct text and the tick goes on with its next step.

#include "engine/output/DmxOutput.h"
#include "engine/output/OutputTickHooks.h"

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace brillor {

class PlaybackRegistry;
class ShowState;
class TickErrorLog;

class OutputLoop {
public:
    static constexpr int32_t kHousekeepingEvery = 26;

    OutputLoop(ShowState& show, PlaybackRegistry& playbacks);
    OutputLoop(const OutputLoop&) = delete;
    OutputLoop& operator=(const OutputLoop&) = delete;

    // The windows the tick drives; null entries are passed over.
    OutputTickHooks hooks;
    // The open outputs, asked on every tick; null means none.
    void setOutputs(DmxOutputs* outputs) { outputs_ = outputs; }
    void setErrorLog(TickErrorLog* log) { errorLog_ = log; }

    void tick(int64_t nowMs);

    // Ticks run so far (refused ones not counted), and the time the last one came in.
    uint64_t outputTicks() const { return outputTicks_; }
    int64_t lastTickMs() const { return lastTickMs_; }
    // Ticks since the last housekeeping (0..25).
    int32_t tickCounter() const { return tickCounter_; }
    // Ticks refused because a tick was still running (a nested event loop inside a hook).
    int64_t refusedReentries() const { return refusedReentries_; }

    // Composes and sends one frame; the tick's second step, public for the benchmark.
    void sendDmxFrame();

private:
    void advancePlaybacks();
    void refreshDeskCaption();
    void sendUsbFrames(DmxOutputs& outputs);
    void composeUniverse(std::size_t firstChannel);
    void sendArtNet(ArtNetOutput& artNet);
    void collectBlindPlaybacks();
    void updateMatrixPreview();
    void housekeeping();
    void reportError(const std::string& text);
    template <class F> void guarded(const char* what, F&& step);

    ShowState& show_;
    PlaybackRegistry& playbacks_;
    DmxOutputs* outputs_ = nullptr;
    TickErrorLog* errorLog_ = nullptr;

    bool inTick_ = false;
    int64_t refusedReentries_ = 0;
    int32_t tickCounter_ = 0;
    uint64_t outputTicks_ = 0;
    int64_t lastTickMs_ = 0;
    int32_t lastCaptionPlayback_ = 0;

    std::array<int32_t, kDmxFrameSize> dmxSendBuffer_{};
    std::vector<uint8_t> artNetBuffer_;
    // Per 16-bit owner value of channelOwner: whether the first window carrying that
    // playback number is blind, filled once per frame; decidedNumbers_ lists the entries
    // set, for clearing, and blindNumbers_ the blind ones.
    std::vector<uint8_t> ownerBlind_;
    std::vector<int32_t> decidedNumbers_;
    std::vector<int16_t> blindNumbers_;

    std::set<std::string> loggedErrors_;
};

} // namespace brillor
