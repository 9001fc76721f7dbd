// Step commands: the executor by table against a recording host, the DMX input window's
// named events, and the command builder's model.
#include "engine/output/EventEngineInputRunner.h"
#include "engine/playback/CommandBuilderModel.h"
#include "engine/playback/StepCommand.h"
#include "engine/playback/clsEventEngine.h"

#include <gmock/gmock.h>

#include <map>
#include <sstream>

namespace brillor::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Turns each request into one line of text, so a test can compare the order and the arguments of
// everything the engine asked for. Lookups answer from the maps, which a test fills before the
// call.
class RecordingCommandHost : public StepCommandHost {
public:
    std::vector<std::string> calls;
    std::vector<std::string> logs;
    int32_t refreshes = 0;
    int32_t faders = 4;
    std::map<std::string, int32_t> shortcuts;
    std::map<std::string, int32_t> running;
    float sliderValue = 0.7f;
    int32_t currentPlayback = 0;

    void stopLoadedSequence(int32_t n) override { calls.push_back("stop " + std::to_string(n)); }
    void playLoadedSequence(int32_t n, bool fadeFrom, bool autoMode, bool fromStack) override
    {
        // A flag adds its word only when true, so "play 5 fade auto" also proves that no reload
        // was asked for.
        calls.push_back("play " + std::to_string(n) + (fadeFrom ? " fade" : "") + (autoMode ? " auto" : "") +
                        (fromStack ? " reload" : ""));
    }
    void setTimerStatus(int32_t n, bool all) override { calls.push_back("pause " + std::to_string(n) + (all ? " all" : "")); }
    void setChaseMode(int32_t n, int32_t mode, bool) override
    {
        calls.push_back("mode " + std::to_string(n) + " " + std::to_string(mode));
    }
    void loadAndStart(int32_t n, const std::filesystem::path& file) override
    {
        // Written relative to the sequences folder with forward slashes, which keeps the expected
        // texts short and the same on every platform.
        calls.push_back("load " + std::to_string(n) + " " + file.lexically_relative(sequencesFolder()).generic_string());
    }
    float getSliderValue(int32_t) const override { return sliderValue; }
    bool returnIfFilenameIsRunning(const std::string& file, int32_t& n) const override
    {
        auto it = running.find(file);
        // On a miss n is left as it was, so callers have to go by the return value.
        if (it == running.end())
            return false;
        n = it->second;
        return true;
    }
    void refreshPageOnly() override { ++refreshes; }
    void startSchedule(const std::filesystem::path& file) override
    {
        calls.push_back("schedule " + file.lexically_relative(sequencesFolder()).generic_string());
    }
    void playMedia(const std::filesystem::path& file, const std::string& seq, int32_t fade,
                   const std::string& notes) override
    {
        calls.push_back("media " + file.lexically_relative(palettesFolder()).generic_string() + " for " + seq + " fade " + std::to_string(fade) + " '" + notes + "'");
    }
    void startAudioMatrix(const std::string& m, int32_t front, int32_t back, int32_t mode, int32_t n) override
    {
        calls.push_back("matrix " + m + " " + std::to_string(front) + " " + std::to_string(back) + " mode " +
                        std::to_string(mode) + " on " + std::to_string(n));
    }
    int32_t findShortcut(const std::string& tooltip) const override
    {
        auto it = shortcuts.find(tooltip);
        // 0 stands for no matching button, so a real button needs a number from 1 up.
        return it == shortcuts.end() ? 0 : it->second;
    }
    void pressShortcut(int32_t button) override { calls.push_back("shortcut " + std::to_string(button)); }
    int32_t submasterCount() const override { return faders; }
    void setSubmaster(int32_t index, double percent) override
    {
        // A stream prints 100.0 as "100" and 50.2 as "50.2", where std::to_string would add
        // trailing zeros to both.
        std::ostringstream text;
        text << "fader " << index << " " << percent;
        calls.push_back(text.str());
    }
    std::filesystem::path sequencesFolder() const override { return "/prog/Sequences"; }
    std::filesystem::path palettesFolder() const override { return "/prog/Palettes"; }
    void setCurrentPlayback(int32_t n) override { currentPlayback = n; }
    void logError(const std::string& text) override { logs.push_back(text); }
};

struct ExecutorCase {
    const char* command;
    std::vector<std::string> calls;
    // True stands for exactly one page refresh, false for none.
    bool refreshes;
};

TEST(StepCommandExecutor, RunsEachCodeForTheRightPlayback)
{
    // A command is code, two parameters and notes, here run for playback 3. An empty, 0 or
    // negative playback field falls back to 3. A front colour of 0 or nothing in the matrix rows
    // also becomes 3, and empty media notes become '0'. Absolute paths from another installation
    // are cut after Sequences or Palettes and the rest is joined to this host's folder.
    const std::vector<ExecutorCase> cases = {
        {" 0,,,", {"stop 3"}, true}, // an empty code 0 stops the playback that runs it
        {" 1,,5,", {"play 5 fade auto"}, true},
        {" 1,, 0,", {"play 3 fade auto"}, true},
        {" 1,,-2,", {"play 3 fade auto"}, true},
        {" 2,,,", {"pause 3"}, false},
        {" 4,Anything,7,notes", {}, false},
        {" 6,clip.mp3,50,", {}, true},
        {" 7,,50,", {}, true},
        {" 5,night.asc,,", {"schedule night.asc"}, true},
        {" 8,clip.mp3,100,1:2:3", {"media clip.mp3 for /s/a.ASQ fade 1 '1:2:3'"}, false},
        {" 12,Wall,255,65280", {"matrix Wall 255 65280 mode 12 on 3"}, false},
        {" 12,Wall,0,65280", {"matrix Wall 3 65280 mode 12 on 3"}, false},
        {" 17,Wall,1,2", {"matrix Wall 1 2 mode 17 on 3"}, false},
        {" 9,Wall,,", {"matrix Wall 3 0 mode 9 on 3"}, false},
        {" 3,C:\\Brillor\\Sequences\\Demo\\Page 1\\Chase.ASQ,4,", {"load 4 Demo/Page 1/Chase.ASQ"}, true},
        {" 3,/home/op/brillor/Sequences/Demo/Page 1/Chase.ASQ,,", {"load 3 Demo/Page 1/Chase.ASQ"}, true},
        {" 5,C:\\Brillor\\Sequences\\Demo\\Page 1\\Night.asc,,", {"schedule Demo/Page 1/Night.asc"}, true},
        {" 8,/home/op/brillor/Palettes/Demo/Misc3/clip.avi,100,", {"media Demo/Misc3/clip.avi for /s/a.ASQ fade 1 '0'"},
         false},
    };
    for (const ExecutorCase& c : cases) {
        // A new host for each row, so calls and refreshes from one command can't count towards the
        // next.
        RecordingCommandHost host;
        clsEventEngine engine(host);
        engine.readAndExecuteEventString(c.command, 3, "/s/a.ASQ");
        EXPECT_EQ(host.calls, c.calls) << c.command;
        EXPECT_EQ(host.refreshes, c.refreshes ? 1 : 0) << c.command;
        EXPECT_THAT(host.logs, IsEmpty()) << c.command;
    }
}

TEST(StepCommandExecutor, PauseRoundsFieldThree)
{
    RecordingCommandHost host;
    clsEventEngine engine(host);
    engine.readAndExecuteEventString(" 2,,5.6,", 3, "");
    // The playback field may hold a fraction and is rounded, not cut: 5.6 gives 6.
    EXPECT_THAT(host.calls, ElementsAre("pause 6"));
}

TEST(StepCommandExecutor, MediaNeedsASequenceFile)
{
    RecordingCommandHost host;
    clsEventEngine engine(host);
    // The same command runs in the table above; only the empty sequence name stops it here, and
    // without a log line being checked.
    engine.readAndExecuteEventString(" 8,clip.mp3,,", 3, "");
    EXPECT_THAT(host.calls, IsEmpty());
}

TEST(StepCommandExecutor, BadCodesLogOneLineAndDoNothing)
{
    // Letters, nothing at all, and a digit followed by a letter. "3x" must not pass as code 3,
    // which would load a file.
    for (const char* command : {"abc,,,", ",1,2,3", "3x,a,b,c"}) {
        RecordingCommandHost host;
        clsEventEngine engine(host);
        engine.readAndExecuteEventString(command, 3, "");
        EXPECT_THAT(host.calls, IsEmpty()) << command;
        EXPECT_EQ(host.refreshes, 0);
        // Fatal on purpose: the next line reads the first entry, which would be out of bounds if
        // nothing had been logged.
        ASSERT_EQ(host.logs.size(), 1u) << command;
        EXPECT_EQ(host.logs[0], "Error 13 (Type mismatch) in procedure readAndExecuteEventString of Class Module "
                                "clsEventEngine");
    }
}

// Files named in load, schedule and media commands stay in their folders: a path that
// climbs out, names a drive or is empty reaches no one and is logged.
TEST(StepCommandExecutor, FilesOutsideTheirFolderAreRefused)
{
    // The check has to follow the whole path: Demo\..\..\x.asc goes down one folder and up two, so
    // it ends outside although it starts inside. The same holds for the part left after Palettes
    // is cut off.
    for (const char* command : {" 3,..\\..\\etc\\passwd,4,", " 5,..\\..\\outside.asc,,", " 5,Demo\\..\\..\\x.asc,,",
                                " 5,D:\\night.asc,,", " 5,,,", " 8,..\\..\\outside.mp3,100,",
                                " 8,/home/op/brillor/Palettes/../../outside.mp3,100,", " 8,,100,"}) {
        RecordingCommandHost host;
        clsEventEngine engine(host);
        engine.readAndExecuteEventString(command, 3, "/s/a.ASQ");
        EXPECT_THAT(host.calls, IsEmpty()) << command;
        // A refused load or schedule must not refresh the page either, although a successful one
        // does.
        EXPECT_EQ(host.refreshes, 0) << command;
        ASSERT_EQ(host.logs.size(), 1u) << command;
        EXPECT_NE(host.logs[0].find("Error 52 (Bad file name"), std::string::npos) << host.logs[0];
    }
}

TEST(StepCommandText, ACommaCutsTheNotes)
{
    const StepCommandFields f = splitStepCommand(" 8,clip.mp3,100,bright, warm");
    // There are four fields and no quoting, so the text after a comma in the notes is dropped: "
    // warm" is lost.
    EXPECT_EQ(f.field[3], "bright");
    const StepCommandFields shortText = splitStepCommand(" 4");
    // The leading space stays in the code field, and fields that are not there come back empty
    // rather than failing.
    EXPECT_EQ(shortText.field[0], " 4");
    EXPECT_EQ(shortText.field[1], "");
    EXPECT_EQ(describeStepCommand(" 8,a,b,c"), "Start & Load Media");
    EXPECT_EQ(describeStepCommand(""), "");
    // An unknown code has no description, just like an empty command.
    EXPECT_EQ(describeStepCommand(" 40,a"), "");
}

TEST(CallEvent, SequenceShortcutPressesTheFirstMatchingButton)
{
    RecordingCommandHost host;
    host.shortcuts["Demo\\Page 1\\Chase.ASQ"] = 7;
    clsEventEngine engine(host);
    // The spaces around the name are trimmed before the lookup, or the button would not be found.
    engine.callEvent("Sequence Shortcut", "0", " Demo\\Page 1\\Chase.ASQ ");
    EXPECT_THAT(host.calls, ElementsAre("shortcut 7"));
    // The current playback becomes 1 although the event's own playback text is "0".
    EXPECT_EQ(host.currentPlayback, 1);

    RecordingCommandHost none;
    clsEventEngine other(none);
    other.callEvent("Sequence Shortcut", "0", "Missing.ASQ");
    EXPECT_THAT(none.calls, IsEmpty());
    EXPECT_EQ(none.currentPlayback, 0); // nothing found: the current playback stays
}

TEST(CallEvent, StopSequenceShortcutStopsOnlyARunningFile)
{
    RecordingCommandHost host;
    host.running["Demo\\Page 1\\Chase.ASQ"] = 6;
    clsEventEngine engine(host);
    // The event says playback 1, but the one stopped is 6, where the file is found running.
    engine.callEvent("Stop Sequence Shortcut", "1", "Demo\\Page 1\\Chase.ASQ");
    engine.callEvent("Stop Sequence Shortcut", "1", "Demo\\Page 1\\Other.ASQ");
    // This event name reaches the host with no call at all.
    engine.callEvent("Start Media File", "1", "x");
    EXPECT_THAT(host.calls, ElementsAre("stop 6"));
}

TEST(CallEvent, SubmasterLevelsAndTheirBounds)
{
    RecordingCommandHost host;
    clsEventEngine engine(host);
    // A plain submaster scales by 255: 128 / 255 is 50.196 percent, rounded to one decimal.
    engine.callEvent("Submaster", "2", "128");  // 50.196 -> 50.2
    engine.callEvent("Submaster", "5", "255");  // above the four faders: nothing
    // This event scales by 254 instead, so 254 gives exactly 100 and 255 gives 100.39, rounded to
    // 100.4. Only 255 starts the playback, and the start and the mode come before the fader moves.
    engine.callEvent("Sub & Go", "3", "254");   // 100.0, no start
    engine.callEvent("Sub & Go", "4", "255");   // starts in Play Trigger, 100.4
    EXPECT_THAT(host.calls, ElementsAre("fader 2 50.2", "fader 3 100", "play 4", "mode 4 0", "fader 4 100.4"));
}

// The DMX input window sends its events through the InputEventRunner interface with
// texts as its rows hold them; the table runs each against a host with four faders, the
// shortcut Chase.ASQ on button 7 and Chase.ASQ running on playback 6.
struct EventCase {
    const char* event;
    const char* playback;
    const char* target;
    std::vector<std::string> calls;
    // Rows name the fader count only when it differs from the usual four.
    int32_t faders = 4;
    bool logs = false;
};

TEST(CallEvent, InputWindowEventsByTable)
{
    // Event names and targets are trimmed. Fader 0 and fader 5 are out of range and ignored in
    // silence, while a host with no faders at all logs an error. A level of 51 gives 20 percent,
    // as 51 / 255 is 0.2.
    const std::vector<EventCase> cases = {
        {" Sequence Shortcut ", "1", "Chase.ASQ", {"shortcut 7"}},
        {"Sequence Shortcut", "1", "Other.ASQ", {}},
        {"Stop Sequence Shortcut", "1", "Chase.ASQ", {"stop 6"}},
        {"Stop Sequence Shortcut", "1", " Chase.ASQ ", {"stop 6"}},
        {"Stop Sequence Shortcut", "1", "Other.ASQ", {}},
        {"Start Media File", "1", "Chase.ASQ", {}},
        {"Stop Media File", "1", "Chase.ASQ", {}},
        {"Submaster", "1", "0", {"fader 1 0"}},
        {"Submaster", "4", "255", {"fader 4 100"}},
        {"Submaster", "2.5", "51", {"fader 2 20"}}, // the fader number rounds halves to even
        {"Submaster", "5", "255", {}},
        {"Submaster", "0", "255", {}},
        {"Sub & Go", "2", "254", {"fader 2 100"}},
        {"Sub & Go", "2", "255", {"play 2", "mode 2 0", "fader 2 100.4"}},
        {"Sub & Go", "5", "255", {}},
        {"Submaster", "1", "128", {}, 0, true},
        {"Sub & Go", "1", "255", {}, 0, true},
        {"Sub & Bump Go", "1", "255", {}},
        {"", "1", "Chase.ASQ", {}},
    };
    for (const EventCase& c : cases) {
        // Names the row in any failure below, since the checks themselves show only the calls.
        SCOPED_TRACE(std::string(c.event) + " / " + c.playback + " / " + c.target);
        RecordingCommandHost host;
        host.faders = c.faders;
        host.shortcuts["Chase.ASQ"] = 7;
        host.running["Chase.ASQ"] = 6;
        EventEngineInputRunner engine(host);
        // Called through the interface, the way the input window does it, so the override is
        // tested and not just the class's own method.
        InputEventRunner& runner = engine;
        std::string event = c.event, playback = c.playback, target = c.target;
        runner.callEvent(event, playback, target);
        EXPECT_EQ(host.calls, c.calls);
        if (c.logs)
            EXPECT_THAT(host.logs, ElementsAre(::testing::HasSubstr("no submaster faders")));
        else
            EXPECT_THAT(host.logs, IsEmpty());
        // Pressing a shortcut is the one event that moves the current playback. Every other row, a
        // missing shortcut included, has to leave it at 0.
        EXPECT_EQ(host.currentPlayback, c.calls == std::vector<std::string>{"shortcut 7"} ? 1 : 0);
    }
}

TEST(CommandBuilder, EmptyStepPreselectsNoCommand)
{
    CommandBuilderModel m;
    m.load("");
    EXPECT_EQ(m.index, kNoCommand);
    // An empty step still yields a complete text with code 4, which the executor runs without
    // calling the host.
    EXPECT_EQ(m.commandText(), " 4,,,");
    EXPECT_EQ(m.lblParam2, "Step Number to GO To");
}

TEST(CommandBuilder, StoredTextRoundTrips)
{
    CommandBuilderModel m;
    m.load(" 3,a,b,c");
    EXPECT_EQ(m.index, 3);
    EXPECT_EQ(m.txtParamOne, "a");
    EXPECT_EQ(m.txtParam2, "b");
    EXPECT_EQ(m.txtNotes, "c");
    // Code 3 loads a sequence, so the file dialog is narrowed to that type.
    EXPECT_EQ(m.dialogFileName, "*.ASQ");
    // The leading space must survive the round trip, since stored commands carry it in front of a
    // code that is not negative.
    EXPECT_EQ(m.commandText(), " 3,a,b,c");

    m.load(" 0,,,"); // a stored 0 keeps its meaning
    EXPECT_EQ(m.index, 0);
    EXPECT_EQ(m.commandText(), " 0,,,");

    // The builder knows no code above 16, so even 17, which the executor runs, falls to -1. The
    // minus sign takes the place of the leading space, hence "-1," in the first three characters.
    for (const char* outside : {" 17,a,b,c", "-5,a", "xyz,a"}) {
        m.load(outside);
        EXPECT_EQ(m.index, -1) << outside;
        EXPECT_EQ(m.commandText().substr(0, 3), "-1,") << outside;
    }
}

TEST(CommandBuilder, LabelsFollowTheCode)
{
    struct Case {
        int32_t code;
        const char* one;
        const char* two;
    };
    const std::vector<Case> cases = {
        {0, "Not Aplicable", "Playback to Stop"},      {1, "Not Aplicable", "Playback Number To Start"},
        {2, "Not Aplicable", "Playback Number To Pause"}, {3, "Sequence FileName", "Playback To Execute On"},
        {5, "Schedule FileName", "Volume"},            {6, "Load Media FileName", "Volume"},
        {7, "Not Aplicable", "Volume"},                {8, "Media FileName", "Volume"},
        {10, "Parameter 1", "Parameter 2"},            {16, "Parameter 1", "Parameter 2"},
    };
    for (const Case& c : cases) {
        // A new model for each row, because a code may leave the labels as they were, and a row
        // could then pass on the text of the one before.
        CommandBuilderModel m;
        m.select(c.code);
        EXPECT_EQ(m.lblParam1, c.one) << c.code;
        EXPECT_EQ(m.lblParam2, c.two) << c.code;
    }
    // 9 empties both parameter boxes and keeps the labels.
    CommandBuilderModel m;
    m.select(3);
    m.txtParamOne = "x";
    m.txtParam2 = "y";
    // Code 3 is chosen first so that there are labels and parameters to look at: the typed texts
    // must go and the sequence label must stay.
    m.select(9);
    EXPECT_EQ(m.txtParamOne, "");
    EXPECT_EQ(m.txtParam2, "");
    EXPECT_EQ(m.lblParam1, "Sequence FileName");
    // 16 is the last code with a name; from 17 on the name is empty.
    EXPECT_EQ(stepCommandName(16), "Level Meter");
    EXPECT_EQ(stepCommandName(17), "");
}

} // namespace
} // namespace brillor::test
