// The matrix editor's model over real playbacks: choosing a matrix, the grid size, the
// preview, hand painting, the text effect and the commands on the current playback.
#include "FakeMatrixEditorWindow.h"
#include "MatrixRig.h"

#include "engine/effects/MatrixEditorModel.h"
#include "engine/mainwindow/PlaybackOperations.h"

#include <gtest/gtest.h>

namespace brillor::test {

namespace {

// Each character is three pixels wide; a drawn character fills its cells with the text
// colour over the full height of one row band.
struct BlockRaster : TextRaster {
    int32_t textWidth(const std::string& text, const TextFont&) override { return 3 * static_cast<int32_t>(text.size()); }
    TextSurface render(const std::string& text, const TextFont&, int32_t textColour, int32_t backColour, int32_t width,
                       int32_t height, int32_t x, int32_t y) override
    {
        rendered = text;
        TextSurface s{width, height, std::vector<int32_t>(static_cast<std::size_t>(width * height), backColour)};
        for (int32_t px = x; px < x + textWidth(text, {}) && px < width; ++px)
            for (int32_t py = std::max(y, 0); py < y + bandHeight && py < height; ++py)
                s.pixels[static_cast<std::size_t>(py * width + px)] = textColour;
        return s;
    }
    int32_t bandHeight = 4;
    std::string rendered;
};

struct EditorTest : ::testing::Test, MatrixRig {
    EditorTest()
    {
        window.onMessage = [this](const std::string& text) { told.push_back(text); };
        window.shown = true;
    }
    BlockRaster raster;
    FakeMatrixEditorWindow window;
    MatrixEditorModel editor{steps, &raster, window};
    std::vector<std::string> told;
};

} // namespace

TEST_F(EditorTest, AShowWithoutMatrixKeepsTheFreshState)
{
    editor.pickFirstMatrix("View 1");
    EXPECT_TRUE(editor.matrixList().empty());
    EXPECT_EQ(editor.caption(), kSelectMatrixHere);
    EXPECT_EQ(editor.gridColumns(), 10);
    EXPECT_EQ(editor.gridRows(), 10);
    EXPECT_EQ(editor.myMatrixName(), "");
}

TEST_F(EditorTest, PickFirstMatrixTakesTheLayerOrFallsBackToTheFirst)
{
    add(Rgb, 1, "A", 1, 1);
    add(Rgb, 4, "B", 2, 3);
    add(Rgb, 7, "A", 2, 1);
    editor.pickFirstMatrix("B");
    EXPECT_EQ(editor.matrixList(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(editor.caption(), "B");
    EXPECT_EQ(editor.myMatrixName(), "B");
    editor.pickFirstMatrix("View 1");
    EXPECT_EQ(editor.caption(), "A");
    EXPECT_EQ(editor.txtX, "2");
    EXPECT_EQ(editor.txtY, "1");
}

TEST_F(EditorTest, TheExtentSizesTheGridEvenWithEmptyCells)
{
    add(Rgb, 1, "Wall", 8, 1);
    add(Rgb, 4, "Wall", 1, 4);
    editor.pickFirstMatrix("Wall");
    EXPECT_EQ(editor.txtX, "8");
    EXPECT_EQ(editor.txtY, "4");
    EXPECT_EQ(editor.matrixGrid().Width(), 8);
    EXPECT_EQ(editor.matrixGrid().Height(), 4);
    EXPECT_EQ(editor.previewCells().size(), 32u);
}

TEST_F(EditorTest, ARefusedSizeIsToldAndKeepsTheOldOne)
{
    const char* refused[][2] = {{"0", "4"}, {"abc", "4"}, {"200", "200"}, {"-3", "2"}};
    for (const auto& size : refused) {
        editor.txtX = size[0];
        editor.txtY = size[1];
        EXPECT_FALSE(editor.resizeMatrix()) << size[0] << " x " << size[1];
        EXPECT_EQ(editor.gridColumns(), 10);
        EXPECT_EQ(editor.matrixGrid().Width(), 10);
    }
    ASSERT_EQ(told.size(), 4u);
    for (const std::string& text : told)
        EXPECT_EQ(text.rfind(kErrorResizingMatrix, 0), 0u) << text;
    editor.txtX = "1,000";
    editor.txtY = "3";
    EXPECT_TRUE(editor.resizeMatrix());
    EXPECT_EQ(editor.gridColumns(), 1000);
    EXPECT_EQ(editor.upDownOffsetMax(), 3000);
}

TEST(MatrixValue, DropsTheGroupSeparatorAndReadsACLocaleNumber)
{
    struct Case {
        const char* text;
        const char* separator;
        double value;
    } cases[] = {{"1,000", ",", 1000}, {"1.000", ".", 1000}, {" 12 ", ",", 12}, {"2.5", ",", 2.5},
                 {"", ",", 0},         {"7a", ",", 0},       {"1,5", ".", 0}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(matrixValue(c.text, c.separator), c.value) << c.text;
}

TEST_F(EditorTest, ThePreviewPaintsOnlyFromStepOneAndFollowsTheStep)
{
    editor.drawMatrix(2, 1, 0x0000FF, 0);
    EXPECT_EQ(editor.previewCells()[12], -1) << "step 0 paints nothing";
    EXPECT_EQ(editor.stepLabel(), 0);
    editor.drawMatrix(2, 1, 0x0000FF, 3);
    EXPECT_EQ(editor.previewCells()[12], 0x0000FF);
    EXPECT_EQ(editor.stepLabel(), 3);
    editor.drawMatrix(-1, 0, 1, 3);
    editor.drawMatrix(10, 0, 1, 3);
    EXPECT_EQ(std::count(editor.previewCells().begin(), editor.previewCells().end(), 1), 0);
}

TEST_F(EditorTest, TheHitTestFindsOnlyACellUnderThePointer)
{
    editor.setPictureSize(220, 110); // 10 x 10: cells 20 x 9, pitch 22 x 11
    EXPECT_EQ(editor.cellAt(0, 0), 0);
    EXPECT_EQ(editor.cellAt(45, 12), 12);
    EXPECT_EQ(editor.cellAt(-3, 5), -1) << "left of the first cell";
    EXPECT_EQ(editor.cellAt(5, -1), -1) << "above the first cell";
    EXPECT_EQ(editor.cellAt(10, 112), -1) << "below the last row";
    EXPECT_EQ(editor.cellAt(225, 5), -1) << "right of the last column";
}

TEST_F(EditorTest, PaintingChangesTheShownStepsFrameAndWritesOnRelease)
{
    wall();
    for (int32_t s = 1; s <= 2; ++s)
        context.playbackOperations.recieveChaserValueData(101, s, 0, 1);
    editor.pickFirstMatrix("Wall");
    ASSERT_EQ(editor.pictureFrames->Count(), 2);
    editor.setPictureSize(8 * 22, 4 * 22);
    editor.setSlider(0, 10);
    editor.setSlider(1, 20);
    editor.setSlider(2, 30);
    editor.drawMatrix(0, 0, 0, 2); // the playback shows step 2
    editor.paintMove(1, 23, 1);
    EXPECT_EQ(editor.pictureFrames->GetFrame(1)->GetColor(1), 10 + 256 * 20 + 65536 * 30);
    EXPECT_EQ(value(1, 104, 2), 0) << "moving writes nothing";
    editor.paintRelease(2, 45, 1);
    EXPECT_EQ(editor.pictureFrames->GetFrame(1)->GetColor(2), 0);
    EXPECT_EQ(value(1, 104, 2), 10) << "the release writes the frames";
    EXPECT_EQ(value(1, 106, 2), 30);
    EXPECT_EQ(context.playbackOperations.returnCurrentStep(1), 2) << "the stopped playback shows the step";
}

TEST_F(EditorTest, PaintingWithoutAFrameAtTheStepDoesNothing)
{
    wall();
    editor.pickFirstMatrix("Wall");
    editor.drawMatrix(0, 0, 0, 3);
    editor.paintRelease(1, 1, 1);
    EXPECT_EQ(context.playbackOperations.getMaxSteps(1), 0);
    EXPECT_EQ(editor.shownFrame(), nullptr);
}

TEST_F(EditorTest, TextPreviewWritesWPlusTWPlusOneStepsAndPlays)
{
    wall();
    editor.pickFirstMatrix("Wall");
    editor.setMode(MatrixMode::Text);
    editor.TxtMsg = "Hi";
    editor.fontColour = 0x0000FF;
    editor.backColour = 0;
    editor.cmdPreview();
    const int32_t expected = 8 + 6 + 1;
    EXPECT_EQ(editor.textFrames->Count(), expected);
    EXPECT_EQ(context.playbackOperations.getMaxSteps(1), expected);
    EXPECT_TRUE(context.playbackOperations.getChaserFlag(1));
    // Frame 8 + 2 shows the text in the first columns of the top rows.
    EXPECT_EQ(value(1, 101, 1), 0);
    EXPECT_EQ(editor.textFrames->GetFrame(8)->GetColor(0), 0x0000FF);
    EXPECT_EQ(value(1, 101, 9), 255);
}

TEST_F(EditorTest, PreviewWithoutAMatrixRendersButWritesNothing)
{
    editor.setMode(MatrixMode::Text);
    editor.TxtMsg = "Hi";
    editor.cmdPreview();
    EXPECT_EQ(editor.textFrames->Count(), 10 + 6 + 1);
    EXPECT_EQ(context.playbackOperations.getMaxSteps(1), 0);
}

TEST_F(EditorTest, ATextTooLongForOneSequenceIsRefusedBeforeRendering)
{
    wall();
    editor.pickFirstMatrix("Wall");
    editor.setMode(MatrixMode::Text);
    editor.TxtMsg = std::string(11000, 'x');
    editor.cmdPreview();
    EXPECT_TRUE(raster.rendered.empty());
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].rfind(kTooManyFrames, 0), 0u);
    EXPECT_EQ(context.playbackOperations.getMaxSteps(1), 0);
}

TEST_F(EditorTest, ProperCaseIsRenderedAndTheTextBoxKeepsWhatWasTyped)
{
    editor.setMode(MatrixMode::Text);
    editor.TxtMsg = "  hola   mundo de santa ana xii  ";
    editor.conversion = TextConversion::Proper;
    editor.cmdPreview();
    EXPECT_EQ(raster.rendered, "Hola Mundo de Santa Ana XII");
    EXPECT_EQ(editor.TxtMsg, "  hola   mundo de santa ana xii  ");
}

TEST_F(EditorTest, TheModeChoosesTheStoreThatIsWritten)
{
    editor.textFrames = std::make_shared<ClsMatrix>();
    editor.pictureFrames = std::make_shared<ClsMatrix>();
    struct Case {
        MatrixMode mode;
        ColourOption option;
        bool text;
    } cases[] = {{MatrixMode::Text, ColourOption::None, true},      {MatrixMode::Image, ColourOption::None, false},
                 {MatrixMode::Gif, ColourOption::None, false},      {MatrixMode::Color, ColourOption::Gradient, false},
                 {MatrixMode::Color, ColourOption::ColorStep, true}, {MatrixMode::Audio, ColourOption::ColorStep, false}};
    for (const Case& c : cases) {
        editor.setMode(c.mode);
        editor.colourOption = c.option;
        EXPECT_EQ(editor.activeStore(), (c.text ? editor.textFrames : editor.pictureFrames).get())
            << static_cast<int>(c.mode);
    }
}

TEST_F(EditorTest, ClearAllDropsThePictureFramesButKeepsTheTextFrames)
{
    wall();
    editor.pickFirstMatrix("Wall");
    editor.setMode(MatrixMode::Text);
    editor.TxtMsg = "A";
    editor.cmdPreview();
    bool cleared = false;
    window.onClearAll = [&] { cleared = true; };
    const SharedMatrix text = editor.textFrames;
    editor.cmdCreateNew();
    EXPECT_TRUE(cleared);
    EXPECT_EQ(editor.pictureFrames, nullptr);
    EXPECT_EQ(editor.textFrames, text);
    EXPECT_EQ(text->Count(), 8 + 3 + 1);
}

TEST_F(EditorTest, CreateButtonWritesThenOpensTheSaveWindowExceptInAudioMode)
{
    wall();
    editor.pickFirstMatrix("Wall");
    editor.setMode(MatrixMode::Text);
    editor.TxtMsg = "A";
    editor.buildTextFrames();
    std::vector<std::string> calls;
    window.onSetUseFadetime = [&](bool on) { calls.push_back(on ? "fade on" : "fade off"); };
    window.onCreateButton = [&](int32_t playback) { calls.push_back("save " + std::to_string(playback)); };
    editor.cmdCreatePreset();
    EXPECT_EQ(calls, (std::vector<std::string>{"fade off", "save 1"}));
    EXPECT_EQ(context.playbackOperations.getMaxSteps(1), 12);
    context.playbackOperations.setMaxStepsValue(1, 0);
    editor.setMode(MatrixMode::Audio);
    editor.cmdCreatePreset();
    EXPECT_EQ(context.playbackOperations.getMaxSteps(1), 0);
}

TEST_F(EditorTest, RecordAddsAnEmptyFrameAfterTheShownStepAndMarksTheSequence)
{
    editor.pictureFrames.reset();
    context.show.sequenceChanged = false;
    editor.drawMatrix(0, 0, 0, 2);
    editor.cmdRecordAndAddScene();
    ASSERT_NE(editor.pictureFrames, nullptr);
    EXPECT_EQ(editor.pictureFrames->Count(), 3);
    EXPECT_NE(editor.pictureFrames->GetFrame(2), nullptr);
    EXPECT_TRUE(context.show.sequenceChanged);
    EXPECT_GE(context.playbackOperations.getMaxSteps(1), 1);
}

} // namespace brillor::test
