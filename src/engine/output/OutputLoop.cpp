#include "engine/output/OutputLoop.h"

#include "engine/core/Avx2Clones.h"
#include "engine/core/VbNumbers.h"
#include "engine/mainwindow/PlaybackRegistry.h"
#include "engine/core/TickErrorLog.h"
#include "engine/show/ShowState.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <stdexcept>

namespace brillor {

namespace {

constexpr std::size_t kMaxRememberedErrors = 256;
constexpr int32_t kMaxOwnerNumber = 32767; // channelOwner is 16-bit
// Up to this many blind playbacks, one vectorised pass per playback beats a table lookup.
constexpr std::size_t kBlindPassesMax = 4;

enum : uint8_t { kNotBlind = 0, kBlind = 1 };

// An inverted channel goes out as 255 minus its level.
inline int32_t inverted(int32_t level) { return std::abs(level - 255); }

// a when the condition holds, else b; both are read, so the loops using it stay free of
// branches and vectorise.
inline int32_t select(bool condition, int32_t a, int32_t b)
{
    const int32_t mask = -static_cast<int32_t>(condition);
    return (a & mask) | (b & ~mask);
}

// out = the levels, inverted channels flipped.
BRILLOR_AVX2_CLONES void copyInverted(const int32_t* level, const Flag* invert, int32_t* out, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        const int32_t v = level[i];
        out[i] = select(invert[i] != 0, inverted(v), v);
    }
}

// copyInverted, then channels owned by blind playback `number` take their blind value.
BRILLOR_AVX2_CLONES void copyInvertedBlind(const int32_t* level, const Flag* invert, const int16_t* owner,
                                  const int32_t* blind, int16_t number, int32_t* out, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        const int32_t v = level[i];
        out[i] = select(owner[i] == number, blind[i], select(invert[i] != 0, inverted(v), v));
    }
}

// Channels owned by blind playback `number` take their blind value.
BRILLOR_AVX2_CLONES void applyBlind(const int16_t* owner, const int32_t* blind, int16_t number, int32_t* out,
                           std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        out[i] = select(owner[i] == number, blind[i], out[i]);
}

// The level a blind owner's channel sends: the recorded one where some playback recorded
// it, else what the audience saw.
BRILLOR_AVX2_CLONES void pickBlindLevels(const int32_t* recorded, const int32_t* stamps, const int32_t* audience,
                                         int32_t* out, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        out[i] = select(stamps[i] > 0, recorded[i], audience[i]);
}

// The Art-Net bytes: inverted channels flipped, levels outside 0..255 clamped.
BRILLOR_AVX2_CLONES void artNetBytes(const int32_t* level, const Flag* invert, uint8_t* out, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        const int32_t v = level[i];
        out[i] = static_cast<uint8_t>(std::clamp(select(invert[i] != 0, inverted(v), v), 0, 255));
    }
}

} // namespace

OutputLoop::OutputLoop(ShowState& show, PlaybackRegistry& playbacks)
    : show_(show), playbacks_(playbacks), ownerBlind_(65536, kNotBlind)
{
}

template <class F> void OutputLoop::guarded(const char* what, F&& step)
{
    try {
        step();
    } catch (const std::exception& e) {
        reportError(std::string(what) + e.what());
    } catch (...) {
        reportError(std::string(what) + "unknown error");
    }
}

void OutputLoop::reportError(const std::string& text)
{
    if (loggedErrors_.count(text) || loggedErrors_.size() >= kMaxRememberedErrors)
        return;
    loggedErrors_.insert(text);
    if (errorLog_)
        errorLog_->logError(text);
}

void OutputLoop::tickBatch(int32_t ticks, int64_t nowMs)
{
    if (inTick_) {
        ++refusedReentries_;
        return;
    }
    inTick_ = true;
    struct Leave {
        bool& flag;
        ~Leave() { flag = false; }
    } leave{inTick_};

    if (ticks < 1)
        ticks = 1;
    lastTickMs_ = nowMs;
    OutputMaster* master = hooks.master;
    if (master)
        guarded(" Error Applying Master:", [&] { master->beforePlaybacks(); });
    for (int32_t t = 0; t < ticks; ++t) {
        ++outputTicks_;
        advancePlaybacks();
    }
    if (master)
        guarded(" Error Applying Master:", [&] { master->afterPlaybacks(); });
    guarded(" Error Sending DMX:", [&] { sendDmxFrame(); });
    if (PaletteFollower* palette = hooks.palette) {
        guarded(" Error Updating Faders:", [&] { palette->updateDMXValueDisplay(false); });
        guarded(" Error Updating Joystick:", [&] { palette->loadAllSelectedFixturePositions(false); });
    }
    guarded(" Error Updating Matrix:", [&] { updateMatrixPreview(); });
    housekeeping(ticks);
    if (ButtonPageService* pages = hooks.buttonPages.get())
        guarded(" Error Refreshing Buttons:", [&] { pages->checkDoneWithFadeDelay(); });
    // Whatever started, stopped or let go of a sequence since the last tick (this tick's
    // steps, or a command between ticks), those who show and store what runs hear it now.
    guarded(" Error Refreshing Buttons:", [&] { playbacks_.noticeWhatRuns(); });
}

void OutputLoop::advancePlaybacks()
{
    // A step command may add windows during the walk; those wait for the next tick.
    const int32_t count = playbacks_.DocumentCount();
    for (int32_t i = 1; i <= count; ++i) {
        guarded(" Error Running Playback:", [&] {
            PlaybackWindow& w = playbacks_.window(i);
            if (!w.getTimerStatus())
                return;
            if (!w.isVisible())
                w.setVisible(true);
            w.tmrPlayBackEvent_Timer(outputTicks_);
        });
    }
}

void OutputLoop::sendDmxFrame()
{
    refreshDeskCaption();
    // The per-channel tables are sized with the channel count; a table left short (a resize
    // in progress) must not be read past its end.
    const auto needed = static_cast<std::size_t>(std::max(show_.channelCount, 0)) + 1;
    for (std::size_t size : {show_.dmxLevels.size(), show_.invertChannel.size(), show_.channelOwner.size(),
                             show_.lastSentLevels.size(), show_.blindValues.size(), show_.blindValueStamps.size()})
        if (size < needed)
            throw std::length_error("the channel tables are smaller than the channel count");
    composeFrame();
    if (sink_)
        sink_->publish(frame_);
    else
        sendWireFrame(frame_, [this](const std::string& text) { reportError(text); });
    show_.lastSentLevels = show_.dmxLevels;
}

void OutputLoop::composeFrame()
{
    frame_.tick = outputTicks_;
    frame_.releaseDevices();
    if (!outputs_) {
        audienceLevelsKept_ = false;
        return;
    }
    if (outputs_->usbOutputActive() && outputs_->usbInterfaceCount() > 0)
        guarded(" Error Sending DMX:", [&] { composeUsbFrames(*outputs_); });
    else
        audienceLevelsKept_ = false; // no frame goes out: the next one starts from the live table
    if (ArtNetOutput* artNet = outputs_->artNetOutput())
        guarded(" Error Sending Art-Net:", [&] {
            composeArtNet();
            frame_.artNet = artNet;
        });
}

void OutputLoop::refreshDeskCaption()
{
    CurrentPlaybackCaption* desk = hooks.deskCaption.get();
    if (!desk || show_.currentPlayback == lastCaptionPlayback_)
        return;
    lastCaptionPlayback_ = show_.currentPlayback;
    guarded(" Error Updating Caption:", [&] { desk->refreshCurrentPlaybackCaption(); });
}

void OutputLoop::collectBlindPlaybacks()
{
    for (const int16_t n : blindNumbers_)
        ownerBlind_[static_cast<uint16_t>(n)] = kNotBlind;
    blindNumbers_.clear();
    // Blind windows are rare, so only they are looked at further: the first window
    // carrying a number decides for that number.
    const int32_t count = playbacks_.DocumentCount();
    for (int32_t i = 1; i <= count; ++i) {
        const PlaybackWindow& w = playbacks_.window(i);
        if (!w.getBlindMode())
            continue;
        const int32_t n = w.myPlaybackNumber();
        if (n < 1 || n > kMaxOwnerNumber || playbacks_.first(n) != &w)
            continue;
        ownerBlind_[static_cast<uint16_t>(n)] = kBlind;
        blindNumbers_.push_back(static_cast<int16_t>(n));
    }
}

void OutputLoop::keepAudienceLevels()
{
    if (blindNumbers_.empty()) {
        audienceLevelsKept_ = false;
        return;
    }
    const std::size_t size = show_.dmxLevels.size();
    if (audienceLevelsKept_ && audienceLevels_.size() == size)
        return;
    // A playback has just gone blind (or the show grew): the audience saw the previous
    // frame, which had no blind channel, so it was the live table as it stood, inverted.
    audienceLevels_.assign(size, 0);
    const std::size_t known = std::min({size, show_.lastSentLevels.size(), show_.invertChannel.size()});
    copyInverted(show_.lastSentLevels.data(), show_.invertChannel.data(), audienceLevels_.data(), known);
    audienceLevelsKept_ = true;
}

void OutputLoop::composeUsbFrames(DmxOutputs& outputs)
{
    collectBlindPlaybacks();
    keepAudienceLevels();
    const int32_t interfaces = outputs.usbInterfaceCount();
    if (frame_.usb.size() < static_cast<std::size_t>(interfaces))
        frame_.usb.resize(static_cast<std::size_t>(interfaces));
    for (int32_t k = 0; k < interfaces; ++k) {
        guarded(" Error Sending DMX:", [&] {
            UsbUniverseOutput& usb = outputs.usbInterface(k);
            if (!usb.isOutputMode())
                return;
            const int32_t u = usb.universeNumber();
            if (u < 1 || u > show_.channelCount / kDmxFrameSize)
                return;
            WireUniverse& slot = frame_.usb[frame_.usbCount];
            composeUniverse(static_cast<std::size_t>(u - 1) * kDmxFrameSize + 1, slot.levels.data());
            slot.device = &usb;
            ++frame_.usbCount;
        });
    }
}

void OutputLoop::composeUniverse(std::size_t firstChannel, int32_t* out)
{
    const int32_t* level = show_.dmxLevels.data() + firstChannel;
    const Flag* invert = show_.invertChannel.data() + firstChannel;
    if (blindNumbers_.empty()) {
        copyInverted(level, invert, out, kDmxFrameSize);
        return;
    }
    // A channel whose owner playback is blind sends the level the show's other playbacks
    // recorded for it, so a chase running on one of them keeps moving on the stage; a
    // channel none of them has recorded (its stamp still 0) keeps what the audience last
    // saw on it. Every other channel's level is what the audience sees now.
    const int16_t* owner = show_.channelOwner.data() + firstChannel;
    int32_t* audience = audienceLevels_.data() + firstChannel;
    const int32_t* recorded = show_.blindValues.data() + firstChannel;
    const int32_t* stamps = show_.blindValueStamps.data() + firstChannel;
    std::array<int32_t, kDmxFrameSize> blindLevels;
    int32_t* blind = blindLevels.data();
    pickBlindLevels(recorded, stamps, audience, blind, kDmxFrameSize);
    if (blindNumbers_.size() <= kBlindPassesMax) {
        copyInvertedBlind(level, invert, owner, blind, blindNumbers_.front(), out, kDmxFrameSize);
        for (std::size_t b = 1; b < blindNumbers_.size(); ++b)
            applyBlind(owner, blind, blindNumbers_[b], out, kDmxFrameSize);
    } else {
        // Many blind playbacks: one pass through the table, which covers every 16-bit
        // owner value (0 and negatives are never blind).
        copyInverted(level, invert, out, kDmxFrameSize);
        const uint8_t* table = ownerBlind_.data();
        for (std::size_t i = 0; i < kDmxFrameSize; ++i)
            out[i] = select(table[static_cast<uint16_t>(owner[i])] == kBlind, blind[i], out[i]);
    }
    std::copy(out, out + kDmxFrameSize, audience);
}

void OutputLoop::composeArtNet()
{
    // A level outside 0..255 is clamped, so one bad channel never holds back the rest of
    // the frame, and the sender is serviced on every tick.
    const auto count = static_cast<std::size_t>(std::max(show_.channelCount, 0));
    frame_.artNetLevels.resize(count);
    artNetBytes(show_.dmxLevels.data() + 1, show_.invertChannel.data() + 1, frame_.artNetLevels.data(), count);
}

void OutputLoop::updateMatrixPreview()
{
    MatrixPreview* matrix = hooks.matrix.get();
    if (!matrix || !matrix->isVisible())
        return;
    const int32_t slot = show_.currentPlayback;
    const int32_t step = slot >= 1 && slot <= playbacks_.DocumentCount() ? playbacks_.window(slot).returnMyCurrentStep() : 0;
    const std::string name = matrix->myMatrixName();
    for (int32_t j = 1; j <= show_.fixtureCount; ++j) {
        const PlacedFixture& f = show_.fixtures.at(static_cast<std::size_t>(j));
        if (f.fixtureMatrixFlag != "YesMatrix" || f.fixtureMatrixName != name)
            continue;
        // A pixel without a type, or whose type has no red, has no mixed colour to show.
        const auto type = static_cast<std::size_t>(f.fixtureType);
        if (f.fixtureType < 0 || type >= show_.fixtureTypes.size() || !show_.fixtureTypes[type] ||
            show_.fixtureTypes[type]->redChannel <= 0)
            continue;
        const auto channel = static_cast<std::size_t>(f.fixtureStartChannel + show_.fixtureTypes[type]->redChannel);
        const int32_t colour = roundHalfEven(leadingNumber(show_.channelValueText.at(channel)));
        matrix->drawMatrix(f.fixtureMatrixX - 1, f.fixtureMatrixY - 1, colour, step);
    }
}

void OutputLoop::housekeeping(int32_t ticks)
{
    // A batch that crosses the 26th tick runs the housekeeping once, and the count goes on
    // from where the batch left it.
    tickCounter_ += ticks;
    if (tickCounter_ < kHousekeepingEvery)
        return;
    if (TopBarClock* clock = hooks.clock)
        guarded(" Error Updating Clock:", [&] { clock->showTime(); });
    if (ButtonPageService* pages = hooks.buttonPages.get())
        guarded(" Error Checking Timers:", [&] { pages->checkTimers(); });
    tickCounter_ %= kHousekeepingEvery;
}

} // namespace brillor
