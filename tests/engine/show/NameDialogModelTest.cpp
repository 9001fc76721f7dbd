/*
 * Drives the model of the name dialog without a window: a test opens it for a fixture or a
 * sequence, types into text, presses ok and checks the result. The show holds three fixtures and
 * lives in a temporary folder, a scripted prompter keeps the messages, and recording targets keep
 * what the model tells its listeners. Opening has to come before typing, because it fills the text
 * box with the present name.
 */
#include "engine/Context.h"
#include "engine/show/NameDialogModel.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace brillor;
using namespace brillor::test;
namespace fs = std::filesystem;

namespace {

// Keeps the notices instead of acting on them, so a test can check that a refused name was
// announced to nobody.
struct RecordingTargets : RenameTargets {
    std::vector<std::pair<int, std::string>> renamed;
    std::vector<std::string> aliases;
    int refreshes = 0;
    void fixtureRenamed(int fixture, const std::string& name) override { renamed.emplace_back(fixture, name); }
    void fixtureAliasChanged(const std::string& name) override { aliases.push_back(name); }
    void refreshShortcuts() override { ++refreshes; }
};

// The order of the members counts: ctx is built from dir and prompter, so both are declared above
// it.
struct NameDialogTest : ::testing::Test {
    TempDir dir;
    ScriptedPrompter prompter;
    Context ctx{dir.path(), prompter};
    RecordingTargets targets;
    NameDialogModel dialog;

    void SetUp() override
    {
        ctx.show.channelCount = 512;
        ctx.show.redimForMoreUniverses(512);
        // Fixtures 1..3 on channels 1, 11, 21; fixtures 2 and 3 share a name.
        const char* names[] = {"Spot", "Wash", "Wash"};
        // The names count from 0 and the show's fixtures from 1, hence f - 1: fixture 2 gets
        // "Wash" and start channel 1 + 1 * 10 = 11.
        for (int f = 1; f <= 3; ++f) {
            ctx.show.fixtures[f].fixtureNames = names[f - 1];
            ctx.show.fixtures[f].fixtureStartChannel = static_cast<int16_t>(1 + (f - 1) * 10);
            // The show holds the name a second time, by start channel, and a rename has to change
            // both places.
            ctx.show.channelFixtureName[1 + (f - 1) * 10] = names[f - 1];
        }
        ctx.show.fixtureCount = 3;
    }
    void select(int channel)
    {
        ctx.desk.selectedFixtureStart = channel;
        // A failed ASSERT leaves only this helper; the test that called it goes on.
        ASSERT_TRUE(dialog.openFixtureRename(ctx, channel));
    }
};

TEST_F(NameDialogTest, OpeningForAFixtureFillsTheBoxWithItsName)
{
    select(11);
    EXPECT_EQ(dialog.text, "Wash");
    EXPECT_EQ(dialog.dialogEditMode, "Wash");
    // The index is the start channel, 11, not the fixture number, 2.
    EXPECT_EQ(dialog.dialogEditIndex, 11);
    EXPECT_EQ(dialog.caption, "Change Fixture Name");
}

TEST_F(NameDialogTest, RenamesTheFirstFixtureOfThatName)
{
    select(11);
    // The blanks around the name are dropped before it is stored or announced.
    dialog.text = "  Front Wash ";
    EXPECT_EQ(dialog.ok(ctx, targets), NameDialogModel::Result::Close);
    EXPECT_EQ(ctx.show.fixtures[2].fixtureNames, "Front Wash");
    EXPECT_EQ(ctx.show.fixtures[3].fixtureNames, "Wash") << "only the first match is renamed";
    EXPECT_EQ(ctx.show.channelFixtureName[11], "Front Wash");
    ASSERT_EQ(targets.renamed.size(), 1u);
    // Listeners get the fixture number, 2, and not the channel 11 the dialog was opened with.
    EXPECT_EQ(targets.renamed[0], std::make_pair(2, std::string("Front Wash")));
    EXPECT_EQ(targets.aliases, std::vector<std::string>{"Front Wash"});
    EXPECT_TRUE(ctx.show.showChanged);
    EXPECT_TRUE(dialog.dialogEditMode.empty());
}

TEST_F(NameDialogTest, ATakenNameIsRefusedAndTheDialogStays)
{
    for (const char* taken : {"Spot", "Wash"}) { // another fixture's name, and its own
        SCOPED_TRACE(taken);
        select(11);
        dialog.text = taken;
        EXPECT_EQ(dialog.ok(ctx, targets), NameDialogModel::Result::StayOpen);
        // One prompter serves both passes of the loop, so only the newest message belongs to this
        // name.
        EXPECT_EQ(prompter.messages().back(), kUniqueFixtureNameMessage);
        EXPECT_FALSE(ctx.show.showChanged);
        EXPECT_TRUE(targets.renamed.empty());
    }
}

TEST_F(NameDialogTest, AnEmptyNameRenamesNothingButCloses)
{
    select(1);
    dialog.text.clear();
    EXPECT_EQ(dialog.ok(ctx, targets), NameDialogModel::Result::Close);
    EXPECT_EQ(ctx.show.fixtures[1].fixtureNames, "Spot");
    EXPECT_TRUE(targets.renamed.empty());
    // The show counts as changed although no name was written.
    EXPECT_TRUE(ctx.show.showChanged);
}

TEST_F(NameDialogTest, SequenceRenameThroughTheDialog)
{
    const fs::path page = dir / "Sequences" / "Club" / "Page 1";
    fs::create_directories(page);
    writeFileBytes(page / "Intro.ASQ", "asq");
    writeFileBytes(page / "Intro.UQF", "uqf");

    // The path is relative to Sequences, with backslashes. The box shows it without ".ASQ", and
    // the new name is typed without it too; the .UQF beside the sequence is renamed along with it.
    dialog.openSequenceRename("Club\\Page 1\\Intro.ASQ");
    EXPECT_EQ(dialog.caption, "Rename Sequence File");
    EXPECT_EQ(dialog.prompt, "Please enter new name for sequence");
    EXPECT_EQ(dialog.text, "Club\\Page 1\\Intro");
    dialog.text = "Club\\Page 1\\Opening";
    EXPECT_EQ(dialog.ok(ctx, targets), NameDialogModel::Result::Close);
    EXPECT_TRUE(fs::exists(page / "Opening.ASQ"));
    EXPECT_TRUE(fs::exists(page / "Opening.UQF"));
    EXPECT_EQ(targets.refreshes, 1);
}

TEST_F(NameDialogTest, SequenceRenameWithoutASequenceStaysOpen)
{
    dialog.openSequenceRename("");
    EXPECT_EQ(dialog.text, "");
    dialog.text = "Anything";
    EXPECT_EQ(dialog.ok(ctx, targets), NameDialogModel::Result::StayOpen);
    // With no sequence to rename, ok says so once and leaves the shortcuts alone.
    EXPECT_EQ(prompter.messages().size(), 1u);
    EXPECT_EQ(targets.refreshes, 0);
}

// Two names Windows-1252 cannot tell apart would both be stored as "Spot ?".
TEST_F(NameDialogTest, NamesTheFilesCannotHoldAreRefusedWhereTheyAreTyped)
{
    select(1);
    dialog.text = "Spot \u2192 left";
    EXPECT_EQ(dialog.ok(ctx, targets), NameDialogModel::Result::StayOpen);
    ASSERT_EQ(prompter.messages().size(), 1u);
    EXPECT_NE(prompter.messages()[0].find("has characters Windows-1252 cannot hold: \u2192"), std::string::npos);
    EXPECT_EQ(ctx.show.fixtures[1].fixtureNames, "Spot");
    EXPECT_TRUE(targets.renamed.empty());
    EXPECT_FALSE(ctx.show.showChanged);

    // There is no second select: the dialog that stayed open still knows which fixture it edits.
    dialog.text = "Spot \u00E0 gauche"; // Windows-1252 holds it
    EXPECT_EQ(dialog.ok(ctx, targets), NameDialogModel::Result::Close);
    EXPECT_EQ(ctx.show.fixtures[1].fixtureNames, "Spot \u00E0 gauche");

    const fs::path page = dir / "Sequences" / "Club";
    fs::create_directories(page);
    writeFileBytes(page / "Intro.ASQ", "asq");
    dialog.openSequenceRename("Club\\Intro.ASQ");
    // Sequence names pass the same check, and the file on disk keeps its old name when they fail
    // it.
    dialog.text = "Club\\\u6F14\u51FA";
    EXPECT_EQ(dialog.ok(ctx, targets), NameDialogModel::Result::StayOpen);
    EXPECT_TRUE(fs::exists(page / "Intro.ASQ"));
    EXPECT_EQ(targets.refreshes, 0);
}

} // namespace
