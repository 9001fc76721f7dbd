// The Preferences pages through their model: what each change writes to zel.ini and sets
// going, and that filling a page writes and starts nothing.

#include "FakeDesk.h"

#include "engine/Context.h"
#include "engine/core/FileHelpers.h"
#include "engine/core/IniFile.h"
#include "engine/show/PasswordHash.h"
#include "engine/show/PreferencesModel.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>

using namespace brillor;
using namespace brillor::test;

namespace {

// Plays three services at once and writes their calls into a list it does not own. The fixture
// hands it the desk's list, so the order of calls across desk and services can be checked in one
// place.
struct FakeNeighbours : MidiInputService, ButtonPagesBackground, WebServerService {
    std::vector<std::string>* calls;
    explicit FakeNeighbours(std::vector<std::string>* c) : calls(c) {}
    std::vector<std::string> devices{"USB MIDI 1", "Wing"};
    bool failList = false;
    bool override_ = false;
    std::filesystem::path picture;
    std::filesystem::path programFolder;
    int32_t runningPort = 0;
    bool serverWorks = true;

    std::vector<std::string> getMidiInDevices() override
    {
        // Lets a test see what the model does when listing the devices throws.
        if (failList)
            throw std::runtime_error("midiInGetDevCaps has reported an error.");
        return devices;
    }
    void closeMIDI() override { calls->push_back("closeMIDI"); }
    void initMidi() override { calls->push_back("initMidi"); }
    void loadBackImage() override
    {
        calls->push_back("loadBackImage");
        // The .jpg is tried first, so an old background.jpg would hide a new background.bmp; the
        // model therefore has to remove the other kind. With neither file there, picture and
        // override_ stay as they were.
        for (const char* name : {"background.jpg", "background.bmp"})
            if (std::filesystem::exists(programFolder / name)) {
                picture = programFolder / name;
                override_ = true;
                return;
            }
    }
    bool backgroundOverride() const override { return override_; }
    void setBackgroundOverride(bool on) override { override_ = on; }
    std::filesystem::path backGroundImage() const override { return picture; }
    void pressActivePageButton() override { calls->push_back("pressActivePageButton"); }
    void updateWebInterface() override { calls->push_back("updateWebInterface"); }
    void StartServer(int32_t& port) override
    {
        calls->push_back("StartServer " + std::to_string(port));
        // Port 0 gives 8080 here. When serverWorks is false the port stays as it was, 0 in a new
        // fixture, which the model has to read as a server that does not run.
        if (serverWorks)
            runningPort = port == 0 ? 8080 : port;
    }
    void StopServer() override
    {
        calls->push_back("StopServer");
        runningPort = 0;
    }
    int32_t getPort() override { return runningPort; }
    std::string getIP() override { return runningPort ? "192.168.1.5" : ""; }
};

// Members are built from top to bottom: neighbours and timer take the desk's call list, and model
// takes all of them, so desk comes first and model last.
struct PreferencesFixture : ::testing::Test {
    TempDir dir;
    ScriptedPrompter prompter;
    Context ctx{dir.path(), prompter};
    FakeDesk desk;
    FakeNeighbours neighbours{&desk.calls};
    // The output timer: its interval, each change logged with the desk's calls.
    struct Timer final : OutputIntervalPort {
        explicit Timer(std::vector<std::string>& calls) : calls(calls) {}
        int32_t outputInterval() const override { return interval; }
        void setOutputInterval(int ms) override
        {
            interval = ms;
            calls.push_back("interval " + std::to_string(ms));
        }
        std::vector<std::string>& calls;
        // An interval of 33 ms is the "30 Hz" entry, so a new fixture starts with a rate the page
        // can show.
        int interval = 33;
    } timer{desk.calls};
    // Setting the interval through this reference leaves no entry in the call log, unlike
    // setOutputInterval.
    int& interval = timer.interval;
    // One object fills several roles: desk is passed for two services and neighbours for three.
    PreferencesModel model{ctx, PreferencesServices{desk, desk, neighbours, neighbours, neighbours, timer}};

    // The fake has to look for pictures in the folder the model copies them to.
    void SetUp() override { neighbours.programFolder = dir.path(); }
    std::string ini(const char* section, const char* key) { return readIniString(ctx.zelIni(), section, key, "<none>"); }
    // The file does not exist until something is written, so its absence proves that nothing was
    // stored.
    bool zelExists() { return std::filesystem::exists(ctx.zelIni()); }
};

TEST_F(PreferencesFixture, operatorChangesWriteTheirKeysAndActAtOnce)
{
    // One change with the key and value it must write and the full list of calls it must cause. An
    // empty list means that the change starts nothing.
    struct Case {
        const char* name;
        std::function<void()> change;
        const char* section;
        const char* key;
        const char* value;
        std::vector<std::string> calls;
    };
    // The rows run in order on one model and one zel.ini. The refresh rate is stored as its
    // interval and not as the rate: "40 Hz" gives 1000 / 40 = 25 ms.
    const std::vector<Case> cases = {
        {"dual view on", [&] { model.setDualView(true); }, "DualView", "Enabled", "True", {"programmingMode"}},
        {"dual view off", [&] { model.setDualView(false); }, "DualView", "Enabled", "False", {"programmingMode"}},
        {"console mode", [&] { model.setConsoleMode(true); }, "InterfaceType", "oneConsole", "True", {}},
        {"embed all presets", [&] { model.setPresetEmbedMode(1); }, "PresetEmbed", "mode", "1", {}},
        {"MIDI device", [&] { model.chooseMidiInputDevice("Wing"); }, "Midi Input Device", "Device Name", "Wing",
         {"closeMIDI", "initMidi"}},
        {"MIDI off", [&] { model.chooseMidiInputDevice(kDisableMidiInput); }, "Midi Input Device", "Device Name",
         kDisableMidiInput, {"closeMIDI", "initMidi"}},
        {"refresh rate", [&] { model.applyRefreshRate(std::string("40 Hz")); }, "Main", "DMX Refresh Rate", "25",
         {"interval 25"}},
        {"port", [&] { model.portTextChanged("8088"); }, "Webserver", "Port", "8088", {}},
    };
    for (const Case& c : cases) {
        // Cleared for each row, as the comparison below is with the whole log.
        desk.calls.clear();
        c.change();
        EXPECT_EQ(ini(c.section, c.key), c.value) << c.name;
        EXPECT_EQ(desk.calls, c.calls) << c.name;
    }
}

TEST_F(PreferencesFixture, dualViewBoxReadsTheTopBarsTruthValues)
{
    // The same rule as the top bar's dual-view test: any letter case or a number; another
    // word is no truth value and reads unticked.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"True", true}, {"true", true}, {"TRUE", true}, {"1", true}, {"0", false}, {"False", false}, {"yes", false}};
    for (const auto& [text, ticked] : cases) {
        // The value is changed behind the model's back, so dualView has to read the file at each
        // call and keep no copy.
        writeIniString(ctx.zelIni(), "DualView", "Enabled", text);
        EXPECT_EQ(model.dualView(), ticked) << text;
    }
}

TEST_F(PreferencesFixture, fillingPagesWritesAndStartsNothing)
{
    writeIniString(ctx.zelIni(), "DualView", "Enabled", "True");
    writeIniString(ctx.zelIni(), "Webserver", "Enabled", "True");
    writeIniString(ctx.zelIni(), "Webserver", "Port", "9000");
    writeIniString(ctx.zelIni(), "Midi Input Device", "Device Name", "Wing");
    // The whole file is compared later, so a page that stored a default for a missing key would be
    // noticed.
    const std::string before = readFileBytes(ctx.zelIni());
    desk.calls.clear();

    EXPECT_TRUE(model.dualView());
    // Console mode and preset embedding have no key in this file; they read as false and 0, and
    // must not be written for that.
    EXPECT_FALSE(model.consoleMode());
    EXPECT_TRUE(model.webServerEnabled());
    EXPECT_EQ(model.portText(), "9000");
    EXPECT_EQ(model.midiInputDevice(), "Wing");
    // The entry that turns MIDI off comes first, then the devices in the order the service lists
    // them.
    EXPECT_EQ(model.midiInputEntries(), (std::vector<std::string>{kDisableMidiInput, "USB MIDI 1", "Wing"}));
    EXPECT_EQ(model.presetEmbedMode(), 0);
    EXPECT_EQ(model.currentRefreshRateEntry(), std::optional<std::size_t>(3)); // 33 ms: "30 Hz"
    EXPECT_TRUE(model.backgroundShown().empty());

    EXPECT_EQ(readFileBytes(ctx.zelIni()), before);
    EXPECT_TRUE(desk.calls.empty());
}

TEST_F(PreferencesFixture, aMidiListThatFailsKeepsWhatWasFound)
{
    neighbours.failList = true;
    // The entry for no MIDI is in the list before the devices are asked for, and the exception
    // does not reach the caller.
    EXPECT_EQ(model.midiInputEntries(), std::vector<std::string>{kDisableMidiInput});
}

TEST(PreferencesRates, entriesMatchTheRoundedRateOfTheInterval)
{
    // The rate is 1000 / ms, rounded, and must equal an entry's: 37 ms gives 27.03, so 27 Hz and
    // entry 2; 30 ms gives 33.3, so 33 Hz and entry 4. 45 ms gives 22 Hz, which is no entry, and 0
    // ms has no rate at all.
    const std::pair<int, std::optional<std::size_t>> cases[] = {
        {50, 0}, {40, 1}, {37, 2}, {33, 3}, {30, 4}, {25, 5}, {45, std::nullopt}, {0, std::nullopt}, {1000, std::nullopt},
    };
    for (const auto& [ms, entry] : cases)
        EXPECT_EQ(PreferencesModel::refreshRateEntryFor(ms), entry) << ms << " ms";
}

TEST_F(PreferencesFixture, aReleaseSetsTheEntrysIntervalAndAlwaysWritesTheTimers)
{
    // 45 ms matches no entry, so the page starts with none selected.
    interval = 45;
    EXPECT_EQ(model.currentRefreshRateEntry(), std::nullopt);
    model.applyRefreshRate(std::string("27 Hz"));
    // 1000 / 27 is 37.04, rounded to 37 ms.
    EXPECT_EQ(interval, 37);
    EXPECT_EQ(ini("Main", "DMX Refresh Rate"), "37");

    // A release that changes nothing writes the interval again.
    writeIniString(ctx.zelIni(), "Main", "DMX Refresh Rate", "99");
    // No entry is passed, so the timer keeps its 37 ms and that value replaces the 99 in the file.
    model.applyRefreshRate(std::nullopt);
    EXPECT_EQ(interval, 37);
    EXPECT_EQ(ini("Main", "DMX Refresh Rate"), "37");
}

TEST(PreferencesPort, onlyNumbersBetweenZeroAndNineThousandNineHundredNinetyNine)
{
    // Both limits are outside the range: 0 and 9999 are refused, 1 to 9998 can pass. Fractions are
    // rounded, so "80.6" gives 81 and "9998.4" gives 9998, and blanks around the number do no
    // harm.
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"8080", 8080}, {"0", std::nullopt}, {"9999", std::nullopt}, {"abc", std::nullopt},
        {"", std::nullopt}, {"80.6", 81}, {" 81 ", 81}, {"-5", std::nullopt}, {"9998.4", 9998},
    };
    for (const auto& [text, port] : cases)
        EXPECT_EQ(PreferencesModel::portFromText(text), port) << '"' << text << '"';
}

TEST_F(PreferencesFixture, aPortTextThatIsNoPortKeepsTheStoredOne)
{
    // A valid port is stored first, so a refused text shows as an unchanged value and not as a
    // missing key.
    model.portTextChanged("8081");
    for (const char* text : {"0", "9999", "abc", ""})
        model.portTextChanged(text);
    // Nothing in the loop could write 8081 back, so one check after it covers all four texts.
    EXPECT_EQ(ini("Webserver", "Port"), "8081");
}

TEST_F(PreferencesFixture, webServerOnStartsItAndRefreshesOnlyThePagesModel)
{
    // The returned view is what the page shows next. Its address is put together from the IP and
    // the port the server reports, so the server must have been started by then.
    const auto view = model.toggleWebServer(true, "8090");
    EXPECT_EQ(ini("Webserver", "Enabled"), "True");
    EXPECT_EQ(view.portText, "8090");
    EXPECT_EQ(view.address, "http://192.168.1.5:8090");
    // Switching the server on stores the port as well, without a call of portTextChanged.
    EXPECT_EQ(ini("Webserver", "Port"), "8090");
    // Not the start-up restore: that would press buttons and restart sequences again.
    EXPECT_EQ(desk.calls, (std::vector<std::string>{"StartServer 8090", "updateWebInterface", "pressActivePageButton"}));

    desk.calls.clear();
    const auto off = model.toggleWebServer(false, "8090");
    EXPECT_EQ(ini("Webserver", "Enabled"), "False");
    // Without a running server the page shows a fixed text in place of an address.
    EXPECT_EQ(off.address, kRemoteDisabled);
    EXPECT_EQ(desk.calls, std::vector<std::string>{"StopServer"});
}

TEST_F(PreferencesFixture, aServerThatDoesNotRunKeepsThePortText)
{
    // StartServer then leaves the port at 0 and the IP empty. The page must show the text that was
    // passed in, not "0".
    neighbours.serverWorks = false;
    const auto view = model.toggleWebServer(true, "8090");
    EXPECT_EQ(view.portText, "8090");
    EXPECT_EQ(view.address, kRemoteDisabled);
    // The key holds what the operator chose, not whether the server came up.
    EXPECT_EQ(ini("Webserver", "Enabled"), "True");
}

TEST_F(PreferencesFixture, playbackOnlyAndBackWithAnEmptyMaskedPasswordBox)
{
    // The folder is new and holds no password yet; this is the word the model accepts in that
    // state.
    prompter.inputAnswers = {"lanterns"};
    ASSERT_TRUE(model.chooseUserMode(UserMode::PlaybackOnly));
    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_EQ(prompter.asked[0].kind, "password") << "the box is masked";
    EXPECT_EQ(prompter.asked[0].preset, "") << "and starts empty";
    EXPECT_EQ(model.userMode(), UserMode::PlaybackOnly);
    EXPECT_EQ(ini("Status", "currentMode"), "Playback Only");
    // What is stored can be checked against a typed password but does not contain it, as the
    // search through the whole file confirms.
    EXPECT_TRUE(passwordMatches(ini("Status", "theThing"), "lanterns"));
    EXPECT_EQ(readFileBytes(ctx.zelIni()).find("lanterns"), std::string::npos) << "no typed password in zel.ini";
    EXPECT_TRUE(desk.called("playbackMode"));
    EXPECT_TRUE(desk.called("programmingButtonOff"));

    prompter.inputAnswers = {"lanterns"};
    ASSERT_TRUE(model.chooseUserMode(UserMode::ProgrammerUser));
    EXPECT_TRUE(desk.called("programmingButtonOn"));
    // Saving is switched off on the way to playback and on again on the way back, once each.
    EXPECT_EQ(desk.saveMenuStates, (std::vector<bool>{false, true}));
}

TEST_F(PreferencesFixture, aWrongPasswordChangesNothing)
{
    // Only the case of the first letter differs, which is enough to be refused.
    prompter.inputAnswers = {"Lanterns"};
    EXPECT_FALSE(model.chooseUserMode(UserMode::UserOnly));
    EXPECT_EQ(model.userMode(), UserMode::ProgrammerUser) << "the list goes back to this";
    EXPECT_EQ(prompter.messages(), std::vector<std::string>{"Password Incorrect, Please try again"});
    // A refused password stores neither the mode nor a password, so the file was not even made.
    EXPECT_FALSE(zelExists());
    EXPECT_FALSE(desk.called("playbackMode"));
    EXPECT_TRUE(desk.saveMenuStates.empty());
}

TEST_F(PreferencesFixture, changePasswordAsksInMaskedBoxes)
{
    // The answers are the present password, the new one, and the new one repeated.
    prompter.inputAnswers = {"lanterns", "new one", "new one"};
    ASSERT_TRUE(model.changePassword());
    for (const auto& a : prompter.asked)
        EXPECT_EQ(a.kind, "password") << a.text;
    EXPECT_TRUE(passwordMatches(ini("Status", "theThing"), "new one"));
    EXPECT_EQ(readFileBytes(ctx.zelIni()).find("new one"), std::string::npos);
}

struct BackgroundFixture : PreferencesFixture {
    // Makes a source picture in a subfolder of its own, so that it cannot be mistaken for the kept
    // copy in the program folder.
    std::filesystem::path picture(const std::string& name, const std::string& bytes)
    {
        std::filesystem::create_directories(dir / "pictures");
        const auto p = dir / "pictures" / name;
        writeFileBytes(p, bytes);
        return p;
    }
};

TEST_F(BackgroundFixture, picturesLandUnderTheNamesTheButtonPagesLoad)
{
    // A picture to choose, the name it is kept under, and the name of the other kind, which must
    // be gone afterwards.
    struct Case {
        const char* file;
        const char* kept;
        const char* removed;
    };
    // The ending decides the kept name whatever its letter case, and .jpeg is kept as .jpg because
    // the loader looks for no other spelling.
    const Case cases[] = {
        {"stage.bmp", "background.bmp", "background.jpg"},
        {"stage.jpg", "background.jpg", "background.bmp"},
        {"Stage.JPEG", "background.jpg", "background.bmp"},
        {"STAGE.BMP", "background.bmp", "background.jpg"},
    };
    for (const Case& c : cases) {
        // The other kind is put there first; its removal could not be seen otherwise.
        writeFileBytes(dir / c.removed, "old other");
        desk.calls.clear();
        // Each picture's content is its own file name, so the check below tells this copy from one
        // an earlier row left.
        EXPECT_EQ(model.setBackgroundPicture(picture(c.file, c.file)), "") << c.file;
        EXPECT_EQ(readFileBytes(dir / c.kept), c.file);
        EXPECT_FALSE(std::filesystem::exists(dir / c.removed)) << c.file;
        EXPECT_EQ(model.backgroundShown(), dir / c.kept);
        // The copy has to be in place before loadBackImage looks for it, and the software mode is
        // switched after that.
        EXPECT_EQ(desk.calls, (std::vector<std::string>{"loadBackImage", "switchSoftwareMode"}));
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "background.jpeg"));
}

TEST_F(BackgroundFixture, aFailedCopyKeepsTheOldPicture)
{
    writeFileBytes(dir / "background.jpg", "old");
    writeFileBytes(dir / "background.bmp", "old other");
    {
        // The disk fills up while the new picture is written.
        struct FullDisk : SaveCalls {
            // A failed write returns -1 and leaves its reason in errno, so both are set here.
            ssize_t write(int, const char*, std::size_t) override
            {
                errno = ENOSPC;
                return -1;
            }
        } full;
        // The full disk lasts until the end of this block and does not touch the cases further
        // down.
        const UseSaveCalls use(full);
        EXPECT_NE(model.setBackgroundPicture(picture("new.jpg", "new")), "");
    }
    EXPECT_EQ(readFileBytes(dir / "background.jpg"), "old");
    EXPECT_EQ(readFileBytes(dir / "background.bmp"), "old other") << "the other picture goes only after a copy";
    // Removed so that the last check can show that neither of the failed calls below made a
    // background.bmp.
    std::filesystem::remove(dir / "background.bmp");

    EXPECT_NE(model.setBackgroundPicture(picture("new.png", "png")), "") << "a kind nothing loads";
    EXPECT_EQ(model.setBackgroundPicture(dir / "pictures" / "missing.bmp").empty(), false);
    EXPECT_FALSE(std::filesystem::exists(dir / "background.bmp"));
}

TEST_F(BackgroundFixture, resetRemovesBothPicturesAndTheOverride)
{
    ASSERT_EQ(model.setBackgroundPicture(picture("a.jpg", "a")), "");
    // The model keeps only one kind, so the second picture is written by hand to see both removed.
    writeFileBytes(dir / "background.bmp", "b");
    ASSERT_TRUE(neighbours.backgroundOverride());
    model.resetBackground();
    EXPECT_FALSE(std::filesystem::exists(dir / "background.jpg"));
    EXPECT_FALSE(std::filesystem::exists(dir / "background.bmp"));
    EXPECT_FALSE(neighbours.backgroundOverride());
    // The fake still holds the path of the old picture, so the model must not show that path once
    // the override is off.
    EXPECT_TRUE(model.backgroundShown().empty());
}

TEST_F(BackgroundFixture, theDialogOffersPicturesFromTheProgramFolder)
{
    // The first answer cancels the file dialog, the second picks a picture.
    prompter.fileAnswers = {std::nullopt, picture("x.bmp", "x").string()};
    EXPECT_FALSE(model.chooseBackgroundPicture());
    EXPECT_TRUE(model.chooseBackgroundPicture());
    EXPECT_EQ(prompter.asked[0].text, "Select Background File");
    EXPECT_EQ(readFileBytes(dir / "background.bmp"), "x");
}

TEST(PreferencesPages, smokeNamesNameEveryPage)
{
    // Walks the table itself, so a page added there is tested too.
    for (const PreferencesPageInfo& info : kPreferencesPages)
        EXPECT_EQ(preferencesPageFromSmokeName(info.smokeName), info.page) << info.smokeName;
    EXPECT_EQ(preferencesPageFromSmokeName("nonsense"), std::nullopt);
}

} // namespace
