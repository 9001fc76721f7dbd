#pragma once
// The beat detector behind "Audio Trigger": sound blocks become a spectrum (handed to the
// playbacks' sound effects), a band level, beats and a tempo in beats per minute; without
// sound a metronome beats at the tempo. Taps on the tempo button feed the same tempo rule.
// Every beat, metronome beat and tap hands the tempo to the playbacks, which derive their
// fade time from it; beats also flash the tempo and tap buttons, call the scheduler's
// trigger and step a beat-driven auto-pilot.
//
// It is driven by two timers that its window owns: the capture tick (its interval from the
// Response setting) takes the time and the block completed since the last tick or none;
// the metronome tick runs every 60 ms. Times are steady-clock milliseconds.

#include "engine/triggers/AudioFFT.h"
#include "engine/triggers/AudioInput.h"
#include "engine/triggers/SoundSensitivityPort.h"
#include "engine/mainwindow/BeatTempoPort.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace brillor {

inline constexpr int32_t kSpectrumEntries = 1025;
inline constexpr int32_t kBeatFlashColour = 16711680; // &HFF0000
inline constexpr int32_t kTapRestColour = 16512;      // &H4080
inline constexpr int32_t kBpmHeldColour = 4194304;    // &H400000
inline constexpr int32_t kStartRunningColour = 65280; // green
inline constexpr int32_t kStartStoppedColour = 255;   // red
inline constexpr int32_t kMetronomeIntervalMs = 60;
inline constexpr const char* kWaveInTitle = "Windows Media Message";

// The window's sliders and menu choices that detection reads.
struct BeatDetectorControls {
    int32_t threshold = 4500;  // Slider1, 0..20000
    int32_t sensitivity = 200; // 1..1000
    int32_t frequency = 6;     // Slider2: first spectrum entry of the band, 1..110
    int32_t range = 8;         // rangeSlider: band width in entries, 1..15
    int32_t tempoSlider = 120; // hsldrTempo, 20..225
    bool bpmAdjust = false;    // trigger type "BPM Adjust Per Trigger": the tempo decays
    bool bpmAveraging = false; // "BPM Adjust with Averaging": fade time every 8th interval
    bool automaticThreshold = false;
    int32_t captureIntervalMs = 20; // the capture tick's interval (Response)
};

// Where beats and blocks go.
class BeatDetectorPort {
public:
    virtual ~BeatDetectorPort() = default;
    virtual void setFadeTime(int32_t bpm) = 0;
    virtual void callTheTrigger() = 0;
    virtual void recieveBeat() = 0;
    virtual void sendAudioDataToPlaybacks(const std::vector<float>& spectrum) = 0;
    // The button pages' tap button "Tap Sync".
    virtual void tapColour(int32_t colour) = 0;
    virtual void tapCaption(const std::string& caption) = 0;
    // A warning box (the Start button's failed open) and the error log (everything else).
    virtual void warn(const std::string& text, const std::string& title) = 0;
    virtual void log(const std::string& text) = 0;
};

class BeatDetector : public BeatTempoPort, public SoundSensitivityPort {
public:
    static constexpr int32_t kThresholdMax = 20000;
    static constexpr int32_t kLevelBarMax = 19999;

    explicit BeatDetector(BeatDetectorPort& port, AudioInput* input = nullptr);

    BeatDetectorControls controls;
    void setInput(AudioInput* input) { input_ = input; }

    // --- Operations other windows call ---
    void StartButton_Click();
    void DoStop();
    // A playback starting a sound effect: capture starts unless it runs. A failed open is
    // logged, never shown: this runs inside the output tick.
    void startForMatrix();
    // One tap: capture stops, the tempo takes the interval, the metronome runs.
    void cmdBPM_Click(int64_t nowMs);
    // "Stop Beat": the metronome stops.
    void ButtonPlus1_Click() { metronomeOn = false; }
    float getBpm() const override { return tempo_; }
    // The sound effects' falls follow the Sensitivity slider.
    int32_t soundSensitivity() const override { return controls.sensitivity; }

    // The device list from the input's names; the saved name (zel.ini SoundCard) becomes the
    // caption when a device carries it, else the caption stays.
    void InitDevices(const std::string& savedName);
    // A device chosen in the list: it becomes the caption.
    void chooseDevice(int32_t index);

    // --- Timers ---
    void Timer1_Tick(int64_t nowMs);
    void HiTime1_Tick();

    // --- Window controls ---
    void registerBeat(int64_t nowMs);
    void hsldrTempo_Change(int32_t value);
    void cmdBPM_MouseDown();
    void cmdBPM_MouseUp();
    // The skip box's value: candidates needed per beat ("2" gives 16).
    void setSkipTarget(int32_t target) { skipTarget_ = target; }
    int32_t skipTarget() const { return skipTarget_; }
    // The Threshold slider, kept inside its range.
    void setThresholdSlider(int32_t value);

    // --- State the window shows ---
    bool captureTickOn = false;
    bool metronomeOn = false;
    bool captureOpen() const { return captureOpen_; }
    std::string startCaption = "Start Audio In";
    int32_t startColour = kStartStoppedColour;
    bool devicesEnabled = true;
    bool skipEnabled = false;
    std::string bpmCaption = "120 BPM";
    int32_t bpmColour = 0;
    int32_t volBar = 0;
    int32_t clipColour = 0;
    std::vector<std::string> devices;
    std::string deviceCaption = "Sound Device";

    // --- Detection state (read by tests and the window) ---
    double level() const { return level_; }
    int32_t storedThreshold() const { return threshold_; }
    int32_t beatCounter() const { return beatCounter_; }
    int32_t flashTicks() const { return flashTicks_; }
    int64_t lastBeatTime() const { return lastBeatTime_; }
    int32_t metronomeTicks() const { return metronomeTicks_; }
    const std::vector<float>& spectrum() const { return spectrum_; }
    int64_t blocksTransformed() const { return blocks_; }

    // The band level and the candidate rule on a spectrum, as the capture tick runs them,
    // for a capture that runs (tests hand the spectrum directly).
    void analyse(int64_t nowMs);
    std::vector<float>& spectrumForTest() { return spectrum_; }

    // The device identifier the Start button opens: the caption's place in the list - 1;
    // -1 (the default input) when no entry carries it.
    int32_t deviceIdentifier() const;

private:
    static std::string trimmed(const std::string& text);
    bool openCapture(bool fromButton);
    void beat(int64_t nowMs);
    void setTap(int32_t colour);
    void setTapCaption();
    void fadeTime();
    void transform(const AudioBlock& block);

    BeatDetectorPort& port_;
    AudioInput* input_;
    AudioFFT fft_;
    bool captureOpen_ = false;
    bool busy_ = false;
    std::array<int16_t, AudioFFT::kPoints> inputBlock_{};
    std::array<float, AudioFFT::kPoints> output_{};
    std::vector<float> spectrum_ = std::vector<float>(kSpectrumEntries, 0.0f);
    double level_ = 0;
    int32_t threshold_ = 0;
    int32_t beatCounter_ = 0;
    int32_t skipTarget_ = 0;
    int32_t flashTicks_ = 0;
    int64_t lastBeatTime_ = 0;
    float tempo_ = 120.0f;
    std::array<float, 101> ring_{};
    float ringPosition_ = 120.0f;
    float ringCount_ = 7.0f;
    int32_t metronomeTicks_ = 0;
    int64_t blocks_ = 0;
};

} // namespace brillor
