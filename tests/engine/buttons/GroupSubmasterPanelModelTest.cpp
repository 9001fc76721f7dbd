// The Group Submaster panel over a page of fake playbacks: its columns' layout and names,
// GO, the crossfade time, the bump, the control wing's notes and controllers, and MIDI GO.
#include "PressFixture.h"

#include "engine/buttons/GroupSubmasterPanelModel.h"
#include "engine/buttons/GroupSubmasters.h"
#include "FakeGroupSubmastersPort.h"
#include "engine/core/IniFile.h"
#include "engine/mainwindow/PlaybackOperations.h"
#include "engine/remote/MidiDecoder.h"

namespace brillor::test {
namespace {

// The program around the panel as calls the test sets; an unset one does nothing.
struct FakeGroupPanelPort final : GroupPanelPort {
    // An empty std::function throws when called, so each use below tests it first. An unset query
    // therefore answers false: without wingMode_ the panel sees no wing.
    std::function<bool()> wingMode_;
    std::function<void()> toggleBlackout_;
    std::function<bool(int32_t)> isNewValue_;
    std::function<void(int32_t)> deskFadeTime_, releaseAllOnPage_, placeButtonInGroup_, openMenu_;

    void log(const std::string&) override {}
    void status(const std::string&) override {}
    void toggleBlackout() override
    {
        if (toggleBlackout_)
            toggleBlackout_();
    }
    bool wingMode() const override { return wingMode_ && wingMode_(); }
    bool isNewValue(int32_t value) override { return isNewValue_ && isNewValue_(value); }
    bool programmingModeShown() const override { return true; }
    void switchToProgramming() override {}
    void deskFadeTime(int32_t time) override { call(deskFadeTime_, time); }
    void placeButtonInGroup(int32_t group) override { call(placeButtonInGroup_, group); }
    void releaseAllOnPage(int32_t index) override { call(releaseAllOnPage_, index); }
    void openMenu(int32_t column) override { call(openMenu_, column); }
    void assignMidiNote(const std::string&, const std::string&) override {}

private:
    // Shared by the four callbacks that take a number. The emptiness test lets a test set just the
    // callbacks it looks at.
    static void call(const std::function<void(int32_t)>& f, int32_t value)
    {
        if (f)
            f(value);
    }
};

// Joins the page model, the group logic and the panel as one working set over recorded playbacks.
// A test acts on the panel or sends MIDI, then checks the column's state, the page's group, the
// call log and the values the port callbacks collected.
class GroupSubmasterPanelModelTest : public PressFixture {
protected:
    // Members are built in the order they are declared, not in the order of this list. ops and
    // windows must stay declared before groups, and groups and panelPort before panel. notes and
    // filter are declared after panel, so they are joined up in the body, once they exist.
    GroupSubmasterPanelModelTest() : ops(registry), groups(model, press, registry, ops, windows), panel(model, groups, registry, ops, panelPort)
    {
        // This pointer is how a page load reaches the panel. It must be set before showPage(), or
        // the columns the tests expect would not be built.
        model.submasters = &panel;
        windows.groups = &groups;
        panel.wing = &notes;
        // The callbacks read the fixture's fields at each call, so a test can clear wingOn halfway
        // through and the panel sees it at the next message.
        panelPort.wingMode_ = [this] { return wingOn; };
        panelPort.toggleBlackout_ = [this] { ++blackoutToggles; };
        panelPort.isNewValue_ = [this](int32_t v) { return filter.isNewValue(v); };
        panelPort.deskFadeTime_ = [this](int32_t t) { deskTime = t; };
        panelPort.releaseAllOnPage_ = [this](int32_t index) { released.push_back(index); };
        panelPort.placeButtonInGroup_ = [this](int32_t g) { placed.push_back(g); };
    }
    // One group ("Front") of a and b side by side.
    void oneGroup()
    {
        // Page 2 gets a button file but no settings, so it has no group. Switching to it shows
        // what happens to the columns when a page has none.
        addFiles("Page 1", {"a.ASQ", "b.ASQ"});
        addFiles("Page 2", {"c.ASQ"});
        const auto settings = page("Page 1") / "pageSetting.ini";
        for (const auto& [key, value] : std::vector<std::pair<std::string, std::string>>{
                 {"top", "500"}, {"left", "0"}, {"width", "5000"}, {"height", "3000"}, {"name", "Front"}})
            writeIniString(settings, "1", key, value);
        for (const auto& [name, left] : std::vector<std::pair<std::string, int>>{{"a", 30}, {"b", 1230}}) {
            // In the settings "x" is the distance from the top and "y" the one from the left. Both
            // buttons thus lie in one row at 585, a at 30 and b at 1230, inside the group that
            // spans 0 to 5000 across and 500 to 3500 down.
            writeIniString(settings, name, "x", "585");
            writeIniString(settings, name, "y", std::to_string(left));
            writeIniString(settings, name, "group", "1");
        }
        // Written before the page is shown, because the load reads it: the column's fader then
        // comes up at 60.
        writeIniString(settings, "1", "SubMaster", "60");
        showPage();
        // Drops the calls made by the load, so that a later look at the log sees only what the
        // test itself caused.
        log->clear();
    }
    // The panel takes the three numbers as text. The result tells whether it consumed the message;
    // velocity 0 stands for a release.
    bool midi(int32_t note, int32_t channel, int32_t velocity)
    {
        return panel.recieveMidiNote(std::to_string(note), std::to_string(channel), std::to_string(velocity));
    }
    void go(int32_t note, int32_t velocity, int32_t channel = 1)
    {
        panel.recieveMidiGO(std::to_string(note), std::to_string(channel), std::to_string(velocity));
    }

    PlaybackOperations ops;
    FakeGroupSubmastersPort windows;
    GroupSubmasters groups;
    FakeGroupPanelPort panelPort;
    GroupSubmasterPanelModel panel;
    RecordingNotes notes;
    RepeatFilter filter;
    bool wingOn = true;
    int32_t blackoutToggles = 0;
    int32_t deskTime = 0;
    std::vector<int32_t> released, placed;
};

TEST_F(GroupSubmasterPanelModelTest, ColumnsLineUpFromTheTemplates)
{
    EXPECT_EQ(panel.returnFaderWidth(), 2475);
    for (int32_t i = 1; i <= 3; ++i)
        panel.loadNewSubmaster(i, 0x0000FF, "G" + std::to_string(i));
    const auto& one = panel.column(1);
    const auto& two = panel.column(2);
    EXPECT_EQ(panel.pageSubmasterCount, 3);
    // Building and showing are separate steps: a built column stays hidden until
    // showAllSubmasters().
    EXPECT_FALSE(panel.shown(1)) << "built, not shown";
    EXPECT_EQ(one.groupFader.left, 1260) << "column 1 keeps the template's places";
    EXPECT_EQ(one.previous.left, one.go.left);
    EXPECT_EQ(one.crossfaderBox.left, 2715);
    // The step from column to column is 2475 + 5 = 2480, and it is the same from 1 to 2 as from 2
    // to 3.
    EXPECT_EQ(two.crossfaderBox.left - one.crossfaderBox.left, 2480) << "5 more than the column width";
    EXPECT_EQ(panel.column(3).crossfaderBox.left - two.crossfaderBox.left, 2480);
    EXPECT_EQ(two.go.left, two.groupFader.left - 30);
    EXPECT_EQ(two.next.left, two.previous.left + 480);
    EXPECT_EQ(one.namePicture, (PanelBox{2275, 20, 420, 3425}));
    EXPECT_EQ(one.currentText.top, 3070);
    EXPECT_EQ(one.groupFader.height, 1955);
    // The crossfader reads the places the last building left.
    EXPECT_EQ(one.crossfaderBox.top, 345);
    EXPECT_EQ(one.crossfaderBox.height, 2695);

    panel.showAllSubmasters();
    EXPECT_TRUE(panel.shown(3));
    panel.unloadNewSubmaster(2);
    EXPECT_FALSE(panel.shown(2));
    // Column 11 is refused without a trace in the count, which stays at 3.
    panel.loadNewSubmaster(11, 0, "too many");
    EXPECT_EQ(panel.pageSubmasterCount, 3);
    // The count takes the number of the column just built and is no tally, so rebuilding column 1
    // after three columns brings it down to 1. Columns have to be built in rising order for it to
    // end at their number.
    panel.loadNewSubmaster(1, 0x0000FF, "G1");
    EXPECT_EQ(panel.pageSubmasterCount, 1) << "the last column built";
    // Column 1 was at 345 with height 2695 after the first round and now differs, though its
    // arguments are the same. The result depends on the builds before it, so an added or removed
    // build changes these numbers.
    EXPECT_EQ(panel.column(1).crossfaderBox.top, 320);
    EXPECT_EQ(panel.column(1).crossfaderBox.height, 2790);
}

TEST_F(GroupSubmasterPanelModelTest, TheKeypadTimeIsRoundedShownAndGoneWithTheNextBuild)
{
    panel.loadNewSubmaster(1, 0xFF0000, "A,5");
    EXPECT_EQ(panel.column(1).crossfadeTime, 0.0f) << "a comma in the name is no time";
    EXPECT_EQ(panel.column(1).name, "A,5");
    EXPECT_EQ(panel.column(1).timeCaption, "Xtime");
    // The time is rounded to two decimals, 2.456 to 2.46, and the caption pads the whole part to
    // two digits, "02.46". Two digits are a minimum: 125 gives "125.00".
    EXPECT_TRUE(panel.enterCrossFadeTime(1, "2.456"));
    EXPECT_FLOAT_EQ(panel.column(1).crossfadeTime, 2.46f);
    EXPECT_EQ(panel.column(1).timeCaption, "02.46");
    EXPECT_TRUE(panel.enterCrossFadeTime(1, "125"));
    EXPECT_EQ(panel.column(1).timeCaption, "125.00");
    // Text that is no number is refused, and the time entered before, 125, stays in force.
    EXPECT_FALSE(panel.enterCrossFadeTime(1, "soon"));
    EXPECT_FLOAT_EQ(panel.column(1).crossfadeTime, 125.0f);
    panel.loadNewSubmaster(1, 0xFF0000, "A,5");
    EXPECT_EQ(panel.column(1).crossfadeTime, 0.0f);
    EXPECT_EQ(panel.column(1).timeCaption, "Xtime");
}

TEST_F(GroupSubmasterPanelModelTest, APageLoadBuildsShowsAndNamesTheColumns)
{
    oneGroup();
    EXPECT_EQ(panel.pageSubmasterCount, 1);
    EXPECT_TRUE(panel.shown(1));
    EXPECT_EQ(panel.column(1).name, "Front");
    EXPECT_EQ(panel.column(1).nextName, "a");
    EXPECT_EQ(panel.column(1).fader, 60);
    panel.resetNextandPreviousSequence();
    EXPECT_EQ(panel.column(1).nextName, "Next");
    EXPECT_EQ(panel.column(1).currentName, "current");
    model.cmdPages_Click(2);
    EXPECT_FALSE(panel.shown(1));
    EXPECT_EQ(panel.pageSubmasterCount, 0);
}

TEST_F(GroupSubmasterPanelModelTest, GoStartsTheNextButtonAndStepsFirstWhenItIsTheCurrentOne)
{
    oneGroup();
    // Entered before GO because the start takes its fade from the column: b's timeUp is 2.5
    // further down.
    panel.enterCrossFadeTime(1, "2.5");
    panel.cmdGo_MouseDown(1, 1, 0);
    EXPECT_EQ(model.button(model.getButtonIndex("a")).tag, "on");
    EXPECT_EQ(panel.column(1).currentName, "a");
    EXPECT_EQ(panel.midiAssignName, "GO,1");
    EXPECT_TRUE(panel.column(1).goPressed);
    panel.cmdGo_MouseUp(1);
    EXPECT_FALSE(panel.column(1).goPressed);
    // Log entries begin with the playback's number, so a's is kept here for recognising its
    // fade-out later.
    const int32_t pbA = model.getButtonPlayback("a");
    ASSERT_GT(pbA, 0);

    // a is current and next: GO steps on to b first and starts it, a fading out.
    EXPECT_EQ(panel.column(1).nextName, "a");
    log->clear();
    // The first GO left a as the next button too. With next equal to current, this press moves
    // next to b before starting it, and crossfadeTag keeps the name of the outgoing button.
    panel.cmdGo_MouseDown(1, 1, 0);
    EXPECT_EQ(panel.column(1).currentName, "b");
    EXPECT_EQ(panel.column(1).crossfadeTag, "a");
    EXPECT_EQ(model.button(model.getButtonIndex("b")).tag, "on");
    EXPECT_TRUE(called(std::to_string(pbA) + ":fadeOut real"));
    EXPECT_FLOAT_EQ(window(model.getButtonPlayback("b")).timeUp, 2.5f);

    // A hidden column does nothing.
    log->clear();
    // The page has one group, so column 4 was never shown.
    panel.cmdGo_MouseDown(4, 1, 0);
    EXPECT_TRUE(log->empty());
    // The right button opens the menu, and GO waits.
    int32_t menuFor = 0;
    panelPort.openMenu_ = [&](int32_t c) { menuFor = c; };
    panel.cmdGo_MouseDown(1, 2, 0);
    EXPECT_EQ(menuFor, 1);
    EXPECT_TRUE(log->empty());
}

TEST_F(GroupSubmasterPanelModelTest, TheGroupFaderAndItsBumpActOnTheGroupOnce)
{
    oneGroup();
    // The fader needs a running playback to act on, so a is started first.
    panel.cmdGo_MouseDown(1, 1, 0);
    const int32_t pb = model.getButtonPlayback("a");
    log->clear();
    panel.sldrGroupSubMaster_Change(1, 40);
    // The whole log is compared, not searched: setting the page's fader to match must not send the
    // dimmer a second time.
    EXPECT_EQ(*log, (CallLog{std::to_string(pb) + ":dimmer 40"}));
    EXPECT_EQ(model.groups().at(0).subMaster, 40) << "the page's fader shows it";
    EXPECT_EQ(readIniString(page("Page 1") / "pageSetting.ini", "1", "SubMaster", ""), "40");

    log->clear();
    // The press remembers the level, 40, and goes to 100; the release puts 40 back. The release
    // uses up the remembered level, so a second one finds nothing to restore.
    panel.txtCurrentSequence_MouseDown(1);
    EXPECT_EQ(panel.column(1).fader, 100);
    panel.txtCurrentSequence_MouseUp(1);
    EXPECT_EQ(panel.column(1).fader, 40);
    EXPECT_EQ(*log, (CallLog{std::to_string(pb) + ":dimmer 100", std::to_string(pb) + ":dimmer 40"}));
    // A release without its press keeps the level.
    panel.txtCurrentSequence_MouseUp(1);
    EXPECT_EQ(panel.column(1).fader, 40);
}

TEST_F(GroupSubmasterPanelModelTest, ShortcutsUnderTheControlsNamesActOnTheirColumn)
{
    oneGroup();
    panel.cmdGo_MouseDown(1, 1, 0);
    panel.cmdGo_MouseUp(1);
    ASSERT_EQ(panel.column(1).currentName, "a");

    EXPECT_TRUE(panel.midiElement("Sub", 1, 30));
    EXPECT_EQ(panel.column(1).fader, 30);
    EXPECT_EQ(model.groups().at(0).subMaster, 30) << "applied as a move";
    EXPECT_TRUE(panel.midiElement("BumpP", 1, 100));
    EXPECT_EQ(panel.column(1).fader, 100);
    // The grand master and the blackout belong to no column and are addressed with 0.
    EXPECT_TRUE(panel.midiElement("GrandMMAASSTTEERR", 0, 55));
    EXPECT_EQ(panel.grandMaster, 55);
    EXPECT_TRUE(panel.midiElement("BlackOOUUTT", 0, 100));
    EXPECT_TRUE(panel.blackedOut);
    EXPECT_EQ(blackoutToggles, 1);

    EXPECT_EQ(panel.column(1).nextName, "a");
    EXPECT_TRUE(panel.midiElement("Fwd", 1, 100));
    EXPECT_EQ(panel.column(1).nextName, "b");
    EXPECT_FALSE(panel.column(1).nextPressed) << "released at once";
    EXPECT_TRUE(panel.midiElement("Bwd", 1, 100));
    EXPECT_EQ(panel.column(1).nextName, "a");
    // Next is put on b while a is current. The two differ, so GO starts b directly without
    // stepping first.
    EXPECT_TRUE(panel.midiElement("Fwd", 1, 100));
    EXPECT_TRUE(panel.midiElement("GO", 1, 100));
    EXPECT_EQ(panel.column(1).currentName, "b");
    EXPECT_EQ(model.button(model.getButtonIndex("b")).tag, "on");
    // A shortcut does press and release in one call, so the button does not stay down.
    EXPECT_FALSE(panel.column(1).goPressed);

    log->clear();
    for (const char* kind : {"Sub", "GO", "Fwd", "Bwd", "BumpP"})
        EXPECT_FALSE(panel.midiElement(kind, 2, 50)) << kind << ": group 2 has no column";
    EXPECT_FALSE(panel.midiElement("Dimmer", 1, 50)) << "no such control";
    EXPECT_TRUE(log->empty());
}

TEST_F(GroupSubmasterPanelModelTest, TheWingsControllersAndNotes)
{
    oneGroup();
    panel.cmdGo_MouseDown(1, 1, 0); // a runs
    const int32_t pb = model.getButtonPlayback("a");

    // Controller 2: the fade time from the top (11) to the bottom (5160), not consumed.
    EXPECT_FALSE(midi(2, 33, 0));
    EXPECT_EQ(deskTime, 5160);
    EXPECT_TRUE(called("1:fadeSlider 5160"));
    EXPECT_FALSE(midi(2, 33, 127));
    EXPECT_EQ(deskTime, 11);

    // Controller 48: column 1's fader; 53 needs a second column.
    log->clear();
    // 64 of 127 is 50.4 percent, which gives 50. Channel 33 carries the controllers, so number 48
    // here is the fader, while 48 on channel 1 below is the bump note.
    EXPECT_TRUE(midi(48, 33, 64));
    EXPECT_EQ(panel.column(1).fader, 50);
    EXPECT_TRUE(called(std::to_string(pb) + ":dimmer 50"));
    EXPECT_FALSE(midi(53, 33, 64));
    // Controller 1: the grand master.
    EXPECT_TRUE(midi(1, 33, 127));
    EXPECT_EQ(panel.grandMaster, 100);
    EXPECT_TRUE(midi(1, 33, 0));
    EXPECT_EQ(panel.grandMaster, 0);

    // Note 48 bumps column 1 while held; a release without a press changes nothing.
    EXPECT_TRUE(midi(48, 1, 127));
    EXPECT_EQ(panel.column(1).fader, 100);
    // The bump press also reports its group to the port, once.
    EXPECT_EQ(placed, std::vector<int32_t>{1});
    EXPECT_TRUE(midi(48, 1, 0));
    EXPECT_EQ(panel.column(1).fader, 50);
    EXPECT_TRUE(midi(48, 1, 0));
    EXPECT_EQ(panel.column(1).fader, 50);

    // 51 (next) acts on every third press of the same note.
    std::vector<bool> consumed;
    // The results are collected in order, so the check covers which presses act, the third and the
    // sixth, and not just how many.
    for (int i = 0; i < 6; ++i)
        consumed.push_back(midi(51, 1, 127));
    EXPECT_EQ(consumed, (std::vector<bool>{false, false, true, false, false, true}));
    EXPECT_FALSE(midi(51, 1, 0));

    // 52 pauses the playback of the current sequence.
    log->clear();
    EXPECT_TRUE(midi(52, 1, 127));
    EXPECT_TRUE(called(std::to_string(pb) + ":setTimerStatus"));
    EXPECT_FALSE(midi(52, 1, 0));

    // 119 toggles the blackout on its release and lights the key.
    EXPECT_FALSE(midi(119, 1, 127));
    EXPECT_EQ(blackoutToggles, 0);
    // The release alone does the toggling; the second one below has no press before it and still
    // lifts the blackout.
    EXPECT_TRUE(midi(119, 1, 0));
    EXPECT_TRUE(panel.blackedOut);
    EXPECT_TRUE(midi(119, 1, 0));
    EXPECT_FALSE(panel.blackedOut);
    EXPECT_EQ(blackoutToggles, 2);
    // notes is not cleared during the test, so this exact list also shows that the earlier
    // messages sent the wing nothing.
    EXPECT_EQ(notes.sent, (std::vector<std::string>{"on 1,119,64", "off 1,119"}));

    // 120 holds the crossfaders: controller 2 then moves them.
    EXPECT_TRUE(midi(120, 1, 127));
    EXPECT_TRUE(panel.midiCrossfadeMode);
    EXPECT_TRUE(panel.crossfadeActive);
    // While 120 is held, controller 2 is consumed and drives the crossfader, 127 giving 100,
    // instead of passing through as at the start of the test.
    EXPECT_TRUE(midi(2, 33, 127));
    EXPECT_EQ(panel.column(1).crossfader, 100);
    EXPECT_TRUE(midi(120, 1, 0));
    EXPECT_FALSE(panel.midiCrossfadeMode);
    EXPECT_EQ(panel.column(1).crossfader, 0);

    // Without the wing nothing is consumed.
    wingOn = false;
    EXPECT_FALSE(midi(48, 33, 64));
    EXPECT_FALSE(midi(119, 1, 0));
    EXPECT_EQ(panel.column(1).fader, 50);
}

TEST_F(GroupSubmasterPanelModelTest, MidiGoFromAnyDeviceShiftReleasesAndHighNotesDoNothing)
{
    oneGroup();
    // MIDI GO goes through recieveMidiGO, which works with the wing switched off, unlike the notes
    // in the test above.
    wingOn = false;
    go(49, 127);
    EXPECT_EQ(model.button(model.getButtonIndex("a")).tag, "on");
    EXPECT_EQ(panel.column(1).currentName, "a");
    go(49, 0);
    EXPECT_TRUE(panel.column(1).goPressed) << "the release reaches only the wing's note handler";

    // While 47 is held, the GO note releases the group's next button instead of starting it.
    // Groups count from 1 but groupNextButton from 0, so group 1 is at(0).
    go(47, 127); // the wing's shift
    go(49, 127);
    EXPECT_EQ(released, std::vector<int32_t>{model.groupNextButton.at(0)});
    // Shift has to be let go here, or the notes below would be tried as releases instead of as
    // plain GO.
    go(47, 0);

    log->clear();
    // These lie 5, 50 and 75 above 49, the GO note of column 1. With a single column on the page
    // none of them may reach a playback.
    for (int32_t note : {54, 99, 124})
        go(note, 127);
    // The same note that started a above, on channel 2 this time, has no effect.
    go(49, 127, 2);
    EXPECT_TRUE(log->empty());
}

} // namespace
} // namespace brillor::test
