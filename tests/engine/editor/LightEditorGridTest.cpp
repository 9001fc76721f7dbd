/*
 * Drives the editor's channel grid through LightEditorModel, where method calls take the place of
 * clicks and keys, and checks what the grid, the range editor and the shared state in ctx hold
 * afterwards. Rows count from 0 and channels from 1, while a channel's ranges are stored one index
 * higher again, so row 0 is channel 1 with its ranges under index 2. Roles shown in the grid live
 * in editorProfile.fields, apart from those in the profile, and several tests check that one
 * changes without the other. The channel count can be changed only once editing has been started,
 * so tests that resize the grid first call Edit_Fixture_Click or New_fixture.
 */
#include "EditorBench.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace brillor;
using brillor::test::EditorBench;
using ::testing::Each;
using ::testing::ElementsAre;

TEST(LightEditorGrid, RowsEditChannelIndexTwoAbove)
{
    EditorBench b;
    // Only the two end indexes are filled: row 0 reads index 0 + 2 = 2 and row 31 reads 31 + 2 =
    // 33. An offset wrong by one would find an empty text at either end.
    b.profile().setProperties(1, 2, "first");
    b.profile().setProperties(1, 33, "last");
    b.model.openRow(0);
    EXPECT_EQ(b.ranges().currentChannel, 2);
    EXPECT_EQ(b.ranges().currentProperty, 1);
    EXPECT_EQ(b.ranges().boxes.text, "first");
    EXPECT_TRUE(b.model.roleDropDownVisible);
    EXPECT_TRUE(b.model.rangeEditorVisible);
    b.model.openRow(31);
    EXPECT_EQ(b.ranges().currentChannel, 33);
    EXPECT_EQ(b.ranges().boxes.text, "last");
    // A click outside the grid opens nothing.
    b.model.openRow(32);
    b.model.openRow(-1);
    // The refused clicks leave the earlier row current; they neither clear it nor move it to the
    // nearest valid row, which for -1 would be row 0.
    EXPECT_EQ(b.model.currentRow(), 31);
}

TEST(LightEditorGrid, LabelsAndTheCountBox)
{
    EditorBench b;
    ASSERT_EQ(b.model.rowCount(), 32);
    EXPECT_EQ(b.model.rowLabel(0), "Channel: 1:");
    EXPECT_EQ(b.model.rowLabel(31), "Channel: 32:");

    // Nothing while no profile is open.
    b.model.channelCountChanged("8");
    EXPECT_EQ(b.model.rowCount(), 32);
    EXPECT_EQ(b.model.rowLabel(0), "Channel: 1:");

    // This starts editing, and from here on a typed count resizes the grid; the same "8" was
    // ignored above.
    b.model.Edit_Fixture_Click();
    for (int r = 0; r < 32; ++r)
        b.ctx.editorProfile.fields.roleNames[static_cast<std::size_t>(r)] = "role" + std::to_string(r);
    b.model.channelCountChanged("8");
    EXPECT_EQ(b.model.rowCount(), 8);
    // A grid sized from a count has no colon after "Channel", unlike the 32 unsized rows, so the
    // label also shows that the rows were rebuilt.
    EXPECT_EQ(b.model.rowLabel(7), "Channel 8:");
    EXPECT_EQ(b.model.role(7), "role7");

    // Out of range or not whole: the grid stays ("32.6" would make a 33rd row no file holds).
    for (const char* ignored : {"40", "32.6", "0", "-3", "abc", ""}) {
        b.model.channelCountChanged(ignored);
        EXPECT_EQ(b.model.rowCount(), 8) << ignored;
    }

    // Typing 12 passes through 1: the roles of rows 2 onwards are gone.
    b.model.channelCountChanged("1");
    b.model.channelCountChanged("12");
    ASSERT_EQ(b.model.rowCount(), 12);
    EXPECT_EQ(b.model.role(0), "role0");
    for (int r = 1; r < 12; ++r)
        EXPECT_EQ(b.model.role(r), "") << r;
    // The field keeps the count as text, just as it was last typed.
    EXPECT_EQ(b.ctx.editorProfile.fields.channelCount, "12");
}

TEST(LightEditorGrid, RolePickChangesTheGridOnly)
{
    EditorBench b;
    b.model.Edit_Fixture_Click();
    // In a file's numbering the role of channel 2, which is row 1, is stored under index 3.
    b.profile().setChannel_prop(3, "dimmer");
    b.model.openRow(1);
    // The caption is empty although the profile holds "dimmer", because the grid takes its role
    // from the fields and nothing has copied the profile's roles there.
    EXPECT_EQ(b.model.roleDropDownCaption, "");
    b.model.pickRole("gobo");
    EXPECT_EQ(b.model.role(1), "gobo");
    EXPECT_EQ(b.model.roleDropDownCaption, "gobo");
    EXPECT_FALSE(b.model.roleDropDownVisible);
    EXPECT_TRUE(b.model.rangeEditorVisible);
    // Both numberings are checked: index 3 keeps its old role and index 2 stays empty, so the pick
    // was not written to the profile under either one.
    EXPECT_EQ(b.profile().Channel_prop(3), "dimmer");
    EXPECT_EQ(b.profile().Channel_prop(2), "");
}

TEST(LightEditorGrid, VocabularyHasSixtyEntriesCustomFirst)
{
    const auto roles = LightEditorModel::roleVocabulary();
    // The size must hold before the entries are indexed, as roles[59] would lie past the end of a
    // shorter list.
    ASSERT_EQ(roles.size(), 60u);
    EXPECT_STREQ(roles[0], "Custom Channel Name");
    EXPECT_STREQ(roles[1], "pan");
    EXPECT_STREQ(roles[31], "red");
    EXPECT_STREQ(roles[59], "other");
}

TEST(LightEditorGrid, CustomNameFollowsKeyUpsAndEnterEndsIt)
{
    EditorBench b;
    b.model.Edit_Fixture_Click();
    b.ctx.editorProfile.fields.roleNames[2] = "pan";
    b.model.openRow(2);
    // This entry is not a role itself: picking it swaps the drop-down for a text box and leaves
    // the row's role alone.
    b.model.pickRole(LightEditorModel::kCustomChannelName);
    EXPECT_TRUE(b.model.customNameVisible);
    EXPECT_FALSE(b.model.roleDropDownVisible);
    EXPECT_EQ(b.model.role(2), "pan"); // unchanged till the first key
    b.model.customNameClicked();
    EXPECT_EQ(b.model.customNameText, "");
    b.model.customNameKeyUp("r", 'R');
    EXPECT_EQ(b.model.role(2), "r");
    b.model.customNameKeyUp("red4", '4');
    EXPECT_EQ(b.model.role(2), "red4");
    // Key code 13 is Enter. It keeps the role, closes the box and puts the prompt text back for
    // the next use.
    b.model.customNameKeyUp("red4", 13);
    EXPECT_EQ(b.model.role(2), "red4");
    EXPECT_FALSE(b.model.customNameVisible);
    EXPECT_EQ(b.model.customNameText, "Enter Custom Channel Name");
    // A click on the prompt again empties it; a click on typed text keeps it.
    b.model.customNameText = "typed";
    b.model.customNameClicked();
    EXPECT_EQ(b.model.customNameText, "typed");
}

TEST(LightEditorGrid, ScrollHidesTheRowEditorsButNotTheCustomBox)
{
    EditorBench b;
    b.model.openRow(0);
    b.model.pickRole(LightEditorModel::kCustomChannelName);
    b.model.hideRowEditors();
    EXPECT_FALSE(b.model.roleDropDownVisible);
    EXPECT_FALSE(b.model.rangeEditorVisible);
    EXPECT_TRUE(b.model.customNameVisible);
    b.model.openRow(0);
    EXPECT_TRUE(b.model.rangeEditorVisible);
}

TEST(LightEditorGrid, ClearingStartsAnEmptyProfile)
{
    EditorBench b;
    EXPECT_TRUE(b.model.boxesLocked);
    EXPECT_FALSE(b.ctx.editorProfile.editing);
    EXPECT_TRUE(b.ctx.show.showChanged); // opening the editor marks the show changed
    // Holding a second owner keeps the old profile alive, so its use count can be read once the
    // editor has let go of it; 1 then means this variable is the last owner.
    auto old = b.ctx.editorProfile.sharedProfile();
    b.ctx.editorProfile.fields.channelCount = "6";
    b.ctx.editorProfile.fields.name = "Spot";
    b.ctx.editorProfile.fields.roleNames.assign(6, "pan");

    b.model.New_fixture();
    EXPECT_EQ(b.model.channelCountText(), "");
    EXPECT_EQ(b.model.nameText(), "");
    EXPECT_FALSE(b.model.boxesLocked);
    EXPECT_TRUE(b.ctx.editorProfile.editing);
    EXPECT_FALSE(b.ctx.editorProfile.hasProfile());
    ASSERT_EQ(b.model.rowCount(), 32);
    EXPECT_THAT(b.ctx.editorProfile.fields.roleNames, Each(""));
    EXPECT_TRUE(b.model.countBoxFocus);
    EXPECT_EQ(b.model.windowWidth, LightEditorModel::kWindowWidth);
    EXPECT_EQ(old.use_count(), 1); // released, not changed

    b.model.clkCreateNewFixtureProfile_Click();
    EXPECT_EQ(b.model.windowWidth, 9975);

    // A window loaded afresh shows nothing of what was typed; the profile stays.
    b.model.pickFixtureKind("Laser");
    b.model.channelCountChanged("4");
    // Comparing pointers later shows that loading the window keeps the very same profile object,
    // while the typed count, which is held in the fields, is wiped.
    const auto kept = b.ctx.editorProfile.sharedProfile();
    b.model.windowLoaded();
    EXPECT_FALSE(b.ctx.editorProfile.editing);
    EXPECT_TRUE(b.model.boxesLocked);
    EXPECT_EQ(b.model.rowCount(), 32);
    EXPECT_EQ(b.model.rowLabel(3), "Channel: 4:");
    EXPECT_EQ(b.model.channelCountText(), "");
    EXPECT_EQ(b.model.fixtureTypeCaption(), "Select Fixture Type");
    EXPECT_EQ(b.model.angleText(LightEditorModel::AngleBox::Beam), "");
    EXPECT_EQ(b.ctx.editorProfile.sharedProfile(), kept);
    EXPECT_EQ(kept->fixtureType, "Laser");
    b.model.Edit_Fixture_Click();
    EXPECT_TRUE(b.ctx.editorProfile.editing);
    EXPECT_FALSE(b.model.boxesLocked);
}
