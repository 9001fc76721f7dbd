// The control wing's desk keys on the demo show: which notes the desk takes, what they
// press on the strip, and the notes it sends back to light the wing.
#include "support/DemoShow.h"

#include "engine/playback/SequenceFile.h"
#include "support/FakeDeskNeighbours.h"
#include "support/FakeMidiDispatchPorts.h"
#include "engine/programmer/DeskController.h"
#include "engine/programmer/DeskWing.h"
#include "engine/remote/MidiDispatch.h"

#include <gmock/gmock.h>

namespace brillor::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Feeds key notes to the wing as decimal strings and checks what they do to the playbacks, the
// fade slider and the window callbacks. The recorder here turns outgoing notes into text such as
// "on 1/115/64", so a light can be checked as one string. Window callbacks and the neighbour's
// save click append to one shared list, which lets a test check their order as well. Most keys are
// tested as a pair, velocity above 0 for the press and 0 for the release, because some act on one
// and some on the other. The last two tests cover the layer before the wing: decoding raw bytes
// and offering a note along the consumer chain.
struct SentNotes final : MidiNoteOutput {
    void sendNoteOn(int32_t channel, int32_t note, int32_t velocity) override
    {
        sent.push_back("on " + std::to_string(channel) + "/" + std::to_string(note) + "/" + std::to_string(velocity));
    }
    void sendNoteOff(int32_t channel, int32_t note, int32_t velocity) override
    {
        sent.push_back("off " + std::to_string(channel) + "/" + std::to_string(note) + "/" + std::to_string(velocity));
    }
    std::vector<std::string> sent;
};

// Members are built in declaration order, so the desk, the windows, the stage and the recorder
// must stay above the wing that is handed them. The callbacks capture this and look at the flags
// and the list when they are called, so those members may come last.
class DeskWingTest : public ::testing::Test, protected DemoShow {
protected:
    void SetUp() override
    {
        // open() answers with an error text, empty on success. A fatal failure inside SetUp keeps
        // the test body from running on a show that did not load.
        ASSERT_EQ(open(), "");
        // Without this flag the wing refuses its keys: the table test has note 36 answered false
        // when it is off.
        ctx.mainState.brillorControlWing = true;
        wingWindows.onProgrammingMode = [this] { return programming; };
        // The switch flips the flag that onProgrammingMode reads, so a second query within the
        // same key press already sees the new mode.
        wingWindows.onSwitchToProgrammingMode = [this] {
            programming = true;
            calls.push_back("programming mode");
        };
        wingWindows.onSaveDialogShown = [this] { return dialogShown; };
        wingWindows.onSetSaveDialogName = [this](const std::string& name) { calls.push_back("name " + name); };
        wingWindows.onPressSaveDialogSave = [this] { calls.push_back("dialog save"); };
        // The save test expects the name to carry 8, one more than this count.
        wingWindows.onCurrentPageButtonCount = [] { return 7; };
        neighbours.onSaveSeq_Click = [this] { calls.push_back("SaveSeq_Click"); };
    }
    // Velocity comes before channel here so that the channel can default to 1; the wing itself
    // takes note, channel, velocity. Three plain integers in the wrong order would still compile.
    bool note(int32_t n, int32_t velocity, int32_t channel = 1)
    {
        return wing.recieveMidiNote(std::to_string(n), std::to_string(channel), std::to_string(velocity));
    }
    // Loads a demo sequence into playback n and relies on the load to start it. The assertion
    // returns from this helper only, so a calling test runs on after a failure.
    void play(int32_t n)
    {
        int32_t doc = n;
        const auto file = SequenceFile::pageFolder(dir.path(), "Demo", "Page 1") / "Dimmer Fade.ASQ";
        ctx.playbackRegistry.loadSequenceInDoc(doc, file.string(), false, kCrossFadeFromFile, 100);
        ASSERT_TRUE(ctx.playbackOperations.getChaserFlag(n));
    }

    FakeDeskNeighbours neighbours;
    StageView stage{ctx.show, prompter};
    DeskController desk{ctx.show,   ctx.mainState, ctx.playbackOperations, ctx.presetEvents,
                        prompter,   neighbours,    neighbours,             neighbours.peers(stage)};
    SentNotes out;
    FakeWingWindows wingWindows;
    DeskWing wing{desk, wingWindows, wingWindows, stage, &out};
    bool programming = true;
    bool dialogShown = false;
    std::vector<std::string> calls;
};

// The rows share one wing, so a key held by one row is still held in the next. That is why the
// press of 47, the shift key, is followed by its release before the rows below it.
TEST_F(DeskWingTest, AnswersByNoteChannelVelocityAndWingFlag)
{
    struct Case {
        int32_t note, channel, velocity;
        bool wingFlag;
        bool answer;
    };
    const std::vector<Case> cases = {
        {36, 2, 127, true, false}, // another channel
        {36, 1, 127, false, false}, // the wing is not the input
        {36, 1, 127, true, true},  {36, 1, 0, true, false},  {35, 1, 100, true, true},
        {35, 1, 0, true, false},   {45, 1, 127, true, true}, {46, 1, 127, true, false},
        {47, 1, 127, true, false}, {47, 1, 0, true, false},  {12, 1, 127, true, false},
        {91, 1, 127, true, false}, // fade-time mode off: the palette window's
        {115, 1, 127, true, false},
    };
    for (const Case& c : cases) {
        ctx.mainState.brillorControlWing = c.wingFlag;
        EXPECT_EQ(note(c.note, c.velocity, c.channel), c.answer)
            << c.note << " ch " << c.channel << " vel " << c.velocity << " wing " << c.wingFlag;
    }
    // The last row presses 115 and still no light is sent, because that key works on its release.
    EXPECT_THAT(out.sent, IsEmpty());
}

// The press changes the mode and the release starts the playback, so the chaser flag is read
// between the two.
TEST_F(DeskWingTest, PlayInPlaybackModeSwitchesModeAndPlaysOnRelease)
{
    play(1);
    // Loading leaves the sequence running; it is stopped first so that a set flag later can only
    // come from the key.
    ctx.playbackOperations.stopLoadedSequence(1);
    ctx.show.currentPlayback = 1;
    programming = false;
    EXPECT_TRUE(note(34, 127));
    EXPECT_THAT(calls, ElementsAre("programming mode"));
    EXPECT_FALSE(ctx.playbackOperations.getChaserFlag(1));
    EXPECT_FALSE(note(34, 0)); // the top bar hears the release too
    EXPECT_TRUE(ctx.playbackOperations.getChaserFlag(1));

    // Playback 1 is running again and the mode is set back, so an unwanted switch by the next key
    // would show up in the list.
    programming = false;
    calls.clear();
    note(40, 127); // CLEAR ALL never switches the mode
    note(40, 0);
    EXPECT_THAT(calls, IsEmpty());
    // This is read after press and release together, so it does not tell which of the two stopped
    // the playback.
    EXPECT_FALSE(ctx.playbackOperations.getChaserFlag(1));
}

// The flag is read before the release is sent, which pins the stop to the press. The desk button
// stays down until the note of velocity 0 arrives.
TEST_F(DeskWingTest, StopActsOnThePress)
{
    play(2);
    ctx.show.currentPlayback = 2;
    EXPECT_TRUE(note(36, 127));
    EXPECT_FALSE(ctx.playbackOperations.getChaserFlag(2));
    EXPECT_TRUE(desk.pressed(DeskButton::BT_OFf));
    EXPECT_FALSE(note(36, 0));
    EXPECT_FALSE(desk.pressed(DeskButton::BT_OFf));
}

// One key has four outcomes here: open the dialog, confirm an open one under a generated name,
// update directly with shift, or do nothing while saving is disabled.
TEST_F(DeskWingTest, SaveKeyOpensTheDialogUpdatesWithShiftAndNamesAnUnnamedSequence)
{
    ctx.show.currentPlayback = 3;
    EXPECT_TRUE(note(39, 127));
    EXPECT_THAT(calls, ElementsAre("SaveSeq_Click"));

    calls.clear();
    // The dialog stays shown for the rest of the test, so the shift and disabled cases also prove
    // that they leave an open dialog alone.
    dialogShown = true;
    EXPECT_TRUE(note(39, 127));
    EXPECT_THAT(calls, ElementsAre("name Sequence  8", "dialog save"));

    calls.clear();
    // Set beforehand as a marker: the shifted save clears it, which is the visible sign that the
    // update ran although no callback was made.
    desk.useFadetime = true;
    note(47, 127);
    EXPECT_FALSE(note(39, 127)); // shift: updates without a dialog
    EXPECT_FALSE(desk.useFadetime);
    EXPECT_THAT(calls, IsEmpty());
    note(47, 0);
    EXPECT_FALSE(ctx.mainState.wingShiftPressed);

    wingWindows.onSaveSequenceEnabled = [] { return false; };
    EXPECT_FALSE(note(39, 127));
    EXPECT_THAT(calls, IsEmpty());
}

// Each stroke is a press and a release and moves the slider by 20 in total. Near the ends the
// result is clamped: 15 - 20 gives 0, and the maximum less 5 plus 20 gives the maximum.
TEST_F(DeskWingTest, WheelStrokeMovesTheFadeTimeByTwentyWithinItsRange)
{
    // With this mode off the wing does not take note 91, as the table test shows.
    ctx.mainState.wingFadeTimeAdjust = true;
    desk.sldrFadetime_Change(100);
    EXPECT_TRUE(note(91, 127));
    EXPECT_TRUE(note(91, 0));
    EXPECT_EQ(desk.fadeSlider, 120);
    note(92, 127);
    note(92, 0);
    EXPECT_EQ(desk.fadeSlider, 100);
    desk.sldrFadetime_Change(DeskController::kFadeSliderMax - 5);
    note(91, 127);
    note(91, 0);
    EXPECT_EQ(desk.fadeSlider, DeskController::kFadeSliderMax);
    desk.sldrFadetime_Change(15);
    note(92, 127);
    note(92, 0);
    EXPECT_EQ(desk.fadeSlider, 0);
    // The flag must be down once the strokes are over, or the fader would still count as held.
    EXPECT_FALSE(ctx.mainState.mouseDownOnFade);
}

// Note 114 steps to the previous playback and 116 to the next. At either end the key is refused
// and the number stays, with no wrap from 1 to the last.
TEST_F(DeskWingTest, PlaybackKeysStopAtTheEnds)
{
    ctx.show.currentPlayback = 1;
    EXPECT_FALSE(note(114, 127));
    EXPECT_EQ(ctx.show.currentPlayback, 1);
    ctx.show.currentPlayback = static_cast<int16_t>(ctx.playbackRegistry.DocumentCount());
    EXPECT_FALSE(note(116, 127));
    ctx.show.currentPlayback = 3;
    EXPECT_TRUE(note(116, 127));
    EXPECT_EQ(ctx.show.currentPlayback, 4);
    // Only the press steps; a release that stepped too would move by two for each key stroke.
    EXPECT_FALSE(note(116, 0));
    EXPECT_EQ(ctx.show.currentPlayback, 4);
    EXPECT_TRUE(note(114, 127));
    EXPECT_EQ(ctx.show.currentPlayback, 3);
    // Open palette faders make the desk decline the key although playback 3 has a neighbour below
    // it.
    wingWindows.onPaletteFadersOpen = [] { return true; };
    EXPECT_FALSE(note(114, 127));
    EXPECT_EQ(ctx.show.currentPlayback, 3);
}

TEST_F(DeskWingTest, FadeTimeModeTogglesOnTheReleaseWithItsLight)
{
    EXPECT_FALSE(note(115, 127));
    EXPECT_FALSE(ctx.mainState.wingFadeTimeAdjust);
    EXPECT_TRUE(note(115, 0));
    EXPECT_TRUE(ctx.mainState.wingFadeTimeAdjust);
    // A second release without a press in between still toggles, so the release alone drives the
    // mode.
    EXPECT_TRUE(note(115, 0));
    EXPECT_FALSE(ctx.mainState.wingFadeTimeAdjust);
    EXPECT_THAT(out.sent, ElementsAre("on 1/115/64", "off 1/115/0"));
}

// Both kinds of release come out with velocity 0, so the 64 carried by the Note Off is dropped.
// The channel is the low four bits plus one: 0x90 gives 1 and 0x8F gives 16.
TEST(MidiMessagesTest, NotesDecodeWithReleasesAsVelocityZero)
{
    struct Case {
        std::vector<uint8_t> bytes;
        std::optional<MidiNote> note;
    };
    const std::vector<Case> cases = {
        {{0x90, 36, 100}, MidiNote{36, 1, 100}},
        {{0x91, 115, 0}, MidiNote{115, 2, 0}},  // Note On of velocity 0: a release
        {{0x80, 36, 64}, MidiNote{36, 1, 0}},   // Note Off
        {{0x8F, 47, 0}, MidiNote{47, 16, 0}},
        {{0xB0, 7, 100}, std::nullopt},         // a controller
        {{0x90, 36}, std::nullopt},             // short
    };
    // The cast makes a failure print the status byte as a number; a uint8_t would be streamed as a
    // character.
    for (const Case& c : cases)
        EXPECT_EQ(decodeMidiNote(c.bytes), c.note) << int(c.bytes[0]);
    // The builders put the channel into the low four bits unchanged, so 1 gives 0x91, while
    // decoding 0x91 gives channel 2. Numbers from the two directions cannot be compared directly.
    EXPECT_EQ(noteOnMessage(1, 98, 127), (std::vector<uint8_t>{0x91, 98, 127}));
    EXPECT_EQ(noteOnMessage(1, 115, 64), (std::vector<uint8_t>{0x91, 115, 64}));
    EXPECT_EQ(noteOffMessage(1, 45, 64), (std::vector<uint8_t>{0x81, 45, 64}));
}

TEST(MidiDispatchTest, TheAssignDialogSeesTheNoteFirstAndTheFirstConsumerThatTakesItEndsTheChain)
{
    FakeMidiDispatchPorts ports;
    MidiDispatch dispatch;
    const auto seated = ports.seatIn(dispatch);
    std::vector<std::string> heard;
    // Makes a consumer that logs what it hears and gives a fixed answer. Name and answer are
    // captured by value because the returned lambda outlives this call; the log is captured by
    // reference.
    auto consumer = [&heard](const char* name, bool takes) {
        return [&heard, name, takes](const std::string& n, const std::string& c, const std::string& v) {
            heard.push_back(std::string(name) + " " + n + "/" + c + "/" + v);
            return takes;
        };
    };
    // Registered in the opposite order to the one expected below, which shows that the chain's
    // order does not come from the order of these calls.
    dispatch.setConsumer(MidiConsumer::TopBar, consumer("top", true));
    dispatch.setConsumer(MidiConsumer::Desk, consumer("desk", false));
    dispatch.setConsumer(MidiConsumer::Palettes, consumer("palettes", false));
    // The top bar is offered the message last; its answer is not read.
    EXPECT_FALSE(dispatch.dispatchMidiNote({34, 1, 0}));
    EXPECT_THAT(heard, ElementsAre("palettes 34/1/0", "desk 34/1/0", "top 34/1/0"));

    heard.clear();
    bool shown = true;
    ports.assignDialogShown_ = [&shown] { return shown; };
    // The dialog sees the message first and never stops it; a channel it changes (the
    // wing's shift) is what the chain sees.
    ports.assignDialog_ = [&heard](const std::string& n, std::string& c, const std::string& v) {
        heard.push_back("assign " + n + "/" + c + "/" + v);
        c = "2";
    };
    // Replaces the desk's earlier consumer. As this one takes the note, the top bar must be
    // missing from the log.
    dispatch.setConsumer(MidiConsumer::Desk, consumer("desk", true));
    EXPECT_TRUE(dispatch.dispatchMidiNote({50, 1, 90}));
    EXPECT_THAT(heard, ElementsAre("assign 50/1/90", "palettes 50/2/90", "desk 50/2/90"));
}

} // namespace
} // namespace brillor::test
