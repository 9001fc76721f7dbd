// Shape files: the bytes of the layout, damaged files, saving the selected fixture's path
// (always pan then tilt, Cancel writes nothing) and applying a file to the selection.
#include "ShapeRig.h"

#include "engine/core/BinaryIo.h"
#include "engine/effects/ShapeApply.h"
#include "engine/effects/ShapeFile.h"

#include <gmock/gmock.h>

namespace brillor::test {
namespace {

constexpr int32_t kPan = 1, kTilt = 3, kDimmer = 5; // fixture 1
// Channels of fixture 4, a scanner with a pan but no tilt.
constexpr int32_t kScannerPan = 31, kScannerDimmer = 32;

// The bytes of the layout, built here by hand: N, N pairs, the step shift byte, the offset.
std::string layoutBytes(const std::vector<std::pair<int, int>>& points, int shift, int offset)
{
    std::string b;
    // Low byte first, negative values in two's complement: -2 becomes FE FF. Building the bytes
    // here, without shapeFileBytes(), lets the tests catch a change of the layout that writer and
    // reader share.
    auto i16 = [&b](int v) {
        b += static_cast<char>(v & 0xFF);
        b += static_cast<char>((v >> 8) & 0xFF);
    };
    i16(static_cast<int>(points.size()));
    for (const auto& [pan, tilt] : points) {
        i16(pan);
        i16(tilt);
    }
    b += static_cast<char>(shift);
    i16(offset);
    return b;
}

// Pan climbs from 10 to 200 while tilt falls from 250 to 155, so swapped axes or a wrong step
// order would show.
std::vector<std::pair<int, int>> twentySteps()
{
    std::vector<std::pair<int, int>> points;
    for (int s = 1; s <= 20; ++s)
        points.emplace_back(10 * s, 255 - 5 * s);
    return points;
}

TEST(ShapeFileFormat, TwentyStepsAre85BytesWithTheTailLast)
{
    ShapeFile shape;
    for (const auto& [pan, tilt] : twentySteps())
        shape.points.push_back({static_cast<int16_t>(pan), static_cast<int16_t>(tilt)});
    shape.stepShift = 3;
    shape.fixtureOffset = -2;
    const std::string bytes = shapeFileBytes(shape);
    // 2 bytes for N, 20 pairs of 4 bytes, 1 for the shift and 2 for the offset: 2 + 80 + 3 = 85.
    ASSERT_EQ(bytes.size(), 85u);
    EXPECT_EQ(bytes, layoutBytes(twentySteps(), 3, -2));
    // The tail starts after 2 + 80 bytes: shift 3, then -2 as FE FF.
    EXPECT_EQ(bytes.substr(82), std::string("\x03\xFE\xFF", 3));

    const ShapeFile back = readShapeBytes(bytes);
    EXPECT_EQ(back.points, shape.points);
    EXPECT_EQ(back.stepShift, 3);
    EXPECT_EQ(back.fixtureOffset, -2);
}

TEST(ShapeFileFormat, DamagedFilesAreRefusedWhole)
{
    // 13 bytes: 2 for N, 8 for two pairs, 3 for the tail. The damaged cases are cut from it or
    // measured against this size.
    const std::string good = layoutBytes({{1, 2}, {3, 4}}, 0, 0);
    struct Case {
        const char* what;
        std::string bytes;
    };
    // The size must match N exactly, in both directions: too few bytes and too many are refused
    // alike, with no attempt to use the part that could be read.
    const Case cases[] = {
        {"empty", ""},
        {"negative N", layoutBytes({}, 0, 0).replace(0, 2, "\xFF\xFF")},
        {"a record short", good.substr(0, good.size() - 5)},
        {"no tail", good.substr(0, good.size() - 3)},
        {"a byte after the tail", good + "x"},
        // Two pan channels made 6-byte records: the size no longer fits N.
        {"three values a step", layoutBytes({{1, 2}, {3, 4}}, 0, 0).insert(6, "\x05\x00", 2)},
    };
    for (const Case& c : cases)
        EXPECT_THROW(readShapeBytes(c.bytes), FormatError) << c.what;
    // The head alone serves the preview: no tail needed, a short body still refused.
    EXPECT_EQ(readShapeBytes(good.substr(0, good.size() - 3), false).points.size(), 2u);
    // Seven bytes hold N = 2, one whole pair and one byte of the next, so even the reading without
    // a tail must refuse them.
    EXPECT_THROW(readShapeBytes(good.substr(0, 7), false), FormatError);
    // N 0 is a shape of no steps with its tail.
    const ShapeFile none = readShapeBytes(layoutBytes({}, 7, 9));
    // Zero steps is valid, unlike the negative N above, and the tail is still read.
    EXPECT_TRUE(none.points.empty());
    EXPECT_EQ(none.stepShift, 7);
}

class ShapeFilesTest : public ::testing::Test {
protected:
    ShapeFilesTest()
    {
        // The model reaches the shape files through this pointer, so apply() below goes from
        // ShapeGenerator() into files. The pointer does not own; the fixture keeps both objects.
        rig.generatorPort.files = &files;
        std::filesystem::create_directories(shapes);
    }
    std::filesystem::path write(const std::string& name, const std::vector<std::pair<int, int>>& points, int shift = 0,
                                int offset = 0)
    {
        writeFileBytes(shapes / name, layoutBytes(points, shift, offset));
        return shapes / name;
    }
    // The defaults leave both sizes and centres at 0, which asks for a relative shape: live value
    // + file value - 127, unless the playback is running.
    bool apply(const std::filesystem::path& file, bool append, int sx = 0, int sy = 0, int cx = 0, int cy = 0)
    {
        return rig.model.ShapeGenerator(append, false, file, sx, sy, cx, cy, false);
    }
    // The order of these three matters: shapes takes its path from rig, and files is built from
    // rig's parts.
    ShapeRig rig;
    std::filesystem::path shapes = rig.dir.path() / "Shapes";
    ShapeApply files{rig.model, rig.context.desk, rig.prompter, rig.dir.path()};
};

TEST_F(ShapeFilesTest, SaveWritesPanThenTiltOfTheFirstSelectedFixture)
{
    rig.context.playbackOperations.setMaxStepsValue(1, 20);
    for (int s = 1; s <= 20; ++s) {
        rig.steps.store(kPan, s, 10 * s);
        rig.steps.store(kTilt, s, 255 - 5 * s);
    }
    rig.context.desk.shapeStepShift = 3;
    rig.context.desk.shapeFixtureOffset = -2;
    // Set beforehand, so that the check after the save can tell whether saving a shape clears it.
    rig.context.show.sequenceChanged = true;
    int rebuilt = 0;
    const Subscription saved = files.shapeSaved.subscribe([&rebuilt] { ++rebuilt; });
    // Fixture 2 is named first, yet the path written is that of fixture 1: the lower number
    // counts, not the order given.
    rig.selected = {2, 1};
    // The answer has no extension; the file written and the remembered dialog path both end in
    // .ASH.
    rig.prompter.fileAnswers.push_back((shapes / "Mine").string());
    // The argument does not decide the file name; the dialog's answer does.
    files.saveCurrentShapeFunction("ignored.ASH");
    EXPECT_EQ(readFileBytes(shapes / "Mine.ASH"), layoutBytes(twentySteps(), 3, -2));
    EXPECT_EQ(rebuilt, 1);
    EXPECT_TRUE(rig.context.show.sequenceChanged); // saving a shape saves no sequence
    EXPECT_EQ(rig.context.show.lastDialogPath, (shapes / "Mine.ASH").string());
    ASSERT_EQ(rig.prompter.asked.size(), 1u);
    EXPECT_EQ(rig.prompter.asked[0].text, "Save Sequence File");
}

TEST_F(ShapeFilesTest, SaveAlwaysWritesTwoValuesAStep)
{
    // Two pan and two tilt channels: the first of each; a pan-only scanner: tilt 0.
    rig.type(4, "Twin", {"tilt", "pan", "tilt", "pan"});
    // Fixture 5 starts at channel 41, so its channels are tilt 41, pan 42, tilt 43 and pan 44.
    rig.place(5, 4, 41);
    rig.context.show.fixtureCount = 5;
    rig.context.playbackOperations.setMaxStepsValue(1, 2);
    for (int s = 1; s <= 2; ++s) {
        rig.steps.store(41, s, 100 + s); // tilt
        rig.steps.store(42, s, 200 + s); // pan
        // The second tilt and pan hold 7 and 8, values that must not turn up in the file.
        rig.steps.store(43, s, 7);
        rig.steps.store(44, s, 8);
        rig.steps.store(kScannerPan, s, 50 + s);
    }
    rig.selected = {5};
    rig.prompter.fileAnswers.push_back((shapes / "Twin.ASH").string());
    files.saveCurrentShapeFunction("");
    // Pan comes first in each pair although the fixture's tilt has the lower channel: 42 gives
    // 201, 41 gives 101.
    EXPECT_EQ(readFileBytes(shapes / "Twin.ASH"), layoutBytes({{201, 101}, {202, 102}}, 0, 0));

    rig.selected = {4};
    rig.prompter.fileAnswers.push_back((shapes / "Scan.ASH").string());
    files.saveCurrentShapeFunction("");
    EXPECT_EQ(readFileBytes(shapes / "Scan.ASH"), layoutBytes({{51, 0}, {52, 0}}, 0, 0));
}

TEST_F(ShapeFilesTest, CancelOrNoSelectionWritesNothing)
{
    int rebuilt = 0;
    const Subscription saved = files.shapeSaved.subscribe([&rebuilt] { ++rebuilt; });
    rig.selected = {1};
    // No answer is queued, which the prompter treats as Cancel. That is no error, so no message
    // appears.
    files.saveCurrentShapeFunction(""); // the dialog is cancelled
    EXPECT_TRUE(rig.messages.empty());
    EXPECT_TRUE(std::filesystem::is_empty(shapes));

    rig.selected.clear();
    // A file name is ready this time, so the missing selection is the reason for the error.
    rig.prompter.fileAnswers.push_back((shapes / "None.ASH").string());
    files.saveCurrentShapeFunction("");
    EXPECT_THAT(rig.messages, ::testing::ElementsAre(::testing::StartsWith("Error saving shape: ")));
    EXPECT_TRUE(std::filesystem::is_empty(shapes));
    EXPECT_EQ(rebuilt, 0);
}

TEST_F(ShapeFilesTest, AppendPlacesTheShapeAfterTheLastStepElseFromStepOne)
{
    const auto file = write("Two.ASH", {{150, 100}, {160, 110}}, 4, 2);
    rig.selected = {1};
    // With both axes live at 127 the relative sum, live + file - 127, equals the file's value, so
    // 150 is expected as 150.
    rig.live(kPan, 127);
    rig.live(kTilt, 127);
    rig.context.playbackOperations.setMaxStepsValue(1, 5);
    // The 9s mark the old steps. Appending must leave them in 1 to 5 and put the two points at 6
    // and 7.
    for (int s = 1; s <= 5; ++s)
        rig.steps.store(kPan, s, 9);
    // Cleared after the setup, so the flag seen below was set by applying the shape.
    rig.context.show.sequenceChanged = false;

    ASSERT_TRUE(apply(file, true));
    EXPECT_EQ(rig.playback(1).stepCount, 7);
    EXPECT_EQ(rig.value(1, kPan, 5), 9);
    EXPECT_EQ(rig.value(1, kPan, 6), 150);
    EXPECT_EQ(rig.value(1, kTilt, 7), 110);
    EXPECT_TRUE(rig.context.show.sequenceChanged); // an applied shape is not lost unasked
    EXPECT_EQ(rig.context.desk.shapeStepShift, 4);
    EXPECT_EQ(rig.context.desk.shapeFixtureOffset, 2);

    ASSERT_TRUE(apply(file, false));
    // Without append the seven steps are replaced, not overwritten in part: the count falls to the
    // file's two.
    EXPECT_EQ(rig.playback(1).stepCount, 2);
    EXPECT_EQ(rig.value(1, kPan, 1), 150);

    // A shape of no steps: the tail still loads; appended it keeps the steps.
    const auto none = write("None.ASH", {}, 6, 1);
    ASSERT_TRUE(apply(none, true));
    EXPECT_EQ(rig.playback(1).stepCount, 2);
    EXPECT_EQ(rig.context.desk.shapeStepShift, 6);
}

TEST_F(ShapeFilesTest, RelativeScaledAndClampedValues)
{
    const auto file = write("One.ASH", {{150, 255}});
    rig.selected = {1};
    struct Case {
        const char* what;
        int sx, sy, cx, cy;
        int pan, tilt;
    };
    // Indexed by fixture number, so entry 0 is a filler and fixture 1 has its centre at 40, 60.
    rig.model.localCenterX = {0, 40};
    rig.model.localCenterY = {0, 60};
    rig.live(kPan, 100);
    rig.live(kTilt, 250);
    // Scaling is centre + (file - 127) * size / 255, rounded. A fifth gives 127 + 23 * 0.2 =
    // 131.6, so 132, and 127 + 128 * 0.2 = 152.6, so 153. The stored centre gives 40 + 23 = 63 and
    // 60 + 128 = 188. The relative tilt, 250 + 255 - 127 = 378, is cut to 255.
    for (const Case c : {
             Case{"relative: live + file - 127, clamped", 0, 0, 0, 0, 123, 255},
             Case{"scaled about 127: full size", 255, 255, 127, 127, 150, 255},
             Case{"scaled about 127: a fifth", 51, 51, 127, 127, 132, 153},
             Case{"one size 0: that side is the centre", 0, 255, 127, 127, 127, 255},
             Case{"centre 0, 0: the fixture's stored centre", 255, 255, 0, 0, 63, 188},
         }) {
        ASSERT_TRUE(apply(file, false, c.sx, c.sy, c.cx, c.cy)) << c.what;
        EXPECT_EQ(rig.value(1, kPan, 1), c.pan) << c.what;
        EXPECT_EQ(rig.value(1, kTilt, 1), c.tilt) << c.what;
    }
    // 127 + 0.2 × 73 = 141.6.
    const auto two = write("Two.ASH", {{200, 200}});
    // The two sizes act separately: pan is scaled to a fifth while tilt, at full size, keeps the
    // file's 200.
    ASSERT_TRUE(apply(two, false, 51, 255, 127, 127));
    EXPECT_EQ(rig.value(1, kPan, 1), 142);
    EXPECT_EQ(rig.value(1, kTilt, 1), 200);

    // Running and relative: the file's own values.
    rig.steps.startFromCurrent();
    ASSERT_TRUE(rig.steps.running());
    ASSERT_TRUE(apply(file, false));
    // The live pan of 100 would have given 123; while running it is left out of the sum.
    EXPECT_EQ(rig.value(1, kPan, 1), 150);
}

TEST_F(ShapeFilesTest, AFixtureWithoutTiltGetsPanAndItsLiveOtherChannels)
{
    const auto file = write("Two.ASH", {{137, 127}, {147, 127}});
    rig.selected = {4};
    rig.live(kScannerPan, 100);
    rig.live(kScannerDimmer, 180, 1); // owned by playback 1, in no step
    ASSERT_TRUE(apply(file, false));
    // 100 + 137 - 127 = 110, and the next step 100 + 147 - 127 = 120. The file's tilt has no
    // channel to go to and is dropped without a message.
    EXPECT_EQ(rig.value(1, kScannerPan, 1), 110);
    EXPECT_EQ(rig.value(1, kScannerPan, 2), 120);
    EXPECT_EQ(rig.value(1, kScannerDimmer, 2), 180);
    EXPECT_TRUE(rig.messages.empty());
}

TEST_F(ShapeFilesTest, RefusalsWriteNothing)
{
    rig.context.playbackOperations.setMaxStepsValue(1, 3);
    // A marker: 77 in step 1 and a count of three steps show below that no refused file touched
    // the playback.
    rig.steps.store(kPan, 1, 77);
    const int32_t undoBefore = static_cast<int32_t>(rig.playback(1).undoStack.size());

    // No selection: the message, false, and the undo point stays.
    const auto file = write("Ok.ASH", {{1, 1}});
    EXPECT_FALSE(apply(file, false));
    EXPECT_THAT(rig.messages, ::testing::ElementsAre(ShapeApply::kNoSelection));
    // The undo point is taken before the selection is checked, so even this refusal adds one.
    EXPECT_EQ(static_cast<int32_t>(rig.playback(1).undoStack.size()), undoBefore + 1);

    rig.selected = {1};
    // The files below carry a shift of 1, so a 9 at the end proves that no tail was taken over
    // from a refused one.
    rig.context.desk.shapeStepShift = 9;
    const std::string good = layoutBytes({{10, 10}, {20, 20}}, 1, 1);
    writeFileBytes(shapes / "Short.ASH", good.substr(0, good.size() - 4));
    // The bytes are valid, so its place outside Shapes is the reason for refusal, whether it is
    // reached through \"..\" or named directly.
    writeFileBytes(rig.dir.path() / "Outside.ASH", good);
    for (const std::filesystem::path& bad :
         {shapes / "Short.ASH", shapes / "Missing.ASH", shapes / ".." / "Outside.ASH", rig.dir.path() / "Outside.ASH"}) {
        rig.messages.clear();
        EXPECT_FALSE(apply(bad, false)) << bad;
        EXPECT_THAT(rig.messages, ::testing::ElementsAre(::testing::StartsWith("Shape Generator:"))) << bad;
        EXPECT_EQ(rig.value(1, kPan, 1), 77) << bad;
        EXPECT_EQ(rig.playback(1).stepCount, 3) << bad;
    }
    EXPECT_EQ(rig.context.desk.shapeStepShift, 9);
}

TEST_F(ShapeFilesTest, LibraryNamesResolveUnderShapesAndEscapesAreRefused)
{
    write("Circle.ASH", {{1, 1}});
    EXPECT_EQ(files.shapePath("Circle"), shapes / "Circle.ASH");
    // Case does not matter in the request, and the path returned has the spelling found on disk.
    EXPECT_EQ(files.shapePath("circle.ash"), shapes / "Circle.ASH");
    EXPECT_TRUE(files.shapePath("../zel").empty());
    // Backslashes count as separators too; an empty path is the sign of refusal.
    EXPECT_TRUE(files.shapePath("..\\..\\zel.ini").empty());

    // A caller spelling the folder in another case still reaches the library's file.
    rig.selected = {1};
    EXPECT_TRUE(apply(rig.dir.path() / "SHAPES" / "circle.ash", false));
    EXPECT_EQ(rig.playback(1).stepCount, 1);
    // A file in a folder below the library is not one of its shapes.
    std::filesystem::create_directories(shapes / "deeper");
    writeFileBytes(shapes / "deeper" / "Deep.ASH", layoutBytes({{1, 1}}, 0, 0));
    // Fixture 1 is still selected and the bytes are valid, so the subfolder is what makes this
    // fail.
    EXPECT_FALSE(apply(shapes / "deeper" / "Deep.ASH", false));
}

} // namespace
} // namespace brillor::test
