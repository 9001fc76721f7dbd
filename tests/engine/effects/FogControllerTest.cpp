// The fog controller on a fake clock: the timed cycle, the manual button over it, the
// settings in zel.ini and the labels.
#include "engine/effects/FogController.h"
#include "engine/effects/FogScaling.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace brillor::test {
namespace {

// Plays the fog machine, the settings file and the clock for one FogController. A test calls
// make() first, sets the times, starts the timer and then lets run() move the clock; on and events
// show what reached the machine. Time passes only in run(), so checks between two runs see the
// state after the last tick or button call.
struct FogClock : FogMachinePort {
    TempDir dir;
    ZelIni ini{dir.path() / "zel.ini"};
    std::vector<std::string> events; // "hit" / "release" with the clock's second
    int64_t now = 1'000'000;
    std::unique_ptr<FogController> fog;
    bool on = false;
    // Runs before hitFog records anything, so a handler that throws leaves on false and adds no
    // "hit" to events.
    std::function<void()> failHit = [] {};
    std::function<void(const std::string&)> onError = [](const std::string&) {};

    // A second call replaces the controller with a new one on the same ini, which is how a restart
    // with stored settings is played.
    void make() { fog = std::make_unique<FogController>(ini, *this); }
    void hitFog() override
    {
        failHit();
        on = true;
        events.push_back("hit");
    }
    void releaseFog() override
    {
        on = false;
        events.push_back("release");
    }
    void reportError(const std::string& text) override { onError(text); }
    // Ticks every 500 ms for the given seconds.
    void run(double seconds)
    {
        // The number of ticks is twice the seconds, cut to a whole number: 9.5 gives 19 ticks, 0.5
        // gives one and anything shorter none. The clock moves before the tick, so the first tick
        // comes 500 ms after the start.
        for (int i = 0; i < static_cast<int>(seconds * 2); ++i) {
            now += 500;
            fog->tick(now);
        }
    }
};

TEST(FogController, TimerBurstsForTheDurationAndPausesForTheFrequency)
{
    FogClock c;
    c.make();
    c.fog->changeDuration(3);
    c.fog->changeFrequency(10, c.now);
    c.fog->toggleTimer(c.now);
    c.run(1);
    EXPECT_TRUE(c.on); // the first burst within a second
    c.run(3);
    EXPECT_FALSE(c.on);
    EXPECT_EQ(c.fog->fogButtonColour, kFogColourOrange);
    // The checks fall at 1, 4, 13.5 and 15 seconds. The pause of 10 runs from the release: counted
    // from the hit, the second burst would start around 11 seconds instead of between the last two
    // checks.
    c.run(9.5);
    EXPECT_FALSE(c.on); // the pause is the frequency
    c.run(1.5);
    EXPECT_TRUE(c.on);
    // Three events in 15 seconds also show that a burst is one hit, not one for each tick it
    // lasts.
    const std::vector<std::string> expected = {"hit", "release", "hit"};
    EXPECT_EQ(c.events, expected);
}

TEST(FogController, FrequencyMovedWhileWaitingBurstsAtTheNextTick)
{
    FogClock c;
    c.make();
    c.fog->changeDuration(0);
    c.fog->changeFrequency(600, c.now);
    c.fog->toggleTimer(c.now);
    c.run(1.5); // a burst of duration 0 ends at the next tick
    EXPECT_FALSE(c.on);
    EXPECT_EQ(c.events.size(), 2u);
    c.run(30);
    EXPECT_EQ(c.events.size(), 2u);
    // The new pause is longer than the old one and still brings the burst forward, so it is the
    // move itself that ends the wait, not a shorter time.
    c.fog->scrollFrequency(700, c.now);
    c.run(0.5);
    EXPECT_TRUE(c.on);
}

TEST(FogController, ManualReleaseMidBurstLeavesTheCycle)
{
    FogClock c;
    c.make();
    c.fog->changeDuration(4);
    c.fog->changeFrequency(20, c.now);
    c.fog->toggleTimer(c.now);
    c.run(1);
    ASSERT_TRUE(c.on);
    c.fog->pressFog();
    c.fog->releaseFogButton();
    EXPECT_FALSE(c.on); // 0 at once
    // The machine is off, but the controller still counts the burst as running. The timer keeps
    // its own state, so the manual button does not shift the cycle.
    EXPECT_TRUE(c.fog->timedFogOn());
    // The burst began within the first second and lasts 4, so it is over by second 5.
    c.run(4);
    EXPECT_FALSE(c.fog->timedFogOn()); // the timer's own release when due
    EXPECT_EQ(c.events.back(), "release");
}

TEST(FogController, DisablingTheTimerMidBurstReleasesTheFog)
{
    FogClock c;
    c.make();
    c.fog->changeDuration(10);
    c.fog->toggleTimer(c.now);
    c.run(1);
    ASSERT_TRUE(c.on);
    // The release comes from the toggle itself, with no tick in between. Without it the fog would
    // stay on, since a stopped timer ignores later ticks.
    c.fog->toggleTimer(c.now);
    EXPECT_FALSE(c.on);
    EXPECT_FALSE(c.fog->timedFogOn());
    EXPECT_EQ(c.fog->timerButtonCaption, "Enable Timed Fog / Haze");
    c.run(20);
    EXPECT_FALSE(c.on); // a stopped timer does nothing
    c.fog->toggleTimer(c.now);
    EXPECT_EQ(c.fog->timerButtonCaption, "Disable Timed Fog / Haze");
    EXPECT_EQ(c.fog->timerButtonColour, kFogColourGreen);
    c.run(1);
    EXPECT_TRUE(c.on);
}

TEST(FogController, AFailingTimedHitReleasesIsReportedOnceAndTheTimerGoesOn)
{
    FogClock c;
    c.make();
    std::vector<std::string> errors;
    c.onError = [&errors](const std::string& e) { errors.push_back(e); };
    // The exception must not leave tick(), or run() would end at the first hit.
    c.failHit = [] { throw std::runtime_error("channel beyond the patch"); };
    c.fog->changeDuration(0);
    c.fog->changeFrequency(1, c.now);
    c.fog->toggleTimer(c.now);
    c.run(10);
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_TRUE(c.fog->timerRunning());
    // A throwing hit is never recorded, so everything in events here is a release. Several
    // failures share the one error counted above.
    EXPECT_GT(c.events.size(), 2u); // every failing hit is released
}

TEST(FogController, ProgressBarCountsDownToTheNextHitAndTheRelease)
{
    FogClock c;
    c.make();
    c.fog->changeDuration(5);
    c.fog->changeFrequency(8, c.now);
    c.fog->toggleTimer(c.now);
    c.run(0.5);
    EXPECT_EQ(c.fog->progressMaximum, 8);
    // The burst starts on the very first tick, so all 5 seconds are still to go, while the maximum
    // is the frequency and not the duration.
    EXPECT_EQ(c.fog->progressValue, 5); // fogging: seconds to the release
    c.run(6);
    EXPECT_FALSE(c.fog->timedFogOn());
    // At 6.5 seconds the burst that began at 0.5 is over and about one of the 8 seconds of pause
    // has gone, which leaves 7.
    EXPECT_EQ(c.fog->progressValue, 7);
}

TEST(FogController, SettingsReadWrittenOnValueSetOnlyAndLabelled)
{
    FogClock c;
    c.make();
    EXPECT_EQ(c.fog->fogValue(), 1);
    EXPECT_EQ(c.fog->myFrequency(), 1);
    c.fog->scrollOutput(200);
    EXPECT_EQ(c.fog->outputLabel, "200");
    EXPECT_FALSE(std::filesystem::exists(c.ini.file())); // never per drag step
    c.fog->changeOutput(200);
    c.fog->changeDuration(50);
    c.fog->changeFrequency(2400, c.now);
    // Labels show decimal minutes, not minutes and seconds: 50 / 60 is 0.83 and 2400 / 60 is 40.
    EXPECT_EQ(c.fog->durationLabel, "00.83");
    EXPECT_EQ(c.fog->frequencyLabel, "40.00");
    EXPECT_EQ(c.ini.text("Fog Controller", "Output", ""), "200");
    // The fan was never changed, yet its default is stored with the rest. The empty fallback would
    // show if the key were absent.
    EXPECT_EQ(c.ini.text("Fog Controller", "Fan", ""), "1");
    const std::string text = readFileBytes(c.ini.file());
    EXPECT_LT(text.find("Output"), text.find("Duration"));
    EXPECT_LT(text.find("Duration"), text.find("Frequency"));
    EXPECT_LT(text.find("Frequency"), text.find("Fan"));

    c.make();
    EXPECT_EQ(c.fog->fogValue(), 200);
    EXPECT_EQ(c.fog->myDuration(), 50);
    EXPECT_EQ(c.fog->myFrequency(), 2400);
}

TEST(FogSettings, OutOfRangeClampedNonNumberDefault)
{
    TempDir dir;
    const ZelIni ini(dir.path() / "zel.ini");
    ini.setText("Fog Controller", "Output", "300");
    ini.setText("Fog Controller", "Frequency", "0");
    ini.setText("Fog Controller", "Duration", "fog");
    ini.setText("Fog Controller", "Fan", "12.5");
    // Output 300 comes down to 255 and Frequency 0 up to 1, the lowest pause. Text falls back to
    // the default of 1, while 12.5 still counts as a number and is read as 12.
    const FogSettings s = readFogSettings(ini);
    EXPECT_EQ(s.output, 255);
    EXPECT_EQ(s.frequency, 1);
    EXPECT_EQ(s.duration, 1);
    EXPECT_EQ(s.fan, 12);
}

} // namespace
} // namespace brillor::test

namespace brillor::test {
namespace {

TEST(FogScaling, ChildrenFollowTheSizeAndFontsGrowOnlyFromTheReferenceHeight)
{
    const FogRect design{120, 300, 600, 2000};
    const FogScale twice = fogScale(2 * kFogBaseWidth, 2 * kFogBaseHeight);
    EXPECT_EQ(twice.apply(design), (FogRect{240, 600, 1200, 4000}));
    EXPECT_EQ(twice.fontSize, 16);
    // Below the reference height the rectangles still shrink, here to half, but the font size is 0
    // instead of 4.
    const FogScale half = fogScale(kFogBaseWidth / 2, kFogBaseHeight / 2);
    EXPECT_EQ(half.apply(design), (FogRect{60, 150, 300, 1000}));
    EXPECT_EQ(half.fontSize, 0);
}

} // namespace
} // namespace brillor::test
