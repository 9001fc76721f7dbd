// The texts printed over the preset buttons, the control wing's preset LEDs, and the cyan
// outline of the presets recorded in the current step.
#include "engine/palettes/PresetOutlines.h"

#include "engine/core/TickErrorLog.h"
#include "engine/output/MidiNoteOutput.h"

#include <gtest/gtest.h>

namespace brillor {
namespace {

// Stands in for the wing's MIDI output and keeps the messages as text in sending order, for
// example "on 1 0 127" for channel 1, note 0, velocity 127. Tests can then compare the whole
// sequence, order included.
struct RecordingNotes final : MidiNoteOutput {
    std::vector<std::string> sent;
    void sendNoteOn(int32_t channel, int32_t note, int32_t velocity) override
    {
        sent.push_back("on " + std::to_string(channel) + " " + std::to_string(note) + " " + std::to_string(velocity));
    }
    void sendNoteOff(int32_t channel, int32_t note, int32_t velocity) override
    {
        sent.push_back("off " + std::to_string(channel) + " " + std::to_string(note) + " " + std::to_string(velocity));
    }
};

// Keeps every line it is handed, repeats included, so a test can tell whether an error was logged
// once or on each tick.
struct RecordingLog final : TickErrorLog {
    std::vector<std::string> lines;
    void logError(std::string_view text) override { lines.emplace_back(text); }
};

// Shown buttons 1..n in one row, their channel names "ch<i>".
struct Buttons {
    std::map<int32_t, PresetButton> buttons;
    // The empty first name keeps names and buttons on the same index: button 1 goes with "ch1".
    std::vector<std::string> names{""};
    explicit Buttons(int32_t shown, int32_t hidden = 0)
    {
        buttons[0] = PresetButton{};
        // Hidden buttons come after the shown ones and also have channel names, so a text printed
        // for one of them would show up in the results.
        for (int32_t i = 1; i <= shown + hidden; ++i) {
            PresetButton b;
            b.shown = i <= shown;
            b.presetName = b.shown ? "P" + std::to_string(i) : "";
            b.borderStyle = b.shown ? 1 : 0;
            b.frameVisible = true;
            // Buttons stand 900 apart from a left edge of 1080, which puts button 3 at 2880.
            b.placeAt(1080 + 900 * (i - 1), 1065);
            buttons[i] = b;
            names.push_back("ch" + std::to_string(i));
        }
    }
};

TEST(PresetLabels, ChannelNamesOnTheTabsThatPrintThem)
{
    // Two shown buttons and one hidden: ch3 must not be printed. The texts sit at 1065 + 750 - 190
    // = 1625.
    Buttons b(2, 1);
    RecordingLog log;
    PresetOutlines outlines(log);
    const auto shutter = outlines.drawPresetLabels("Shutter", b.buttons, b.names, 10000, false);
    EXPECT_EQ(shutter, (std::vector<PrintedText>{{1080, 1065 + 750 - 190, "ch1", false},
                                                 {1980, 1065 + 750 - 190, "ch2", false}}));
    EXPECT_TRUE(outlines.drawPresetLabels("Position", b.buttons, b.names, 10000, false).empty());
    // At or below the wheels' ground nothing is printed.
    EXPECT_TRUE(outlines.drawPresetLabels("Color", b.buttons, b.names, 1065 + 750 - 190, false).empty());
}

TEST(PresetLabels, TheWingNumbersTheShownPresetsAndLightsSixteenLeds)
{
    RecordingNotes notes;
    RecordingLog log;
    PresetOutlines outlines(log);
    outlines.wing = &notes;
    // Notes count from 0 and buttons from 1, so buttons 1 to 3 light notes 0 to 2. The hidden
    // buttons 4 and 5 get "off" just like the notes that have no button, which makes sixteen
    // messages in total.
    Buttons three(3, 2);
    const auto printed = outlines.drawPresetLabels("Position", three.buttons, three.names, 100000, true);
    ASSERT_EQ(printed.size(), 3u);
    EXPECT_EQ(printed[2], (PrintedText{1080 + 1800 - 25 + 397 - 100, 1040 + 795 + 30, "3", true}));
    std::vector<std::string> expected{"on 1 0 127", "on 1 1 127", "on 1 2 127"};
    for (int note = 3; note <= 15; ++note)
        expected.push_back("off 1 " + std::to_string(note) + " 0");
    EXPECT_EQ(notes.sent, expected);

    notes.sent.clear();
    Buttons twenty(20);
    // Gobo gives two texts per shown button, 40 for 20 buttons, where Position gave one each. The
    // LEDs stop at note 15, so buttons 17 to 20 send nothing.
    EXPECT_EQ(outlines.drawPresetLabels("Gobo", twenty.buttons, twenty.names, 100000, true).size(), 40u);
    ASSERT_EQ(notes.sent.size(), 16u);
    EXPECT_EQ(notes.sent.back(), "on 1 15 127");

    // A number below the wheels' top is not printed, its LED is lit all the same.
    notes.sent.clear();
    // The numbers sit at 1040 + 795 + 30 = 1865, beyond the limit of 1000, so no text comes back
    // while the LED messages still go out.
    EXPECT_TRUE(outlines.drawPresetLabels("Position", three.buttons, three.names, 1000, true).empty());
    EXPECT_EQ(notes.sent.front(), "on 1 0 127");
}

TEST(PresetOutlines, RecordedPresetsOfTheCurrentStepTurnCyan)
{
    Buttons b(3);
    // Buttons 2 and 3 start with different outlines to show both outcomes for an unrecorded
    // preset: yellow is left alone, while an old cyan is cleared to grey.
    b.buttons[2].borderColour = kOutlineYellow;
    b.buttons[3].borderColour = kOutlineCyan;
    // The collection is shared, so events added later through the lambda are seen by the next
    // update without passing it in again.
    auto events = std::make_shared<EventCollection>();
    auto event = [&](const std::string& name, int32_t step) {
        clsEvent e;
        e.eventName = name;
        e.eventStepNumber = step;
        events->push_back(e);
    };
    event("P1", 2);
    event("P1", 2);
    event("p2", 2); // letter case counts
    event("P3", 1); // another step
    RecordingLog log;
    PresetOutlines outlines(log);
    const auto all = [&] { return events; };
    const auto step2 = [] { return 2; };

    // The matching events are already there, yet nothing may change here: first because the tab is
    // Shutter, then, on the Color tab, because the first argument is false.
    outlines.updateCurrentActivePalettePreset(true, "Shutter", b.buttons, all, step2);
    EXPECT_EQ(b.buttons[1].borderColour, kOutlineGrey);

    outlines.updateCurrentActivePalettePreset(false, "Color", b.buttons, all, step2);
    EXPECT_EQ(b.buttons[1].borderColour, kOutlineGrey);

    // P1 matches by name and step, and its double entry does no harm. The event "p2" misses on
    // letter case and P3 is in step 1, so button 3 loses its cyan and drops to width 3.
    outlines.updateCurrentActivePalettePreset(true, "Position", b.buttons, all, step2);
    EXPECT_EQ(b.buttons[1].borderColour, kOutlineCyan);
    EXPECT_EQ(b.buttons[1].borderWidth, 4);
    EXPECT_EQ(b.buttons[2].borderColour, kOutlineYellow);
    EXPECT_EQ(b.buttons[3].borderColour, kOutlineGrey);
    EXPECT_EQ(b.buttons[3].borderWidth, 3);

    // With the exact name now recorded in step 2, button 2 turns from yellow to cyan: yellow does
    // not protect a button whose preset is recorded.
    event("P2", 2);
    outlines.updateCurrentActivePalettePreset(true, "Gobo", b.buttons, all, step2);
    EXPECT_EQ(b.buttons[2].borderColour, kOutlineCyan);
}

TEST(PresetOutlines, AFailureIsLoggedOnceAndAsksNothing)
{
    Buttons b(1);
    RecordingLog log;
    const std::vector<std::string>& logged = log.lines;
    PresetOutlines outlines(log);
    // Throws on each call. The update has to catch it, or the exception would end the test, and
    // after three updates only one line may have reached the log.
    const auto broken = []() -> SharedEventCollection { throw std::runtime_error("no playback"); };
    for (int k = 0; k < 3; ++k)
        outlines.updateCurrentActivePalettePreset(true, "Color", b.buttons, broken, [] { return 1; });
    EXPECT_EQ(logged, (std::vector<std::string>{"Error Updateing Preset Display on Palette: no playback"}));
}

} // namespace
} // namespace brillor
