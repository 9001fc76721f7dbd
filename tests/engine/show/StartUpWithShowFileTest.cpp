// Start-up and quit against the real show file, on a folder holding a saved show and on
// one holding a damaged show.
#include "FakeDesk.h"

#include "engine/core/IniFile.h"
#include "engine/Context.h"
#include "engine/show/ManagedShowStore.h"
#include "engine/show/RecordingShowHooks.h"
#include "engine/show/ShowManager.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace brillor;
using namespace brillor::test;
namespace fs = std::filesystem;

namespace {

// One launch of the program on a folder. Members are built in the order they are declared, and the
// manager takes ctx and hooks while the store takes ctx and manager, so this order must stay. A
// second ProgramRun on the same folder acts as a restart: the show passes from one to the next
// only through the files on disk.
struct ProgramRun {
    Context ctx;
    RecordingShowHooks hooks;
    ShowManager manager;
    ManagedShowStore store;
    FakeDesk desk;

    ProgramRun(const fs::path& folder, Prompter& prompter)
        : ctx(folder, prompter), manager(ctx, hooks, "4.62"), store(ctx, manager)
    {
    }
    StartUpResult start()
    {
        StartUpServices s = desk.startUpServices();
        // The list is filled by position, so it has to follow the member order of StartUpServices.
        // Everything comes from the fake desk except the second entry, where the real store takes
        // over the loading of shows.
        StartUpServices withShows{s.instance, store,   s.mainWindow,       s.programming, s.splash,
                                  s.stage,    s.palettes, s.playbacks,     s.userModeControls,
                                  s.topBar,   s.shapes, s.usb,             s.buttonPages};
        return StartUp(ctx, withShows, ProgramVersion{4, 6, 2});
    }
};

struct StartUpWithShowFileTest : ::testing::Test {
    TempDir dir;
    ScriptedPrompter prompter;
    void SetUp() override
    {
        for (const char* sub : {"Configurations", "Sequences", "Palettes"})
            fs::create_directories(dir / sub);
    }

    // Saves the show "Club": one fixture whose movement area was never set.
    void saveClub()
    {
        // This run never calls start(); the show is filled in by hand and then saved. It ends with
        // this function, so the tests have to read the show back from disk.
        ProgramRun first(dir.path(), prompter);
        ShowState& s = first.ctx.show;
        s.channelCount = 512;
        s.redimForMoreUniverses(512);
        ClsFixture& type = s.fixtureTypeSlot(1);
        type.taken = true;
        type.Name = "Dimmer";
        type.ChannelsUsed = 1;
        type.setChannel_prop(1, "dimmer");
        s.fixtureTypeCount = 1;
        s.fixtures[1].fixtureNames = "House";
        s.fixtures[1].fixtureType = 1;
        s.fixtures[1].fixtureStartChannel = 1;
        // The channel arrays repeat the fixture's name and type and the type's channel property,
        // so these values must agree with the ones set above.
        s.channelFixtureName[1] = "House";
        s.channelFixtureType[1] = "Dimmer";
        s.channelFunction[1] = "dimmer";
        s.fixtureCount = 1;
        s.currentConfigurationFile = "Club.ACF";
        s.showChanged = true;
        ASSERT_TRUE(first.store.save().ok());
        ASSERT_TRUE(fs::exists(dir / "Configurations" / "Club.ACF"));
        // Saving also records the file as the start-up show, and this entry is what makes a later
        // start() open it.
        ASSERT_EQ(readIniString(dir / "zel.ini", "StartupConfig", "File", ""), "Club.ACF");
        // Messages counted later must come from the test itself, not from this save.
        prompter.asked.clear();
    }
};

TEST_F(StartUpWithShowFileTest, SavedShowOpensAtTheNextStart)
{
    saveClub();
    ProgramRun run(dir.path(), prompter);
    ASSERT_EQ(run.start(), StartUpResult::Running);
    const ShowState& s = run.ctx.show;
    EXPECT_TRUE(s.configurationLoaded);
    EXPECT_EQ(s.currentConfiguration(), "Club");
    EXPECT_EQ(s.fixtureCount, 1);
    EXPECT_EQ(s.fixtures[1].fixtureNames, "House");
    EXPECT_EQ(s.channelFunction[1], "dimmer");
    // saveClub sets no movement area, yet the loaded fixture must have an upper pan limit of 255.
    EXPECT_EQ(s.fixtures[1].areaPanHigh, 255);
    EXPECT_EQ(s.layoutFixtureCount, 1);
    EXPECT_FALSE(run.desk.called("loadWithDialog"));
    EXPECT_TRUE(prompter.messages().empty()) << (prompter.messages().empty() ? "" : prompter.messages()[0]);
}

TEST_F(StartUpWithShowFileTest, DamagedShowIsRefusedAndNothingIsLost)
{
    writeFileBytes(dir / "Configurations" / "Broken.ACF", "not a show at all");
    writeIniString(dir / "zel.ini", "StartupConfig", "File", "Broken.ACF");
    writeIniString(dir / "zel.ini", "Status", "currentMode", "User Only");
    // Taken before start(), because a failed show load moves this file away.
    const std::string settings = readFileBytes(dir / "zel.ini");

    ProgramRun run(dir.path(), prompter);
    EXPECT_EQ(run.start(), StartUpResult::ShowFailed);
    const auto messages = prompter.messages();
    ASSERT_EQ(messages.size(), 2u);
    // rfind with position 0 can match only at the start of the text, so this is a prefix test; the
    // rest of the message is left open.
    EXPECT_EQ(messages[0].rfind("Error loading Configuration File ", 0), 0u) << messages[0];
    EXPECT_TRUE(messages[1].ends_with(showFailureMessage("zel.ini.bad"))) << messages[1];
    EXPECT_EQ(readFileBytes(dir / "Configurations" / "Broken.ACF"), "not a show at all");
    EXPECT_EQ(readFileBytes(dir / "zel.ini.bad"), settings);
    // With the settings moved aside rather than copied, the next start no longer finds the name of
    // the damaged show.
    EXPECT_FALSE(fs::exists(dir / "zel.ini"));
}

// A settings failure before the start-up show loaded: no later save, the silent ones
// included, may write the empty show over the operator's.
TEST_F(StartUpWithShowFileTest, ShowThatWasNotLoadedIsNeverSavedOver)
{
    saveClub();
    const std::string club = readFileBytes(dir / "Configurations" / "Club.ACF");
    // start() fails on this value before it reaches the show, while StartupConfig still names
    // Club.ACF, so there is a real file that a later save could overwrite.
    writeIniString(dir / "zel.ini", "Strobe", "Use Min", "abc");

    ProgramRun run(dir.path(), prompter);
    ASSERT_EQ(run.start(), StartUpResult::SettingsFailed);
    EXPECT_FALSE(run.ctx.show.configurationLoaded);
    EXPECT_EQ(run.ctx.show.currentConfigurationFile, "");
    EXPECT_FALSE(run.store.save().ok());
    // The result of this call is not looked at; the comparison of the file's bytes below shows
    // that nothing was written.
    run.manager.saveConfiguration(false, false, false);
    EXPECT_EQ(readFileBytes(dir / "Configurations" / "Club.ACF"), club);
}

// A show file whose show name would be "." or ".." (its folders would be Sequences or the
// program folder itself) is refused in the load and the save dialogs.
TEST_F(StartUpWithShowFileTest, ShowNamesThatLeaveTheirFolderAreRefused)
{
    saveClub();
    const std::string club = readFileBytes(dir / "Configurations" / "Club.ACF");
    // Without the ending .ACF these names are "..", ".", an empty name, and ".." followed by a
    // blank.
    for (const char* name : {"...ACF", "..ACF", ".ACF", ".. .ACF"}) {
        SCOPED_TRACE(name);
        const fs::path hostile = dir / "Configurations" / name;
        // The content is a valid show, so only the name can be the reason for the refusal.
        writeFileBytes(hostile, club);
        ProgramRun run(dir.path(), prompter);
        prompter.asked.clear();
        prompter.fileAnswers = {hostile.string()};
        run.manager.loadConfiguration({}, 1);
        EXPECT_FALSE(run.ctx.show.configurationLoaded);
        ASSERT_EQ(prompter.messages().size(), 1u);
        EXPECT_NE(prompter.messages()[0].find("cannot name a show"), std::string::npos) << prompter.messages()[0];
        // Removed so that the check after the save below can tell whether the save created the
        // file.
        fs::remove(hostile);

        prompter.asked.clear();
        prompter.fileAnswers = {hostile.string()};
        run.manager.saveConfiguration(false, true, false);
        EXPECT_FALSE(fs::exists(hostile));
        EXPECT_EQ(prompter.messages().size(), 1u);
    }
    EXPECT_EQ(readIniString(dir / "zel.ini", "StartupConfig", "File", ""), "Club.ACF");
}

TEST_F(StartUpWithShowFileTest, QuitSavesTheChangedShow)
{
    saveClub();
    ProgramRun run(dir.path(), prompter);
    ASSERT_EQ(run.start(), StartUpResult::Running);
    run.ctx.show.fixtures[1].fixtureNames = "Stage Left";
    run.ctx.show.channelFixtureName[1] = "Stage Left";
    run.ctx.show.showChanged = true;
    // Only the store is real here; the fake desk stands in for the other five services.
    ShutDownServices real{run.store, run.desk, run.desk, run.desk, run.desk, run.desk};
    ShutDown realShutDown(run.ctx, real);
    prompter.messageAnswers = {MessageAnswer::Yes, MessageAnswer::Yes};
    EXPECT_EQ(realShutDown.closeProgram(true), QuitOutcome::Quit);

    ProgramRun next(dir.path(), prompter);
    ASSERT_EQ(next.start(), StartUpResult::Running);
    EXPECT_EQ(next.ctx.show.fixtures[1].fixtureNames, "Stage Left");
}

TEST_F(StartUpWithShowFileTest, QuitStopsWhenTheRealSaveFails)
{
    ProgramRun run(dir.path(), prompter);
    ASSERT_EQ(run.start(), StartUpResult::Running); // no show: nothing chosen in the dialog
    prompter.asked.clear();
    run.ctx.show.showChanged = true; // a show without a name cannot be saved without a dialog
    ShutDownServices real{run.store, run.desk, run.desk, run.desk, run.desk, run.desk};
    ShutDown shutDown(run.ctx, real);
    prompter.messageAnswers = {MessageAnswer::Yes};
    // Yes to the question starts a save, the save fails for want of a name, and the quit is called
    // off so that the work is not lost.
    EXPECT_EQ(shutDown.closeProgram(true), QuitOutcome::Stay);
    EXPECT_TRUE(run.ctx.show.showChanged);
    const auto messages = prompter.messages();
    ASSERT_EQ(messages.size(), 2u) << "the question and the save's own error";
    EXPECT_EQ(messages[0], kSaveShowQuestion);
    EXPECT_NE(messages[1].find("no name"), std::string::npos) << messages[1];
}

} // namespace
