// Where new icons go on the stage, and the pixels and view of a new matrix.
#include "PatchBench.h"

#include "engine/patch/PatchQueries.h"
#include "engine/patch/StagePositions.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace brillor::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Collects the stored left and top of the fixtures from the given number to the last, so a test
// can skip those placed beforehand.
std::vector<std::pair<int32_t, int32_t>> places(PatchBench& b, int32_t from)
{
    std::vector<std::pair<int32_t, int32_t>> out;
    for (int32_t f = from; f <= b.ctx.show.fixtureCount; ++f)
        out.emplace_back(b.fixture(f).fixtureIconLeft, b.fixture(f).fixtureIconTop);
    return out;
}

// Old 1 at 2000, 500 is the last icon because its top is greater. New icons go 4000 further right
// each: 6000, 10000, 14000. With width 0 the limit is 13400, so the third wraps to 100 and 500 +
// 900 = 1400; with width 15360 the limit is 28760 and it stays in the row.
TEST(StagePositions, NewIconsFollowTheLastIconAndWrap)
{
    for (const int32_t width : {15360, 0}) {
        PatchBench b;
        b.stage.width = width;
        b.place("Old 1", "Old", 100, {"dimmer"});
        b.place("Old 2", "Old", 101, {"dimmer"});
        b.layOutAll();
        b.fixture(1).fixtureIconLeft = 2000;
        b.fixture(1).fixtureIconTop = 500;
        b.fixture(2).fixtureIconLeft = 9000;
        b.fixture(2).fixtureIconTop = 300; // higher on the stage: not the last icon
        b.editProfile("Par", {"dimmer"});
        ASSERT_TRUE(b.patch("1", "3").ok());
        if (width > 0)
            EXPECT_THAT(places(b, 3), ElementsAre(std::pair{6000, 500}, std::pair{10000, 500}, std::pair{14000, 500}));
        else // past the stage's width + 13400: a new row 900 lower
            EXPECT_THAT(places(b, 3), ElementsAre(std::pair{6000, 500}, std::pair{10000, 500}, std::pair{100, 1400}));
    }
}

// Without an icon to follow, the row starts at 100, -1200 and keeps the same step of 4000.
TEST(StagePositions, TheFirstFixturesOfAnEmptyShow)
{
    PatchBench b;
    b.editProfile("Par", {"dimmer"});
    ASSERT_TRUE(b.patch("1", "2").ok());
    EXPECT_THAT(places(b, 1), ElementsAre(std::pair{100, -1200}, std::pair{4100, -1200}));
    // The new icons are shown in the view they were patched into, where they are stored;
    // none lies below the top edge, so none counts as the last icon.
    ASSERT_TRUE(b.stage.visibleTile(2));
    EXPECT_EQ(b.stage.visibleTile(2)->left, 4100);
    // Both tops are -1200, above the stage's edge, so the answer is 0 although two icons are
    // shown.
    EXPECT_EQ(findLastVisibleIcon(b.ctx.show, b.stage), 0);
}

TEST(StagePositions, QueriesOverTheCurrentView)
{
    PatchBench b;
    // An empty show has no last icon, which is answered with 0, while view slot 1 is already free
    // to use.
    EXPECT_EQ(findLastVisibleIcon(b.ctx.show, b.stage), 0);
    EXPECT_EQ(findFreeViewSlot(b.ctx.show), 1);
    for (int i = 1; i <= 4; ++i)
        b.place("F " + std::to_string(i), "T", i, {"dimmer"});
    b.layOutAll();
    // Fixtures 1, 2 and 4 share the top 700. Among equal tops the one further right is the last
    // icon, which would be fixture 4 if it were not moved to another view; so fixture 2 is the
    // answer.
    const std::pair<int32_t, int32_t> at[] = {{500, 700}, {900, 700}, {900, 100}, {4000, 700}};
    for (int i = 0; i < 4; ++i) {
        b.fixture(i + 1).fixtureIconLeft = at[i].first;
        b.fixture(i + 1).fixtureIconTop = at[i].second;
    }
    b.fixture(4).fixtureView = "Truss"; // not in the current view
    EXPECT_EQ(findLastVisibleIcon(b.ctx.show, b.stage), 2);
    b.fixture(3).fixtureIconTop = -300;
    // The span is 600, measured from 300 down to the smallest top in the view. It is not measured
    // from the greatest top, 700, which would give 1000.
    EXPECT_EQ(measureTopSpan(b.ctx.show, b.stage), 300 - (-300));
    b.ctx.show.viewNames[1] = "View 1";
    b.ctx.show.viewNames[2] = "Truss";
    EXPECT_EQ(findFreeViewSlot(b.ctx.show), 3);
    // The show has four fixtures and slots 1 to 4 are now named, so no slot is found and the
    // answer is 0.
    b.ctx.show.viewNames[3] = b.ctx.show.viewNames[4] = "x";
    EXPECT_EQ(findFreeViewSlot(b.ctx.show), 0);
}

// Cells (column, row) of matrix pixels 1..N.
struct CellCase {
    // The number of pixels and how many of them go in one row.
    int32_t n, width;
    std::vector<std::pair<int32_t, int32_t>> cells;
};

// Pixel f lies in column (f - 1) % width + 1 and row (f - 1) / width + 1. Pixel 5 at width 3 gives
// column 2, row 2. The cases include a last row left short, a single column, and a width greater
// than the number of pixels.
TEST(MatrixPatch, CellsFillRowsFromTheLeft)
{
    const CellCase cases[] = {
        {6, 3, {{1, 1}, {2, 1}, {3, 1}, {1, 2}, {2, 2}, {3, 2}}},
        {5, 3, {{1, 1}, {2, 1}, {3, 1}, {1, 2}, {2, 2}}},
        {8, 2, {{1, 1}, {2, 1}, {1, 2}, {2, 2}, {1, 3}, {2, 3}, {1, 4}, {2, 4}}},
        {3, 1, {{1, 1}, {1, 2}, {1, 3}}},
        {2, 5, {{1, 1}, {2, 1}}},
    };
    for (const CellCase& c : cases) {
        PatchBench b;
        b.editProfile("Pixel", {"red", "green", "blue"});
        const PatchOutcome out = b.patch("1", std::to_string(c.n), [&](PatchRequest& r) {
            r.matrix = true;
            r.widthText = std::to_string(c.width);
            r.matrixName = "Wall";
        });
        ASSERT_TRUE(out.ok()) << out.message;
        std::vector<std::pair<int32_t, int32_t>> cells;
        for (int32_t f = 1; f <= c.n; ++f) {
            cells.emplace_back(b.fixture(f).fixtureMatrixX, b.fixture(f).fixtureMatrixY);
            EXPECT_EQ(b.fixture(f).fixtureMatrixFlag, "YesMatrix");
            EXPECT_EQ(b.fixture(f).fixtureMatrixName, "Wall");
            EXPECT_EQ(b.fixture(f).fixtureView, "Wall");
        }
        EXPECT_EQ(cells, c.cells) << c.n << " x " << c.width;
        // In an empty show the matrix's view takes the first slot, under the matrix's own name.
        EXPECT_EQ(b.ctx.show.viewNames[1], "Wall");
        EXPECT_EQ(b.windows.matrixShown, "Wall");
        // Every row starts at the left edge.
        for (int32_t f = 1; f <= c.n; f += c.width)
            EXPECT_EQ(b.fixture(f).fixtureIconLeft, 100) << f;
    }
}

TEST(MatrixPatch, NameChecksAndCancel)
{
    auto matrix = [](const std::string& name, const std::string& width = "2") {
        // Name and width are captured by value because the returned function is used after this
        // call has ended, when the parameters are gone.
        return [name, width](PatchRequest& r) {
            r.matrix = true;
            r.widthText = width;
            r.matrixName = name;
        };
    };
    auto bench = [] {
        // The bench is held by pointer because it must stay where it was built: its save hooks
        // capture this, and its members refer to one another.
        auto b = std::make_unique<PatchBench>();
        // The two fixtures sit on channels 100 and 101, so four pixels of three channels fit on 1
        // to 12, and only the name or the width can stop a patch.
        b->place("F 1", "T", 100, {"dimmer"});
        b->place("F 2", "T", 101, {"dimmer"});
        b->layOutAll();
        b->ctx.show.viewNames[1] = "Wall";
        b->editProfile("Pixel", {"red", "green", "blue"});
        return b;
    };
    {
        auto b = bench();
        // The prompt text left standing in the name field counts as no name entered.
        const PatchOutcome out = b->patch("1", "4", matrix(kMatrixNamePrompt));
        EXPECT_EQ(out.message, " Please Enter Matrix Name and Try Again");
        EXPECT_EQ(b->ctx.show.fixtureCount, 2);
        EXPECT_EQ(b->saves, 0);
    }
    {
        // A clash asks once; the answer is taken as it is, even when it clashes again.
        auto b = bench();
        b->prompter.inputAnswers = {"Wall"};
        ASSERT_TRUE(b->patch("1", "4", matrix("Wall")).ok());
        EXPECT_EQ(b->prompter.asked.front().text, "View Name Taken, Please enter another Name:");
        // Counting only the entries of kind "input" leaves other questions and messages out.
        EXPECT_EQ(std::count_if(b->prompter.asked.begin(), b->prompter.asked.end(),
                                [](const auto& a) { return a.kind == "input"; }),
                  1);
        // Slot 1 is already "Wall", so two views now bear the same name.
        EXPECT_EQ(b->ctx.show.viewNames[2], "Wall");
    }
    {
        // Cancel ends the commit: no matrix, no view, nothing saved.
        auto b = bench();
        // No answer is scripted for the name question, which stands for Cancel here. Channel 1
        // being "none" afterwards shows that no pixel was placed.
        const PatchOutcome out = b->patch("1", "4", matrix("Wall"));
        EXPECT_EQ(out.result, PatchResult::Refused);
        EXPECT_EQ(b->ctx.show.viewNames[2], "");
        EXPECT_EQ(b->ctx.show.fixtureCount, 2);
        EXPECT_EQ(b->ctx.show.channelFunction[1], "none");
        EXPECT_EQ(b->saves, 0);
        EXPECT_TRUE(b->stage.simulationTimer);
    }
    {
        // Every view slot up to the fixture count named: the first empty slot of all.
        auto b = bench();
        // Two fixtures and two named slots leave nothing free within the fixture count, so slot 3
        // is taken.
        b->ctx.show.viewNames[2] = "Truss";
        ASSERT_TRUE(b->patch("1", "4", matrix("Ceiling")).ok());
        EXPECT_EQ(b->ctx.show.viewNames[3], "Ceiling");
    }
    {
        auto b = bench();
        // The row length divides the pixel numbers, so a width of 0 ends in the load error with
        // the reason added. The view slot and the fixture count must be untouched by then.
        const PatchOutcome out = b->patch("1", "4", matrix("Ceiling", "0"));
        EXPECT_EQ(out.message, "Error Loading Fixtures, Please enter Amount of fixtures to load.Division by zero");
        EXPECT_EQ(b->ctx.show.viewNames[2], "");
        EXPECT_EQ(b->ctx.show.fixtureCount, 2);
    }
}

// Both the shown layer and the request name the matrix view. The ordinary fixture still goes to
// "View 1", so it does not end up among the pixels; it is fixture 3, after the two pixels.
TEST(MatrixPatch, PatchingWhileAMatrixIsShownGoesToViewOne)
{
    PatchBench b;
    b.editProfile("Pixel", {"red", "green", "blue"});
    ASSERT_TRUE(b.patch("1", "2", [](PatchRequest& r) {
                     r.matrix = true;
                     r.matrixName = "Wall";
                 }).ok());
    // The layer is set by hand, so the test does not depend on which view the first patch leaves
    // showing.
    b.stage.currentFixtureLayer = "Wall";
    b.editProfile("Par", {"dimmer"});
    ASSERT_TRUE(b.patch("100", "1", [](PatchRequest& r) { r.view = "Wall"; }).ok());
    EXPECT_EQ(b.fixture(3).fixtureView, "View 1");
}

} // namespace
} // namespace brillor::test
