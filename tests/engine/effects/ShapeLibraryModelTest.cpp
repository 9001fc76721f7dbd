// The shape library: what it lists and previews, where the preview puts the points, the
// pictures it writes and when start-up rebuilds them.
#include "engine/effects/ShapeFile.h"
#include "engine/effects/ShapeLibraryModel.h"
#include "support/RecordingSaveCalls.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <fstream>

namespace brillor::test {
namespace {

class ShapeLibraryModelTest : public ::testing::Test {
protected:
    ShapeLibraryModelTest()
    {
        library.render = [this](const ShapePreview& p) {
            ++renders;
            return "BMP" + std::to_string(p.labels.size());
        };
    }
    void shape(const std::string& name, std::vector<ShapePoint> points)
    {
        std::filesystem::create_directories(dir.path() / "Shapes");
        ShapeFile file;
        file.points = std::move(points);
        ASSERT_EQ(writeShapeFile(dir.path() / "Shapes" / name, file), "");
    }
    TempDir dir;
    std::vector<std::string> logged;
    struct Log final : TickErrorLog {
        explicit Log(std::vector<std::string>& l) : lines(l) {}
        void logError(std::string_view text) override { lines.emplace_back(text); }
        std::vector<std::string>& lines;
    } log{logged};
    ShapeLibraryModel library{dir.path(), log};
    int renders = 0;
};

TEST_F(ShapeLibraryModelTest, ListsAshInAnyCaseButPreviewsOnlyAsh)
{
    shape("b.ASH", {{0, 255}, {255, 0}, {127, 127}});
    shape("a.ash", {{1, 1}});
    shape("c.ashx", {{1, 1}});
    shape("d.txt", {{1, 1}});
    library.refresh();
    EXPECT_THAT(library.entries, ::testing::ElementsAre("a.ash", "b.ASH", "c.ashx"));

    library.select(1);
    ASSERT_EQ(library.preview.labels.size(), 3u);
    // Pan 0 at the right, 255 at the left; tilt 255 at the top; the label 100 twips above.
    EXPECT_EQ(library.preview.labels[0].left, 2550);
    EXPECT_EQ(library.preview.labels[0].top, 2450 - 2550);
    EXPECT_EQ(library.preview.labels[1].left, 0);
    EXPECT_EQ(library.preview.labels[1].top, 2450);
    ASSERT_EQ(library.preview.lines.size(), 2u); // none back to the first
    EXPECT_EQ(library.preview.lines[1].x1, 0);
    EXPECT_EQ(library.preview.lines[1].y2, 2550 - 1270);

    library.select(0); // "a.ash": listed, not previewed, the last preview stays
    EXPECT_EQ(library.selectedEntry(), "a.ash");
    EXPECT_EQ(library.preview.labels.size(), 3u);

    shape("e.ASH", {{5, 5}});
    library.refresh();
    library.select(3);
    EXPECT_EQ(library.preview.labels.size(), 1u); // one step: a number and no line
    EXPECT_TRUE(library.preview.lines.empty());
}

TEST_F(ShapeLibraryModelTest, ADamagedShapeIsLoggedAndNotPreviewed)
{
    std::filesystem::create_directories(dir.path() / "Shapes");
    writeFileBytes(dir.path() / "Shapes" / "Bad.ASH", std::string("\x10\x27", 2)); // 10000 steps, no records
    library.refresh();
    library.select(0);
    EXPECT_TRUE(library.preview.labels.empty());
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_THAT(logged[0], ::testing::HasSubstr("Bad.ASH"));
}

TEST_F(ShapeLibraryModelTest, StartUpRebuildsOnlyWhenTheFirstPictureIsMissing)
{
    library.ensureShapePreviews(); // an empty library: nothing to build, both folders made
    EXPECT_EQ(renders, 0);
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "Shapes"));
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "images" / "Shapes"));

    shape("A.ASH", {{1, 1}, {2, 2}});
    shape("B.ASH", {{1, 1}});
    shape("c.ash", {{1, 1}});
    library.ensureShapePreviews();
    EXPECT_EQ(renders, 2); // the two ".ASH" entries
    EXPECT_EQ(readFileBytes(dir.path() / "images" / "Shapes" / "A.bmp"), "BMP2");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "images" / "Shapes" / "c.bmp"));

    // A later shape's missing picture is not noticed; the first one's is.
    std::filesystem::remove(dir.path() / "images" / "Shapes" / "B.bmp");
    library.ensureShapePreviews();
    EXPECT_EQ(renders, 2);
    std::filesystem::remove(dir.path() / "images" / "Shapes" / "A.bmp");
    library.ensureShapePreviews();
    EXPECT_EQ(renders, 4);
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "images" / "Shapes" / "B.bmp"));
}

TEST_F(ShapeLibraryModelTest, ARebuildWritesEveryChangedPictureWholeAndSyncsOnlyTheirFolder)
{
    // Pictures of some size whose bytes tell the shape they were drawn from, and the way of
    // drawing.
    char style = 0;
    library.render = [&style](const ShapePreview& p) {
        std::string bytes(40000, '\0');
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<char>(p.labels.size() * 7 + i % 241 + style);
        return bytes;
    };
    for (int k = 1; k <= 5; ++k)
        shape("S" + std::to_string(k) + ".ASH", std::vector<ShapePoint>(static_cast<std::size_t>(k), ShapePoint{1, 1}));
    library.refresh();
    library.updateShapePictures();
    const std::filesystem::path pictures = dir.path() / "images" / "Shapes";
    const auto expectPictures = [&] {
        for (int k = 1; k <= 5; ++k) {
            ShapePreview drawn;
            drawn.labels.resize(static_cast<std::size_t>(k));
            EXPECT_EQ(readFileBytes(pictures / ("S" + std::to_string(k) + ".bmp")), library.render(drawn)) << k;
        }
    };

    // Every drawing changed: the rebuild replaces every picture that is there.
    style = 1;
    {
        RecordingSaveCalls calls;
        UseSaveCalls use(calls);
        EXPECT_EQ(library.updateShapePictures(), 5);
        expectPictures();
        const std::vector<SaveStep> steps = calls.steps();
        EXPECT_EQ(std::count(steps.begin(), steps.end(), SaveStep::Rename), 5);
        EXPECT_EQ(std::count(steps.begin(), steps.end(), SaveStep::Sync), 0);
        ASSERT_EQ(std::count(steps.begin(), steps.end(), SaveStep::SyncFolder), 1);
        EXPECT_EQ(steps.back(), SaveStep::SyncFolder);
        EXPECT_EQ(calls.calls.back().path, pictures);
    }

    // One shape edited and one picture cut short: those two are written, the others, which
    // already hold their drawings, are left alone and still count as in place.
    shape("S2.ASH", std::vector<ShapePoint>(9, ShapePoint{2, 2}));
    library.refresh();
    {
        std::ofstream cut(pictures / "S4.bmp", std::ios::binary | std::ios::trunc);
        cut << "BM";
    }
    {
        RecordingSaveCalls calls;
        UseSaveCalls use(calls);
        EXPECT_EQ(library.updateShapePictures(), 5);
        const std::vector<SaveStep> steps = calls.steps();
        EXPECT_EQ(std::count(steps.begin(), steps.end(), SaveStep::Rename), 2);
        std::vector<std::filesystem::path> renamed;
        for (const auto& call : calls.calls)
            if (call.step == SaveStep::Rename)
                renamed.push_back(call.target.filename());
        EXPECT_THAT(renamed, ::testing::UnorderedElementsAre("S2.bmp", "S4.bmp"));
    }
    ShapePreview nine;
    nine.labels.resize(9);
    EXPECT_EQ(readFileBytes(pictures / "S2.bmp"), library.render(nine));
    ShapePreview four;
    four.labels.resize(4);
    EXPECT_EQ(readFileBytes(pictures / "S4.bmp"), library.render(four));
    EXPECT_TRUE(logged.empty());
}

} // namespace
} // namespace brillor::test
