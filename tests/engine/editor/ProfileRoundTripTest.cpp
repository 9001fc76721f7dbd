/*
 * Makes a three-channel profile using only the editor's own handlers, saves it, and checks the
 * result twice: once by reading the file directly with FixProfileFile, and once by loading it into
 * a second editor. The direct read tells a fault in saving from one in loading.
 */
#include "EditorBench.h"

#include "engine/core/FixProfileFile.h"

#include <gtest/gtest.h>

using namespace brillor;
using brillor::test::EditorBench;
using Box = LightEditorModel::AngleBox;

// What the operator edits in the editor is what a saved file holds.
TEST(ProfileRoundTrip, EditedProfileSavesAndReadsBack)
{
    EditorBench b;
    // The icon path expected in the file is this picture's path below the images folder, written
    // with backslashes.
    b.picture("images/Fixture Icons/Moving Yoke.BMP");
    b.model.clkCreateNewFixtureProfile_Click();
    b.model.channelCountChanged("3");
    b.model.nameChanged("Test Spot");
    b.model.openRow(0);
    b.model.pickRole("pan");
    b.model.openRow(1);
    b.model.pickRole(LightEditorModel::kCustomChannelName);
    // Text and Enter arrive in a single call, so the role has to be taken before the box closes.
    b.model.customNameKeyUp("red4", 13);
    b.model.openRow(2);
    b.model.pickRole("gobo");
    b.ranges().fromChanged("0");
    b.ranges().tooChanged("127");
    // The key-up makes the bound pending, and the step forward then starts range 2 at 127 + 1 =
    // 128. That 128 is checked below though it was never typed.
    b.ranges().tooKeyUp("127");
    b.ranges().textChanged("Open");
    b.ranges().stepForward();
    b.ranges().tooChanged("255");
    b.ranges().textChanged("Spin");
    b.model.pickFixtureKind("Moving Yoke");
    b.model.angleKeyUp(Box::Beam, '5', "25");

    const auto file = b.home.path() / "Test Spot.FIX";
    // The file dialog's answer must be waiting before saveFixture asks for a path.
    b.prompter.fileAnswers.push_back(file.string());
    ASSERT_TRUE(b.model.saveFixture()) << ::testing::PrintToString(b.prompter.messages());
    const FixProfileContents read = FixProfileFile::read(file);
    EXPECT_EQ(read.name, "Test Spot");
    ASSERT_EQ(read.channels.size(), 3u);
    EXPECT_EQ(read.channels[0].role, "pan");
    EXPECT_EQ(read.channels[1].role, "red4");
    EXPECT_EQ(read.channels[2].role, "gobo");
    EXPECT_EQ(read.channels[2].ranges[0].text, "Open");
    EXPECT_EQ(read.channels[2].ranges[0].too, 127);
    EXPECT_EQ(read.channels[2].ranges[1].text, "Spin");
    EXPECT_EQ(read.channels[2].ranges[1].from, 128);
    EXPECT_EQ(read.channels[2].ranges[1].too, 255);
    EXPECT_EQ(read.fixtureType, "Moving Yoke");
    EXPECT_EQ(read.beamAngle, 25);
    EXPECT_EQ(read.panRange, 360);
    EXPECT_EQ(read.tiltRange, 270);
    EXPECT_EQ(read.iconPath, "\\Fixture Icons\\Moving Yoke.BMP");

    // Read back into a fresh editor, it shows the same.
    EditorBench again;
    ASSERT_TRUE(again.model.editfixture(file).loaded);
    EXPECT_FALSE(again.model.boxesLocked);
    EXPECT_EQ(again.model.rowCount(), 3);
    EXPECT_EQ(again.model.rowLabel(0), "Channel 1:");
    EXPECT_EQ(again.model.role(1), "red4");
    again.model.openRow(2);
    EXPECT_EQ(again.ranges().boxes.text, "Open");
    again.ranges().stepForward();
    EXPECT_EQ(again.ranges().boxes.from, "128");
    EXPECT_EQ(again.model.fixtureTypeCaption(), "Moving Yoke");
    EXPECT_EQ(again.model.angleText(Box::Beam), "25");
}
