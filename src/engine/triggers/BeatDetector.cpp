/*
 * Turns sound blocks, taps and a tempo slider into beats and a tempo. Timer1_Tick drives the sound
 * path: transform fills the spectrum, analyse reduces a band of it to a level, and a loud enough
 * level passes through beat to registerBeat, which averages intervals. HiTime1_Tick beats at that
 * tempo instead while captureTickOn is false. Both paths share the tempo, the flash and the port
 * without a lock, so ticks and window calls must not run in parallel.
 */
#include "engine/triggers/BeatDetector.h"

#include "engine/core/VbNumbers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace brillor {

namespace {
constexpr int32_t kRingUsed = 8;
// A detected beat needs more than 400 ms since the last one, so sound alone gives fewer than 150
// beats a minute (60000 / 400).
constexpr int64_t kBeatGapMs = 400;
constexpr int64_t kDecayAfterMs = 650;
constexpr int32_t kFlashEndTicks = 5;

int32_t whole(double value)
{
    if (!std::isfinite(value))
        return 0;
    return roundHalfEven(std::clamp(value, -2147483648.0, 2147483647.0));
}

// Rounded to 4 decimals, halves to even, as a count of ten-thousandths.
int64_t tenThousandths(double value) { return whole(value * 10000.0); }
} // namespace

BeatDetector::BeatDetector(BeatDetectorPort& port, AudioInput* input) : port_(port), input_(input)
{
    // Entries 1..99 start at 120, entries 0 and 100 at 0: the first eight intervals are
    // averaged with the unwritten entry 0 counting as 0.
    for (size_t i = 1; i <= 99; ++i)
        ring_[i] = 120.0f;
}

int32_t BeatDetector::deviceIdentifier() const
{
    const auto it = std::find(devices.begin(), devices.end(), deviceCaption);
    if (it == devices.end())
        return -1;
    return static_cast<int32_t>(it - devices.begin());
}

bool BeatDetector::openCapture(bool fromButton)
{
    captureTickOn = true;
    metronomeOn = false;
    const int32_t id = deviceIdentifier();
    if (input_ && input_->open(id)) {
        captureOpen_ = true;
        startColour = kStartRunningColour;
        startCaption = "Stop Audio In";
        devicesEnabled = false;
        skipEnabled = true;
        return true;
    }
    // The capture tick stays on; its first tick finds nothing open and switches itself off.
    const std::string text = "Wave input device didn't open. Souncard may be busy with another apllication.  "
                             " Index: " +
                             std::to_string(id) + " Device Name: " + deviceCaption;
    if (fromButton)
        port_.warn(text, kWaveInTitle);
    else
        port_.log(text);
    return false;
}

void BeatDetector::StartButton_Click()
{
    if (captureTickOn) {
        DoStop();
        skipEnabled = false;
        return;
    }
    openCapture(true);
}

void BeatDetector::DoStop()
{
    captureTickOn = false;
    metronomeOn = true;
    if (input_ && captureOpen_)
        input_->close();
    captureOpen_ = false;
    startColour = kStartStoppedColour;
    startCaption = "Start Audio In";
    devicesEnabled = true;
}

void BeatDetector::startForMatrix()
{
    if (!captureTickOn)
        openCapture(false);
}

void BeatDetector::cmdBPM_Click(int64_t nowMs)
{
    DoStop();
    registerBeat(nowMs);
    metronomeOn = true;
}

void BeatDetector::InitDevices(const std::string& savedName)
{
    devices.clear();
    if (input_)
        devices = input_->deviceNames();
    if (devices.empty())
        return;
    const std::string saved = trimmed(savedName);
    for (const std::string& d : devices)
        if (trimmed(d) == saved) {
            deviceCaption = d;
            return;
        }
}

void BeatDetector::chooseDevice(int32_t index)
{
    if (index >= 0 && index < static_cast<int32_t>(devices.size()))
        deviceCaption = devices[static_cast<size_t>(index)];
}

std::string BeatDetector::trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

void BeatDetector::setThresholdSlider(int32_t value) { controls.threshold = std::clamp(value, 0, kThresholdMax); }

void BeatDetector::transform(const AudioBlock& block)
{
    std::copy(block.begin(), block.end(), inputBlock_.begin());
    // Samples 512..1023 are never written and stay 0.
    fft_.fftAudio(inputBlock_.data(), output_.data());
    std::copy(output_.begin(), output_.end(), spectrum_.begin());
    spectrum_[AudioFFT::kPoints] = 0.0f;
    ++blocks_;
    port_.sendAudioDataToPlaybacks(spectrum_);
}

void BeatDetector::Timer1_Tick(int64_t nowMs)
{
    // A tick that finds no open capture, or that arrives while another is still running, turns the
    // capture tick off instead of analysing.
    if (busy_ || !captureOpen_) {
        captureTickOn = false;
        busy_ = false;
        return;
    }
    busy_ = true;
    if (input_)
        if (const std::optional<AudioBlock> block = input_->takeBlock(nowMs))
            transform(*block);
    // Runs without a new block too: the last spectrum is judged again, so flash, decay and beat
    // gap keep following the time.
    analyse(nowMs);
    busy_ = false;
}

void BeatDetector::analyse(int64_t nowMs)
{
    // The band's level.
    const int32_t lo = std::clamp(controls.frequency, 0, kSpectrumEntries - 1);
    // Both ends belong to the band: the defaults 6 and 8 give entries 6 to 14, nine in all.
    // Holding hi at or above lo keeps the divisor n at least 1.
    const int32_t hi = std::clamp(controls.frequency + controls.range, lo, kSpectrumEntries - 1);
    int64_t sum = 0;
    for (int32_t i = lo; i <= hi; ++i)
        sum = whole(static_cast<double>(sum) + std::fabs(static_cast<double>(spectrum_[static_cast<size_t>(i)])));
    const int32_t n = hi - lo + 1;
    // An all-zero band leaves level and threshold as they were. At sensitivity 200, a sum of
    // 900000 over 9 entries gives a level of about 133333, shown as 1333 on the bar.
    if (sum > 0) {
        level_ = controls.sensitivity / 300.0 * 2.0 * static_cast<double>(sum) / n;
        threshold_ = controls.threshold;
    }
    const int32_t v = whole(level_ / 100.0);
    if (v >= kThresholdMax) {
        volBar = kLevelBarMax;
        clipColour = 255;
    } else {
        volBar = v;
        clipColour = 0;
    }
    // Without beats the tempo decays towards the quiet.
    if (skipTarget_ == 0 && controls.bpmAdjust && lastBeatTime_ + kDecayAfterMs < nowMs) {
        // Each tick takes a tenth off, 120 to 108 to 97.2, until the tempo is 10 or less.
        if (tempo_ > 10.0f && tempo_ < 200.0f)
            tempo_ = tempo_ * 0.9f;
        fadeTime();
    }
    // With a stored threshold of 4500 the slider rises by 55 above a level of 650000 and falls by
    // 15 below 200000. The new value reaches threshold_ at the next tick with sound.
    if (controls.automaticThreshold) {
        if (level_ > threshold_ * 100.0 + 200000.0)
            setThresholdSlider(threshold_ + 55);
        else if (level_ < threshold_ * 100.0 - 250000.0)
            setThresholdSlider(threshold_ - 15);
    }
    if (bpmColour == kBeatFlashColour)
        ++flashTicks_;
    const bool captureRuns = captureOpen_;
    // At threshold 4500 a candidate needs a level above 337500. beat zeroes the counter and the
    // increment then makes it 1, so after a beat a skip target of 2 is met by the second
    // candidate.
    if (nowMs - lastBeatTime_ > kBeatGapMs && level_ > threshold_ * 75.0 && captureRuns) {
        if (beatCounter_ >= skipTarget_)
            beat(nowMs);
        ++beatCounter_;
        flashTicks_ = 0;
    }
    // A candidate restarts the count, so the flash ends on the sixth tick without one.
    if (flashTicks_ > kFlashEndTicks) {
        bpmColour = 0;
        setTap(kTapRestColour);
    }
}

void BeatDetector::beat(int64_t nowMs)
{
    beatCounter_ = 0;
    // Must come before setTapCaption, which sends the caption written here.
    registerBeat(nowMs);
    bpmColour = kBeatFlashColour;
    setTap(kBeatFlashColour);
    setTapCaption();
    port_.callTheTrigger();
    port_.recieveBeat();
}

void BeatDetector::registerBeat(int64_t nowMs)
{
    // ringPosition_ starts at 120, so the first interval goes to entry 1 and the eighth to entry
    // 0. A first interval of 500 ms writes 120, and 7 * 120 over 8 gives 105. Without a usable
    // interval (first beat, or a time not later than the last) sum stays 0 and the tempo becomes
    // 0, which keeps the metronome silent until the next interval.
    float sum = 0.0f;
    if (lastBeatTime_ != 0 && lastBeatTime_ < nowMs) {
        ringPosition_ = static_cast<float>((whole(ringPosition_) + 1) % kRingUsed);
        if (ringCount_ < kRingUsed)
            ringCount_ += 1.0f;
        ring_[static_cast<size_t>(ringPosition_)] = 60000.0f / static_cast<float>(nowMs - lastBeatTime_);
        for (size_t i = 0; i < kRingUsed; ++i)
            sum += ring_[i];
    }
    tempo_ = sum / ringCount_;
    lastBeatTime_ = nowMs;
    if (!controls.bpmAveraging || whole(ringPosition_) == 7)
        fadeTime();
    bpmCaption = formatNumber(tempo_, "###") + " BPM";
}

void BeatDetector::HiTime1_Tick()
{
    if (captureTickOn)
        return;
    ++metronomeTicks_;
    if (metronomeTicks_ > 2 && bpmColour == kBeatFlashColour) {
        bpmColour = 0;
        setTap(kTapRestColour);
        setTapCaption();
    }
    if (!(tempo_ > 0.0f) || !(tempo_ < 500.0f))
        return;
    const double elapsed = 60.0 * metronomeTicks_ / 1000.0;
    const double period = 60.0 / static_cast<double>(tempo_);
    // At 120 beats a minute the period is 5000 ten-thousandths; 8 ticks make 4800 and 9 make 5400,
    // so it beats on the ninth. Rounding both sides lets equal times match despite binary
    // fractions, such as 10 ticks and 0.6 s at 100.
    if (tenThousandths(elapsed) >= tenThousandths(period)) {
        fadeTime();
        bpmColour = kBeatFlashColour;
        setTap(kBeatFlashColour);
        port_.callTheTrigger();
        port_.recieveBeat();
        metronomeTicks_ = 0;
    }
}

void BeatDetector::hsldrTempo_Change(int32_t value)
{
    controls.tempoSlider = value;
    tempo_ = static_cast<float>(value);
    for (size_t i = 1; i <= 10; ++i)
        ring_[i] = tempo_;
    bpmCaption = std::to_string(value) + " BPM";
    fadeTime();
    // Switched off and on again: the metronome restarts.
    metronomeOn = true;
}

void BeatDetector::cmdBPM_MouseDown()
{
    bpmColour = kBpmHeldColour;
    metronomeOn = false;
    metronomeTicks_ = 0;
}

void BeatDetector::cmdBPM_MouseUp()
{
    bpmColour = 0;
    metronomeOn = true;
}

void BeatDetector::setTap(int32_t colour)
{
    port_.tapColour(colour);
}

void BeatDetector::setTapCaption()
{
    port_.tapCaption(bpmCaption);
}

void BeatDetector::fadeTime()
{
    port_.setFadeTime(whole(tempo_));
}

} // namespace brillor
