// The preset-data window's rules: which list it shows, its grid, and the edits and save.
#include "engine/palettes/PresetDataModel.h"

#include "engine/playback/SequenceFile.h"
#include "engine/show/PresetEventsFile.h"
#include "engine/show/UqfFile.h"
#include "support/LivePresetRig.h"

#include <gtest/gtest.h>

namespace brillor {
namespace {

namespace fs = std::filesystem;

// Tests the list behind the preset-data window. The model shows either the running playback's
// events, shared with that playback so that a delete reaches it at once, or the events stored for
// a sequence file, kept as its own list and written back only if close is told to save. In the
// live view updateGridData has to run before a row can be deleted. Deleting and clicking work on
// currentRow, which counts from 1 because row 0 holds the headings.
clsEvent event(const std::string& name, int32_t step, const std::string& fixtures = "1,")
{
    clsEvent e;
    e.eventType = "Color";
    e.eventName = name;
    e.eventStepNumber = step;
    e.setEventFixtureNumbers(fixtures);
    return e;
}

class PresetDataModelTest : public ::testing::Test {
protected:
    PresetDataModelTest() { rig.ctx.show.currentPlayback = 1; }
    test::FakePlaybackWindow& playback() { return rig.playback(1); }
    void run(std::vector<clsEvent> events)
    {
        // The new events are moved into the existing collection and the pointer stays the same, so
        // a model that already shares the list sees them.
        playback().running = true;
        *playback().events = std::move(events);
    }
    // A stored sequence of `steps` steps and its events.
    fs::path stored(int32_t steps, const std::vector<clsEvent>& events)
    {
        const fs::path file = rig.dir.path() / "Sequences" / "Demo" / "Page 1" / "Chase.ASQ";
        fs::create_directories(file.parent_path());
        SequenceData d;
        d.resize(1, steps);
        d.triggerModeText = "1";
        EXPECT_EQ(SequenceFile::write(file, d), "");
        clsPalettePreset saved(rig.desk);
        *saved.myEventCollection = events;
        EXPECT_EQ(saveMyEventCollection(saved, presetEventsPath(file), std::nullopt), "");
        return file;
    }
    std::vector<std::string> names(const EventCollection& list) const
    {
        std::vector<std::string> out;
        for (const clsEvent& e : list)
            out.push_back(e.eventName);
        return out;
    }
    std::vector<clsEvent> readBack(const fs::path& sequence) const
    {
        UqfFile::ReadResult r = UqfFile::read(presetEventsPath(sequence), 1 << 30);
        EXPECT_TRUE(r.ok) << r.error;
        return r.events;
    }

    // The rig must be declared before the model, because members are built in that order and the
    // model's constructor takes the rig's context, desk and ops.
    test::LivePresetRig rig;
    PresetDataModel model{rig.ctx, rig.desk, rig.ops};
};

TEST_F(PresetDataModelTest, HeadingsAndRowsOfTheRunningPlayback)
{
    EXPECT_FALSE(model.updateGridData(false)); // stopped and never filled: nothing to show
    run({event("Red", 1), event("255", 2), event("Gobo 1", 3, "1,2,3,4,5,6,7,8,9,10,")});
    ASSERT_TRUE(model.updateGridData(false));
    ASSERT_EQ(model.rowCount(), 4);
    const auto& head = model.grid()[0];
    const auto& headings = PresetDataModel::headings();
    for (std::size_t c = 0; c < headings.size(); ++c)
        EXPECT_EQ(head[c].text, headings[c]);
    EXPECT_EQ(head[2].text, "Preset Type ");
    EXPECT_EQ(head[11].text, "Fixtures Selelected");
    EXPECT_EQ(head[12].text, "");
    const auto& row = model.grid()[2];
    EXPECT_EQ(row[0].text, "Event 2");
    EXPECT_EQ(row[1].text, "255");
    EXPECT_EQ(row[1].colour, 255);
    EXPECT_EQ(row[3].text, "2");
    EXPECT_EQ(row[11].text, "1,");
    EXPECT_FALSE(model.grid()[3][1].colour.has_value());
    // Filling the grid puts the current row on the last event, here row 3 of 3.
    EXPECT_EQ(model.currentRow, 3);
    EXPECT_EQ(rig.desk.eventCollection, playback().events);
    // The next heading rewrite widens the fixtures column for the 10 fixtures last shown.
    playback().events->clear();
    EXPECT_FALSE(model.updateGridData(false));
    EXPECT_EQ(model.rowCount(), 4); // an empty list leaves the rows, blank
    EXPECT_EQ(model.grid()[1][1].text, "");
    EXPECT_EQ(model.columnWidths[11], 1575);
}

TEST_F(PresetDataModelTest, SwatchOnlyForNamesThatAreColours)
{
    // A swatch needs a name that is nothing but a colour number. 99999999 would fit in 32 bits but
    // is above 16777215, the largest 24-bit colour, so it gets none.
    const struct {
        const char* name;
        std::optional<int32_t> colour;
    } cases[] = {{"255", 255},         {"16711680", 16711680}, {"Gobo 1", std::nullopt}, {"Color 12", std::nullopt},
                 {"Preset 1234", std::nullopt}, {"7", 7},       {"", std::nullopt},       {"99999999", std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(presetNameSwatch(c.name), c.colour) << c.name;
}

TEST_F(PresetDataModelTest, AStoppedPlaybackKeepsWhatIsShown)
{
    run({event("Red", 1)});
    model.updateGridData(false);
    playback().running = false;
    // The stopped playback gets a new, empty collection, not a cleared one. The model must hold on
    // to the old list, so Red stays visible and the update still reports something to show.
    playback().events = std::make_shared<EventCollection>();
    EXPECT_TRUE(model.updateGridData(false));
    EXPECT_EQ(names(model.shownList()), (std::vector<std::string>{"Red"}));
}

TEST_F(PresetDataModelTest, DeleteRemovesTheCurrentRowsEvent)
{
    run({event("A", 1), event("B", 2), event("C", 3)});
    model.updateGridData(false);
    // Row 2 is the second event, B. The delete shows in the playback's own collection without a
    // save.
    model.currentRow = 2;
    EXPECT_EQ(model.deleteCurrent(), "");
    EXPECT_EQ(names(*playback().events), (std::vector<std::string>{"A", "C"}));
    EXPECT_TRUE(model.dataChanged);
    model.clearAll();
    EXPECT_TRUE(playback().events->empty());

    // A model that was never filled has no event behind row 1, so the delete returns an error text
    // and leaves dataChanged unset.
    PresetDataModel fresh{rig.ctx, rig.desk, rig.ops};
    fresh.currentRow = 1;
    EXPECT_EQ(fresh.deleteCurrent().rfind("Cannot delete event ", 0), 0u);
    EXPECT_FALSE(fresh.dataChanged);
}

TEST_F(PresetDataModelTest, AClickSendsThePlaybackToTheRowsStep)
{
    // With 8 steps, the click on A sends the playback to step 5, while B's step 12 lies past the
    // end and sends nothing.
    playback().steps = 8;
    run({event("A", 5), event("B", 12)});
    model.updateGridData(false);
    rig.log->clear();
    model.currentRow = 1;
    model.stepClicked();
    model.currentRow = 2;
    model.stepClicked();
    EXPECT_EQ(*rig.log, (test::CallLog{"1:step 5"}));
}

TEST_F(PresetDataModelTest, AFileViewKeepsItsOwnListAndSavesItOnYes)
{
    const fs::path sequence = stored(10, {event("A", 1), event("B", 12), event("C", 3)});
    // No has to come first: it leaves the file with its three events, so the Yes round can open
    // the same file and delete A again.
    for (bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        ASSERT_TRUE(model.openFile("Demo\\Page 1\\Chase"));
        EXPECT_EQ(model.myFilename, presetEventsPath(sequence).string());
        EXPECT_EQ(model.caption(), "View Preset Data for Chase Sequence");
        // The running playback and another window's list stay out of it.
        run({event("Live", 1)});
        EXPECT_TRUE(model.updateGridData(false));
        // The desk's shared list now belongs to another window. The delete must take A from the
        // model's own list and leave Other in place.
        const SharedEventCollection other = std::make_shared<EventCollection>(EventCollection{event("Other", 1)});
        rig.desk.eventCollection = other;
        model.currentRow = 1;
        ASSERT_EQ(model.deleteCurrent(), "");
        EXPECT_EQ(names(*other), (std::vector<std::string>{"Other"}));
        EXPECT_EQ(names(model.shownList()), (std::vector<std::string>{"B", "C"}));
        ASSERT_TRUE(model.asksToSave());
        // The desk is pointed at the other list again just before closing, so saving from the desk
        // would write Other instead of B and C.
        rig.desk.eventCollection = other;
        EXPECT_EQ(model.close(yes), "");
        EXPECT_EQ(model.myFilename, "");
        EXPECT_FALSE(model.dataChanged);
        const std::vector<clsEvent> file = readBack(sequence);
        if (!yes) {
            ASSERT_EQ(file.size(), 3u);
            continue;
        }
        ASSERT_EQ(file.size(), 2u);
        EXPECT_EQ(file[0].eventName, "B");
        // The event was stored with step 12, but the sequence has 10 steps, so the save brings it
        // down to 10.
        EXPECT_EQ(file[0].eventStepNumber, 10); // within the sequence's steps
        EXPECT_EQ(file[1].eventName, "C");
    }
}

TEST_F(PresetDataModelTest, FileNamesStayInsideTheSequencesFolder)
{
    stored(4, {event("A", 1)});
    // Both a path that climbs out of the folder and a sequence that does not exist are refused,
    // and the first is shown to leave no file name behind.
    EXPECT_FALSE(model.openFile("..\\..\\Chase"));
    EXPECT_EQ(model.myFilename, "");
    EXPECT_FALSE(model.openFile("Demo\\Page 1\\Nothing"));
    model.openLive();
    EXPECT_EQ(model.caption(), "View Preset Data for  Sequence");
}

} // namespace
} // namespace brillor
