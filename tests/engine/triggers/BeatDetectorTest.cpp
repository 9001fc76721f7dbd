/*
 * These tests feed the beat detector made-up times and spectra and watch what it hands to its
 * port. A capture tick reduces the band to a level and decides on a beat from that level, the
 * threshold, the time since the last beat and the skip count. Taps and the tempo slider set the
 * tempo for a metronome, which beats while capture is off. Time is passed in as milliseconds, so
 * no test waits on a clock.
 */
#include "engine/triggers/BeatDetector.h"

#include "FakeAudioInput.h"
#include "support/FakeBeatDetectorPort.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace brillor {
namespace {

using test::FakeAudioInput;
using test::FakeBeatDetectorPort;

// A detector with capture running on a fake input. Its band is entries 6..14 (nine
// entries) and the sensitivity 150, so a spectrum holding e in the band reads level e.
struct RunningDetector {
    FakeAudioInput input;
    FakeBeatDetectorPort port;
    BeatDetector d{port, &input};
    std::vector<int64_t> beats;
    std::vector<int32_t> fadeTimes;
    std::vector<std::string> warnings;
    std::vector<std::string> logged;

    // The controls and port handlers are set before the start button is clicked, so a warning or
    // log line from opening the input would already be recorded. The beat handler gets no time
    // from the detector and stores the time of the current tick instead.
    RunningDetector()
    {
        d.controls.frequency = 6;
        d.controls.range = 8;
        d.controls.sensitivity = 150;
        d.controls.threshold = 100; // beats above 7500
        port.recieveBeat_ = [this] { beats.push_back(now); };
        port.setFadeTime_ = [this](int32_t bpm) { fadeTimes.push_back(bpm); };
        port.warn_ = [this](const std::string& text, const std::string&) { warnings.push_back(text); };
        port.log_ = [this](const std::string& text) { logged.push_back(text); };
        d.StartButton_Click();
    }
    // Writes straight into the detector's spectrum. It stays in place because the fake input has
    // no completed block that would replace it on the next tick.
    void setLevel(float e)
    {
        std::vector<float>& s = d.spectrumForTest();
        for (int i = 6; i <= 14; ++i)
            s[static_cast<size_t>(i)] = (i % 2 == 0) ? e : -e; // the band sums magnitudes
    }
    // The time is stored before the tick runs, because a beat raised inside the tick records it.
    void tick(int64_t at)
    {
        now = at;
        d.Timer1_Tick(at);
    }
    int64_t now = 0;
};

TEST(BeatDetector, BeatNeedsALevelAboveThresholdTimes75AndMoreThan400Ms)
{
    const struct {
        float level;
        int64_t sinceLastBeat;
        bool beat;
    } cases[] = {
        {7500.0f, 1000, false}, // exactly threshold x 75
        {7501.0f, 1000, true},
        {9000.0f, 400, false}, // exactly 400 ms
        {9000.0f, 401, true},
        {1.0f, 1000, false},
    };
    // A new detector for each case keeps the last beat time and the flash of one case out of the
    // next.
    for (const auto& c : cases) {
        RunningDetector r;
        r.setLevel(9000.0f);
        r.tick(10'000); // a first beat sets the last beat time
        ASSERT_EQ(r.beats.size(), 1u);
        r.setLevel(c.level);
        r.tick(10'000 + c.sinceLastBeat);
        EXPECT_EQ(r.beats.size(), c.beat ? 2u : 1u) << c.level << " after " << c.sinceLastBeat;
    }
}

TEST(BeatDetector, SkipTargetPassesOneBeatPerSixteenCandidates)
{
    RunningDetector r;
    r.d.setSkipTarget(16);
    r.setLevel(9000.0f);
    // Every tick after the first 400 ms is one more candidate: 16 x 3 + 1 of them.
    int64_t t = 10'000;
    // The ticks are 500 ms apart, above the 400 ms limit, and the level 9000 is above 7500, so
    // just the skip count can hold a beat back.
    for (int i = 1; i <= 49; ++i)
        r.tick(t += 500);
    // Candidate 17 passes (the count starts at 0), then every 16th: 33 and 49.
    EXPECT_EQ(r.beats, (std::vector<int64_t>{10'000 + 17 * 500, 10'000 + 33 * 500, 10'000 + 49 * 500}));
}

TEST(BeatDetector, FlashEndsAfterFiveQuietTicks)
{
    RunningDetector r;
    std::vector<int32_t> tapColours;
    r.port.tapColour_ = [&](int32_t c) { tapColours.push_back(c); };
    r.setLevel(9000.0f);
    r.tick(10'000);
    EXPECT_EQ(r.d.bpmColour, kBeatFlashColour);
    r.setLevel(0.0f); // the level keeps its last value while the band is silent
    r.d.spectrumForTest().assign(kSpectrumEntries, 0.0f);
    // The kept level of 9000 would still be enough for a beat, so the ticks must stay within 400
    // ms of the last one; a new beat would start the flash again. The fifth quiet tick still shows
    // the flash colour and the sixth clears it.
    for (int i = 1; i <= 5; ++i)
        r.tick(10'000 + i); // within 400 ms: no candidate
    EXPECT_EQ(r.d.bpmColour, kBeatFlashColour);
    r.tick(10'006);
    EXPECT_EQ(r.d.bpmColour, 0);
    EXPECT_EQ(tapColours.back(), kTapRestColour);
}

TEST(BeatDetector, TempoDecaysOnlyBetween10And200WithBpmAdjustAndNoSkip)
{
    const struct {
        int32_t startTempo;
        bool bpmAdjust;
        int32_t skipTarget;
        float lowest, highest; // where the tempo ends up after a long silence
    } cases[] = {
        {120, true, 0, 9.0f, 10.0f},    // 120 x 0.9^n until 10 or below
        {225, true, 0, 225.0f, 225.0f}, // 200 or above: no decay
        {120, true, 16, 120.0f, 120.0f},
        {120, false, 0, 120.0f, 120.0f},
    };
    for (const auto& c : cases) {
        RunningDetector r;
        r.d.controls.bpmAdjust = c.bpmAdjust;
        r.d.setSkipTarget(c.skipTarget);
        r.d.hsldrTempo_Change(c.startTempo);
        for (int i = 1; i <= 100; ++i)
            r.tick(1'000 + i * 15);
        EXPECT_GE(r.d.getBpm(), c.lowest) << c.startTempo;
        EXPECT_LE(r.d.getBpm(), c.highest) << c.startTempo;
    }
}

// With a threshold of 100 the upper limit is 100 x 100 + 200000 = 210000; with 5000 the lower one
// is 500000 - 250000 = 250000. Both comparisons are strict, so a level exactly on a limit leaves
// the slider alone. In the last case 19990 + 55 would be 20045, beyond the slider's end.
TEST(BeatDetector, AutomaticThresholdMovesTheSliderUpBy55AndDownBy15)
{
    const struct {
        int32_t threshold;
        float level;
        int32_t after;
    } cases[] = {
        {100, 210'001.0f, 155},      // above threshold x 100 + 200000
        {100, 210'000.0f, 100},      // not above
        {5000, 249'999.0f, 4985},    // below threshold x 100 - 250000
        {5000, 250'000.0f, 5000},    // not below
        {19'990, 2'200'000.0f, BeatDetector::kThresholdMax}, // kept inside the slider's range
    };
    for (const auto& c : cases) {
        RunningDetector r;
        r.d.controls.automaticThreshold = true;
        r.d.controls.threshold = c.threshold;
        r.setLevel(c.level);
        r.tick(100); // within 400 ms of nothing: no beat disturbs the slider
        EXPECT_EQ(r.d.controls.threshold, c.after) << c.threshold << " at " << c.level;
    }
}

// The bar shows the level divided by 100 without the fraction, so 123449 gives 1234. At 2,000,000
// the quotient reaches 20000: the bar stays at 19999 and the clip light comes on.
TEST(BeatDetector, LevelBarClipsFrom20000)
{
    const struct {
        float level;
        int32_t bar;
        int32_t clip;
    } cases[] = {{1'999'900.0f, 19'999, 0}, {2'000'000.0f, 19'999, 255}, {123'449.0f, 1'234, 0}};
    for (const auto& c : cases) {
        RunningDetector r;
        r.setLevel(c.level);
        r.tick(100);
        EXPECT_EQ(r.d.volBar, c.bar) << c.level;
        EXPECT_EQ(r.d.clipColour, c.clip) << c.level;
    }
}

// Taps 500 ms apart mean 60000 / 500 = 120 BPM. The first tap has no interval, so its caption has
// no number. Until eight intervals have been measured the average reads seven eighths of the
// tempo, 105, and the ninth tap brings the full 120.
TEST(BeatDetector, TapsHalfASecondApartRead105UntilTheNinth)
{
    FakeAudioInput input;
    FakeBeatDetectorPort port;
    BeatDetector d(port, &input);
    std::vector<std::string> captions;
    for (int tap = 1; tap <= 10; ++tap) {
        d.cmdBPM_Click(50'000 + tap * 500);
        captions.push_back(d.bpmCaption);
    }
    EXPECT_EQ(captions, (std::vector<std::string>{" BPM", "105 BPM", "105 BPM", "105 BPM", "105 BPM", "105 BPM",
                                                  "105 BPM", "105 BPM", "120 BPM", "120 BPM"}));
    EXPECT_TRUE(d.metronomeOn);
}

// Seventeen taps give sixteen intervals, yet the port receives just two tempos. The first still
// carries the low average of the opening taps, 105; the second has a full ring behind it and gives
// 120.
TEST(BeatDetector, AveragingHandsTheTempoOnEveryEighthInterval)
{
    FakeBeatDetectorPort port;
    BeatDetector d(port);
    std::vector<int32_t> handed;
    port.setFadeTime_ = [&](int32_t bpm) { handed.push_back(bpm); };
    d.controls.bpmAveraging = true;
    for (int tap = 1; tap <= 17; ++tap)
        d.cmdBPM_Click(50'000 + tap * 500);
    // Intervals 7 and 15 land in ring entry 7 (taps 8 and 16).
    EXPECT_EQ(handed, (std::vector<int32_t>{105, 120}));
    d.controls.bpmAveraging = false;
    d.cmdBPM_Click(50'000 + 18 * 500);
    EXPECT_EQ(handed.back(), 120);
}

// The beat interval is rounded up to whole ticks: 120 BPM is 500 ms, or 8.33 ticks, so a beat
// comes on the 9th; 100 BPM is 600 ms and fits 10 ticks exactly. At 500 BPM no beat comes at all.
TEST(BeatDetector, MetronomePeriodIsAWholeNumberOf60MsTicks)
{
    const struct {
        int32_t tempo;
        int32_t ticksPerBeat; // 0: never
    } cases[] = {{120, 9}, {100, 10}, {60, 17}, {225, 5}, {500, 0}};
    for (const auto& c : cases) {
        FakeBeatDetectorPort port;
        BeatDetector d(port);
        int32_t ticks = 0;
        std::vector<int32_t> at;
        // The handler captures the loop counter by reference, so it stores the number of the tick
        // that raised the beat.
        port.recieveBeat_ = [&] { at.push_back(ticks); };
        d.hsldrTempo_Change(c.tempo);
        for (ticks = 1; ticks <= 60; ++ticks)
            d.HiTime1_Tick();
        if (c.ticksPerBeat == 0) {
            EXPECT_TRUE(at.empty()) << c.tempo;
            continue;
        }
        // Reading the second beat below needs two entries, so the test stops here if there are
        // fewer.
        ASSERT_GE(at.size(), 2u) << c.tempo;
        EXPECT_EQ(at[0], c.ticksPerBeat) << c.tempo;
        EXPECT_EQ(at[1] - at[0], c.ticksPerBeat) << c.tempo;
    }
}

TEST(BeatDetector, MetronomeIsSilentAfterTheFirstTapAndWhileCaptureRuns)
{
    FakeAudioInput input;
    FakeBeatDetectorPort port;
    BeatDetector d(port, &input);
    int beats = 0;
    port.recieveBeat_ = [&] { ++beats; };
    d.cmdBPM_Click(50'000); // tempo 0
    for (int i = 0; i < 30; ++i)
        d.HiTime1_Tick();
    EXPECT_EQ(beats, 0);
    // At 120 BPM a beat would fall on every 9th tick, so 30 ticks would give three. The silence
    // that follows is therefore due to the running capture and not to the tempo.
    d.hsldrTempo_Change(120);
    d.StartButton_Click();
    for (int i = 0; i < 30; ++i)
        d.HiTime1_Tick();
    EXPECT_EQ(beats, 0);
}

// The caption chooses the device: its position in the list is the id passed to the open call, and
// a caption that matches no device opens -1, the default.
TEST(BeatDetector, StartButtonOpensTheCaptionedDeviceOrTheDefault)
{
    FakeAudioInput input;
    input.names = {"Built-in Mic", "USB Line In"};
    FakeBeatDetectorPort port;
    BeatDetector d(port, &input);
    d.InitDevices(" USB Line In ");
    EXPECT_EQ(d.deviceCaption, "USB Line In");
    // Set by hand so that starting the capture has a metronome to switch off; after the stop it is
    // expected to be on again.
    d.metronomeOn = true;
    d.StartButton_Click();
    EXPECT_EQ(input.openedId, 1);
    EXPECT_TRUE(d.captureTickOn);
    EXPECT_FALSE(d.metronomeOn);
    EXPECT_EQ(d.startCaption, "Stop Audio In");
    EXPECT_EQ(d.startColour, kStartRunningColour);
    EXPECT_FALSE(d.devicesEnabled);
    EXPECT_TRUE(d.skipEnabled);

    d.StartButton_Click(); // stop
    EXPECT_EQ(input.closes, 1);
    EXPECT_FALSE(d.captureTickOn);
    EXPECT_TRUE(d.metronomeOn);
    EXPECT_EQ(d.startCaption, "Start Audio In");
    EXPECT_FALSE(d.skipEnabled);

    BeatDetector none(port, &input);
    none.InitDevices("Gone");
    EXPECT_EQ(none.deviceCaption, "Sound Device");
    none.StartButton_Click();
    EXPECT_EQ(input.openedId, -1);
}

// The same failure takes two routes: a start made for a matrix effect writes to the log, a click
// on the button warns the operator. Neither call uses the other's route, which the unchanged log
// count at the end confirms for the button.
TEST(BeatDetector, FailedOpenWarnsFromTheButtonAndLogsFromAMatrixEffect)
{
    FakeAudioInput input;
    input.opens = false;
    FakeBeatDetectorPort port;
    BeatDetector d(port, &input);
    std::vector<std::string> warned, logged;
    port.warn_ = [&](const std::string& text, const std::string& title) {
        warned.push_back(title + "|" + text);
    };
    port.log_ = [&](const std::string& text) { logged.push_back(text); };
    d.metronomeOn = true;

    d.startForMatrix();
    EXPECT_TRUE(warned.empty());
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0], "Wave input device didn't open. Souncard may be busy with another apllication.  "
                         " Index: -1 Device Name: Sound Device");
    EXPECT_FALSE(d.metronomeOn);
    EXPECT_EQ(d.startCaption, "Start Audio In");
    // The tick finds nothing open and switches itself off.
    EXPECT_TRUE(d.captureTickOn);
    // A failed open still leaves the capture tick switched on, so it takes one tick to notice that
    // nothing is open and to end the polling.
    d.Timer1_Tick(1000);
    EXPECT_FALSE(d.captureTickOn);

    d.StartButton_Click();
    ASSERT_EQ(warned.size(), 1u);
    EXPECT_EQ(warned[0].substr(0, warned[0].find('|')), kWaveInTitle);
    EXPECT_EQ(logged.size(), 1u);
}

// Two ticks with one completed block must give one transform; sending the same spectrum twice
// would make the playbacks react twice to one piece of sound. Entry 0 is the sum of the block, 512
// x 1000 = 512000.
TEST(BeatDetector, OneTransformPerCompletedBlockWithTheLastEntryZero)
{
    RunningDetector r;
    std::vector<std::vector<float>> sent;
    r.port.sendAudioDataToPlaybacks_ = [&](const std::vector<float>& s) { sent.push_back(s); };
    AudioBlock block{};
    block.fill(1000);
    r.input.blocks.push_back(block);
    r.tick(100);
    r.tick(115); // no block completed since
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0].size(), 1025u);
    EXPECT_NEAR(sent[0][0], 512'000.0f, 1.0f);
    EXPECT_EQ(sent[0][1024], 0.0f);
    EXPECT_EQ(r.d.blocksTransformed(), 1);
}

// Tapping a tempo and listening for one exclude each other: the tap closes the input, ends the
// capture tick and hands over to the metronome.
TEST(BeatDetector, ATapWhileCaptureRunsStopsIt)
{
    RunningDetector r;
    ASSERT_TRUE(r.d.captureOpen());
    r.d.cmdBPM_Click(20'000);
    EXPECT_FALSE(r.d.captureOpen());
    EXPECT_FALSE(r.d.captureTickOn);
    EXPECT_TRUE(r.d.metronomeOn);
    EXPECT_TRUE(r.d.skipEnabled); // until the start button is used again
}

} // namespace
} // namespace brillor
