/*
 * Runs ShowManager on a real temporary program folder and checks what reaches the disk, the live
 * show and the operator. The test fixture supplies a prompter with scripted answers and hooks that
 * record calls; restart() swaps the context and manager while the folder stays, so a later load
 * sees just what was saved. Many tests save the show Alpha first, queue the answers, run one
 * command and compare bytes, names, questions and calls. Answers have to be queued before the
 * command that asks. The save-over tests repeat one save, failing or killing it at chosen steps.
 */
#include "engine/Context.h"
#include "engine/show/ShowManager.h"

#include "engine/core/IniFile.h"
#include "engine/show/GoldenShowFile.h"
#include "engine/show/RecordingShowHooks.h"
#include "engine/show/ShowFile.h"
#include "engine/show/ShowFileContent.h"
#include "engine/show/ProgramFolderTidy.h"
#include "support/RecordingSaveCalls.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"
#include "support/TreeSnapshot.h"

#include <gtest/gtest.h>

#include <csignal>
#include <memory>

using namespace brillor;
using namespace brillor::test;
namespace fs = std::filesystem;

namespace {

// A type with pan, tilt and a dimmer whose third channel has two named ranges.
// Writes a file, creating its folders.
void writeFile(const fs::path& p, const std::string& bytes)
{
    fs::create_directories(p.parent_path());
    writeFileBytes(p, bytes);
}

// Ranges are addressed as (range, channel): on channel 3, range 1 is "Open" from 128 to 255 and
// range 2 is "Closed" up to 127. Channels 1 and 2 get a role but no ranges.
void makeSpotType(ClsFixture& t, const std::string& name)
{
    t.taken = true;
    t.Name = name;
    t.ChannelsUsed = 3;
    t.iconpath = "icons\\spot.bmp";
    t.setChannel_prop(1, "pan");
    t.setChannel_prop(2, "tilt");
    t.setChannel_prop(3, "dimmer");
    t.setProperties(1, 3, "Open");
    t.setFrom(1, 3, 128);
    t.setToo(1, 3, 255);
    t.setProperties(2, 3, "Closed");
    t.setToo(2, 3, 127);
    t.panRange = 540;
    t.tiltRange = 270;
    t.beamAngle = 15;
    t.fixtureType = "Moving Yoke";
}

// Places fixture f of type slot `slot` on channels start..start+2.
void placeSpot(ShowState& s, int f, int slot, int start, const std::string& name)
{
    PlacedFixture& p = s.fixtures[static_cast<std::size_t>(f)];
    p.fixtureNames = name;
    p.fixtureType = static_cast<int16_t>(slot);
    p.fixtureIconTop = 100 * f;
    p.fixtureIconLeft = 50 * f;
    p.areaPanHigh = 250;
    p.areaTiltHigh = 240;
    p.areaPanLow = 5;
    p.areaTiltLow = 6;
    p.fixtureRotationX = 9000;
    p.fixtureBeamAngle = 1500;
    p.fixtureView = "View 2";
    // The fixture's name goes on its first channel alone, while role and type name go on all
    // three. A spot at start 10 thus puts its name on channel 10 and fills channels 10 to 12.
    s.channelFixtureName[static_cast<std::size_t>(start)] = name;
    const char* roles[] = {"pan", "tilt", "dimmer"};
    for (int k = 0; k < 3; ++k) {
        s.channelFunction[static_cast<std::size_t>(start + k)] = roles[k];
        // The type's name is copied as text, so makeSpotType() must have filled the slot before a
        // fixture is placed from it.
        s.channelFixtureType[static_cast<std::size_t>(start + k)] = s.fixtureTypeSlot(slot).Name;
    }
    s.fadeChannel[static_cast<std::size_t>(start + 2)] = 1;
    s.fixtureCount = static_cast<int16_t>(std::max<int>(s.fixtureCount, f));
}

// Members are destroyed in reverse order of declaration: the manager goes before the context it
// was built on, and both go before the prompter and hooks they were handed. Keep that order when
// adding a member.
class ShowManagerTest : public ::testing::Test {
protected:
    TempDir dir;
    ScriptedPrompter prompter;
    RecordingShowHooks hooks;
    std::unique_ptr<Context> ctx;
    std::unique_ptr<ShowManager> manager;

    void SetUp() override
    {
        for (const char* sub : {"Configurations", "Sequences", "Palettes"})
            fs::create_directories(dir.path() / sub);
        restart();
    }

    // A fresh program run on the same folder.
    void restart()
    {
        // The manager was built on the old context, which the next line destroys, so it has to go
        // first.
        manager.reset();
        ctx = std::make_unique<Context>(dir.path(), prompter);
        // A fresh context has no sized tables, and a save of such a show is refused; the start-up
        // sizing is done here by hand for one universe.
        ctx->show.channelCount = 512;
        ctx->show.redimForMoreUniverses(512);
        manager = std::make_unique<ShowManager>(*ctx, hooks, "4.62");
        // The show's life is heard as the calls are: in order.
        closing_ = ctx->show.life.closing.subscribe([this] { hooks.calls.push_back("closing"); });
        renamed_ = ctx->show.life.renamed.subscribe([this](const std::string& from, const std::string& to) {
            hooks.calls.push_back("renamed " + from + " " + to);
        });
    }
    Subscription closing_, renamed_;

    ShowState& show() { return ctx->show; }
    fs::path config(const std::string& name) const { return dir.path() / "Configurations" / name; }
    std::string startupFile() const { return readIniString(ctx->zelIni(), "StartupConfig", "File", "<none>"); }
    // Everything the show file would hold of the live show.
    std::string snapshot() { return ShowFile::write(captureShowFile(show())); }

    // The show "Alpha": one universe, two spots, a group, a 3D object; saved and current.
    void makeAlpha()
    {
        // The two spots take channels 1 to 3 and 10 to 12. The golden show has one fixture, so
        // anything that stays of Alpha after loading it shows in fixture 2 and on channel 10.
        ShowState& s = show();
        makeSpotType(s.fixtureTypeSlot(1), "MiniSpot");
        placeSpot(s, 1, 1, 1, "Spot A");
        placeSpot(s, 2, 1, 10, "Spot B");
        s.fixtureTypeCount = 1;
        s.extras.groupMembers[1] = "1,2";
        s.extras.groupNames[1] = "Spots";
        s.extras.objectList.push_back({"Stage", "stage.3ds", 255, 1, 2, 3, 0, 0, 0, 100, 100, 100, 0});
        // A bare file name, outside any show's folder: saving the show under another name leaves
        // it as it is.
        s.masterShortcutFiles[1] = "Intro.ASQ";
        s.currentConfigurationFile = "Alpha.ACF";
        s.setCurrentConfiguration("Alpha");
        manager->saveConfiguration(false, false, false);
        // A fatal assertion inside a helper leaves only the helper: the calling test goes on, then
        // without a saved Alpha.
        ASSERT_TRUE(fs::exists(config("Alpha.ACF")));
        // Saving Alpha may have asked and called things of its own; cleared here, the lists show a
        // test just what its own command did.
        prompter.asked.clear();
        hooks.calls.clear();
    }

    void makePage(const std::string& showName, const std::string& page, const std::string& file)
    {
        writeFile(dir.path() / "Sequences" / showName / page / file, "sequence");
    }
    bool pageFileExists(const std::string& showName, const std::string& page, const std::string& file) const
    {
        return fs::exists(dir.path() / "Sequences" / showName / page / file);
    }
};

TEST_F(ShowManagerTest, HandMadeFileLoadsToTheExpectedState)
{
    makeAlpha();
    const std::string golden = goldenShowBytes();
    writeFile(config("Golden.ACF"), golden);
    // Walls come back only if the ceiling's picture lies here. Without it the walls would load
    // empty, and the save at the end could not give the golden bytes back.
    writeFile(dir.path() / "3dObjects" / "Wall Textures" / "sky.bmp", "picture");
    // The patch's re-analysis gives every fixture the full area; the stored area must win.
    hooks.onRefreshLoadedFixtureTypes = [this] {
        // The hook widens the pan area to 0..255 during the load. The file's 20..200 must come out
        // at the end, so the stored area has to be put back after this call, not before it.
        show().fixtures[1].areaPanHigh = 255;
        show().fixtures[1].areaPanLow = 0;
    };

    show().strobeChaseState[3] = 1; // left by the show before, where channel 3 strobed

    manager->loadTheConfiguration(false, config("Golden.ACF").string());

    ShowState& s = show();
    EXPECT_TRUE(prompter.messages().empty());
    EXPECT_TRUE(s.configurationLoaded);
    EXPECT_EQ(s.currentConfigurationFile, "Golden.ACF");
    EXPECT_EQ(s.currentConfiguration(), "Golden");
    EXPECT_EQ(startupFile(), "Golden.ACF");
    EXPECT_EQ(s.channelCount, 512);
    EXPECT_EQ(s.fixtureCount, 1);
    EXPECT_TRUE(s.fadeChannel[3]);
    EXPECT_EQ(s.channelFunction[1], "pan");
    EXPECT_EQ(s.channelFunction[10], "none"); // Alpha's second spot is gone
    EXPECT_TRUE(s.invertChannel[2]);
    EXPECT_TRUE(s.syncChannel[5]);
    EXPECT_EQ(s.channelSyncSource[5], 3);
    EXPECT_TRUE(s.dmxPilotChannel[7]);
    EXPECT_EQ(s.strobeRateMax[4], 200);
    EXPECT_EQ(s.strobeRateMin[4], 10);
    EXPECT_TRUE(s.strobeChaseState[4]); // a strobe rate minimum above 0 holds the strobe chase
    EXPECT_FALSE(s.strobeChaseState[3]);
    EXPECT_TRUE(s.strobeIntensityChannel[6]);
    EXPECT_EQ(s.channelFixtureName[1], "Spot A");
    EXPECT_EQ(s.channelFixtureType[3], "MiniSpot");
    EXPECT_EQ(s.channelMin[1], 5);
    EXPECT_EQ(s.channelMax[1], 250);
    EXPECT_EQ(s.dmxPilotFiles[1], "odiva.DPC");
    EXPECT_EQ(s.masterShortcutFiles[1], "Seq1.ASQ");
    EXPECT_EQ(s.channelReservedText[9], "keep me");
    EXPECT_EQ(s.channelSceneInterval[1], 4);
    EXPECT_EQ(s.viewNames[2], "View 2");

    const PlacedFixture& f = s.fixtures[1];
    EXPECT_EQ(f.fixtureNames, "Spot A");
    EXPECT_EQ(f.fixtureIconTop, 1200);
    EXPECT_EQ(f.fixtureIconLeft, 3400);
    EXPECT_EQ(f.areaPanHigh, 200);
    EXPECT_EQ(f.areaTiltHigh, 180);
    EXPECT_EQ(f.areaPanLow, 20);
    EXPECT_EQ(f.areaTiltLow, 30);
    EXPECT_EQ(f.fixtureRotationZ, 300);
    EXPECT_EQ(f.fixtureBeamAngle, 1250);
    EXPECT_EQ(f.fixtureView, "View 2");
    EXPECT_EQ(f.fixtureMatrixFlag, "YesMatrix");
    EXPECT_EQ(f.fixtureMatrixX, 2);
    EXPECT_EQ(f.fixtureMatrixName, "M1");
    EXPECT_EQ(s.fixtures[2].fixtureNames, ""); // Alpha's row 2 was cleared

    // Slots count from 1, so the 25 built-in ones need 26 entries. A show whose highest type is in
    // slot 27 has 28.
    ASSERT_EQ(s.fixtureTypes.size(), 26u);
    EXPECT_EQ(s.fixtureTypeCount, 1);
    const ClsFixture& t = s.fixtureTypeSlot(1);
    EXPECT_TRUE(t.taken);
    EXPECT_EQ(t.Name, "MiniSpot");
    EXPECT_EQ(t.ChannelsUsed, 3);
    EXPECT_EQ(t.iconpath, "icons\\spot.bmp");
    EXPECT_EQ(t.Channel_prop(3), "dimmer");
    EXPECT_EQ(t.dimmmerChannel, 3);
    EXPECT_EQ(t.properties(1, 3), "Open");
    EXPECT_EQ(t.from(1, 3), 128);
    EXPECT_EQ(t.too(1, 3), 255);
    EXPECT_EQ(t.properties(2, 3), "Closed");
    EXPECT_EQ(t.too(2, 3), 127);
    EXPECT_EQ(t.panRange, 540);
    EXPECT_EQ(t.fixtureType, "Moving Yoke");
    EXPECT_FALSE(s.fixtureTypeSlot(2).taken);

    const ShowExtras& x = s.extras;
    EXPECT_EQ(x.vizDetachedX[1], 100);
    EXPECT_EQ(x.strobeRateMinimum, 12);
    EXPECT_EQ(x.strobeIntensityMinimum, 34);
    EXPECT_EQ(x.groupMembers[1], "1");
    EXPECT_EQ(x.groupNames[1], "Front");
    EXPECT_EQ(x.playbackNames[2], "Chase");
    EXPECT_EQ(x.scheduleShortcutFiles[3], "s.ASQ");
    EXPECT_FLOAT_EQ(x.roomDimensions[2], 8.0f);
    ASSERT_EQ(x.objectList.size(), 1u);
    EXPECT_EQ(x.objectList[0].fileNamePath, "models\\truss.3ds");
    EXPECT_EQ(x.objectList[0].zRotation, 6);
    EXPECT_EQ(x.myClsWallImages.ceiling, "sky.bmp");
    EXPECT_EQ(x.myClsWallImages.floor, "wood.bmp");

    EXPECT_NE(std::find(hooks.statuses.begin(), hooks.statuses.end(), "LOADING FIXTURE TRAITS  'Closed'"),
              hooks.statuses.end());
    EXPECT_TRUE(hooks.called("status Brillor Stage Lighting Controller 4.62 || Show Name: Golden"));
    for (const char* call : {"findPanandTilt 1", "findIfBeamHasShutter 1", "findifcolormixer 1", "findlightclass 1",
                             "getFixtureDimmersandFoggers", "findSyncChannels", "fixtureLayout 1", "loadsyncmem",
                             "reDimAllPlaybackControls", "clkAddPlaybackControl 0 main", "updateWebInterface"})
        EXPECT_TRUE(hooks.called(call)) << call;
    // The mode switch closes the load; a call added after it would fail here, while the loop above
    // accepts its calls in any order.
    EXPECT_EQ(hooks.calls.back(), "switchSoftwareMode");

    // Saving the untouched show gives the hand-made bytes back.
    manager->saveConfiguration(false, false, false);
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing two whole binary files.
    EXPECT_TRUE(readFileBytes(config("Golden.ACF")) == golden);
}

TEST_F(ShowManagerTest, TypesAboveSlot25ComeBackFromTheirRecords)
{
    GoldenShow g;
    // 27 is the highest slot and 2 the number of records, for slots 26 and 27. Both lie beyond the
    // built-in tables, so the type list has to grow from 26 to 28 entries.
    g.moreTypesAnnounced = 27;
    g.moreTypesWritten = 2;
    writeFile(config("More.ACF"), goldenShowBytes(g));

    manager->loadConfiguration(config("More.ACF").string(), 0);

    ASSERT_TRUE(show().configurationLoaded);
    ASSERT_EQ(show().fixtureTypes.size(), 28u);
    EXPECT_EQ(show().fixtureTypeCount, 27);
    const ClsFixture& t = show().fixtureTypeSlot(27);
    EXPECT_TRUE(t.taken);
    EXPECT_EQ(t.Name, "Extra");
    EXPECT_EQ(t.ChannelsUsed, 1);
    EXPECT_EQ(t.iconpath, "");
    EXPECT_EQ(t.Channel_prop(1), "dimmer");
    EXPECT_EQ(t.properties(1, 3), "Open");
    EXPECT_EQ(t.from(1, 3), 128);
    EXPECT_EQ(t.too(1, 3), 255);
    EXPECT_EQ(t.properties(2, 3), "Closed");
    EXPECT_EQ(t.too(2, 3), 127);
    EXPECT_EQ(t.properties(3, 2), "");
    EXPECT_NE(std::find(hooks.statuses.begin(), hooks.statuses.end(), "Loading More Fixture Types:27"),
              hooks.statuses.end());
}

class ShowRoundTrip : public ShowManagerTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(ShowRoundTrip, SaveLoadSaveGivesTheSameBytes)
{
    const int32_t n = GetParam();
    ShowState& s = show();
    s.channelCount = n;
    s.redimForMoreUniverses(n);
    makeSpotType(s.fixtureTypeSlot(1), "MiniSpot");
    // Slot 30 is stored as an extra-type record and slot 1 in the built-in tables, so one show
    // goes through both forms. The record holds less: this type's panRange of 540 comes back as 0.
    makeSpotType(s.fixtureTypeSlot(30), "Far Spot"); // beyond the 25 built-in slots
    s.fixtureTypeSlot(1).setChannel_prop(33, "zoom");  // channels above 32 are not stored
    s.fixtureTypeSlot(30).setChannel_prop(33, "zoom");
    placeSpot(s, 1, 1, 1, "Spot A");
    placeSpot(s, 2, 30, n - 2, "Spot Z"); // the last channels of the last universe
    s.fixtureTypeCount = 30;
    s.channelReservedText[static_cast<std::size_t>(n)] = "last";
    s.extras.objectList.push_back({std::string(255, 'A'), "truss.3ds", 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0});
    s.extras.objectList.push_back({"Floor" + std::string(250, ' '), "floor.3ds", 0, -1, -2, -3, 0, 90, 0, 1, 1, 1, 0});
    s.extras.myClsWallImages = {"c.bmp", "l.bmp", "r.bmp", "b.bmp", "f.bmp", "floor.bmp"};
    // The ceiling's picture alone has to be on disk for all six wall names to survive the load;
    // without it the second save would differ from the first.
    writeFile(dir.path() / "3dObjects" / "Wall Textures" / "c.bmp", "picture");
    s.extras.roomDimensions = {12.5f, 4.0f, 9.25f};
    s.extras.vizDetachedBeamAngle[256] = 4500;
    s.currentConfigurationFile = "Trip.ACF";
    manager->saveConfiguration(false, false, false);
    const std::string first = readFileBytes(config("Trip.ACF"));
    ASSERT_FALSE(first.empty());

    // A new run on the same folder: what the checks below see comes from the file, not from
    // memory.
    restart();
    manager->loadTheConfiguration(false, config("Trip.ACF").string());
    ASSERT_TRUE(show().configurationLoaded);
    EXPECT_EQ(show().channelCount, n);
    EXPECT_EQ(show().channelReservedText[static_cast<std::size_t>(n)], "last");
    EXPECT_EQ(show().fixtures[2].fixtureNames, "Spot Z");
    ASSERT_EQ(show().fixtureTypes.size(), 31u);
    const ClsFixture& far = show().fixtureTypeSlot(30);
    EXPECT_EQ(far.Name, "Far Spot");
    EXPECT_EQ(far.too(1, 3), 255);
    EXPECT_EQ(far.panRange, 0); // the extra-type record has no field for it
    EXPECT_EQ(far.Channel_prop(33), "");
    EXPECT_EQ(show().fixtureTypeSlot(1).Channel_prop(33), "");
    EXPECT_EQ(show().fixtureTypeSlot(1).Channel_prop(3), "dimmer");
    EXPECT_EQ(show().extras.objectList.size(), 2u);
    EXPECT_EQ(show().extras.myClsWallImages.rightWall, "r.bmp");

    show().showChanged = true;
    manager->saveConfiguration(false, false, false);
    EXPECT_TRUE(readFileBytes(config("Trip.ACF")) == first);
    // The trailer: n, n / 512, 2 objects, then the marker.
    BinaryReader trailer(std::string_view(first).substr(first.size() - ShowFile::kTrailerSize));
    EXPECT_EQ(trailer.i32(), n);
    EXPECT_EQ(trailer.i32(), n / 512);
    EXPECT_EQ(trailer.i32(), 2);
}

INSTANTIATE_TEST_SUITE_P(Universes, ShowRoundTrip, ::testing::Values(512, 1024));

TEST_F(ShowManagerTest, DamagedFileIsRefusedAndTheCurrentShowStays)
{
    makeAlpha();
    GoldenShow tooMany;
    tooMany.trailerChannels = 65 * 512;
    GoldenShow junk;
    junk.bytesBeforeTrailer = "xx";
    const std::string golden = goldenShowBytes();
    const std::vector<std::pair<const char*, std::string>> files = {
        {"truncated", golden.substr(0, golden.size() / 2)},
        {"too short for a trailer", golden.substr(0, 100)},
        {"oversize", goldenShowBytes(tooMany)},
        {"inconsistent", goldenShowBytes(junk)},
    };
    // The live show in the form it would be saved; comparing it after each refusal covers all
    // stored fields at once.
    const std::string before = snapshot();
    for (const auto& [what, bytes] : files) {
        prompter.asked.clear();
        hooks.calls.clear();
        writeFile(config("Bad.ACF"), bytes);
        manager->loadTheConfiguration(false, config("Bad.ACF").string());

        const auto messages = prompter.messages();
        ASSERT_EQ(messages.size(), 1u) << what;
        // rfind with position 0 can match at the very start alone, so this asks that the message
        // begins with the text; the reason that follows it may differ from file to file.
        EXPECT_EQ(messages[0].rfind("Error loading Configuration File ", 0), 0u) << what << ": " << messages[0];
        EXPECT_FALSE(show().configurationLoaded) << what;
        // A refused load leaves three things in step: the current file name, the file opened at
        // the next start and the show itself. Changing one without the others could save one show
        // over another.
        EXPECT_EQ(show().currentConfigurationFile, "Alpha.ACF") << what;
        EXPECT_EQ(startupFile(), "Alpha.ACF") << what;
        EXPECT_TRUE(snapshot() == before) << what;
        EXPECT_FALSE(hooks.called("reDimAllPlaybackControls")) << what;
        EXPECT_FALSE(hooks.called("findlightclass 1")) << what;
        // The load command still ends with output and simulation running.
        EXPECT_TRUE(hooks.called("outputTimer on")) << what;
        EXPECT_TRUE(hooks.called("simulation on")) << what;
    }

    prompter.asked.clear();
    manager->loadConfiguration(config("Missing.ACF").string(), 0);
    ASSERT_EQ(prompter.messages().size(), 1u);
    EXPECT_NE(prompter.messages()[0].find("Error loading Configuration File cannot open"), std::string::npos);

    prompter.asked.clear();
    manager->loadConfiguration("", 1); // the open dialog is cancelled
    EXPECT_EQ(prompter.messages(), std::vector<std::string>{"Error loading Configuration File Cancel was selected."});
    EXPECT_TRUE(snapshot() == before);
}

TEST_F(ShowManagerTest, InterruptedSaveLeavesThePreviousFile)
{
    makeAlpha();
    const std::string saved = readFileBytes(config("Alpha.ACF"));
    // From here to the end of the test writes fail, so Alpha has to be saved before this line.
    const test::FailingSaves failing; // the temporary file cannot be written
    show().fixtures[1].fixtureNames = "Renamed";
    show().showChanged = true;
    show().sequenceChanged = true;

    manager->saveConfiguration(false, false, false);

    ASSERT_EQ(prompter.messages().size(), 1u);
    EXPECT_EQ(prompter.messages()[0].rfind("error saving file ", 0), 0u);
    EXPECT_TRUE(readFileBytes(config("Alpha.ACF")) == saved);
    // Both flags must survive a failed save. Cleared, they would claim that the rename is on disk
    // while the file still has the old name.
    EXPECT_TRUE(show().showChanged);
    EXPECT_TRUE(show().sequenceChanged);
}

TEST_F(ShowManagerTest, RangeBoundOutsideAByteFailsTheSave)
{
    makeAlpha();
    const std::string saved = readFileBytes(config("Alpha.ACF"));
    // Range 5 of channel 2 has no name, yet its bound counts: 300 is above 255, the most a byte
    // holds. The live type accepts the value, so the save is where it is caught, before the old
    // file is touched.
    show().fixtureTypeSlot(1).setToo(5, 2, 300);
    show().showChanged = true;
    manager->saveConfiguration(false, false, false);
    EXPECT_EQ(prompter.messages(), std::vector<std::string>{"error saving file Overflow"});
    EXPECT_TRUE(readFileBytes(config("Alpha.ACF")) == saved);
    EXPECT_TRUE(show().showChanged);
}

TEST_F(ShowManagerTest, UnsizedShowIsNotWritten)
{
    // A second context on the same folder, without the sizing that restart() does. Writing it
    // would turn tables of the wrong length into a file, so the save stops with a message and
    // creates none.
    Context fresh(dir.path(), prompter); // before start-up sized the tables
    fresh.show.currentConfigurationFile = "Alpha.ACF";
    ShowManager freshManager(fresh, hooks, "4.62");
    freshManager.saveConfiguration(false, false, false);
    EXPECT_EQ(prompter.messages(),
              std::vector<std::string>{"error saving file the show's tables are not sized for its channels"});
    EXPECT_FALSE(fs::exists(config("Alpha.ACF")));
}

TEST_F(ShowManagerTest, ShowLoadedFromElsewhereBecomesTheCurrentShow)
{
    makeAlpha();
    const std::string alpha = readFileBytes(config("Alpha.ACF"));
    // A file from outside Configurations is copied in under its own name. From then on the copy is
    // the show: the save below changes Configurations/Beta.ACF and leaves the original on the
    // stick as it was.
    const fs::path elsewhere = dir.path() / "usb stick" / "Beta.ACF";
    const std::string beta = goldenShowBytes();
    writeFile(elsewhere, beta);

    manager->loadTheConfiguration(false, elsewhere.string());

    ASSERT_TRUE(show().configurationLoaded);
    EXPECT_EQ(show().currentConfigurationFile, "Beta.ACF");
    EXPECT_EQ(startupFile(), "Beta.ACF");
    EXPECT_TRUE(readFileBytes(config("Beta.ACF")) == beta);
    // The next save without a dialog writes the loaded show, never over Alpha.
    show().fixtures[1].fixtureNames = "Changed";
    manager->saveConfiguration(false, false, false);
    EXPECT_TRUE(readFileBytes(config("Alpha.ACF")) == alpha);
    EXPECT_FALSE(readFileBytes(config("Beta.ACF")) == beta);
    EXPECT_TRUE(readFileBytes(elsewhere) == beta);
    EXPECT_TRUE(prompter.messages().empty());
}

TEST_F(ShowManagerTest, ShortNameFromElsewhereBecomesTheCurrentShowToo)
{
    makeAlpha();
    const fs::path elsewhere = dir.path() / "a.ACF";
    writeFile(elsewhere, goldenShowBytes());
    manager->loadConfiguration(elsewhere.string(), 0);
    EXPECT_EQ(show().currentConfigurationFile, "a.ACF");
    EXPECT_EQ(show().currentConfiguration(), "a");
    EXPECT_TRUE(fs::exists(config("a.ACF")));
}

TEST_F(ShowManagerTest, LoadFromElsewhereAsksBeforeReplacingAShowOfTheSameName)
{
    makeAlpha();
    const std::string alpha = readFileBytes(config("Alpha.ACF"));
    const fs::path elsewhere = dir.path() / "stick" / "Alpha.ACF";
    const std::string other = goldenShowBytes();
    writeFile(elsewhere, other);
    const std::string before = snapshot();

    // Declining stops the load before anything changes: the file in Configurations and the live
    // show both stay. With Yes, further down, the bytes from elsewhere replace Alpha's file and
    // are loaded.
    prompter.messageAnswers = {MessageAnswer::No};
    manager->loadTheConfiguration(false, elsewhere.string());
    EXPECT_TRUE(prompter.wasAsked("already exists in Configurations"));
    EXPECT_FALSE(show().configurationLoaded);
    EXPECT_TRUE(readFileBytes(config("Alpha.ACF")) == alpha);
    EXPECT_TRUE(snapshot() == before);

    prompter.messageAnswers = {MessageAnswer::Yes};
    manager->loadTheConfiguration(false, elsewhere.string());
    EXPECT_TRUE(show().configurationLoaded);
    EXPECT_TRUE(readFileBytes(config("Alpha.ACF")) == other);
    EXPECT_EQ(show().fixtures[1].fixtureNames, "Spot A");
}

TEST_F(ShowManagerTest, NewShowNamedInTheDialogLeavesOtherShowsAlone)
{
    makeAlpha();
    const std::string alpha = readFileBytes(config("Alpha.ACF"));
    makePage("Alpha", "Page 1", "x.ASQ");
    makePage("Other", "Page 1", "y.ASQ");
    // Two universes and a disconnected visualizer are states the new show must not inherit: it is
    // written with 512 channels and the setting goes back to False.
    show().channelCount = 1024;
    show().redimForMoreUniverses(1024);
    writeIniString(ctx->zelIni(), "Visualizer", "Disconnect", "True");
    prompter.fileAnswers = {config("Gamma.ACF").string()};

    manager->clearConfig(false);

    // The naming dialog has to come first: saved before it, the empty show would land in Alpha's
    // file.
    EXPECT_EQ(prompter.asked.front().kind, "save");
    EXPECT_TRUE(prompter.messages().empty()); // Gamma has no pages: nothing to ask
    EXPECT_TRUE(readFileBytes(config("Alpha.ACF")) == alpha);
    EXPECT_TRUE(pageFileExists("Alpha", "Page 1", "x.ASQ"));
    EXPECT_TRUE(pageFileExists("Other", "Page 1", "y.ASQ"));
    const ShowFileData gamma = ShowFile::read(readFileBytes(config("Gamma.ACF")));
    EXPECT_EQ(gamma.channelCount, 512);
    EXPECT_EQ(gamma.fixtureCount, 0);
    EXPECT_TRUE(gamma.extras.objectList.empty());
    EXPECT_EQ(gamma.fixtureNames[0], "");
    EXPECT_EQ(show().currentConfigurationFile, "Gamma.ACF");
    EXPECT_EQ(startupFile(), "Gamma.ACF");
    EXPECT_EQ(readIniString(ctx->zelIni(), "Visualizer", "Disconnect", ""), "False");
    EXPECT_FALSE(show().showChanged);
    for (const char* call : {"clearSequenceInChaser 1", "makePalleteDirectories", "createPalletes", "cmdCreateNew_Click",
                             "reopenStageView", "status Brillor Stage Lighting Controller 4.62 || Show Name: Gamma"})
        EXPECT_TRUE(hooks.called(call)) << call;
}

// Save Show As to a new name takes the show along whole: the MASTER shortcuts to the show's
// own sequences name the new name's copies, in the file written and in the show; what runs
// is told the new name; bindings to another show's sequences stay as they were. A save
// under the same name renames nothing.
TEST_F(ShowManagerTest, SaveShowAsTakesTheShowsOwnShortcutsToTheNewName)
{
    makeAlpha();
    makePage("Alpha", "Page 1", "x.ASQ");
    // A shortcut moves along when its first folder is the show's name, compared without regard to
    // case and with either slash; the rest of the path keeps its spelling. Alphabet merely starts
    // with the name, Other\Alpha has it as the second folder, and the last two rows name no folder
    // at all, so these four stay. Replacing the name wherever it occurs would break three of them.
    const struct {
        std::string bound, after;
    } rows[] = {
        {"Alpha\\Page 1\\x.ASQ", "Delta\\Page 1\\x.ASQ"},
        {"alpha/Page 2/y.ASQ", "Delta/Page 2/y.ASQ"},
        {"Alphabet\\Page 1\\x.ASQ", "Alphabet\\Page 1\\x.ASQ"},
        {"Other\\Alpha\\x.ASQ", "Other\\Alpha\\x.ASQ"},
        {"Intro.ASQ", "Intro.ASQ"},
        {"Alpha", "Alpha"},
    };
    // The live list counts its shortcuts from 1, so row i goes to shortcut i + 1; the file's list
    // has it at i.
    for (std::size_t i = 0; i < std::size(rows); ++i)
        show().masterShortcutFiles[i + 1] = rows[i].bound;
    prompter.fileAnswers = {config("Delta.ACF").string()};
    manager->saveShowAs();
    ASSERT_EQ(show().currentConfigurationFile, "Delta.ACF") << ::testing::PrintToString(prompter.messages());

    // The file's list starts at the show's first slot.
    const ShowFileData delta = ShowFile::read(readFileBytes(config("Delta.ACF")));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        EXPECT_EQ(show().masterShortcutFiles[i + 1], rows[i].after) << rows[i].bound;
        EXPECT_EQ(delta.masterShortcutFiles[i], rows[i].after) << rows[i].bound;
    }
    EXPECT_EQ(ShowFile::read(readFileBytes(config("Alpha.ACF"))).masterShortcutFiles[0], "Intro.ASQ")
        << "the old show's file is not touched";
    EXPECT_EQ(hooks.count("renamed Alpha Delta"), 1);

    // Under its own name again: nothing is renamed.
    hooks.calls.clear();
    prompter.fileAnswers = {config("Delta.ACF").string()};
    manager->saveShowAs();
    EXPECT_EQ(show().masterShortcutFiles[1], "Delta\\Page 1\\x.ASQ");
    EXPECT_EQ(hooks.count("renamed Delta Delta"), 0);
    // The count above rules out one exact text; this loop rules out a rename between any two
    // names.
    for (const std::string& call : hooks.calls)
        EXPECT_EQ(call.rfind("renamed", 0), std::string::npos) << call;
}

TEST_F(ShowManagerTest, NewShowWithTheDialogCancelledWritesNothing)
{
    makeAlpha();
    const std::string alpha = readFileBytes(config("Alpha.ACF"));
    makePage("Alpha", "Page 1", "x.ASQ");

    manager->clearConfig(false);

    EXPECT_TRUE(readFileBytes(config("Alpha.ACF")) == alpha);
    EXPECT_FALSE(fs::exists(config("newConfiguration.ACF")));
    EXPECT_TRUE(pageFileExists("Alpha", "Page 1", "x.ASQ"));
    // The cleared show carries the proposed name with no file behind it. It stays marked as
    // changed, and the next start still opens Alpha.
    EXPECT_EQ(show().currentConfigurationFile, "newConfiguration.ACF");
    EXPECT_TRUE(show().showChanged);
    EXPECT_EQ(startupFile(), "Alpha.ACF");
}

TEST_F(ShowManagerTest, NewShowLeftUnnamedNeverTakesOverTheShowOfThatName)
{
    makeAlpha();
    // An earlier new show was saved under the proposed name and has pages of its own.
    const std::string earlier = goldenShowBytes();
    writeFile(config("newConfiguration.ACF"), earlier);
    makePage("newConfiguration", "Page 1", "n.ASQ");

    // Two Yes answers wait here, so a question about deleting pages or replacing the file would be
    // granted and the checks below would fail. The clear has to come through without asking.
    prompter.messageAnswers = {MessageAnswer::Yes, MessageAnswer::Yes};
    manager->clearConfig(false); // the naming dialog is cancelled
    EXPECT_TRUE(prompter.messages().empty());
    EXPECT_TRUE(pageFileExists("newConfiguration", "Page 1", "n.ASQ"));
    EXPECT_FALSE(hooks.called("createPalletes")); // its generated palettes are not regenerated away
    EXPECT_EQ(show().currentConfigurationFile, "newConfiguration.ACF");

    // Patching and the like save without a dialog: the earlier show is replaced only on Yes.
    prompter.messageAnswers.clear();
    // With the unused answers gone the question gets No, the prompter's answer when none is
    // queued. The show then stays changed and the earlier file keeps its bytes.
    manager->saveConfiguration(false, false, false);
    EXPECT_TRUE(prompter.wasAsked("\"newConfiguration\" already exists in Configurations"));
    EXPECT_TRUE(readFileBytes(config("newConfiguration.ACF")) == earlier);
    EXPECT_TRUE(show().showChanged);

    prompter.asked.clear();
    prompter.messageAnswers = {MessageAnswer::Yes};
    manager->saveConfiguration(false, false, false);
    EXPECT_EQ(ShowFile::read(readFileBytes(config("newConfiguration.ACF"))).fixtureCount, 0);
    EXPECT_FALSE(show().showChanged);
    prompter.asked.clear();
    manager->saveConfiguration(false, false, false); // now the show's own file: no question
    EXPECT_TRUE(prompter.asked.empty());
}

TEST_F(ShowManagerTest, UnnamedNewShowNamedLaterTakesNoOtherShowsPages)
{
    makeAlpha();
    writeFile(config("newConfiguration.ACF"), goldenShowBytes());
    makePage("newConfiguration", "Page 1", "n.ASQ");
    // The show now has the same name as a show on disk whose pages are not its own. Saving under a
    // new name otherwise copies the folders of the old name, and here that would hand Zeta a
    // stranger's pages.
    manager->clearConfig(false); // the naming dialog is cancelled

    prompter.fileAnswers = {config("Zeta.ACF").string()};
    manager->saveConfiguration(true, true, true); // the top bar's save names it
    EXPECT_EQ(show().currentConfigurationFile, "Zeta.ACF");
    EXPECT_FALSE(pageFileExists("Zeta", "Page 1", "n.ASQ"));
    EXPECT_TRUE(pageFileExists("newConfiguration", "Page 1", "n.ASQ"));
}

TEST_F(ShowManagerTest, SavingElsewhereUnderAnotherShowsNameAsksBeforeTouchingIt)
{
    makeAlpha();
    makePage("Alpha", "Page 1", "x.ASQ");
    const std::string beta = goldenShowBytes();
    writeFile(config("Beta.ACF"), beta);
    makePage("Beta", "Page 1", "b.ASQ");
    // Same name, other folder: the chosen path itself is free, but the show of this name in
    // Configurations would be replaced once the saved file became the current show.
    const fs::path elsewhere = dir.path() / "stick" / "Beta.ACF";
    fs::create_directories(elsewhere.parent_path());

    prompter.fileAnswers = {elsewhere.string()};
    manager->saveConfiguration(true, true, true); // the top bar's save; the scripted answer is No
    EXPECT_TRUE(prompter.wasAsked("\"Beta\" already exists in Configurations"));
    EXPECT_FALSE(pageFileExists("Beta", "Page 1", "x.ASQ")); // Beta's folders are not merged with Alpha's
    EXPECT_TRUE(readFileBytes(config("Beta.ACF")) == beta);
    // After No the operator still gets the file on the stick, while the program stays with Alpha,
    // so the current show and the next start do not switch to a file outside Configurations.
    EXPECT_TRUE(fs::exists(elsewhere)); // written where the operator chose
    EXPECT_EQ(show().currentConfigurationFile, "Alpha.ACF");
    EXPECT_EQ(startupFile(), "Alpha.ACF");

    prompter.fileAnswers = {elsewhere.string()};
    prompter.messageAnswers = {MessageAnswer::Yes};
    manager->saveConfiguration(true, true, true);
    EXPECT_TRUE(pageFileExists("Beta", "Page 1", "x.ASQ"));
    EXPECT_TRUE(readFileBytes(config("Beta.ACF")) == readFileBytes(elsewhere));
    EXPECT_EQ(show().currentConfigurationFile, "Beta.ACF");
}

// Saved elsewhere under the name of a show kept in Configurations, the file goes without the
// show's folders: its MASTER shortcuts go on naming the folders that hold its sequences.
TEST_F(ShowManagerTest, AShowSavedElsewhereWithoutItsFoldersKeepsItsShortcuts)
{
    makeAlpha();
    makePage("Alpha", "Page 1", "x.ASQ");
    writeFile(config("Beta.ACF"), goldenShowBytes());
    // This shortcut lies under Alpha's own folder and would be renamed to Beta in an ordinary save
    // under that name. After No the pages are not copied, so a renamed shortcut would point at a
    // file Beta's folder does not have.
    show().masterShortcutFiles[1] = "Alpha\\Page 1\\x.ASQ";
    const fs::path elsewhere = dir.path() / "stick" / "Beta.ACF";
    fs::create_directories(elsewhere.parent_path());

    prompter.fileAnswers = {elsewhere.string()};
    manager->saveConfiguration(true, true, true); // the scripted answer to "Replace it?" is No
    ASSERT_TRUE(prompter.wasAsked("\"Beta\" already exists in Configurations"));
    EXPECT_EQ(ShowFile::read(readFileBytes(elsewhere)).masterShortcutFiles[0], "Alpha\\Page 1\\x.ASQ");
    EXPECT_EQ(show().masterShortcutFiles[1], "Alpha\\Page 1\\x.ASQ");

    // Taken into Configurations, with the folders: the copies' names.
    prompter.fileAnswers = {elsewhere.string()};
    prompter.messageAnswers = {MessageAnswer::Yes};
    manager->saveConfiguration(true, true, true);
    EXPECT_EQ(ShowFile::read(readFileBytes(config("Beta.ACF"))).masterShortcutFiles[0], "Beta\\Page 1\\x.ASQ");
    EXPECT_EQ(show().masterShortcutFiles[1], "Beta\\Page 1\\x.ASQ");
}

// Records where the file dialogs open and what they offer.
class DialogRecorder : public ScriptedPrompter {
public:
    struct Dialog {
        std::string title, folder;
        std::vector<std::string> filters;
        bool operator==(const Dialog&) const = default;
    };
    std::vector<Dialog> dialogs;

    std::optional<std::string> openFile(const std::string& title, const std::string& folder,
                                        const std::vector<std::string>& filters) override
    {
        // Recorded first and then passed on, so scripted file answers still work and a cancelled
        // dialog is listed too.
        dialogs.push_back({title, folder, filters});
        return ScriptedPrompter::openFile(title, folder, filters);
    }
    std::optional<std::string> saveFile(const std::string& title, const std::string& folder,
                                        const std::vector<std::string>& filters) override
    {
        dialogs.push_back({title, folder, filters});
        return ScriptedPrompter::saveFile(title, folder, filters);
    }
};

TEST(ShowDialogs, OpenAndSaveDialogsStartInConfigurations)
{
    TempDir dir;
    DialogRecorder prompter;
    RecordingShowHooks hooks;
    Context ctx(dir.path(), prompter);
    ctx.show.channelCount = 512;
    ctx.show.redimForMoreUniverses(512);
    ctx.show.currentConfigurationFile = "Alpha.ACF";
    ShowManager manager(ctx, hooks, "4.62");

    // Neither dialog has an answer, so both are cancelled; what counts is how they were opened.
    // Load starts in the folder, save in the same folder with the current file name proposed.
    manager.loadConfiguration("", 1);
    manager.saveConfiguration(true, true, false);

    const fs::path configurations = dir.path() / "Configurations";
    EXPECT_EQ(prompter.dialogs,
              (std::vector<DialogRecorder::Dialog>{
                  {"Load Show / Configuration", configurations.string(), {"*.ACF"}},
                  {"Name and Save Show/Configuration File", (configurations / "Alpha.ACF").string(), {"(*.ACF)"}}}));
}

TEST_F(ShowManagerTest, ClearKeepingTheNameAsksBeforeDeletingItsPages)
{
    makeAlpha();
    makePage("Alpha", "Page 1", "x.ASQ");
    makePage("Alpha", "Page 2", "z.ASQ");
    makePage("Other", "Page 1", "y.ASQ");
    writeFile(dir.path() / "Palettes" / "Alpha" / "Color" / "red.USF", "preset");

    manager->clearConfig(true); // the scripted answer is No
    EXPECT_TRUE(prompter.wasAsked("Delete the button pages of the show \"Alpha\""));
    EXPECT_TRUE(pageFileExists("Alpha", "Page 1", "x.ASQ"));
    EXPECT_EQ(ShowFile::read(readFileBytes(config("Alpha.ACF"))).fixtureCount, 0); // saved empty, same name

    prompter.messageAnswers = {MessageAnswer::Yes};
    // On Yes the page folders of this show go whole, while another show's pages and this show's
    // palettes stay.
    manager->clearConfig(true);
    EXPECT_FALSE(fs::exists(dir.path() / "Sequences" / "Alpha" / "Page 1"));
    EXPECT_FALSE(fs::exists(dir.path() / "Sequences" / "Alpha" / "Page 2"));
    EXPECT_TRUE(pageFileExists("Other", "Page 1", "y.ASQ"));
    EXPECT_TRUE(fs::exists(dir.path() / "Palettes" / "Alpha" / "Color" / "red.USF"));
    EXPECT_EQ(show().currentConfigurationFile, "Alpha.ACF");
}

TEST_F(ShowManagerTest, SavingUnderANewNameCopiesTheShowFolders)
{
    makeAlpha();
    makePage("Alpha", "Page 1", "x.ASQ");
    writeFile(dir.path() / "Palettes" / "Alpha" / "Color" / "red.USF", "preset");

    prompter.fileAnswers = {config("Alpha.ACF").string()};
    manager->saveConfiguration(true, true, true); // same name: nothing to copy
    // The one entry in Sequences is Alpha's folder; a second would be a copy made for a save that
    // changed no name.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path() / "Sequences"), fs::directory_iterator()), 1);

    // The dialog's answer lacks the extension, so the name has to be completed to Delta.ACF for
    // the file, while the folders take the plain name Delta.
    prompter.fileAnswers = {(dir.path() / "Configurations" / "Delta").string()}; // no extension typed
    manager->saveConfiguration(true, true, true);
    EXPECT_TRUE(fs::exists(config("Delta.ACF")));
    EXPECT_TRUE(pageFileExists("Delta", "Page 1", "x.ASQ"));
    EXPECT_TRUE(fs::exists(dir.path() / "Palettes" / "Delta" / "Color" / "red.USF"));
    EXPECT_TRUE(pageFileExists("Alpha", "Page 1", "x.ASQ")); // the old folders stay
    EXPECT_EQ(show().currentConfigurationFile, "Delta.ACF");
    EXPECT_EQ(startupFile(), "Delta.ACF");
    EXPECT_TRUE(prompter.messages().empty());
}

// Alpha, saved as Delta over the show of that name: Delta's file and folders are the place
// the swap happens, and Alpha's never change. Delta's file stands as "Delta.ACF", or as
// "Delta.acf" (copied from another machine), which the saved "Delta.ACF" replaces.
class SaveAsOverAnExistingShow : public ShowManagerTest, public ::testing::WithParamInterface<const char*> {
protected:
    fs::path saved; // the program folder before the save, to start every run from
    // Snapshots map a path to the file's bytes. SetUp() fills old and alphaBefore; savedAs stays
    // empty until wholeSave() has run, and wholeOldOrNew() depends on it.
    TreeSnapshot old, savedAs, alphaBefore;

    void SetUp() override
    {
        ShowManagerTest::SetUp();
        makeAlpha();
        makePage("Alpha", "Page 1", "x.ASQ");
        writeFile(dir.path() / "Palettes" / "Alpha" / "Color" / "red.USF", "preset");
        writeFile(config(GetParam()), "old delta");
        writeFile(dir.path() / "Sequences" / "Delta" / "Page 1" / "x.ASQ", "old x");
        writeFile(dir.path() / "Sequences" / "Delta" / "Page 2" / "y.ASQ", "only Delta's");
        writeFile(dir.path() / "Palettes" / "Delta" / "Color" / "red.USF", "old preset");
        // The backup lies beside the program folder, because startAgain() deletes that folder
        // whole.
        saved = dir.path().parent_path() / (dir.path().filename().string() + "-saved");
        // A copy into a folder that already has these files would fail, so remains of an earlier
        // run go first.
        fs::remove_all(saved);
        fs::copy(dir.path(), saved, fs::copy_options::recursive);
        old = target();
        alphaBefore = alpha();
    }
    void TearDown() override { fs::remove_all(saved); }

    TreeSnapshot parts(std::initializer_list<const char*> names) const
    {
        const TreeSnapshot all = snapshotTree(dir.path());
        TreeSnapshot mine;
        for (const char* part : names)
            mine.merge(partOf(all, part));
        return mine;
    }
    TreeSnapshot target() const
    {
        // Both spellings of the file are asked for, so one that should have gone shows up as a
        // difference from the expected snapshot.
        return parts({"Configurations/Delta.ACF", "Configurations/Delta.acf", "Sequences/Delta", "Palettes/Delta"});
    }
    bool otherSpelling() const { return std::string(GetParam()) != "Delta.ACF"; }
    // Delta whole, old or new. Cut short before the old spelling goes, the new show's file
    // stands twice, never the old one over the new folders.
    bool wholeOldOrNew(const TreeSnapshot& now) const
    {
        // Builds the one accepted state in between: the new bytes under both spellings. Old bytes
        // under Delta.acf next to the new folders match none of the three comparisons. The at()
        // call throws if savedAs is still empty.
        TreeSnapshot twice = savedAs;
        twice["Configurations/Delta.acf"] = savedAs.at("Configurations/Delta.ACF");
        return now == old || now == savedAs || (otherSpelling() && now == twice);
    }
    TreeSnapshot alpha() const { return parts({"Configurations/Alpha.ACF", "Sequences/Alpha", "Palettes/Alpha"}); }
    void startAgain()
    {
        // This resets the disk alone; the manager and the live show go on as they are, which is
        // why saveAsDelta() sets the name back itself.
        fs::remove_all(dir.path());
        fs::copy(saved, dir.path(), fs::copy_options::recursive);
    }
    void saveAsDelta()
    {
        // After a save that went through, the show is called Delta, and saving it as Delta would
        // be a save under its own name, with no folders to copy. Both names go back to Alpha so
        // that each run makes the same calls.
        show().currentConfigurationFile = "Alpha.ACF";
        show().setCurrentConfiguration("Alpha");
        prompter.asked.clear();
        prompter.fileAnswers = {config("Delta.ACF").string()};
        prompter.messageAnswers = {MessageAnswer::Yes}; // replace the show named Delta
        manager->saveShowAs();
    }
    // Saves once with every call recorded: what a whole save looks like and which calls it makes.
    std::vector<RecordingSaveCalls::Call> wholeSave()
    {
        RecordingSaveCalls counting;
        counting.realSyncs = false;
        {
            const UseSaveCalls use(counting);
            saveAsDelta();
        }
        savedAs = target();
        EXPECT_EQ(savedAs.at("Sequences/Delta/Page 1/x.ASQ"), "sequence");
        EXPECT_FALSE(savedAs.contains("Sequences/Delta/Page 2/y.ASQ")) << "nothing of the show replaced stays";
        EXPECT_EQ(savedAs.at("Palettes/Delta/Color/red.USF"), "preset");
        EXPECT_FALSE(savedAs.contains("Configurations/Delta.acf")) << "the old spelling goes";
        EXPECT_EQ(show().currentConfigurationFile, "Delta.ACF");
        // The position of a call in this list is what later runs use to fail or kill at that call,
        // which works because they start from the same folder and repeat the same steps.
        return counting.calls;
    }
    void expectNothingLeftBeside(const std::string& after) const
    {
        // A '~' in a name marks a work copy, such as Delta.new~; none may stay anywhere in the
        // program folder.
        for (const auto& [name, bytes] : snapshotTree(dir.path()))
            EXPECT_EQ(name.find('~'), std::string::npos) << name << " after " << after;
    }
};

TEST_P(SaveAsOverAnExistingShow, failingAtAnyCallLeavesTheTargetShowOldOrNew)
{
    // The undisturbed save comes first: it yields the calls to fail at and the snapshot savedAs
    // that the later runs are measured against.
    const auto whole = wholeSave();
    for (const std::size_t failing : test::interruptionPoints(whole)) {
        startAgain();
        test::RecordingSaveCalls calls;
        calls.realSyncs = false;
        calls.failCall = failing;
        {
            const UseSaveCalls use(calls);
            saveAsDelta();
        }
        // In a process that lives on, the save itself has to undo or finish its work; no tidy is
        // run before this look at the disk.
        const TreeSnapshot now = target();
        EXPECT_TRUE(wholeOldOrNew(now))
            << "a failure at call " << failing << " (" << test::saveStepName(calls.calls[failing].step) << ")";
        // If the old Delta stands, the save did not happen: the show is still Alpha and the
        // operator must have been told by one of the two messages. Where the new one stands, this
        // test does not ask for a message.
        if (now == old) {
            EXPECT_EQ(show().currentConfigurationFile, "Alpha.ACF") << failing;
            EXPECT_TRUE(prompter.wasAsked("Show Not Fully Copied and Renamed:") || prompter.wasAsked("error saving file "))
                << failing;
        }
        EXPECT_EQ(alpha(), alphaBefore) << "the show saved from never changes";
        expectNothingLeftBeside("a failure at call " + std::to_string(failing));
    }
}

// The process is killed (SIGKILL, in a child) at each step of the save that changes a name in
// turn, the exchanges among them; the next start's tidy then finds Delta whole, old or new.
TEST_P(SaveAsOverAnExistingShow, killedAtAnyCallTheNextStartFindsTheTargetShowWholeOldOrNew)
{
    const auto whole = wholeSave();
    std::size_t exchanges = 0;
    // The comparison adds 1 for an exchange and 0 for another step. Were the count to drop, the
    // loop below would prove less about a kill at an exchange.
    for (const auto& call : whole)
        exchanges += call.step == SaveStep::Exchange;
    ASSERT_EQ(exchanges, 3u) << "the two folders and the show file (in its old spelling), each over an old one";
    for (const std::size_t killed : test::interruptionPoints(whole)) {
        startAgain();
        const std::string where = "a kill at call " + std::to_string(killed) + " (" +
                                  test::saveStepName(whole[killed].step) + " " + whole[killed].path.string() + ")";
        // The block runs in a child process, so what it does to the show and the prompter is lost
        // and only its changes on disk reach the parent. A child that gets to the end without
        // being killed fails the test. The text in where is built from the first run's calls, as
        // the child's own record dies with it.
        EXPECT_EXIT(
            {
                test::RecordingSaveCalls calls;
                calls.realSyncs = false;
                calls.killAtCall = killed;
                calls.killBySignal = true;
                const UseSaveCalls use(calls);
                saveAsDelta();
            },
            ::testing::KilledBySignal(SIGKILL), "")
            << where;
        // A killed save cannot clean up after itself, so work copies may lie about until this
        // tidy, which does here what the next start does. The snapshot has to come after it, to
        // show what the operator would find.
        tidyProgramFolder(dir.path());
        const TreeSnapshot now = target();
        EXPECT_TRUE(wholeOldOrNew(now)) << where;
        EXPECT_EQ(alpha(), alphaBefore) << where;
        expectNothingLeftBeside(where);
    }
}

// The new show is in place when an old copy cannot be removed: the operator hears of it, and
// the next start removes what stayed.
TEST_P(SaveAsOverAnExistingShow, anOldCopyThatCannotBeRemovedIsReportedAndGoesAtTheNextStart)
{
    // Run for the snapshot savedAs. The folder is then put back, since without the old Delta there
    // would be no old copy to remove.
    wholeSave();
    startAgain();
    test::RecordingSaveCalls calls;
    calls.realSyncs = false;
    // Fails just the removal of paths with Delta.new~ in them. The new folder is exchanged with
    // the old one, so by the time of the removal this name holds the old copy and the show itself
    // is already complete.
    calls.failWhen = [](const RecordingSaveCalls::Call& call) {
        return call.step == SaveStep::Remove &&
               call.path.string().find("Delta.new~") != std::string::npos;
    };
    {
        const UseSaveCalls use(calls);
        saveAsDelta();
    }
    EXPECT_EQ(show().currentConfigurationFile, "Delta.ACF");
    EXPECT_EQ(target(), savedAs);
    std::string told;
    for (const std::string& text : prompter.messages())
        if (text.find("could not be removed") != std::string::npos)
            told = text;
    EXPECT_NE(told.find("Sequences/Delta.new~"), std::string::npos) << "the operator is told: " << told;
    EXPECT_NE(told.find("Input/output error"), std::string::npos) << told;
    EXPECT_TRUE(fs::exists(dir.path() / "Sequences" / "Delta.new~")) << "the failure this test is about";

    tidyProgramFolder(dir.path());
    EXPECT_EQ(target(), savedAs);
    EXPECT_EQ(alpha(), alphaBefore);
    expectNothingLeftBeside("the next start");
}

INSTANTIATE_TEST_SUITE_P(DeltaFiled, SaveAsOverAnExistingShow, ::testing::Values("Delta.ACF", "Delta.acf"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             // Test names may hold letters, digits and underscores, so the dot in
                             // Delta.ACF rules out using the parameter itself as the name.
                             return std::string(info.param) == "Delta.ACF" ? "AsSaved" : "InOtherLetters";
                         });

TEST_F(ShowManagerTest, ClearWhilePlaybackRunsKeepsTheShortcutLists)
{
    makeAlpha();
    show().extras.myClsWallImages.ceiling = "sky.bmp";
    hooks.playbackRunning = true;

    // The range given is the whole show, channels 1 to 512. With a playback running, the clear
    // warns and spares the shortcut list and wall pictures but resets the other fields checked
    // below.
    manager->clear(1, show().channelCount, true);

    EXPECT_EQ(prompter.messages(),
              std::vector<std::string>{"Please stop all Playbacks before clearing Configuration. Please Try Again"});
    // The show ends all the same: what holds its state (its windows among them) settles.
    EXPECT_EQ(hooks.count("closing"), 1);
    EXPECT_EQ(show().masterShortcutFiles[1], "Intro.ASQ");
    EXPECT_EQ(show().extras.myClsWallImages.ceiling, "sky.bmp");
    // Everything else is reset.
    EXPECT_EQ(show().fixtureCount, 0);
    EXPECT_EQ(show().channelFunction[1], "none");
    // After the reset channel 1 has itself as its sync source: 1, not 0.
    EXPECT_EQ(show().channelSyncSource[1], 1);
    EXPECT_EQ(show().channelValueText[1], "0");
    EXPECT_EQ(show().fixtures[1].areaPanHigh, 255);
    EXPECT_EQ(show().extras.groupNames[1], "");
    EXPECT_TRUE(show().extras.objectList.empty());
    EXPECT_EQ(show().fixtureTypes.size(), 26u);
    EXPECT_FALSE(show().fixtureTypeSlot(1).taken);

    hooks.playbackRunning = false;
    show().masterShortcutFiles[1] = "Intro.ASQ";
    manager->clear(1, show().channelCount, false);
    EXPECT_EQ(hooks.count("closing"), 2);
    EXPECT_EQ(show().masterShortcutFiles[1], "");
    EXPECT_EQ(show().extras.myClsWallImages.ceiling, "");
}

TEST_F(ShowManagerTest, LoadingASmallerShowClosesTheIconsOfEveryOldFixture)
{
    ShowState& s = show();
    s.channelCount = 1024;
    s.redimForMoreUniverses(1024);
    // More fixtures than the loaded show has channels: icons 513 to 600 lie beyond the 512
    // channels of the new show. They have to be closed by the old count, before the file's count
    // of 1 replaces it.
    s.fixtureCount = 600; // 600 one-channel dimmers over two universes
    writeFile(config("Golden.ACF"), goldenShowBytes());

    manager->loadConfiguration(config("Golden.ACF").string(), 0);

    ASSERT_TRUE(s.configurationLoaded);
    EXPECT_EQ(s.channelCount, 512);
    EXPECT_TRUE(hooks.called("closeFixtureIcon 513"));
    EXPECT_TRUE(hooks.called("closeFixtureIcon 600"));
}

TEST_F(ShowManagerTest, LoadWhilePlaybackRunsWarnsOnceAndCompletes)
{
    makeAlpha();
    writeFile(config("Golden.ACF"), goldenShowBytes());
    hooks.playbackRunning = true;
    manager->loadTheConfiguration(false, config("Golden.ACF").string());
    // The load clears the old show on its way and so meets the same warning as clear(). It must
    // appear once, and the load must still go through to the end.
    EXPECT_EQ(prompter.messages(),
              std::vector<std::string>{"Please stop all Playbacks before clearing Configuration. Please Try Again"});
    EXPECT_TRUE(show().configurationLoaded);
    EXPECT_EQ(show().currentConfigurationFile, "Golden.ACF");
}

} // namespace

// Walls come back only when the ceiling's picture is in the program folder's wall
// textures, and then by picture name: a full path stored elsewhere never stays.
TEST_F(ShowManagerTest, WallPicturesComeBackByNameOnlyWithTheCeilingPicture)
{
    struct Case {
        const char* what;
        const char* ceilingFile; // placed in 3dObjects/Wall Textures; null: none
        WallTextures expected;
    };
    // The expected name is what follows the last separator, for backslash and slash paths alike:
    // C:\Pictures\sky.bmp gives sky.bmp and /home/op/left.jpg gives left.jpg. Empty walls stay
    // empty. In the second row the file on disk is SKY.BMP, yet the stored spelling is kept. In
    // the third, the absent ceiling picture empties all six walls, though others had names too.
    const Case cases[] = {
        {"ceiling picture present", "sky.bmp", {"sky.bmp", "left.jpg", "", "brick.bmp", "", "wood.png"}},
        {"found without regard to case", "SKY.BMP", {"sky.bmp", "left.jpg", "", "brick.bmp", "", "wood.png"}},
        {"ceiling picture missing", nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A picture left by the row before would let the last row find a ceiling it must not have.
        fs::remove_all(dir.path() / "3dObjects");
        if (c.ceilingFile)
            writeFile(dir.path() / "3dObjects" / "Wall Textures" / c.ceilingFile, "picture");
        restart();
        show().extras.myClsWallImages = {"C:\\Pictures\\sky.bmp", "/home/op/left.jpg", "", "brick.bmp", "",
                                         "D:\\wood.png"};
        show().currentConfigurationFile = "Walls.ACF";
        manager->saveConfiguration(false, false, false);

        restart();
        manager->loadTheConfiguration(false, config("Walls.ACF").string());
        ASSERT_TRUE(show().configurationLoaded);
        EXPECT_EQ(show().extras.myClsWallImages, c.expected);
        // The second save writes what the load kept, so the folder parts must now be gone from the
        // file as well.
        manager->saveConfiguration(false, false, false);
        const std::string saved = readFileBytes(config("Walls.ACF"));
        EXPECT_EQ(saved.find("Pictures"), std::string::npos);
        EXPECT_EQ(saved.find("/home/op"), std::string::npos);
    }
}

TEST_F(ShowManagerTest, TextsTheFileCannotHoldAreNamedBeforeAnythingIsWritten)
{
    makeAlpha();
    const std::string before = readFileBytes(config("Alpha.ACF"));
    // The same text stands in the fixture's row and on its first channel, 10, so the question
    // would name it twice if it simply went field by field.
    show().fixtures[2].fixtureNames = "Spot \u03A9";
    show().channelFixtureName[10] = "Spot \u03A9";
    show().extras.groupNames[2] = std::string(40000, 'g');
    show().showChanged = true;

    // No: nothing is written and the show stays changed.
    prompter.messageAnswers = {MessageAnswer::No};
    manager->saveConfiguration(false, false, false);
    ASSERT_EQ(prompter.messages().size(), 1u);
    const std::string question = prompter.messages()[0];
    EXPECT_NE(question.find("\"Spot \u03A9\" has characters Windows-1252 cannot hold: \u03A9"), std::string::npos)
        << question;
    const std::string quoted = "\"Spot \u03A9\"";
    EXPECT_EQ(question.find(quoted, question.find(quoted) + 1), std::string::npos) << "each text once";
    EXPECT_NE(question.find("is 40000 characters long"), std::string::npos) << question;
    EXPECT_EQ(question.find("Spot A"), std::string::npos);
    EXPECT_EQ(readFileBytes(config("Alpha.ACF")), before);
    EXPECT_TRUE(show().showChanged);

    // The save dialog is not even opened when the operator declines.
    prompter.asked.clear();
    prompter.messageAnswers = {MessageAnswer::No};
    manager->saveConfiguration(true, true, false);
    EXPECT_FALSE(prompter.wasAsked("Name and Save"));

    // Yes: saved with the format's stand-ins.
    prompter.messageAnswers = {MessageAnswer::Yes};
    manager->saveConfiguration(false, false, false);
    EXPECT_FALSE(show().showChanged);
    // The omega has become a question mark in the file: that loss is what the operator agreed to
    // with Yes.
    EXPECT_NE(readFileBytes(config("Alpha.ACF")).find("Spot ?"), std::string::npos);
}

TEST_F(ShowManagerTest, ShowNameOutsideWindows1252IsRefusedInTheSaveDialog)
{
    makeAlpha();
    // The letter U+014D has no place in Windows-1252, while U+00E9 further down has one. The name
    // is checked before a file or folder is made, so a refusal leaves Alpha as the current show.
    prompter.fileAnswers = {config("Sh\u014Dw.ACF").string()};
    manager->saveShowAs();
    ASSERT_EQ(prompter.messages().size(), 1u);
    EXPECT_NE(prompter.messages()[0].find("The show name \"Sh\u014Dw\" has characters Windows-1252 cannot hold"),
              std::string::npos);
    EXPECT_FALSE(fs::exists(config("Sh\u014Dw.ACF")));
    EXPECT_FALSE(fs::exists(dir.path() / "Sequences" / "Sh\u014Dw"));
    EXPECT_EQ(show().currentConfigurationFile, "Alpha.ACF");

    // A name Windows-1252 holds is taken.
    prompter.fileAnswers = {config("Caf\u00E9.ACF").string()};
    manager->saveShowAs();
    EXPECT_TRUE(fs::exists(config("Caf\u00E9.ACF")));
    EXPECT_EQ(show().currentConfigurationFile, "Caf\u00E9.ACF");
}

TEST_F(ShowManagerTest, SaveShowWritesTheCurrentFileAndNamesAShowWithoutOne)
{
    makeAlpha();
    show().showChanged = true;
    manager->saveShow();
    EXPECT_FALSE(prompter.wasAsked("Name and Save"));
    EXPECT_FALSE(show().showChanged);

    // No show file of its own: the save dialog names it.
    show().currentConfigurationFile.clear();
    // With Alpha's names set, saveShow() wrote without a dialog; with both empty it has no file to
    // write to and has to ask for one.
    show().setCurrentConfiguration({});
    prompter.fileAnswers = {config("Named.ACF").string()};
    manager->saveShow();
    EXPECT_TRUE(prompter.wasAsked("Name and Save Show/Configuration File"));
    EXPECT_TRUE(fs::exists(config("Named.ACF")));
    EXPECT_EQ(show().currentConfigurationFile, "Named.ACF");
}

TEST_F(ShowManagerTest, ClearShowAsksThenSavesTheEmptyShowUnderItsName)
{
    makeAlpha();
    prompter.messageAnswers = {MessageAnswer::No};
    manager->clearShow();
    EXPECT_EQ(show().fixtureCount, 2);

    prompter.messageAnswers = {MessageAnswer::Yes};
    manager->clearShow();
    EXPECT_EQ(show().fixtureCount, 0);
    // The list of questions was not emptied, so this covers both clears: the empty show goes into
    // Alpha's own file without a naming dialog.
    EXPECT_FALSE(prompter.wasAsked("Name and Save"));
    restart();
    manager->loadTheConfiguration(false, config("Alpha.ACF").string());
    EXPECT_EQ(show().fixtureCount, 0);
}
