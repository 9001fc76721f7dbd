// The Color mode inside the matrix editor over real playbacks: the colour controls and the
// pointers, the three effects written into playback 1 for the Wall, and the refusals.
#include "FakeMatrixEditorWindow.h"
#include "MatrixRig.h"

#include "engine/effects/ColorParts.h"
#include "engine/effects/MatrixEditorModel.h"
#include "engine/mainwindow/PlaybackOperations.h"

#include <gtest/gtest.h>

namespace brillor::test {
namespace {

struct ColourPanelTest : ::testing::Test, MatrixRig {
    ColourPanelTest()
    {
        // The hooks are set in the constructor's body because told and status are declared last
        // and exist only by then. Messages sent while the editor is being built are therefore not
        // recorded.
        window.onMessage = [this](const std::string& text) { told.push_back(text); };
        window.onStatus = [this](const std::string& text) { status.push_back(text); };
        window.shown = true;
        editor.setMode(MatrixMode::Color);
    }
    // k counts the pointers from 1, as pressPointer does; it must lie within the list, as the
    // index is not checked.
    int32_t pointerColour(int32_t k) const
    {
        return panel().pointers.gradientPointers[static_cast<std::size_t>(k - 1)].colour;
    }
    const ColourPanelModel& panel() const { return editor.colourPanel; }
    FakeMatrixEditorWindow window;
    MatrixEditorModel editor{steps, nullptr, window};
    std::vector<std::string> told, status;
};

TEST_F(ColourPanelTest, TheSlidersPaintTheSelectedPointerUntilAMarkerIsPressed)
{
    // At start the sliders act on the red pointer.
    editor.setSlider(1, 128);
    // The other two sliders stand at 255 from the start, so the red pointer takes all three slider
    // values, not just the one moved.
    EXPECT_EQ(pointerColour(1), joinColor(255, 128, 255));
    EXPECT_EQ(panel().picGradient.colour(0, 5), joinColor(255, 128, 255));

    // Pressing a marker loads its colour into the sliders but cuts their link to it: the next
    // slider move changes paintColor, and pointer 2 stays green. A finished pick writes the
    // pointer and restores the link.
    editor.colourPanel.pressPointer(2, 90);
    EXPECT_EQ(editor.slider(0), 0);
    EXPECT_EQ(editor.slider(1), 255);
    EXPECT_EQ(editor.slider(2), 0);
    editor.setSlider(0, 200);
    EXPECT_EQ(editor.paintColor, joinColor(200, 255, 0));
    EXPECT_EQ(pointerColour(2), 0x00FF00);

    // A pick from the palette hands its colour over once it ends.
    editor.pickColour(0x404040);
    EXPECT_EQ(pointerColour(2), 0x00FF00);
    editor.pickEnd(true);
    EXPECT_EQ(pointerColour(2), 0x404040);
    // Blue is the high byte of a colour, so setting slider 2 to 0 turns 0x404040 into 0x004040.
    editor.setSlider(2, 0);
    EXPECT_EQ(pointerColour(2), 0x004040);
}

TEST_F(ColourPanelTest, TypedColourValuesAreKeptToABYte)
{
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {{"", "0"}, {"300", "255"}, {"256", "255"}, {"255", "255"}, {"7", "7"}, {"1000", "255"}};
    for (const auto& c : cases)
        EXPECT_EQ(fixColourValueText(c.typed), c.shown) << c.typed;
}

TEST_F(ColourPanelTest, DeletingTheLastPointerShowsTheSpareAndTellsWhy)
{
    for (int32_t i = 0; i < 3; ++i) {
        // The remaining pointers move up after each deletion, so number 1 is there all three
        // times. The right press picks the pointer that deletePointer removes.
        editor.colourPanel.pointers.pressRight(1);
        editor.colourPanel.deletePointer();
    }
    EXPECT_EQ(panel().pointers.pointerCount(), 0);
    EXPECT_EQ(panel().picGradient.colour(3, 3), 0);
    // One message for three deletions: the first two still leave a pointer to draw with.
    EXPECT_EQ(told, std::vector<std::string>{kNoStopToDraw});
}

TEST_F(ColourPanelTest, GradientAtZeroWritesRedToBlueIntoPlaybackOne)
{
    // The Wall's cells take three channels each from 101 on, in the order red, green, blue. The
    // eighth cell, at the end of the first row, starts at 101 + 7 x 3 = 122, so its red is 101 +
    // 21 and its blue 101 + 23.
    wall();
    editor.pickFirstMatrix("Wall");
    editor.colourPanel.cmdOption();
    EXPECT_EQ(editor.pictures.PicFrom.width, 16);
    EXPECT_EQ(editor.pictures.PicFrom.height, 8);
    EXPECT_EQ(editor.colourOption, ColourOption::Gradient);
    ASSERT_TRUE(editor.pictureFrames);
    EXPECT_EQ(editor.pictureFrames->Count(), 10);
    EXPECT_EQ(context.playbackOperations.getMaxSteps(1), 10);
    // Step 1: the first column's pixel mostly red, the last mostly blue.
    EXPECT_GT(value(1, 101, 1), 200);
    EXPECT_LT(value(1, 103, 1), 60);
    EXPECT_LT(value(1, 101 + 21, 1), 60);
    EXPECT_GT(value(1, 101 + 23, 1), 200);
}

TEST_F(ColourPanelTest, AnAngleThatIsNoNumberDrawsAtZero)
{
    wall();
    editor.pickFirstMatrix("Wall");
    editor.colourPanel.cmdOption();
    // A copy is needed, because the next draw overwrites the picture's own bytes.
    const std::vector<uint8_t> atZero = editor.pictures.PicFrom.bytes;
    editor.colourPanel.txtGradAngle = "abc";
    editor.colourPanel.cmdOption();
    EXPECT_EQ(editor.pictures.PicFrom.bytes, atZero);
    // The up-down goes on from 0 and not from the unreadable text, so one step gives 45 and
    // replaces "abc".
    editor.colourPanel.stepAngle(+1);
    EXPECT_EQ(editor.colourPanel.txtGradAngle, "45");
    EXPECT_NE(editor.pictures.PicFrom.bytes, atZero);
}

TEST_F(ColourPanelTest, TheCircleEffectTakesAStepPerMainFrame)
{
    wall();
    editor.pickFirstMatrix("Wall");
    editor.colourPanel.cmdOption();
    editor.colourPanel.cmdCircle();
    // The button sets the frame count itself, one frame for each of the three pointers, so that
    // the run closes one full cycle of the rings.
    EXPECT_EQ(editor.pictures.settings.TxtNroFrames, "3");
    ASSERT_EQ(editor.pictureFrames->Count(), 3);
    // The outer ring at the corner cell: mostly green, then blue, then red.
    for (int32_t f = 0; f < 3; ++f) {
        const ColorParts corner = splitColor(editor.pictureFrames->GetFrame(f)->GetColor(0));
        const int32_t parts[] = {corner.green, corner.blue, corner.red};
        // At frame f the expected part leads, and the remainder picks the other two: for f = 2
        // they are entries 0 and 1.
        EXPECT_GT(parts[f], 200) << f;
        EXPECT_LT(parts[(f + 1) % 3] + parts[(f + 2) % 3], 60) << f;
    }
    EXPECT_EQ(context.playbackOperations.getMaxSteps(1), 3);
    EXPECT_TRUE(status.empty());
}

TEST_F(ColourPanelTest, RingsWithNoPointerAreReportedOnceOnTheStatusLine)
{
    for (int32_t i = 0; i < 3; ++i) {
        editor.colourPanel.pointers.pressRight(1);
        editor.colourPanel.deletePointer();
    }
    // Deleting the last pointer has already told its message; it is dropped here so that the check
    // below sees what the rings report.
    told.clear();
    editor.colourPanel.cmdCircle();
    editor.pictures.settings.TxtNroFrames = "6";
    editor.cmdPreview();
    // One line for cmdCircle and one for the preview, not one for each of its 6 frames. The frames
    // are built all the same.
    EXPECT_EQ(status, (std::vector<std::string>{kNoStopToDraw, kNoStopToDraw}));
    EXPECT_TRUE(told.empty());
    EXPECT_EQ(editor.pictureFrames->Count(), 6);
}

TEST_F(ColourPanelTest, ColorStepWritesTheTextStoreAndNeedsAnOffset)
{
    wall();
    editor.pickFirstMatrix("Wall");
    editor.colourPanel.cmdStepColor();
    EXPECT_EQ(editor.colourOption, ColourOption::ColorStep);
    ASSERT_TRUE(editor.textFrames);
    // At offset 0 the store exists but holds no frames, so code reading it must allow for a count
    // of 0.
    EXPECT_EQ(editor.textFrames->Count(), 0);
    editor.colourPanel.stepOffset(+1);
    EXPECT_EQ(editor.colourPanel.txtOffset, "1");
    // There is one frame more than the Wall has cells: 32 + 1. The offset's up-down rebuilds the
    // frames and writes the playback at once, without another press of the button.
    ASSERT_EQ(editor.textFrames->Count(), 33);
    EXPECT_EQ(context.playbackOperations.getMaxSteps(1), 33);
    // Offset 1: step 1 all red, step 2 all green.
    EXPECT_EQ(value(1, 101, 1), 255);
    // This is the green channel of the 32nd and last cell, 31 cells of three channels after 101;
    // the line below reads the same cell's red.
    EXPECT_EQ(value(1, 101 + 3 * 31 + 1, 2), 255);
    EXPECT_EQ(value(1, 101 + 3 * 31, 2), 0);
    // The up-down stops at the matrix's cells and at 0.
    for (int32_t i = 0; i < 40; ++i)
        editor.colourPanel.stepOffset(+1);
    EXPECT_EQ(editor.colourPanel.upDownOffset, 32);
    for (int32_t i = 0; i < 40; ++i)
        editor.colourPanel.stepOffset(-1);
    EXPECT_EQ(editor.colourPanel.upDownOffset, 0);
}

TEST_F(ColourPanelTest, RunsOfMoreThan32767FramesAreRefusedWithAMessage)
{
    wall();
    editor.pickFirstMatrix("Wall");
    editor.colourPanel.cmdOption();
    // Holding the old store shows that the refusal comes before anything is replaced: the same
    // object stays in place and the playback keeps its 10 steps.
    const SharedMatrix before = editor.pictureFrames;
    editor.pictures.settings.TxtNroFrames = "1000000";
    editor.cmdPreview();
    EXPECT_EQ(editor.pictureFrames, before);
    ASSERT_EQ(told.size(), 1u);
    // rfind from position 0 tests for a prefix, so text may follow the fixed part of the message.
    EXPECT_EQ(told[0].rfind(kTooManyFrames, 0), 0u);
    EXPECT_EQ(context.playbackOperations.getMaxSteps(1), 10);
}

TEST_F(ColourPanelTest, ColourStepsOfAHugeMatrixAreRefused)
{
    editor.txtX = "100";
    editor.txtY = "100";
    ASSERT_TRUE(editor.resizeMatrix());
    // Set directly, since stepOffset would already build the frames. An offset of 0 would build
    // nothing and not reach the size check. Each frame holds one entry more than there are cells,
    // and there are as many frames, so 10,000 cells would need about 100 million entries.
    editor.colourPanel.upDownOffset = 1;
    editor.colourPanel.makeColorStepFrames();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].rfind(kTooManyColorStepCells, 0), 0u);
}

} // namespace
} // namespace brillor::test
