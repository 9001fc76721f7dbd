// Matrix addressing: renumbering from a corner, labels, swapping by dragging, the stage layout.
#include "MatrixRig.h"

#include "engine/effects/MatrixAddressing.h"
#include "support/RunIfSet.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace brillor::test {

namespace {

// A 4 x 3 matrix "M" of fixtures 21 to 32 (fixtures 1 to 20 are dimmers).
struct AddressingTest : ::testing::Test, MatrixRig {
    AddressingTest()
    {
        for (int32_t f = 1; f <= 20; ++f)
            add(Dimmer, f, "", 0, 0, "");
        for (int32_t k = 0; k < 12; ++k)
            add(Rgb, 101 + 3 * k, "M", k % 4 + 1, k / 4 + 1);
        addressing.setMatrixName("M");
        addressing.setPictureSize(4 * 52, 3 * 52); // cells 50 x 50, pitch 52
    }
    std::pair<int32_t, int32_t> cell(int32_t f) { return {fixture(f).fixtureMatrixX, fixture(f).fixtureMatrixY}; }
    struct Port final : MatrixAddressingPort {
        void layoutChanged() override { runIfSet(onLayoutChanged); }
        void tell(const std::string& text) override { runIfSet(onTell, text); }
        std::function<void()> onLayoutChanged;
        std::function<void(const std::string&)> onTell;
    } port;
    MatrixAddressing addressing{context.show, port};
};

using Cell = std::pair<int32_t, int32_t>;

} // namespace

TEST_F(AddressingTest, RenumberingFillsTheGridFromTheChosenCorner)
{
    struct Case {
        bool verticalFill;
        const char* horizontal;
        const char* vertical;
        std::vector<std::pair<int32_t, Cell>> expected;
    } cases[] = {
        {false, kLeftToRight, kTopToBottom, {{21, {1, 1}}, {24, {4, 1}}, {25, {1, 2}}, {32, {4, 3}}}},
        {false, kRightToLeft, kBottomToTop, {{21, {4, 3}}, {24, {1, 3}}, {32, {1, 1}}}},
        {true, kLeftToRight, kBottomToTop, {{21, {1, 3}}, {23, {1, 1}}, {24, {2, 3}}}},
        {true, kRightToLeft, kTopToBottom, {{21, {4, 1}}, {23, {4, 3}}, {24, {3, 1}}}},
        {false, kRightToLeft, kTopToBottom, {{21, {4, 1}}, {24, {1, 1}}, {25, {4, 2}}, {32, {1, 3}}}},
    };
    for (const Case& c : cases) {
        addressing.verticalFill = c.verticalFill;
        addressing.horizontal = c.horizontal;
        addressing.vertical = c.vertical;
        addressing.renumberMatrix();
        for (const auto& [f, expected] : c.expected)
            EXPECT_EQ(cell(f), expected) << c.horizontal << " " << c.vertical << " fixture " << f;
    }
}

TEST_F(AddressingTest, RenumberingMarksTheShowAndLaysTheIconsOut)
{
    context.show.showChanged = false;
    int32_t redraws = 0;
    port.onLayoutChanged = [&] { ++redraws; };
    addressing.horizontal = kRightToLeft;
    addressing.renumberMatrix();
    EXPECT_TRUE(context.show.showChanged);
    EXPECT_GE(redraws, 1);
    for (int32_t f = 21; f <= 32; ++f) {
        EXPECT_EQ(fixture(f).fixtureIconLeft, 270 * (fixture(f).fixtureMatrixX - 1)) << f;
        EXPECT_EQ(fixture(f).fixtureIconTop, 270 * (fixture(f).fixtureMatrixY - 1)) << f;
    }
    EXPECT_EQ(fixture(21).fixtureIconLeft, 810);
}

TEST_F(AddressingTest, AnUnknownCaptionRenumbersNothing)
{
    addressing.horizontal = "Sideways";
    addressing.renumberMatrix();
    EXPECT_EQ(cell(21), (Cell{1, 1}));
    EXPECT_EQ(cell(22), (Cell{2, 1}));
}

TEST_F(AddressingTest, AFixtureOfAnotherKindBetweenPixelsLeavesNoHole)
{
    // Fixture 33 is no pixel; 34 is the matrix's 13th pixel, a fourth row of one.
    add(Dimmer, 300, "", 0, 0, "");
    add(Rgb, 400, "M", 1, 4);
    addressing.renumberMatrix();
    EXPECT_EQ(addressing.ordinalOf(34), 13);
    EXPECT_EQ(cell(34), (Cell{1, 4}));
    EXPECT_EQ(cell(32), (Cell{4, 3}));
}

TEST_F(AddressingTest, AFailingStageLayoutIsToldAndTheNewCellsStay)
{
    std::vector<std::string> told;
    port.onTell = [&told](const std::string& text) { told.push_back(text); };
    port.onLayoutChanged = [] { throw std::out_of_range("Subscript out of range"); };
    addressing.horizontal = kRightToLeft;
    addressing.renumberMatrix();
    EXPECT_EQ(told, std::vector<std::string>{"Error in buildMatrixLayout:Subscript out of range"});
    EXPECT_EQ(cell(21), Cell(4, 1));
}

// The window may stay open while the patch changes: its cells are found again each time.
TEST_F(AddressingTest, TheCellsDrawnFollowThePatchAsItIsNow)
{
    std::vector<MatrixAddressing::Cell> cells = addressing.drawMatrixCells();
    ASSERT_EQ(cells.size(), 12U);
    EXPECT_EQ(cells[0].ordinal, 1);
    EXPECT_EQ(cells[0].address, "101:1");
    EXPECT_DOUBLE_EQ(cells[5].box.left, 52);
    EXPECT_DOUBLE_EQ(cells[5].box.top, 52);
    context.show.fixtureCount = 28; // the last row's pixels removed
    cells = addressing.drawMatrixCells();
    EXPECT_EQ(cells.size(), 8U);
    EXPECT_EQ(addressing.layoutRows(), 2);
}

TEST(MatrixAddressingLabel, ShowsTheAddressAndTheUniverse)
{
    EXPECT_EQ(MatrixAddressing::addressLabel(513), "1:2");
    EXPECT_EQ(MatrixAddressing::addressLabel(1025), "1:3");
    EXPECT_EQ(MatrixAddressing::addressLabel(529), "17:2");
    EXPECT_EQ(MatrixAddressing::addressLabel(101), "101:1");
}

TEST_F(AddressingTest, DraggingOntoAPixelSwapsCellsAndIconsButNotOntoAnEmptyCell)
{
    addressing.buildMatrixLayout();
    context.show.showChanged = false;
    const int32_t a = 21, b = 26; // cells (1, 1) and (2, 2)
    fixture(b).fixtureMatrixX = 3; // now at (3, 2)
    addressing.mouseDown(10, 10);
    EXPECT_EQ(addressing.dragFixture(), a);
    addressing.mouseUp(2 * 52 + 10, 52 + 10);
    EXPECT_EQ(cell(a), (Cell{3, 2}));
    EXPECT_EQ(cell(b), (Cell{1, 1}));
    EXPECT_EQ(fixture(a).fixtureIconLeft, 270);
    EXPECT_EQ(fixture(b).fixtureIconLeft, 0);
    EXPECT_TRUE(context.show.showChanged);
    EXPECT_EQ(addressing.dragFixture(), 0);

    // Cell (2, 2) is empty now: dropping there changes nothing.
    addressing.mouseDown(10, 10);
    addressing.mouseUp(52 + 10, 52 + 10);
    EXPECT_EQ(cell(b), (Cell{1, 1}));
}

TEST_F(AddressingTest, AMatrixNobodyCarriesIsOneEmptyCell)
{
    addressing.setMatrixName("Nobody");
    EXPECT_EQ(addressing.layoutColumns(), 1);
    EXPECT_EQ(addressing.layoutRows(), 1);
    EXPECT_TRUE(addressing.pixels().empty());
    addressing.renumberMatrix();
    EXPECT_EQ(cell(21), (Cell{1, 1}));
}

} // namespace brillor::test
