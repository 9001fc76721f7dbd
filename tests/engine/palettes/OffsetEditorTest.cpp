// The fine-adjust editor: the slider's range, percentage and steps, and the step-shift box
// over a shape with its file's tail.
#include "engine/palettes/OffsetEditor.h"

#include "engine/core/BinaryIo.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace brillor::test {
namespace {

// Checks the two halves of the OffsetEditor, a preset slider and a step-shift box for shape files.
// The slider opens from a range and an optional start value, then reports each scroll through its
// stepped signal until it is released. The shape box reads the last three bytes of a file when it
// opens, and changeStepShift rewrites them in that same file without being given the path again.
// The slider tests check captions and positions, while the shape tests compare the whole file byte
// by byte.
clsMinMax range(int32_t min, int32_t max)
{
    clsMinMax r;
    r.setMin(min);
    r.setMAX(max);
    return r;
}

// The unnamed stream closes at the end of the statement, so the bytes are on disk before the
// editor opens the file. Binary mode keeps them from being translated.
void writeBytes(const std::filesystem::path& file, const std::string& bytes)
{
    std::ofstream(file, std::ios::binary) << bytes;
}

TEST(OffsetEditorSlider, OpensUnderTheLabelWithTheRangeAndPercentage)
{
    OffsetEditor editor;
    const TwipRect label{200, 1000, 750, 750};
    // The refusals come first, on an editor that has never opened, so the hidden slider checked
    // after them shows that none of them opened it partway.
    EXPECT_FALSE(editor.showPresetOffsetEditor(1, true, label, "Gobo 2", range(0, 255), 64)) << "Position tab";
    EXPECT_FALSE(editor.showPresetOffsetEditor(1, false, label, "Gobo 2", std::nullopt, 64)) << "unknown range";
    EXPECT_FALSE(editor.showPresetOffsetEditor(1, false, label, "Gobo 2", range(10, 10), 64)) << "range under 1";
    EXPECT_FALSE(editor.slider().visible);
    ASSERT_TRUE(editor.showPresetOffsetEditor(3, false, label, "Gobo 2", range(0, 255), 64));
    // 64 of 255 is 25.1 percent, shown without decimals.
    EXPECT_EQ(editor.slider().percentageCaption, "25%");
    // The slider hangs from the label's lower edge: top 1000 plus height 750.
    EXPECT_EQ(editor.slider().slider.top, 1750);
    EXPECT_EQ(editor.slider().slider.left, 200);
    EXPECT_EQ(editor.slider().percentageLabel.top, 1750 + OffsetEditor::kSliderHeight);
    EXPECT_EQ(OffsetEditor::percentage(255, 0, 255), 100);
    // The percentage counts from the minimum, not from 0: (15 - 10) / (19 - 10) is 55.6, rounded
    // to 56.
    EXPECT_EQ(OffsetEditor::percentage(15, 10, 19), 56);
}

TEST(OffsetEditorSlider, EachStepAppliesThePresetAndReleaseCloses)
{
    OffsetEditor editor;
    std::vector<std::pair<std::string, int32_t>> applied;
    // The subscription is kept in a variable so that it lasts through every scroll below.
    const Subscription heard =
        editor.stepped.subscribe([&](const std::string& name, int32_t value) { applied.emplace_back(name, value); });
    ASSERT_TRUE(editor.showPresetOffsetEditor(3, false, TwipRect{}, "Gobo 2", range(10, 19), std::nullopt));
    EXPECT_TRUE(applied.empty()) << "opening applies nothing";
    for (int32_t v : {11, 12, 30})
        editor.scroll(v);
    // The scroll to 30 is held at the maximum of 19, and the listener gets the limited value.
    EXPECT_EQ(applied, (std::vector<std::pair<std::string, int32_t>>{{"Gobo 2", 11}, {"Gobo 2", 12}, {"Gobo 2", 19}}));
    EXPECT_EQ(editor.slider().percentageCaption, "100%");
    editor.release();
    EXPECT_FALSE(editor.slider().visible);
    // After the release a scroll is ignored, so the count stays at 3.
    editor.scroll(12);
    EXPECT_EQ(applied.size(), 3u);
}

TEST(OffsetEditorShape, ReadsAndRewritesTheTailKeepingTheLength)
{
    TempDir dir;
    const auto file = dir.path() / "Circle.ASH";
    // The length is given because the last byte is zero, and a plain C string would end before it.
    // The first three bytes are the shape's body; the tail is 3, then 2 as a low byte first pair.
    writeBytes(file, std::string("\x10\x20\x30\x03\x02\x00", 6));
    OffsetEditor editor;
    ASSERT_EQ(editor.showShapeOffsetEditor(2, TwipRect{100, 1000, 750, 750}, file), "");
    EXPECT_TRUE(editor.shapeBox().visible);
    EXPECT_EQ(editor.shapeBox().value, 3);
    // 650 below the label's top, so the box overlaps the lower 100 of its 750 height.
    EXPECT_EQ(editor.shapeBox().box.top, 1650);
    EXPECT_EQ(editor.changeStepShift(4, 0x0105), "");
    // 0x0105 is written low byte first, as 05 01. The body and the length of six stay as they
    // were.
    EXPECT_EQ(readWholeFile(file), std::string("\x10\x20\x30\x04\x05\x01", 6));

    // Out of range: refused, nothing written.
    EXPECT_NE(editor.changeStepShift(300, 0), "");
    // The step shift has to fit one byte, so 300 and -1 both come back with an error text.
    EXPECT_NE(editor.changeStepShift(-1, 0), "");
    EXPECT_EQ(readWholeFile(file), std::string("\x10\x20\x30\x04\x05\x01", 6));
}

// Two bytes cannot hold the three-byte tail. Both calls return an error text, and the file keeps
// its two bytes.
TEST(OffsetEditorShape, AFileUnderThreeBytesIsNeitherReadNorWritten)
{
    TempDir dir;
    const auto file = dir.path() / "Tiny.ASH";
    writeBytes(file, std::string("\x07\x08", 2));
    OffsetEditor editor;
    EXPECT_NE(editor.showShapeOffsetEditor(1, TwipRect{}, file).find("Error in LoadShape: "), std::string::npos);
    EXPECT_FALSE(editor.shapeBox().visible);
    EXPECT_NE(editor.changeStepShift(4, 0), "");
    EXPECT_EQ(readWholeFile(file), std::string("\x07\x08", 2));
    // A missing file opens the box at its design value.
    EXPECT_EQ(editor.showShapeOffsetEditor(1, TwipRect{}, dir.path() / "None.ASH"), "");
    EXPECT_TRUE(editor.shapeBox().visible);
    // Unlike a file that is too short, a missing one is no error, and the box starts at 1.
    EXPECT_EQ(editor.shapeBox().value, 1);
}

} // namespace
} // namespace brillor::test
