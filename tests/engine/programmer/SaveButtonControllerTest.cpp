// The Save Sequence Button dialog's rules on the demo show: the names it saves under, its
// time boxes and spinners, the roles kept, a declined replace, the one playback it acts on,
// and what closing it does.
#include "SaveButtonTestSupport.h"

#include "engine/mainwindow/PlaybackOperations.h"

using namespace brillor;
using namespace brillor::test;
using Outcome = SaveButtonController::SaveOutcome;
using Spinner = SaveButtonController::Spinner;

namespace {

// Adds nothing to the shared fixture; it gives these tests their own suite name.
class SaveButtonControllerTest : public SaveButtonFixture {};

TEST_F(SaveButtonControllerTest, NamesTheButtonFileFromTheNameBox)
{
    load(1, "Dimmer Fade");
    auto c = controller();
    c.playback = 1;

    // Untouched prompt on a page of 7 buttons: "Sequence", two blanks, 8, placed as new.
    std::filesystem::remove(page() / "Dimmer Fade.ASQ");
    // With the file gone and the playback's file name empty there is no sequence name to offer, so
    // load() falls back to the prompt.
    playback(1).theSequenceFilename.clear();
    // The suggested number is the count of buttons plus one: 7 + 1 = 8.
    pages.buttons = 7;
    c.load();
    EXPECT_TRUE(c.namePrompting());
    EXPECT_EQ(c.buttonName(), "Sequence  8");
    ASSERT_EQ(c.save(), Outcome::Saved);
    EXPECT_TRUE(std::filesystem::exists(page() / "Sequence  8.ASQ"));
    EXPECT_TRUE(std::filesystem::exists(page() / "Sequence  8.UQF"));
    // The flash marks a button placed as new. Replacing one that is already on the page leaves
    // this list empty, as a later test shows.
    EXPECT_EQ(pages.flashed, std::vector<std::string>{"Sequence  8"});
    EXPECT_EQ(pages.wing.back(), "Sequence  8");
    // The preview is asked for by path without an extension.
    EXPECT_EQ(previews.back(), page() / "Sequence  8");
    EXPECT_EQ(showSaves, 1);

    // A slash becomes "&".
    c.touchName(true);
    // The blanks around the name are dropped as well, so "  Bass/Drop " is saved as "Bass&Drop".
    c.setNameText("  Bass/Drop ");
    ASSERT_EQ(c.save(), Outcome::Saved);
    EXPECT_TRUE(std::filesystem::exists(page() / "Bass&Drop.ASQ"));

    // Names that are no file name, or that the pages cannot store, are refused and nothing
    // more happens: the dialog stays. A rename refuses the same names.
    const int shown = hides;
    using namespace std::string_literals;
    // The s suffix makes real strings with their full length. As a plain literal "nul\0.bmp" would
    // end at the zero and reach the dialog as the harmless-looking "nul".
    for (const std::string& bad : {"..\\x"s, "a:b"s, ".."s, "what?"s, "tab\there"s, "nul\0.bmp"s, "two\nlines"s,
                                   "del\x7f"s, "\u6F14\u51FA"s}) {
        // Cleared on each pass so that exactly one message can be counted for each name.
        prompter.asked.clear();
        c.setNameText(bad);
        EXPECT_EQ(c.save(), Outcome::Refused) << bad;
        EXPECT_EQ(prompter.messages().size(), 1u) << bad;
    }
    // Still 2, from the two good saves above: a refused name does not save the show.
    EXPECT_EQ(showSaves, 2);
    EXPECT_EQ(hides, shown);
}

TEST_F(SaveButtonControllerTest, EmptyNameAsksForTheFileInsideSequences)
{
    load(1, "Dimmer Fade");
    auto c = controller();
    c.openFull(1);
    c.load();
    c.touchName(true);
    // Blanks alone count as an empty name, so save() has to ask for a file.
    c.setNameText("   ");
    EXPECT_EQ(c.buttonName(), "");
    // The answer must be queued before save() asks. This path lies in Configurations, outside the
    // sequences, so the save fails, writes no file and leaves the show unsaved.
    prompter.fileAnswers.push_back((dir / "Configurations" / "Stray").string());
    EXPECT_EQ(c.save(), Outcome::Failed);
    EXPECT_TRUE(prompter.wasAsked("Save Sequence File"));
    EXPECT_FALSE(std::filesystem::exists(dir / "Configurations" / "Stray.ASQ"));
    EXPECT_EQ(showSaves, 0);

    prompter.fileAnswers.push_back((page() / "Chosen").string());
    EXPECT_EQ(c.save(), Outcome::Saved);
    EXPECT_TRUE(std::filesystem::exists(page() / "Chosen.ASQ"));
    EXPECT_EQ(pages.flashed, std::vector<std::string>{"Chosen"}) << "placed under the file's own name";
}

TEST_F(SaveButtonControllerTest, LoadedSequenceIsOfferedAndReplacedWithoutPlacement)
{
    // The third argument gives the sequence the name that the dialog offers below.
    load(1, "Colour Chase", "Warm Wash");
    auto c = controller();
    c.openFull(1);
    c.load();
    EXPECT_EQ(c.nameText(), "Warm Wash");
    EXPECT_TRUE(c.nameFromSequence());
    // Saving under the loaded name meets the existing file, so save() asks before replacing it,
    // and the queued Yes lets it go on.
    prompter.messageAnswers.push_back(MessageAnswer::Yes);
    ASSERT_EQ(c.save(), Outcome::Saved);
    EXPECT_TRUE(prompter.wasAsked("Button Name Already Exists"));
    EXPECT_TRUE(pages.flashed.empty()) << "the button is already on the page";
    // A replaced button is redrawn where it is and not placed again.
    EXPECT_EQ(pages.refreshed, 1);
}

TEST_F(SaveButtonControllerTest, DeclinedReplaceStopsTheSave)
{
    const auto file = load(1, "Colour Chase", "Warm Wash");
    // The whole file is kept as bytes, so even a partial write before the question would show.
    const std::string before = readFileBytes(file);
    // The picture is plain text because its bytes are compared and never decoded here.
    writeFileBytes(page() / "Warm Wash.bmp", "old picture");
    auto c = controller();
    c.openFull(1);
    c.load();
    prompter.messageAnswers.push_back(MessageAnswer::No);
    EXPECT_EQ(c.save(), Outcome::Declined);
    EXPECT_EQ(readFileBytes(file), before);
    EXPECT_TRUE(previews.empty()) << "the old picture is neither replaced nor deleted";
    EXPECT_EQ(readFileBytes(page() / "Warm Wash.bmp"), "old picture");
    // Nothing after the question may run: no page refresh, no name sent to the wing, no show save
    // and no return to playback mode.
    EXPECT_EQ(pages.refreshed, 0);
    EXPECT_TRUE(pages.wing.empty());
    EXPECT_EQ(showSaves, 0);
    EXPECT_EQ(topBar.playbackModes, 0);
}

TEST_F(SaveButtonControllerTest, SpinnersAndTheTimeRule)
{
    load(1, "Dimmer Fade");
    auto c = controller();
    c.openFull(1);
    c.load();
    // The times are handed to the playback while crossfade is on, so it has to be set before the
    // checks further down.
    c.setCrossFade(true);
    // The hundredths spinner moves by 0.05 and carries into the seconds, as 00.95 to 01.00 shows.
    // The seconds spinner moves by 1 and stays put at 00.50, where a full second down would go
    // below zero. The text keeps at least two digits before the point.
    const struct {
        const char* box;
        Spinner spinner;
        bool up;
        const char* after;
    } cases[] = {
        {"00.00", Spinner::FadeInHundredths, false, "-00.05"},
        {"-00.05", Spinner::FadeInHundredths, true, "00.00"},
        {"60.00", Spinner::FadeInHundredths, true, "60.00"},
        {"60.00", Spinner::FadeInHundredths, false, "60.00"},
        {"60.00", Spinner::FadeInSeconds, false, "59.00"},
        {"00.50", Spinner::FadeInSeconds, false, "00.50"},
        {"150.00", Spinner::FadeInHundredths, true, "150.05"},
        {"01.00", Spinner::FadeInSeconds, true, "02.00"},
        {"00.95", Spinner::FadeInHundredths, true, "01.00"},
    };
    for (const auto& t : cases) {
        c.setFadeInText(t.box);
        c.spin(t.spinner, t.up);
        EXPECT_EQ(c.fadeInText(), t.after) << t.box;
        c.setFadeOutText(t.box);
        // Maps each fade-in spinner to its fade-out twin, so one table checks both boxes for the
        // same rule.
        c.spin(t.spinner == Spinner::FadeInSeconds ? Spinner::FadeOutSeconds : Spinner::FadeOutHundredths, t.up);
        EXPECT_EQ(c.fadeOutText(), t.after) << "fade-out " << t.box;
    }

    float up = 0, down = 0;
    c.setFadeOutText("02.00");
    c.setFadeInText("03.50");
    ctx.playbackOperations.getfadeInStatusfadeTimes(up, down, 1);
    EXPECT_FLOAT_EQ(up, 3.5f);
    EXPECT_FLOAT_EQ(down, 2.0f);
    // These texts stay in the box but do not reach the playback. A time has to be above 0 and
    // below 300, so 0 and 300 themselves are left out and the 3.5 from before remains.
    for (const char* ignored : {"-00.05", "300", "450.00", "0"}) {
        c.setFadeInText(ignored);
        ctx.playbackOperations.getfadeInStatusfadeTimes(up, down, 1);
        EXPECT_FLOAT_EQ(up, 3.5f) << ignored;
    }
    // Cleared crossfade: the override goes off, no time is handed on, the times stay.
    c.setCrossFade(false);
    EXPECT_FALSE(c.useSequenceFadetime());
    c.setFadeInText("05.00");
    ctx.playbackOperations.getfadeInStatusfadeTimes(up, down, 1);
    EXPECT_FLOAT_EQ(up, 3.5f);
    EXPECT_FALSE(playback(1).overRideCrossFadeTimes);
}

TEST_F(SaveButtonControllerTest, RolesKeptBySaveOptionAndList)
{
    load(1, "Pan Tilt Sweep");
    auto c = controller();
    c.openFull(1);
    c.load();
    // The loop over the rows further down would pass without checking anything if the list were
    // empty.
    ASSERT_FALSE(c.roleRows().empty());
    std::vector<int32_t> owned;
    // Channels count from 1. The owned ones are noted before saving, so the saved mask is compared
    // with what playback 1 held at that point.
    for (int32_t ch = 1; ch <= ctx.show.channelCount; ++ch)
        if (ctx.show.channelOwner[static_cast<std::size_t>(ch)] == 1)
            owned.push_back(ch);
    // Compares just the start of the role, so a longer role beginning with "pan" or "tilt" counts
    // too.
    auto isPanTilt = [&](int32_t ch) {
        const std::string& r = ctx.show.channelFunction[static_cast<std::size_t>(ch)];
        return r.rfind("pan", 0) == 0 || r.rfind("tilt", 0) == 0;
    };

    // Option 1 ticks the pan and tilt rows and unticks the others, and save() then keeps just the
    // channels of ticked roles.
    c.chooseSaveOption(1);
    for (const auto& row : c.roleRows())
        EXPECT_EQ(row.ticked, row.role.rfind("pan", 0) == 0 || row.role.rfind("tilt", 0) == 0) << row.role;
    c.setNameText("Moves");
    ASSERT_EQ(c.save(), Outcome::Saved);
    const SequenceData saved = SequenceFile::read(page() / "Moves.ASQ");
    // The mask counts from 0, so channel 1 is mask[0]. A value of 255 marks a channel as saved.
    for (int32_t ch : owned)
        EXPECT_EQ(saved.universes[0].mask[static_cast<std::size_t>(ch - 1)] == 255, isPanTilt(ch)) << ch;
    // The file remembers the number of the playback it was saved from.
    EXPECT_EQ(SequenceFile::checkPlaybackNumber(page() / "Moves.ASQ"), 1);
}

TEST_F(SaveButtonControllerTest, ChannelListHoldsEachOwnedRoleOnceInChannelOrder)
{
    auto c = controller();
    const struct {
        int16_t owner;
        const char* role;
    } channels[] = {{1, "pan"}, {0, "gobo"}, {2, "tilt"}, {1, "pan"}, {3, "dimmer"}, {0, "shutter"}, {1, "zoom"}};
    // Strictly greater, because entry 0 is not used: seven channels fill entries 1 to 7 and need
    // eight.
    ASSERT_GT(ctx.show.channelOwner.size(), std::size(channels));
    for (std::size_t i = 0; i < std::size(channels); ++i) {
        ctx.show.channelOwner[i + 1] = channels[i].owner;
        ctx.show.channelFunction[i + 1] = channels[i].role;
    }
    // The show's real count is kept so that it can be put back at the end.
    const int32_t count = ctx.show.channelCount;
    ctx.show.channelCount = 6; // the zoom channel lies beyond the show's channels

    c.fillChannelList();
    std::vector<std::string> roles;
    for (const auto& row : c.roleRows()) {
        roles.push_back(row.role);
        EXPECT_TRUE(row.ticked) << row.role;
    }
    // Of the seven channels, gobo and shutter have owner 0 and drop out, the second pan repeats
    // the first, and zoom is channel 7 of 6. Any owner above 0 counts, not just the current
    // playback.
    EXPECT_EQ(roles, (std::vector<std::string>{"pan", "tilt", "dimmer"}));

    // A refill starts the rows afresh, all ticked.
    c.tickRow(0, false);
    c.fillChannelList();
    ASSERT_EQ(c.roleRows().size(), 3u);
    EXPECT_TRUE(c.roleRows()[0].ticked);
    ctx.show.channelCount = count;
}

TEST_F(SaveButtonControllerTest, UntickedRoleIsDroppedWhateverTheOption)
{
    load(1, "Dimmer Fade");
    load(2, "Pan Tilt Sweep");
    // The dialog is opened for playback 2 while 1 is current, so the roles have to come from the
    // dialog's own target.
    ctx.show.currentPlayback = 1;
    auto c = controller();
    c.openFull(2);
    c.load();
    c.toggleAdvanced();
    EXPECT_EQ(c.widthTwips(), SaveButtonController::kWideWidth);
    std::size_t kept = c.roleRows().size();
    // With two or more rows at least one stays ticked after one is taken away, so the save still
    // has something to keep.
    ASSERT_GE(kept, 2u);
    // Untick the first pan/tilt-like role row.
    std::string dropped;
    // Searches by role because the row's position depends on the show's channels. It stops at the
    // first match, which is why one row fewer is expected below.
    for (std::size_t i = 0; i < c.roleRows().size(); ++i)
        if (c.roleRows()[i].role.rfind("pan", 0) == 0 || c.roleRows()[i].role.rfind("tilt", 0) == 0) {
            dropped = c.roleRows()[i].role;
            c.tickRow(i, false);
            break;
        }
    ASSERT_FALSE(dropped.empty());
    // Before the untick all rows counted as selected, so the number falls by exactly one.
    EXPECT_EQ(c.selectedRoles().size(), kept - 1);
    c.setNameText("Less");
    ASSERT_EQ(c.save(), Outcome::Saved);
    const SequenceData saved = SequenceFile::read(page() / "Less.ASQ");
    // Looks at all channels with the dropped role, on any fixture, since a row stands for the role
    // and not for a single channel.
    for (int32_t ch = 1; ch <= 512; ++ch) {
        if (ctx.show.channelFunction[static_cast<std::size_t>(ch)] == dropped) {
            EXPECT_NE(saved.universes[0].mask[static_cast<std::size_t>(ch - 1)], 255) << ch;
        }
    }
}

TEST_F(SaveButtonControllerTest, OneTargetForLoadAndSave)
{
    load(2, "Pan Tilt Sweep", "Sweep Two");
    playback(2).fadeFromCurrentScene = false;
    load(1, "Dimmer Fade");
    // The two playbacks get opposite values, so reading the wrong one would give false.
    ctx.playbackOperations.setUseMotionfade(2, true);
    ctx.playbackOperations.setUseMotionfade(1, false);
    // The current playback has to differ from the one opened, or the checks below could not tell
    // which of them was used.
    ASSERT_EQ(ctx.show.currentPlayback, 1);

    auto c = controller();
    c.openFull(2);
    c.load();
    EXPECT_EQ(c.target(), 2);
    EXPECT_EQ(c.nameText(), "Sweep Two");
    EXPECT_TRUE(c.motionFade()) << "read from playback 2, not the current playback";
    c.setNameText("Second");
    ASSERT_EQ(c.save(), Outcome::Saved);
    const SequenceData saved = SequenceFile::read(page() / "Second.ASQ");
    EXPECT_EQ(SequenceFile::checkPlaybackNumber(page() / "Second.ASQ"), 2);
    // The steps come from playback 2 as well, not just the number written in the file.
    EXPECT_EQ(saved.stepCount(), playback(2).stepCount);
    EXPECT_EQ(playback(1).theSequenceFilename, (page() / "Dimmer Fade.ASQ").string()) << "playback 1 untouched";

    // No opener's number: the current playback, and its number as home.
    c.openFull(0);
    c.load();
    EXPECT_EQ(c.target(), 1);
    c.setNameText("First");
    ASSERT_EQ(c.save(), Outcome::Saved);
    EXPECT_EQ(SequenceFile::checkPlaybackNumber(page() / "First.ASQ"), 1);
}

TEST_F(SaveButtonControllerTest, ClosingByMode)
{
    const auto file = load(1, "Dimmer Fade");
    auto c = controller();
    c.openFull(1);
    c.load();
    // The height passed in tells close() which form of the dialog is closing: the full one returns
    // the desk to playback mode, and the fade-adjust one writes the times to the file.
    c.close(SaveButtonController::kHeight);
    EXPECT_EQ(topBar.playbackModes, 1) << "Cancel of the full dialog";

    // The fade-adjust dialog writes the crossfade into the file in place.
    c.openFadeAdjust(1);
    c.load();
    // Crossfade goes on before the times are typed, because times typed while it is off are not
    // handed to the playback.
    c.setCrossFade(true);
    c.setFadeOutText("04.00");
    c.setFadeInText("02.50");
    // Read after the times are set and just before closing, so the change found afterwards is the
    // work of close().
    const std::string before = readFileBytes(file);
    c.close(SaveButtonController::kFadeAdjustHeight);
    EXPECT_NE(readFileBytes(file), before);
    const SequenceData d = SequenceFile::read(file);
    EXPECT_FLOAT_EQ(d.fadeFromCurrentFadeUpTime, 2.5f);
    EXPECT_FLOAT_EQ(d.fadeFromCurrentFadeDownTime, 4.0f);
    // Still 1 from the first close: leaving the fade-adjust dialog does not switch the desk's
    // mode.
    EXPECT_EQ(topBar.playbackModes, 1);

    // A full opener afterwards: its close goes to playback mode again.
    c.openFull(1);
    c.close(SaveButtonController::kHeight);
    // The earlier fade-adjust opening leaves no mode behind, so the count rises from 1 to 2.
    EXPECT_EQ(topBar.playbackModes, 2);
}

} // namespace
