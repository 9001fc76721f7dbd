#pragma once
// The output tick: what the main window's output timer does on every tick. Each running
// playback advances once, the frame goes to the USB interfaces and Art-Net, the palette
// window and the matrix preview follow the live levels, and every 26th tick the clock and
// the button timers run; last, the registry tells whoever shows what runs whether it changed.
// Time comes in as an argument; nothing here waits or reads a clock.
//
// When the timer comes back late, the ticks it missed run as one batch: every playback
// advances once per tick, in order, so shows keep wall-clock time, and only the frame of
// the last tick is composed and handed on. With a frame sink the composed frame is
// published to it (a sender thread carries it to the wire); without one it is sent here.
//
// A tick never opens a message box: an error met on the way is written to the error log
// once per distinct text and the tick goes on with its next step.

#include "engine/output/DmxOutput.h"
#include "engine/output/OutputTickHooks.h"
#include "engine/output/WireFrame.h"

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
    // Where composed frames go; null: they are sent from the tick itself.
    void setFrameSink(FrameSink* sink) { sink_ = sink; }

    // One tick.
    void tick(int64_t nowMs) { tickBatch(1, nowMs); }
    // `ticks` engine ticks in a row (1 or more), then one frame, one refresh of the windows
    // and the housekeeping the ticks have come to.
    void tickBatch(int32_t ticks, int64_t nowMs);

    // Engine ticks run so far (refused ones not counted), and the time the last batch came in.
    uint64_t outputTicks() const { return outputTicks_; }
    int64_t lastTickMs() const { return lastTickMs_; }
    // Ticks since the last housekeeping (0..25).
    int32_t tickCounter() const { return tickCounter_; }
    // Ticks refused because a tick was still running (a nested event loop inside a hook).
    int64_t refusedReentries() const { return refusedReentries_; }

    // Composes one frame and sends or publishes it; the tick's second step, public for the
    // benchmark.
    void sendDmxFrame();
    // The frame composed last.
    const WireFrame& lastFrame() const { return frame_; }

private:
    void advancePlaybacks();
    void refreshDeskCaption();
    void composeFrame();
    void composeUsbFrames(DmxOutputs& outputs);
    void composeUniverse(std::size_t firstChannel, int32_t* out);
    void composeArtNet();
    void collectBlindPlaybacks();
    void keepAudienceLevels();
    void updateMatrixPreview();
    void housekeeping(int32_t ticks);
    void reportError(const std::string& text);
    template <class F> void guarded(const char* what, F&& step);

    ShowState& show_;
    PlaybackRegistry& playbacks_;
    DmxOutputs* outputs_ = nullptr;
    TickErrorLog* errorLog_ = nullptr;
    FrameSink* sink_ = nullptr;

    bool inTick_ = false;
    int64_t refusedReentries_ = 0;
    int32_t tickCounter_ = 0;
    uint64_t outputTicks_ = 0;
    int64_t lastTickMs_ = 0;
    int32_t lastCaptionPlayback_ = 0;

    WireFrame frame_;
    // The playback numbers whose first window is blind, and the same per 16-bit owner value
    // of channelOwner; filled once per frame.
    std::vector<int16_t> blindNumbers_;
    std::vector<uint8_t> ownerBlind_;
    // While its owner is blind a channel sends the level the other playbacks record for it;
    // one that none has recorded keeps the wire level it had on the last frame it went out
    // live, rather than dipping to 0. Per channel, the USB frame's level as last sent; kept
    // only while some playback is blind, and taken from the previous frame when one becomes
    // blind.
    std::vector<int32_t> audienceLevels_;
    bool audienceLevelsKept_ = false;

    std::set<std::string> loggedErrors_;
};

} // namespace brillor
