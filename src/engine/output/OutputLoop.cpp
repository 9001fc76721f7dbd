#include "engine/output/OutputLoop.h"

#include "engine/core/VbNumbers.h"
#include "engine/output/PlaybackRegistry.h"
#include "engine/output/TickErrorLog.h"
#include "engine/show/ShowState.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <stdexcept>

namespace brillor {

namespace {

constexpr std::size_t kMaxRememberedErrors = 256;
constexpr int32_t kMaxOwnerNumber = 32767; // channelOwner is 16-bit

enum : uint8_t { kUndecided = 0, kNotBlind = 1, kBlind = 2 };

// An inverted channel goes out as 255 minus its level.
inline int32_t inverted(int32_t level) { return std::abs(level - 255); }

} // namespace

OutputLoop::OutputLoop(ShowState& show, PlaybackRegistry& playbacks)
    : show_(show), playbacks_(playbacks), ownerBlind_(kMaxOwnerNumber + 1, kUndecided)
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

void OutputLoop::tick(int64_t nowMs)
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

    advancePlaybacks(nowMs);
    guarded(" Error Sending DMX:", [&] { sendDmxFrame(); });
    if (PaletteFollower* palette = hooks.palette) {
        guarded(" Error Updating Faders:", [&] { palette->updateDMXValueDisplay(false); });
        guarded(" Error Updating Joystick:", [&] { palette->loadAllSelectedFixturePositions(false); });
    }
    guarded(" Error Updating Matrix:", [&] { updateMatrixPreview(); });
    housekeeping();
    if (ButtonPageService* pages = hooks.buttonPages)
        guarded(" Error Refreshing Buttons:", [&] { pages->checkDoneWithFadeDelay(); });
}

void OutputLoop::advancePlaybacks(int64_t nowMs)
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
            w.tmrPlayBackEvent_Timer(nowMs);
        });
    }
}

void OutputLoop::sendDmxFrame()
{
    refreshDeskCaption();
    if (outputs_) {
        if (outputs_->usbOutputActive() && outputs_->usbInterfaceCount() > 0)
            guarded(" Error Sending DMX:", [&] { sendUsbFrames(*outputs_); });
        if (ArtNetOutput* artNet = outputs_->artNetOutput())
            guarded(" Error Sending Art-Net:", [&] { sendArtNet(*artNet); });
    }
    show_.lastSentLevels = show_.dmxLevels;
}

void OutputLoop::refreshDeskCaption()
{
    CurrentPlaybackCaption* desk = hooks.deskCaption;
    if (!desk || show_.currentPlayback == lastCaptionPlayback_)
        return;
    lastCaptionPlayback_ = show_.currentPlayback;
    guarded(" Error Updating Caption:", [&] { desk->refreshCurrentPlaybackCaption(); });
}

void OutputLoop::collectBlindPlaybacks()
{
    for (int32_t n : blindNumbers_)
        ownerBlind_[static_cast<std::size_t>(n)] = kUndecided;
    blindNumbers_.clear();
    // The first window carrying a number decides for that number.
    const int32_t count = playbacks_.DocumentCount();
    for (int32_t i = 1; i <= count; ++i) {
        const PlaybackWindow& w = playbacks_.window(i);
        const int32_t n = w.myPlaybackNumber();
        if (n < 1 || n > kMaxOwnerNumber || ownerBlind_[static_cast<std::size_t>(n)] != kUndecided)
            continue;
        ownerBlind_[static_cast<std::size_t>(n)] = w.getBlindMode() ? kBlind : kNotBlind;
        blindNumbers_.push_back(n);
    }
}

void OutputLoop::sendUsbFrames(DmxOutputs& outputs)
{
    collectBlindPlaybacks();
    const bool anyBlind = std::any_of(blindNumbers_.begin(), blindNumbers_.end(), [&](int32_t n) {
        return ownerBlind_[static_cast<std::size_t>(n)] == kBlind;
    });

    const int32_t interfaces = outputs.usbInterfaceCount();
    for (int32_t k = 0; k < interfaces; ++k) {
        guarded(" Error Sending DMX:", [&] {
            UsbUniverseOutput& usb = outputs.usbInterface(k);
            if (!usb.isOutputMode())
                return;
            const int32_t u = usb.universeNumber();
            if (u < 1 || u > show_.channelCount / kDmxFrameSize)
                return;
            const std::size_t base = static_cast<std::size_t>(u - 1) * kDmxFrameSize + 1;
            std::copy_n(show_.dmxLevels.begin() + static_cast<std::ptrdiff_t>(base), kDmxFrameSize,
                        dmxSendBuffer_.begin());
            const Flag* invert = show_.invertChannel.data() + base;
            for (std::size_t i = 0; i < kDmxFrameSize; ++i)
                if (invert[i])
                    dmxSendBuffer_[i] = inverted(dmxSendBuffer_[i]);
            if (anyBlind) {
                const int16_t* owner = show_.channelOwner.data() + base;
                const int32_t* blind = show_.blindValues.data() + base;
                for (std::size_t i = 0; i < kDmxFrameSize; ++i)
                    if (owner[i] > 0 && ownerBlind_[static_cast<std::size_t>(owner[i])] == kBlind)
                        dmxSendBuffer_[i] = blind[i];
            }
            usb.sendDmxData(dmxSendBuffer_);
        });
    }
}

void OutputLoop::sendArtNet(ArtNetOutput& artNet)
{
    // A level outside 0..255 is clamped, so one bad channel never holds back the rest of
    // the frame, and the sender is serviced on every tick.
    const auto count = static_cast<std::size_t>(std::max(show_.channelCount, 0));
    artNetBuffer_.resize(count);
    const int32_t* level = show_.dmxLevels.data() + 1;
    const Flag* invert = show_.invertChannel.data() + 1;
    for (std::size_t i = 0; i < count; ++i) {
        const int32_t v = invert[i] ? inverted(level[i]) : level[i];
        artNetBuffer_[i] = static_cast<uint8_t>(std::clamp(v, 0, 255));
    }
    artNet.sendLevels(artNetBuffer_);
}

void OutputLoop::updateMatrixPreview()
{
    MatrixPreview* matrix = hooks.matrix;
    if (!matrix || !matrix->isVisible())
        return;
    const int32_t slot = show_.currentPlayback;
    const int32_t step = slot >= 1 && slot <= playbacks_.DocumentCount() ? playbacks_.window(slot).returnMyCurrentStep() : 0;
    const std::string name = matrix->myMatrixName();
    for (int32_t j = 1; j <= show_.fixtureCount; ++j) {
        const PlacedFixture& f = show_.fixtures.at(static_cast<std::size_t>(j));
        if (f.fixtureMatrixFlag != "YesMatrix" || f.fixtureMatrixName != name)
            continue;
        const auto type = static_cast<std::size_t>(f.fixtureType);
        if (type >= show_.fixtureTypes.size() || !show_.fixtureTypes[type])
            throw std::out_of_range("Subscript out of range");
        const auto channel = static_cast<std::size_t>(f.fixtureStartChannel + show_.fixtureTypes[type]->redChannel);
        const int32_t colour = roundHalfEven(leadingNumber(show_.channelValueText.at(channel)));
        matrix->drawMatrix(f.fixtureMatrixX - 1, f.fixtureMatrixY - 1, colour, step);
    }
}

void OutputLoop::housekeeping()
{
    if (++tickCounter_ < kHousekeepingEvery)
        return;
    if (TopBarClock* clock = hooks.clock)
        guarded(" Error Updating Clock:", [&] { clock->showTime(); });
    if (ButtonPageService* pages = hooks.buttonPages)
        guarded(" Error Checking Timers:", [&] { pages->checkTimers(); });
    tickCounter_ = 0;
}

} // namespace brillor
