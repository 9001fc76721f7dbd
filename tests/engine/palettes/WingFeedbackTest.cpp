// The palette window's LEDs on the control wing, note for note, and the fader numbers of
// the wing's bank.
#include "engine/palettes/WingFeedback.h"

#include "engine/output/MidiNoteOutput.h"
#include "engine/show/MainState.h"
#include "support/FakePaletteOpenTabPort.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brillor {
namespace {

// Keeps each message as one line of text in the order sent, so a single vector comparison checks
// kind, channel, note, velocity and order together.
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

using Notes = std::vector<std::string>;

// Expected note-offs, all on channel 1 with velocity 0, in the order given.
Notes offs(std::initializer_list<int32_t> notes)
{
    Notes out;
    for (int32_t n : notes)
        out.push_back("off 1 " + std::to_string(n) + " 0");
    return out;
}
Notes ons(std::initializer_list<int32_t> notes, int32_t velocity = 127)
{
    Notes out;
    for (int32_t n : notes)
        out.push_back("on 1 " + std::to_string(n) + " " + std::to_string(velocity));
    return out;
}
Notes operator+(Notes a, const Notes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The feedback object is built from main, notes and tabs, so these have to be declared before it.
// The joystick reference is a shortcut into the fake port: setting it changes what the feedback
// sees on its next call.
struct Rig {
    MainState main;
    RecordingNotes notes;
    test::FakePaletteOpenTabPort tabs;
    WingFeedback feedback{main, &notes, tabs};
    bool& joystick = tabs.joystick;
    Rig() { main.brillorControlWing = true; }
};

TEST(WingFeedback, ATabLightsItsKeyAndDarkensTheOthersAndTheBankKeys)
{
    Rig r;
    // Bank 3 is chosen so that a reset to bank 1 would be noticed below.
    r.feedback.setFaderBank(3);
    r.main.wingFadeTimeAdjust = true;
    r.feedback.turnMidiDisplay(17); // Gobo
    // Keys 16 to 31 without 17 and the bank keys 114 to 116 go dark first, 18 messages in all, and
    // only then does key 17 light.
    EXPECT_EQ(r.notes.sent, offs({16, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 114, 115, 116}) + ons({17}));
    EXPECT_EQ(r.feedback.faderBank(), 3) << "the bank stays";
    EXPECT_TRUE(r.main.wingFadeTimeAdjust) << "only Color, Joystick and Faders end the fade-time mode";

    r.notes.sent.clear();
    r.feedback.turnMidiDisplay(28);
    EXPECT_FALSE(r.main.wingFadeTimeAdjust);
}

TEST(WingFeedback, TheFadersTabSelectsBankOne)
{
    Rig r;
    r.feedback.setFaderBank(2);
    r.main.wingFadeTimeAdjust = true;
    r.feedback.turnMidiDisplay(27);
    // The tab then lights its first bank key dimmed.
    r.feedback.noteOn(114, 64);
    // Note 114 is darkened twice before key 27 lights: once with the other bank keys and once more
    // at the end of the offs. The dimmed note-on with velocity 64 comes from the separate noteOn
    // call.
    EXPECT_EQ(r.notes.sent, offs({16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 28, 29, 30, 31, 114, 115, 116, 114}) +
                                ons({27}) + ons({114}, 64));
    EXPECT_EQ(r.feedback.faderBank(), 1);
    EXPECT_TRUE(r.feedback.wingFaderBank1());
    EXPECT_FALSE(r.main.wingFadeTimeAdjust);
}

TEST(WingFeedback, WheelModes)
{
    Rig r;
    std::string mode = "joystick";
    r.feedback.showActiveWheels(mode);
    // All eleven wheel notes go dark before the ten of this mode light; 90 stays dark because it
    // belongs to the palettes mode.
    EXPECT_EQ(r.notes.sent, offs({90, 93, 96, 52, 57, 62, 67, 72, 77, 82, 87}) +
                                ons({93, 96, 52, 57, 62, 67, 72, 77, 82, 87}));

    r.notes.sent.clear();
    mode = "palettes";
    r.feedback.showActiveWheels(mode);
    EXPECT_EQ(r.notes.sent, offs({90, 93, 96, 52, 57, 62, 67, 72, 77, 82, 87}) + ons({90}));

    // The empty text: joystick while the fade-time mode is on over the Joystick tab ...
    r.notes.sent.clear();
    // With an empty text the mode is worked out from the fade-time flag and the open tab, and the
    // result is written back into the caller's string.
    r.main.wingFadeTimeAdjust = true;
    r.joystick = true;
    mode.clear();
    r.feedback.showActiveWheels(mode);
    EXPECT_EQ(mode, "joystick");
    // The full joystick sequence: 11 offs and 10 ons.
    EXPECT_EQ(r.notes.sent.size(), 21u);
    // ... and only darkness on another tab.
    r.notes.sent.clear();
    r.joystick = false;
    // The call above left "joystick" in the string, so it has to be emptied again for the mode to
    // be worked out anew.
    mode.clear();
    r.feedback.showActiveWheels(mode);
    EXPECT_EQ(mode, "");
    EXPECT_EQ(r.notes.sent, offs({90, 93, 96, 52, 57, 62, 67, 72, 77, 82, 87}));
}

TEST(WingFeedback, FaderNumbersForTheBank)
{
    Rig r;
    // Twenty faders side by side, 700 twips apart.
    std::vector<TwipRect> faders(1);
    for (int32_t i = 1; i <= 20; ++i)
        faders.push_back({100 + 700 * (i - 1), 1000, 660, 3360});

    r.feedback.setFaderBank(2);
    const std::vector<PrintedText> bank2 = r.feedback.numberWingFaders(faders);
    ASSERT_EQ(bank2.size(), 8u);
    for (std::size_t k = 0; k < 8; ++k) {
        // A bank covers eight faders, so bank 2 starts at fader 9.
        const TwipRect& f = faders[9 + k];
        // Each number stands 100 twips left of the fader's middle and 30 below its lower edge.
        // Fader 9 has left 5700, which gives x = 5700 + 330 - 100 = 5930 and y = 4390.
        EXPECT_EQ(bank2[k], (PrintedText{f.left + 330 - 100, 1000 + 3360 + 30, std::to_string(k + 1), true}));
    }
    r.feedback.setFaderBank(3);
    const std::vector<PrintedText> bank3 = r.feedback.numberWingFaders(faders);
    // Bank 3 would cover faders 17 to 24, but only 17 to 20 exist. The numbering starts again at 1
    // in each bank, so fader 20 is printed as "4".
    ASSERT_EQ(bank3.size(), 4u);
    EXPECT_EQ(bank3.front().x, faders[17].left + 230);
    EXPECT_EQ(bank3.back().text, "4");
    // Fewer faders than the bank starts at: nothing.
    faders.resize(9);
    // Nine entries are faders 1 to 8 with the filler, while bank 3 is still selected and starts at
    // 17.
    EXPECT_TRUE(r.feedback.numberWingFaders(faders).empty());
}

TEST(WingFeedback, TheWingOutOfUseSendsAndPrintsNothing)
{
    Rig r;
    // Rig switches the wing on, so this test has to switch it off before the first call.
    r.main.brillorControlWing = false;
    r.feedback.setFaderBank(2);
    r.main.wingFadeTimeAdjust = true;
    r.feedback.turnMidiDisplay(27);
    std::string mode = "joystick";
    r.feedback.showActiveWheels(mode);
    r.feedback.clearPresetLeds();
    EXPECT_TRUE(r.notes.sent.empty());
    EXPECT_EQ(r.feedback.faderBank(), 2) << "nor is the bank reset";
    EXPECT_TRUE(r.main.wingFadeTimeAdjust);
    // Twenty entries would be enough for all of bank 2, so the empty result comes from the wing
    // being off and not from too few faders.
    EXPECT_TRUE(r.feedback.numberWingFaders(std::vector<TwipRect>(20)).empty());
}

TEST(WingFeedback, ClearPresetLedsDarkensSixteenKeys)
{
    Rig r;
    r.feedback.clearPresetLeds();
    // The size and both ends are checked: notes 0 to 15 on channel 1.
    ASSERT_EQ(r.notes.sent.size(), 16u);
    EXPECT_EQ(r.notes.sent.front(), "off 1 0 0");
    EXPECT_EQ(r.notes.sent.back(), "off 1 15 0");
}

} // namespace
} // namespace brillor
