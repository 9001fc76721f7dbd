// Rebuilding a stored sequence from its preset events, on fake playbacks.
#include "engine/palettes/PresetSequenceRebuilder.h"

#include "engine/playback/SequenceFile.h"
#include "engine/show/PresetEventsFile.h"
#include "support/LivePresetRig.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace brillor {
namespace {

namespace fs = std::filesystem;

// Each test stores a sequence and its events on disk, runs the rebuilder on the path and then
// reads the fake playbacks' shared log and the channel owners to see what was loaded, written and
// saved.
class PresetSequenceRebuilderTest : public ::testing::Test {
protected:
    PresetSequenceRebuilderTest()
    {
        // "Red" of the head's colour wheel is 10.
        rig.writePreset("Red", {test::LivePresetRig::record(1, "Red", "color")});
        rig.selected = {1};
    }
    // Writes the pair of files a rebuild needs: the sequence with its playback number, and the
    // events file whose path is derived from it. Returns the path of the sequence file; a test
    // that wants to name the events file has to derive that path itself.
    fs::path sequence(int32_t storedPlayback, const std::vector<clsEvent>& events)
    {
        const fs::path file = rig.dir.path() / "Sequences" / "Demo" / "Page 1" / "Chase.ASQ";
        fs::create_directories(file.parent_path());
        SequenceData d;
        d.resize(1, 3);
        d.triggerModeText = "1";
        d.playbackNumberText = SequenceFile::playbackNumberText(storedPlayback);
        EXPECT_EQ(SequenceFile::write(file, d), "");
        clsPalettePreset saved(rig.desk);
        for (const clsEvent& e : events)
            saved.myEventCollection->push_back(e);
        EXPECT_EQ(saveMyEventCollection(saved, presetEventsPath(file), std::nullopt), "");
        return file;
    }
    static clsEvent event(const char* type, const char* name, const char* fixtures, int32_t step)
    {
        clsEvent e;
        e.eventType = type;
        e.eventName = name;
        e.setEventFixtureNumbers(fixtures);
        e.eventStepNumber = step;
        return e;
    }
    PresetSequenceRebuilder rebuilder()
    {
        return PresetSequenceRebuilder(rig.preset, rig.desk, rig.services());
    }
    // The rig's log mixes the calls of several playbacks. This keeps the update, load and save
    // entries of one playback and cuts off the "9:" in front; the colon stops playback 1 from also
    // matching entries of playback 10 and up.
    std::vector<std::string> calls(int32_t playback) const
    {
        std::vector<std::string> out;
        const std::string prefix = std::to_string(playback) + ":";
        for (const std::string& c : *rig.log)
            if (c.rfind(prefix + "update", 0) == 0 || c.rfind(prefix + "load", 0) == 0 ||
                c.rfind(prefix + "save", 0) == 0)
                out.push_back(c.substr(prefix.size()));
        return out;
    }

    // What the rebuild told the operator.
    std::vector<std::string> told() const { return rig.prompter.messages(); }

    test::LivePresetRig rig;
};

TEST_F(PresetSequenceRebuilderTest, LoadsAppliesEveryEventAndSavesInPlaceInItsOwnPlayback)
{
    // The events file or the sequence file may be named; a stored 9 stays 9.
    for (const char* given : {".UQF", ".ASQ"}) {
        SCOPED_TRACE(given);
        // The loop runs the rebuild twice on the same rig, so without clearing, the second round
        // would also see the calls of the first.
        rig.log->clear();
        // Of the three events only Red leads to a write: no preset file exists for "Missing", and
        // the m-fx event writes no channel here. They do not stop the rebuild, and they stay in
        // the collection of three.
        const fs::path file = sequence(9, {event("Color", "Red", "1,", 2), event("Gobo", "Missing", "1,", 1),
                                           event("m-fx", "Circle", "1,", 1)});
        std::string name = fs::path(file).replace_extension(given).string();
        rebuilder().alterSequenceFileUsingPresetData(name);
        // The name is changed by the call: whichever file was given, it ends up as the path of the
        // events file.
        EXPECT_EQ(name, presetEventsPath(file).string());
        EXPECT_EQ(rig.ctx.show.currentPlayback, 9);
        // Entry "update 3@2=10" is channel 3 at step 2 with level 10, the value of Red. The save
        // has to follow the update, or the file would keep the old levels.
        EXPECT_EQ(calls(9), (std::vector<std::string>{"load " + file.string(), "update 3@2=10 for 9", "save quiet 9"}));
        EXPECT_EQ(rig.owner(3), 9);
        // The type of the last event in the list remains as the current type, while the current
        // event itself is cleared.
        EXPECT_EQ(rig.preset.currentTypeName, "m-fx");
        EXPECT_FALSE(rig.preset.myEventCls.has_value());
        EXPECT_EQ(rig.preset.myEventCollection->size(), 3u);
    }
    EXPECT_TRUE(told().empty());
}

TEST_F(PresetSequenceRebuilderTest, OtherPlaybacksGetTheirChannelsBack)
{
    const fs::path file = sequence(1, {event("Color", "Red", "1,", 1)});
    // The owners are set after the files are written and before the rebuild, so they represent the
    // state the rebuild has to give back. Channel 3 is the critical one, since the Red event
    // writes to it on behalf of playback 1.
    rig.setOwner(3, 2);  // the head's colour: the rebuilt playback takes it only while it is rebuilt
    rig.setOwner(40, 2); // another playback's channel
    rig.setOwner(41, 1); // the rebuilt playback's own stays as the load left it
    std::string name = file.string();
    rebuilder().alterSequenceFileUsingPresetData(name);
    EXPECT_EQ(rig.owner(40), 2);
    // Only channels of other playbacks are restored. Channel 41 belonged to playback 1 itself, so
    // its old owner is not put back.
    EXPECT_EQ(rig.owner(41), 0);
    EXPECT_EQ(rig.owner(3), 2);
}

// A regeneration runs over every sequence: a damaged preset goes to app.log, never to a box
// per step, and the other events are still written.
TEST_F(PresetSequenceRebuilderTest, ADamagedPresetIsLoggedWithoutAskingAndTheRestIsWritten)
{
    // Five bytes are too few for a preset, so loading it fails. The bad event comes first in the
    // list, which shows that the Red event after it is still carried out.
    test::writeFileBytes(PaletteFolders(rig.dir.path(), "Demo.ACF").presetFile("Color", "Bad"), "short");
    const fs::path file = sequence(2, {event("Color", "Bad", "1,", 1), event("Color", "Red", "1,", 2)});
    std::string name = file.string();
    rebuilder().alterSequenceFileUsingPresetData(name);
    EXPECT_TRUE(told().empty());
    EXPECT_NE(rig.appLog().find("Error loading Preset Fixture Data. Function Aborted "), std::string::npos)
        << rig.appLog();
    EXPECT_EQ(calls(2), (std::vector<std::string>{"load " + file.string(), "update 3@2=10 for 2", "save quiet 2"}));
}

TEST_F(PresetSequenceRebuilderTest, AMissingSequenceIsNotLoadedAndIsReported)
{
    const fs::path file = sequence(2, {event("Color", "Red", "1,", 1)});
    // Only the sequence goes; its events file stays, so the path passed in below still names an
    // existing file.
    fs::remove(file);
    rig.setOwner(40, 2);
    const int16_t current = rig.ctx.show.currentPlayback;
    std::string name = presetEventsPath(file).string();
    // The failure reaches the caller as an exception, and it must come before any state is
    // touched: no playback has loaded or saved, channel 40 keeps its owner and the current
    // playback is the same as before.
    EXPECT_THROW(rebuilder().alterSequenceFileUsingPresetData(name), std::runtime_error);
    EXPECT_TRUE(calls(1).empty());
    EXPECT_TRUE(calls(2).empty());
    EXPECT_EQ(rig.owner(40), 2);
    EXPECT_EQ(rig.ctx.show.currentPlayback, current);
}

} // namespace
} // namespace brillor
