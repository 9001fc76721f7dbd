/*
 * These tests pin down the values that ZelIni reads from and writes to zel.ini. The fixture gives
 * a test its own temporary folder and one ZelIni on a file there that does not exist yet, so a
 * test starts from the defaults. Values then enter in two ways: through the setters, to check the
 * stored text, or through writeIniString, to plant texts the setters would not produce. They come
 * back through the typed readers, through the raw text of one key, or through the bytes of the
 * whole file when a header or a blank matters.
 */
#include "engine/core/IniFile.h"
#include "engine/show/SettingValue.h"
#include "engine/show/ZelIni.h"
#include "support/TempDir.h"

#include <functional>
#include <gtest/gtest.h>

using namespace brillor;
using brillor::test::TempDir;

namespace {

// GoogleTest builds a new fixture object for each test, so no setting leaks from one test to the
// next. The folder is declared before the ZelIni because members are initialised in declaration
// order and the path is made from it.
struct ZelIniTest : ::testing::Test {
    TempDir dir;
    ZelIni ini{dir / "zel.ini"};
    // Reads one key past ZelIni's own readers, so a test sees the stored text before conversion.
    // The marker comes back for a missing key, which keeps that case apart from any text that was
    // really stored.
    std::string raw(const char* section, const char* key) const
    {
        return readIniString(ini.file(), section, key, "<absent>");
    }
};

// Every reader's default, read from a program folder without zel.ini.
TEST_F(ZelIniTest, MissingFileGivesEveryDefault)
{
    // The reader takes an optional fallback: with an argument, a missing key gives back the
    // caller's text instead of the built-in one.
    EXPECT_EQ(ini.startupFile(), "");
    EXPECT_EQ(ini.startupFile("current.ACF"), "current.ACF");
    EXPECT_EQ(ini.dmxRefreshRate(), 50);
    EXPECT_FALSE(ini.oneConsole());
    // One key has two readers, the text as stored and the enum made from it, and their defaults
    // have to name the same mode.
    EXPECT_EQ(ini.currentModeText(), "Programmer/User");
    EXPECT_EQ(ini.currentMode(), UserMode::ProgrammerUser);
    EXPECT_EQ(ini.password(), "lanterns");
    EXPECT_FALSE(ini.artNetEnabled());
    EXPECT_FALSE(ini.webServerEnabled());
    EXPECT_EQ(ini.webServerPort(), 8080);
    EXPECT_FALSE(ini.dualViewEnabled());
    EXPECT_EQ(ini.videoPreviewState(), 1);
    EXPECT_EQ(ini.midiInputDeviceName(1), "");
    EXPECT_EQ(ini.presetEmbedMode(), 0);
    // Presence has its own query because the value cannot show it: with no file, playbackPriority
    // still answers 5, just as it would for a stored 5.
    EXPECT_FALSE(ini.playbackPriorityPresent(8));
    EXPECT_EQ(ini.playbackPriority(3), 5);
    EXPECT_FALSE(ini.playbackVisible(3));
    EXPECT_EQ(ini.playbackMode(3), "Compact");
    EXPECT_EQ(ini.playbackX(3), 0);
    EXPECT_EQ(ini.playbackY(3), 0);
    EXPECT_TRUE(ini.playbackShowShortcuts(3));
    // This default is built from the playback number, so playback 2 gives "Playback2" without a
    // blank, unlike the section name "PlayBack 2".
    EXPECT_EQ(ini.playbackName(2), "Playback2");
    EXPECT_FALSE(ini.strobeUseMin());
    EXPECT_TRUE(ini.strobeChaseIntensity());
    // The caller supplies the default here, so the same missing key reads false in one call and
    // true in the next.
    EXPECT_FALSE(ini.strobeChaseRate(false));
    EXPECT_TRUE(ini.strobeChaseRate(true));
    EXPECT_EQ(ini.strobeRate(), 100);
    EXPECT_EQ(ini.strobeIntensity(), 100);
    EXPECT_EQ(ini.stageBackgroundFile(), kDefaultStageBackground);
    EXPECT_EQ(ini.stageIconBackColor(), 16777215);
    EXPECT_EQ(ini.stageIconForeColor(), 0);
    EXPECT_FALSE(ini.stageOnTop());
    EXPECT_EQ(ini.fixtureIconSize(), 100);
    EXPECT_EQ(ini.shortcutButtonWidth(), 1800);
    EXPECT_EQ(ini.shortcutButtonHeight(), 465);
    EXPECT_EQ(ini.autoGroups(), 1);
    EXPECT_EQ(ini.autoStartButton(), "");
    EXPECT_EQ(ini.shortcutsShowNumbers(), 0);
    EXPECT_EQ(ini.shortcutsFontSize(), 8);
    EXPECT_FALSE(ini.hideBottomTools());
    EXPECT_FALSE(ini.expandShortcutWindow());
    // The fog values share one reader that takes the key name, and the four keys share the default
    // 1.
    for (const char* key : {"Output", "Duration", "Frequency", "Fan"})
        EXPECT_EQ(ini.fogValue(key), 1) << key;
    EXPECT_EQ(ini.masterTimeSecond(), 1);
    EXPECT_EQ(ini.masterTimeHundredths(), 1);
    EXPECT_EQ(ini.audioResponse(), "highTimer");
    EXPECT_EQ(ini.audioTriggerType(), "stepTrigger");
    EXPECT_FALSE(ini.audioThreshold());
    EXPECT_EQ(ini.audioMusicStyle(), "uniStyle");
    EXPECT_EQ(ini.audioRange(), 8);
    EXPECT_EQ(ini.audioFrequency(), 6);
    EXPECT_EQ(ini.audioThresholdNum(), 2500);
    EXPECT_EQ(ini.audioSensitivity(), 200);
    EXPECT_EQ(ini.audioSoundCard(), "");
    EXPECT_FALSE(ini.visualizerDisconnect());
    EXPECT_FALSE(ini.powerOffOnQuit());
    EXPECT_FALSE(std::filesystem::exists(ini.file())) << "reading never creates the file";
}

// Each setter followed by its reader gives the value back, and the text in the file is
// the stored form other programs see.
TEST_F(ZelIniTest, SettersRoundTripInTheStoredForm)
{
    // One setting's round trip: where it is stored, the setter call, the reader check and the
    // exact text expected in the file. The calls are wrapped in std::function so that setters and
    // readers of different types fit in one table.
    struct Case {
        const char* section;
        const char* key;
        std::function<void()> write;
        std::function<void()> check;
        const char* stored;
    };
    // The rows run in order on one file, so later rows write into a file that already holds the
    // earlier ones. Choose a value that differs from the reader's default, as 25 does from 50 for
    // the refresh rate; otherwise a setter that stores nothing would still pass its check. For the
    // same reason the Chase Rate row reads with false as the fallback. Rows with an empty check
    // use no reader and rest on the stored text alone.
    const std::vector<Case> cases = {
        {"StartupConfig", "File", [&] { ini.setStartupFile("Club.ACF"); },
         [&] { EXPECT_EQ(ini.startupFile(), "Club.ACF"); }, "Club.ACF"},
        {"Main", "DMX Refresh Rate", [&] { ini.setDmxRefreshRate(25); },
         [&] { EXPECT_EQ(ini.dmxRefreshRate(), 25); }, "25"},
        {"InterfaceType", "oneConsole", [&] { ini.setOneConsole(true); }, [&] { EXPECT_TRUE(ini.oneConsole()); },
         "True"},
        {"Status", "currentMode", [&] { ini.setCurrentMode(UserMode::PlaybackOnly); },
         [&] { EXPECT_EQ(ini.currentMode(), UserMode::PlaybackOnly); }, "Playback Only"},
        {"Status", "theThing", [&] { ini.setPassword("Secret"); }, [&] { EXPECT_EQ(ini.password(), "Secret"); },
         "Secret"},
        {"ArtNet", "Enabled", [&] { ini.setArtNetEnabled(true); }, [&] { EXPECT_TRUE(ini.artNetEnabled()); },
         "True"},
        {"Webserver", "Enabled", [&] { ini.setWebServerEnabled(true); },
         [&] { EXPECT_TRUE(ini.webServerEnabled()); }, "True"},
        {"Webserver", "Port", [&] { ini.setWebServerPort(9001); }, [&] { EXPECT_EQ(ini.webServerPort(), 9001); },
         "9001"},
        {"DualView", "Enabled", [&] { ini.setDualViewEnabled(true); }, [&] { EXPECT_TRUE(ini.dualViewEnabled()); },
         "True"},
        {"VideoPreview", "State", [&] { ini.setVideoPreviewState(0); },
         [&] { EXPECT_EQ(ini.videoPreviewState(), 0); }, "0"},
        {"Midi Input Device", "Device Name", [&] { ini.setMidiInputDeviceName(1, "Wing"); },
         [&] { EXPECT_EQ(ini.midiInputDeviceName(1), "Wing"); }, "Wing"},
        {"Midi Input Device 2", "Device Name", [&] { ini.setMidiInputDeviceName(2, "Keys"); },
         [&] { EXPECT_EQ(ini.midiInputDeviceName(2), "Keys"); }, "Keys"},
                {"PlayBack 12", "Visible", [&] { ini.setPlaybackVisible(12, true); },
         [&] { EXPECT_TRUE(ini.playbackVisible(12)); }, "True"},
        {"PlayBack 12", "Mode", [&] { ini.setPlaybackMode(12, "Micro"); },
         [&] { EXPECT_EQ(ini.playbackMode(12), "Micro"); }, "Micro"},
        {"PlayBack 12", "X", [&] { ini.setPlaybackX(12, 1500); }, [&] { EXPECT_EQ(ini.playbackX(12), 1500); },
         "1500"},
        {"PlayBack 12", "Y", [&] { ini.setPlaybackY(12, -30); }, [&] { EXPECT_EQ(ini.playbackY(12), -30); },
         "-30"},
        {"PlayBack 12", "ShowShortcuts", [&] { ini.setPlaybackShowShortcuts(12, false); },
         [&] { EXPECT_FALSE(ini.playbackShowShortcuts(12)); }, "False"},
        {"PlayBack 12", "Name", [&] { ini.setPlaybackName(12, "Front wash"); },
         [&] { EXPECT_EQ(ini.playbackName(12), "Front wash"); }, "Front wash"},
        {"PlayBack 12", "test", [&] { ini.writePlaybackTestMark(12); }, [] {}, "1"},
        {"Strobe", "Chase Intensity", [&] { ini.setStrobeChaseIntensity(false); },
         [&] { EXPECT_FALSE(ini.strobeChaseIntensity()); }, "False"},
        {"Strobe", "Chase Rate", [&] { ini.setStrobeChaseRate(true); },
         [&] { EXPECT_TRUE(ini.strobeChaseRate(false)); }, "True"},
        {"Strobe", "Rate", [&] { ini.setStrobeRate(42); }, [&] { EXPECT_EQ(ini.strobeRate(), 42); }, "42"},
        {"Strobe", "Intensity", [&] { ini.setStrobeIntensity(7); }, [&] { EXPECT_EQ(ini.strobeIntensity(), 7); },
         "7"},
        {"Strobe", "Chase Speed", [&] { ini.setStrobeChaseSpeed(3); }, [] {}, "3"},
        {"Fixture Window", "Filename", [&] { ini.setStageBackgroundFile(""); },
         [&] { EXPECT_EQ(ini.stageBackgroundFile(), ""); }, ""},
        {"Fixture Window", "BackColor", [&] { ini.setStageIconBackColor(255); },
         [&] { EXPECT_EQ(ini.stageIconBackColor(), 255); }, "255"},
        {"Fixture Window", "ForeColor", [&] { ini.setStageIconForeColor(65280); },
         [&] { EXPECT_EQ(ini.stageIconForeColor(), 65280); }, "65280"},
        {"Fixture Window", "On Top", [&] { ini.setStageOnTop(true); }, [&] { EXPECT_TRUE(ini.stageOnTop()); },
         "True"},
        {"FixtureLayout", "Size", [&] { ini.setFixtureIconSize(80); }, [&] { EXPECT_EQ(ini.fixtureIconSize(), 80); },
         "80"},
        {"Auto", "Groups", [&] { ini.setAutoGroups(0); }, [&] { EXPECT_EQ(ini.autoGroups(), 0); }, "0"},
        {"AutoStart", "Button", [&] { ini.setAutoStartButton("Page 1,Intro"); },
         [&] { EXPECT_EQ(ini.autoStartButton(), "Page 1,Intro"); }, "Page 1,Intro"},
        {"Shortcuts", "ShowNumbers", [&] { ini.setShortcutsShowNumbers(1); },
         [&] { EXPECT_EQ(ini.shortcutsShowNumbers(), 1); }, "1"},
        {"Windows", "ShortcutsFont", [&] { ini.setShortcutsFontSize(10); },
         [&] { EXPECT_EQ(ini.shortcutsFontSize(), 10); }, "10"},
        {"Windows", "frmPalettes", [&] { ini.markWindowOpened("frmPalettes"); }, [] {}, "True"},
        {"HideBottomTools", "value", [&] { ini.setHideBottomTools(true); },
         [&] { EXPECT_TRUE(ini.hideBottomTools()); }, "True"},
        {"expandShortcutWindow", "value", [&] { ini.setExpandShortcutWindow(true); },
         [&] { EXPECT_TRUE(ini.expandShortcutWindow()); }, "True"},
        {"Fog Controller", "Fan", [&] { ini.setFogValue("Fan", 200); }, [&] { EXPECT_EQ(ini.fogValue("Fan"), 200); },
         "200"},
        {"MasterTime", "Second", [&] { ini.setMasterTimeSecond(4); }, [&] { EXPECT_EQ(ini.masterTimeSecond(), 4); },
         "4"},
        {"MasterTime", "MiliSecond", [&] { ini.setMasterTimeHundredths(25); },
         [&] { EXPECT_EQ(ini.masterTimeHundredths(), 25); }, "25"},
        {"Audio Trigger", "Response", [&] { ini.setAudioResponse("lowTimer"); },
         [&] { EXPECT_EQ(ini.audioResponse(), "lowTimer"); }, "lowTimer"},
        {"Audio Trigger", "Trigger Type", [&] { ini.setAudioTriggerType("bpmAdjust"); },
         [&] { EXPECT_EQ(ini.audioTriggerType(), "bpmAdjust"); }, "bpmAdjust"},
        {"Audio Trigger", "Threshold", [&] { ini.setAudioThreshold(true); },
         [&] { EXPECT_TRUE(ini.audioThreshold()); }, "True"},
        {"Audio Trigger", "Music Style", [&] { ini.setAudioMusicStyle("rockStyle"); },
         [&] { EXPECT_EQ(ini.audioMusicStyle(), "rockStyle"); }, "rockStyle"},
        {"Audio Trigger", "Range", [&] { ini.setAudioRange(3); }, [&] { EXPECT_EQ(ini.audioRange(), 3); }, "3"},
        {"Audio Trigger", "Frequency", [&] { ini.setAudioFrequency(9); }, [&] { EXPECT_EQ(ini.audioFrequency(), 9); },
         "9"},
        {"Audio Trigger", "ThresholdNum", [&] { ini.setAudioThresholdNum(100); },
         [&] { EXPECT_EQ(ini.audioThresholdNum(), 100); }, "100"},
        {"Audio Trigger", "Sensitivity", [&] { ini.setAudioSensitivity(50); },
         [&] { EXPECT_EQ(ini.audioSensitivity(), 50); }, "50"},
        {"Audio Trigger", "SoundCard", [&] { ini.setAudioSoundCard("USB Audio"); },
         [&] { EXPECT_EQ(ini.audioSoundCard(), "USB Audio"); }, "USB Audio"},
        {"Visualizer", "Disconnect", [&] { ini.setVisualizerDisconnect(true); },
         [&] { EXPECT_TRUE(ini.visualizerDisconnect()); }, "True"},
        {"Shutdown", "Power Off Computer", [&] { ini.setPowerOffOnQuit(true); },
         [&] { EXPECT_TRUE(ini.powerOffOnQuit()); }, "True"},
    };
    // For one row the setter runs first, then the typed reader, then the raw comparison. The last
    // step is needed because a setter and a reader that agreed on a wrong key or spelling would
    // still round trip between themselves.
    for (const auto& c : cases) {
        // The trace carries the section as well as the key, because a key such as "Enabled" occurs
        // in several sections and would not identify the failing row.
        SCOPED_TRACE(std::string(c.section) + " / " + c.key);
        c.write();
        c.check();
        // This fixes the exact spelling: a switch is stored as "True" or "False", a number as
        // plain decimal digits such as "-30", and a mode as its display text "Playback Only".
        EXPECT_EQ(raw(c.section, c.key), c.stored);
    }
    // Writing one key leaves the others as they were.
    EXPECT_EQ(ini.startupFile(), "Club.ACF");
    // The playback name was followed by another write to the same section, the "test" mark, so
    // this also shows that neighbouring keys in one section survive.
    EXPECT_EQ(ini.playbackName(12), "Front wash");
}

// Clearing the button has to take the section header away along with the key, and has to leave the
// rest of the file alone.
TEST_F(ZelIniTest, UntickingTheStartButtonRemovesKeyAndSection)
{
    ini.setAutoStartButton("Page 1,Intro");
    // A second section is needed here, so that the last check can tell removing one section from
    // emptying the file.
    ini.setArtNetEnabled(true);
    ASSERT_TRUE(ini.clearAutoStartButton());
    EXPECT_EQ(ini.autoStartButton(), "");
    // The reader cannot show whether the section header went too, so the file is searched as
    // bytes. The key itself is named "Button", so a hit on "AutoStart" would be the header left
    // behind.
    const std::string bytes = brillor::test::readFileBytes(ini.file());
    EXPECT_EQ(bytes.find("AutoStart"), std::string::npos);
    EXPECT_TRUE(ini.artNetEnabled()) << "other sections stay";
}

// An INI entry ends at its line end, so a break inside a name would cut the value short and leave
// the rest as a stray line. Each break character becomes one blank, which is why "\r\n" turns into
// two blanks and the length stays the same.
TEST_F(ZelIniTest, LineBreaksInANameAreStoredAsBlanks)
{
    ini.setPlaybackName(3, "Front\r\nWash");
    EXPECT_EQ(ini.playbackName(3), "Front  Wash");
}

// This switch is stored as a number, unlike the True/False settings: on is 7 and off is 0. The raw
// text is compared, so writing "True" or "1" here would fail.
TEST_F(ZelIniTest, InterfaceStateIsSevenOrZero)
{
    ini.setInterfaceOn(true);
    EXPECT_EQ(raw("Interface", "On"), "7");
    ini.setInterfaceOn(false);
    EXPECT_EQ(raw("Interface", "On"), "0");
}

// A non-negative mode is written with a blank where a minus sign would stand, so 1 is stored as "
// 1". Reading has to accept both the blank and the sign.
TEST_F(ZelIniTest, PresetEmbedModeKeepsTheSignPosition)
{
    ini.setPresetEmbedMode(1);
    EXPECT_EQ(ini.presetEmbedMode(), 1);
    // The search covers the blank between the equals sign and the digit, so "mode=1" would not
    // match.
    EXPECT_NE(brillor::test::readFileBytes(ini.file()).find("mode= 1"), std::string::npos);
    ini.setPresetEmbedMode(-1);
    EXPECT_EQ(ini.presetEmbedMode(), -1);
}

// The section names are part of the file format, so changing how they are built would cut existing
// files off from their settings. Playback numbers are appended after a blank.
TEST_F(ZelIniTest, ComputedSectionNames)
{
    EXPECT_EQ(ZelIni::playbackSection(12), "PlayBack 12");
    // The first MIDI input has no number in its section name; numbering starts with the second.
    EXPECT_EQ(ZelIni::midiInputSection(1), "Midi Input Device");
    EXPECT_EQ(ZelIni::midiInputSection(2), "Midi Input Device 2");
    EXPECT_EQ(ZelIni::midiInputSection(10), "Midi Input Device 10");
}

// A playback counts as marked only when its priority key exists. The test first creates the
// section with another key, then adds the priority, so that the two conditions are seen apart.
TEST_F(ZelIniTest, PriorityMarksThePlaybackSection)
{
    writeIniString(ini.file(), "PlayBack 9", "Visible", "True");
    EXPECT_FALSE(ini.playbackPriorityPresent(9)) << "a section without a priority is no mark";
    writeIniString(ini.file(), "PlayBack 9", "PlayBack Priority", "7");
    EXPECT_TRUE(ini.playbackPriorityPresent(9));
    // 7 differs from the default 5, so the value must come from the file.
    EXPECT_EQ(ini.playbackPriority(9), 7);
}

// The texts are planted directly because the setters write one fixed form, while the readers
// accept more. A switch takes "true" in lower case and also numbers, where 0 is false and -1 is
// true. Blanks around a number are ignored.
TEST_F(ZelIniTest, StoredTextsConvertLikeTheyAlwaysDid)
{
    writeIniString(ini.file(), "Strobe", "Use Min", "true");
    EXPECT_TRUE(ini.strobeUseMin());
    writeIniString(ini.file(), "Strobe", "Use Min", "0");
    EXPECT_FALSE(ini.strobeUseMin());
    writeIniString(ini.file(), "Strobe", "Use Min", "-1");
    EXPECT_TRUE(ini.strobeUseMin());
    writeIniString(ini.file(), "Main", "DMX Refresh Rate", " 25 ");
    EXPECT_EQ(ini.dmxRefreshRate(), 25);
    // 24.5 lies exactly between 24 and 25, and the even neighbour wins. Rounding halves upwards
    // would give 25, the value stored just before, and so look like a write that was lost.
    writeIniString(ini.file(), "Main", "DMX Refresh Rate", "24.5");
    EXPECT_EQ(ini.dmxRefreshRate(), 24) << "halves round to even";
}

// A default stands in for a missing key, not for a bad one: a text that is present but does not
// convert raises SettingValueError, so callers of these readers must be ready for it.
TEST_F(ZelIniTest, TextsThatDoNotConvertThrow)
{
    writeIniString(ini.file(), "Strobe", "Use Min", "abc");
    EXPECT_THROW(ini.strobeUseMin(), SettingValueError);
    writeIniString(ini.file(), "Main", "DMX Refresh Rate", "fast");
    EXPECT_THROW(ini.dmxRefreshRate(), SettingValueError);
    writeIniString(ini.file(), "Buttons", "Width", "");
    EXPECT_THROW(ini.shortcutButtonWidth(), SettingValueError);
    // The key must be spelled "Heigth" as here, since that is the key the height reader looks up.
    // Under another spelling the reader would find nothing and return its default 465 instead of
    // throwing. Leading digits do not rescue a text either: "12abc" is not read as 12.
    writeIniString(ini.file(), "Buttons", "Heigth", "12abc");
    EXPECT_THROW(ini.shortcutButtonHeight(), SettingValueError);
}

// Unlike the numbers and switches, an unknown mode does not throw. The text reader passes "Guest"
// on unchanged, while the enum reader falls back to ProgrammerUser.
TEST_F(ZelIniTest, UnknownStoredModeReadsAsTheDefaultMode)
{
    writeIniString(ini.file(), "Status", "currentMode", "Guest");
    EXPECT_EQ(ini.currentModeText(), "Guest");
    EXPECT_EQ(ini.currentMode(), UserMode::ProgrammerUser);
}

} // namespace
