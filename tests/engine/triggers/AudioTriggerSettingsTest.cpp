/*
 * These tests drive the audio trigger's settings against a real zel.ini in a temporary folder, a
 * fake sound input and a live BeatDetector. Loading carries the stored values into the detector's
 * controls and the menu ticks, and returns texts for the operator instead of stopping at a fault.
 * Menu choices change the detector immediately, but just some of them reach the file at that
 * moment; the rest are saved when the window closes.
 */
#include "engine/triggers/AudioTriggerSettings.h"

#include "FakeAudioInput.h"
#include "support/FakeBeatDetectorPort.h"
#include "support/TempDir.h"

#include "engine/core/IniFile.h"
#include "engine/show/ZelIni.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brillor {
namespace {

using test::FakeAudioInput;

// One settings window with everything it needs. The order of the members matters: the detector is
// built on the port and input, and the settings on the detector and ini, so those must be
// initialised first.
struct Window {
    test::TempDir dir;
    ZelIni ini{dir / "zel.ini"};
    FakeAudioInput input;
    test::FakeBeatDetectorPort port;
    BeatDetector d{port, &input};
    AudioTriggerSettings s{d, ini};
    std::vector<std::string> messages;

    // The load, keeping what it tells the operator.
    void load()
    {
        for (std::string& text : s.load())
            messages.push_back(std::move(text));
    }
    std::string key(const char* name) const { return ini.text("Audio Trigger", name, "<none>"); }
};

TEST(AudioTriggerSettings, FreshFileGivesTheDefaults)
{
    Window w;
    w.load();
    EXPECT_EQ(w.s.checkedEntry(AudioMenu::Response), 2); // "High"
    EXPECT_EQ(w.d.controls.captureIntervalMs, 15);
    EXPECT_EQ(w.s.checkedEntry(AudioMenu::TriggerType), 0); // the hidden "Step Per Trigger"
    EXPECT_FALSE(AudioTriggerSettings::entries(AudioMenu::TriggerType)[0].visible);
    EXPECT_EQ(w.s.checkedEntry(AudioMenu::Threshold), 1); // "Manual Adjust"
    EXPECT_EQ(w.s.checkedEntry(AudioMenu::MusicStyle), 0); // "Universal"
    EXPECT_FALSE(w.d.controls.bpmAdjust || w.d.controls.bpmAveraging || w.d.controls.automaticThreshold);
    EXPECT_EQ(w.d.controls.range, 8);
    EXPECT_EQ(w.d.controls.frequency, 6);
    EXPECT_EQ(w.d.controls.threshold, 2500);
    // The labels are derived from the slider values: 2500 is shown divided by 100, and frequency 6
    // as 60 Hz. The range label gives the upper end of the band, 6 + 8 = 14, hence 140 Hz.
    EXPECT_EQ(w.s.thresholdLabel(), "25.00");
    EXPECT_EQ(w.s.frequencyLabel(), "60 Hz");
    EXPECT_EQ(w.s.rangeLabel(), "--- 140 Hz");
    EXPECT_EQ(w.d.controls.sensitivity, 200);
    EXPECT_EQ(w.d.deviceCaption, "Sound Device");
    EXPECT_EQ(w.d.bpmCaption, "120 BPM");
    EXPECT_TRUE(w.messages.empty());
}

// A failed device list costs just the device choice: the load carries on and still sets the
// threshold and the menu ticks. The fault text is joined directly to the message, without a blank
// between them.
TEST(AudioTriggerSettings, ASoundCardThatCannotBeListedIsToldAndTheLoadGoesOn)
{
    Window w;
    w.input.listFailure = "no sound system";
    w.load();
    ASSERT_EQ(w.messages.size(), 1u);
    EXPECT_EQ(w.messages[0], "Could Not Inititalize Sound Cardno sound system");
    EXPECT_EQ(w.d.deviceCaption, "Sound Device");
    EXPECT_EQ(w.d.controls.threshold, 2500);
    EXPECT_EQ(w.s.checkedEntry(AudioMenu::Response), 2);
}

// Button 0 turns skipping off; from button 1 on the target doubles, starting at 16. The colour
// loop covers all the buttons, so a previously lit one that stayed lit would be caught.
TEST(AudioTriggerSettings, SkipButtonSetsTheTargetAndColours)
{
    const struct {
        int index;
        int32_t target;
    } cases[] = {{0, 0}, {1, 16}, {2, 32}, {3, 64}, {4, 128}};
    for (const auto& c : cases) {
        Window w;
        w.s.cmdSkip_Click(c.index);
        EXPECT_EQ(w.d.skipTarget(), c.target);
        for (int i = 0; i < AudioTriggerSettings::kSkipButtons; ++i)
            EXPECT_EQ(w.s.skipColour(i), i == c.index ? 255 : 4210752) << c.index << " button " << i;
    }
}

TEST(AudioTriggerSettings, MusicStylesSetFrequencyAndSkip)
{
    const struct {
        int entry;
        const char* stored;
        int32_t frequency;
        int32_t skipTarget;
        bool savesAtOnce;
    } cases[] = {
        {0, "uniStyle", 6, 0, false}, {1, "lStyle", 9, 0, false},  {2, "rStyle", 4, 16, false},
        {3, "hStyle", 8, 0, false},   {4, "tStyle", 6, 0, false},  {5, "dStyle", 9, 0, true},
        {6, "cStyle", 5, 8, true},    {7, "rockStyle", 5, 0, false},
    };
    for (const auto& c : cases) {
        Window w;
        // Starting from 64 shows that a style sets the skip target itself; from 0, a style that
        // left it alone would look the same as one that resets it.
        w.d.setSkipTarget(64);
        w.s.chooseEntry(AudioMenu::MusicStyle, c.entry);
        EXPECT_EQ(w.d.controls.frequency, c.frequency) << c.stored;
        EXPECT_EQ(w.d.skipTarget(), c.skipTarget) << c.stored;
        EXPECT_EQ(w.s.checkedEntry(AudioMenu::MusicStyle), c.entry);
        EXPECT_EQ(w.s.storedText(AudioMenu::MusicStyle), c.stored);
        EXPECT_EQ(w.key("Music Style"), c.savesAtOnce ? c.stored : "<none>") << c.stored;
    }
}

// Loading the style must not leave the style's own frequency in force. Rap would set 4, so reading
// 7 back proves that the stored Frequency key has the last word.
TEST(AudioTriggerSettings, FrequencyComesBackFromItsKeyNotTheStyle)
{
    Window w;
    w.load();
    w.s.chooseEntry(AudioMenu::MusicStyle, 2); // Rap: Frequency 4
    w.d.controls.frequency = 7;                // then the slider moved
    ASSERT_TRUE(w.s.Form_QueryUnload());

    Window again;
    again.ini = ZelIni(w.ini.file()); // the next start reads the same file
    again.load();
    EXPECT_EQ(again.s.checkedEntry(AudioMenu::MusicStyle), 2);
    EXPECT_EQ(again.d.controls.frequency, 7);
}

// Choosing a tempo mode or the automatic threshold is written to the file at once, while returning
// to the plain entries is not.
TEST(AudioTriggerSettings, MenuChoicesSetDetectionAndSomeSaveAtOnce)
{
    const struct {
        AudioMenu menu;
        int entry;
        const char* key;
        const char* saved; // "<none>": not saved at once
    } cases[] = {
        {AudioMenu::Response, 0, "Response", "<none>"},
        {AudioMenu::TriggerType, 0, "Trigger Type", "<none>"},
        {AudioMenu::TriggerType, 1, "Trigger Type", "bpmAdjust"},
        {AudioMenu::TriggerType, 2, "Trigger Type", "bpmWithEmulation"},
        {AudioMenu::Threshold, 0, "Threshold", "True"},
        {AudioMenu::Threshold, 1, "Threshold", "<none>"},
    };
    for (const auto& c : cases) {
        Window w;
        w.s.chooseEntry(c.menu, c.entry);
        EXPECT_EQ(w.key(c.key), c.saved) << c.key << " " << c.entry;
        EXPECT_EQ(w.s.checkedEntry(c.menu), c.entry);
    }
    Window w;
    const int32_t intervals[] = {30, 20, 15, 3};
    for (int i = 0; i < 4; ++i) {
        w.s.chooseEntry(AudioMenu::Response, i);
        EXPECT_EQ(w.d.controls.captureIntervalMs, intervals[i]);
    }
    w.s.chooseEntry(AudioMenu::TriggerType, 1);
    EXPECT_TRUE(w.d.controls.bpmAdjust);
    // The two tempo modes exclude each other: choosing averaging has to clear the adjust flag set
    // just before.
    w.s.chooseEntry(AudioMenu::TriggerType, 2);
    EXPECT_FALSE(w.d.controls.bpmAdjust);
    EXPECT_TRUE(w.d.controls.bpmAveraging);
    w.s.chooseEntry(AudioMenu::Threshold, 0);
    EXPECT_TRUE(w.d.controls.automaticThreshold);
}

// Blanks around the saved name do not count when it is matched with the device list. A name
// without a match leaves the caption at "Sound Device".
TEST(AudioTriggerSettings, SavedSoundCardMustNameADevice)
{
    const struct {
        const char* saved;
        const char* caption;
    } cases[] = {{"Gone Card", "Sound Device"}, {"USB Line In", "USB Line In"}, {"  USB Line In ", "USB Line In"}};
    for (const auto& c : cases) {
        Window w;
        w.input.names = {"Built-in Mic", "USB Line In"};
        w.ini.setAudioSoundCard(c.saved);
        w.load();
        EXPECT_EQ(w.d.deviceCaption, c.caption) << c.saved;
    }
    Window w;
    // Here the device's own name carries the blanks: the caption keeps them, while the saved key
    // reads back without them.
    w.input.names = {"Built-in Mic", " USB Line In "};
    w.load();
    w.s.chooseDevice(1);
    EXPECT_EQ(w.d.deviceCaption, " USB Line In ");
    EXPECT_EQ(w.key("SoundCard"), "USB Line In");
}

// The result says whether the window may close. While capture runs, the first call stops it, saves
// the settings and answers false; the second finds nothing running and answers true.
TEST(AudioTriggerSettings, ClosingDuringCaptureOnlyStopsItAndSavesEverything)
{
    Window w;
    w.load();
    w.d.StartButton_Click();
    w.d.controls.threshold = 3300;
    EXPECT_FALSE(w.s.Form_QueryUnload());
    EXPECT_FALSE(w.d.captureOpen());
    EXPECT_EQ(w.input.closes, 1);
    EXPECT_EQ(w.key("ThresholdNum"), "3300");
    EXPECT_EQ(w.key("Response"), "highTimer");
    EXPECT_EQ(w.key("SoundCard"), "Sound Device");
    EXPECT_TRUE(w.s.Form_QueryUnload());
}

// One unreadable value replaces the whole set, not just its own key: with a bad Range, the
// frequency still becomes 60 and the threshold 500. These fallbacks differ from the values a fresh
// file gives, 6 and 2500. Of the three cases, only the bad Threshold produces a message.
TEST(AudioTriggerSettings, UnreadableValuesFallBack)
{
    const struct {
        const char* key;
        const char* value;
        bool message;
    } cases[] = {{"Range", "wide", false}, {"Sensitivity", "12x", false}, {"Threshold", "sometimes", true}};
    for (const auto& c : cases) {
        Window w;
        w.ini.setText("Audio Trigger", c.key, c.value);
        w.load();
        EXPECT_EQ(w.d.controls.range, 15) << c.key; // 80, kept inside the slider
        EXPECT_EQ(w.d.controls.frequency, 60) << c.key;
        EXPECT_EQ(w.d.controls.threshold, 500) << c.key;
        EXPECT_EQ(w.s.checkedEntry(AudioMenu::Response), 2) << c.key;
        EXPECT_EQ(w.s.checkedEntry(AudioMenu::MusicStyle), 4) << c.key; // Trance
        EXPECT_EQ(w.s.checkedEntry(AudioMenu::TriggerType), 1) << c.key;
        EXPECT_TRUE(w.d.controls.automaticThreshold) << c.key;
        ASSERT_EQ(w.messages.size(), c.message ? 1u : 0u) << c.key;
        if (c.message) {
            EXPECT_EQ(w.messages[0].rfind("Sound Card not compatible or bad setting in zel.ini file ", 0), 0u);
        }
    }
}

// Numbers that convert but lie outside a slider are moved to its nearest end, so 40 becomes 15 and
// 0 becomes 1, and the other settings are not replaced.
TEST(AudioTriggerSettings, OutOfRangeSliderValuesAreKeptInRange)
{
    Window w;
    w.ini.setAudioRange(40);
    w.ini.setAudioFrequency(0);
    w.ini.setAudioThresholdNum(25000);
    w.ini.setAudioSensitivity(5000);
    w.load();
    EXPECT_EQ(w.d.controls.range, 15);
    EXPECT_EQ(w.d.controls.frequency, 1);
    EXPECT_EQ(w.d.controls.threshold, 20000);
    EXPECT_EQ(w.d.controls.sensitivity, 1000);
}

} // namespace
} // namespace brillor
