/*
 * Builds WAV files in memory and plays them through the beat detector with a simulated clock.
 * detect() writes the bytes to a temporary folder, loads them as the capture source, starts the
 * detector and ticks it until the file is used up. The tests then compare the beats, tempo and
 * block count with what the generated signal must give. Damaged files must be refused on loading,
 * and the real audio input is tried only where one is listed.
 */
#include "engine/triggers/BeatDetector.h"
#include "io/triggers/QtAudioCapture.h"
#include "io/triggers/WavBlockSource.h"
#include "support/FakeBeatDetectorPort.h"
#include "support/TempDir.h"

#include "support/CoreApp.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace brillor {
namespace {

// A 16-bit PCM WAV file of `seconds`, every channel carrying f(t) (t in seconds), scaled
// per channel.
std::string wavBytes(int32_t rate, int32_t channels, double seconds, const std::function<double(double)>& f,
                     const std::vector<double>& channelGain)
{
    // Part frames are dropped: 0.1 s at 11025 Hz gives 1102 frames.
    const auto frames = static_cast<uint32_t>(seconds * rate);
    const uint32_t dataBytes = frames * static_cast<uint32_t>(channels) * 2;
    std::string out;
    // WAV numbers are little-endian; writing them byte by byte keeps that true whatever the byte
    // order of the machine.
    auto u32 = [&out](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [&out](uint32_t v) {
        out.push_back(static_cast<char>(v & 0xFF));
        out.push_back(static_cast<char>((v >> 8) & 0xFF));
    };
    out += "RIFF";
    // The size counts all that follows this field: 4 bytes for "WAVE", 24 for the format chunk, 8
    // for the data chunk's head, then the samples.
    u32(36 + dataBytes);
    out += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(static_cast<uint32_t>(channels));
    u32(static_cast<uint32_t>(rate));
    u32(static_cast<uint32_t>(rate * channels * 2));
    u16(static_cast<uint32_t>(channels * 2));
    u16(16);
    out += "data";
    u32(dataBytes);
    for (uint32_t i = 0; i < frames; ++i) {
        // The signal times the gain must fit 16 bits: the loudest here is about 16,030 times 1.2,
        // or 19,236.
        const double v = f(static_cast<double>(i) / rate);
        for (int32_t c = 0; c < channels; ++c)
            u16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(v * channelGain[static_cast<size_t>(c)]))));
    }
    return out;
}

// A quiet hiss, as a line input always has.
double hiss(double t)
{
    // The unsigned product wraps, which is well defined, so the hiss is the same on every run; the
    // remainder 0 to 60 less 30 gives -30 to 30.
    const auto n = static_cast<uint32_t>(t * 1e6);
    return static_cast<double>((n * 2654435761u >> 20) % 61) - 30.0;
}

// 100 Hz bursts of 50 ms every 500 ms over the hiss.
double clickTrack(double t)
{
    const double inBeat = std::fmod(t, 0.5);
    return hiss(t) + (inBeat < 0.05 ? 16000.0 * std::sin(2.0 * M_PI * 100.0 * t) : 0.0);
}

// An entry is about 10.77 Hz wide, so entries 6 to 14 cover roughly 65 to 151 Hz. The 100 Hz
// bursts fall inside and this tone far outside.
double tone2k(double t) { return hiss(t) + 12000.0 * std::sin(2.0 * M_PI * 2000.0 * t); }
double silence(double) { return 0.0; }

struct Detected {
    std::vector<int64_t> beats;
    float bpm = 0;
    int64_t blocks = 0;
};

// The file through the detector's capture tick (every 15 ms, the default Response) with
// the shipped defaults: band entries 6..14, Sensitivity 200, Threshold 2500.
Detected detect(const std::string& bytes)
{
    test::TempDir dir;
    test::writeFileBytes(dir / "track.wav", bytes);
    WavBlockSource wav;
    EXPECT_TRUE(wav.load(dir / "track.wav")) << wav.error();
    test::FakeBeatDetectorPort port;
    // Declared after the port and the source it uses, so it is destroyed before them.
    BeatDetector d(port, &wav);
    d.controls.threshold = 2500;
    d.controls.captureIntervalMs = 15;
    Detected run;
    int64_t now = 100'000;
    // The callback reads now by reference, so each beat carries the simulated time of the tick
    // that found it.
    port.recieveBeat_ = [&] { run.beats.push_back(now); };
    d.StartButton_Click();
    EXPECT_TRUE(d.captureOpen());
    for (; !wav.finished(); now += d.controls.captureIntervalMs)
        d.Timer1_Tick(now);
    run.bpm = d.getBpm();
    run.blocks = d.blocksTransformed();
    return run;
}

TEST(WavBeatDetection, ClickTrackBeatsEvery500MsAt11025And44100And48000Stereo)
{
    // The stereo gains 1.2 and 0.8 average to 1, so the mixed signal matches the mono one although
    // the channels differ.
    const struct {
        int32_t rate;
        int32_t channels;
        std::vector<double> gain;
    } cases[] = {{11025, 1, {1.0}}, {44100, 1, {1.0}}, {48000, 2, {1.2, 0.8}}};
    for (const auto& c : cases) {
        const Detected run = detect(wavBytes(c.rate, c.channels, 8.0, clickTrack, c.gain));
        // 16 bursts; every block of 46.4 ms transformed once.
        EXPECT_NEAR(static_cast<double>(run.blocks), 8.0 * 11025 / 512, 1.5) << c.rate;
        // Eight seconds hold 16 bursts, one every 500 ms; up to two may go unnoticed, but none may
        // be counted twice.
        ASSERT_GE(run.beats.size(), 14u) << c.rate;
        EXPECT_LE(run.beats.size(), 16u) << c.rate;
        for (size_t i = 1; i < run.beats.size(); ++i) {
            // A beat can be found only once its block is complete, so gaps vary around 500 ms by
            // about one block of 46.4 ms; the 60 ms allowed covers that.
            const int64_t gap = run.beats[i] - run.beats[i - 1];
            EXPECT_GE(gap, 440) << c.rate << " beat " << i;
            EXPECT_LE(gap, 560) << c.rate << " beat " << i;
        }
        EXPECT_NEAR(run.bpm, 120.0f, 4.0f) << c.rate;
    }
}

TEST(WavBeatDetection, SilenceAndA2kHzToneGiveNoBeats)
{
    for (const auto& f : {std::function<double(double)>(silence), std::function<double(double)>(tone2k)}) {
        const Detected run = detect(wavBytes(11025, 1, 4.0, f, {1.0}));
        // Four seconds make about 86 blocks. This shows the detector really got the signal, so the
        // missing beats are not due to missing input.
        EXPECT_GT(run.blocks, 80);
        EXPECT_TRUE(run.beats.empty()) << run.beats.size() << " beats";
        EXPECT_EQ(run.bpm, 120.0f); // untouched
    }
}

TEST(WavBeatDetection, DamagedFilesAreRefused)
{
    const std::string good = wavBytes(11025, 1, 0.1, silence, {1.0});
    // Each case breaks one thing. The cut file keeps 16 bytes of samples while its header promises
    // 2204. Bytes 34 and 35 hold the bits per sample; the length given with "\x08\x00" keeps the
    // zero byte, which would otherwise end the string.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"not RIFF", "RIFX" + good.substr(4)},
        {"cut data chunk", good.substr(0, 60)},
        {"8-bit", good.substr(0, 34) + std::string("\x08\x00", 2) + good.substr(36)},
    };
    for (const auto& c : cases) {
        test::TempDir dir;
        test::writeFileBytes(dir / "bad.wav", c.bytes);
        WavBlockSource wav;
        EXPECT_FALSE(wav.load(dir / "bad.wav")) << c.what;
        EXPECT_FALSE(wav.error().empty()) << c.what;
        // A source whose load failed must not open either, so a detector cannot start on it.
        EXPECT_FALSE(wav.open(-1)) << c.what;
    }
}

TEST(QtAudioCapture, OpensTheDefaultInputWhenOneIsListed)
{
    test::coreApp();
    QtAudioCapture capture;
    if (capture.deviceNames().empty())
        GTEST_SKIP() << "no audio input is listed on this machine";
    ASSERT_TRUE(capture.open(-1)) << "the default input is listed but did not open";
    EXPECT_GE(capture.format().sampleRate(), 11025); // slower rates cannot give 10.77 Hz entries
    capture.close();
}

} // namespace
} // namespace brillor
