// The patch list's texts, its invert clicks and removal, the printed sheets, and the
// matrix view refused when every view slot is named.
#include "PatchBench.h"

#include "engine/patch/PatchListModel.h"
#include "engine/patch/PatchPrintLayout.h"

#include <gtest/gtest.h>

namespace brillor::test {
namespace {

// Exercises the patch list, its printed sheets and one refused matrix patch against a small show.
// ListBench patches four fixtures and is itself the port the model calls back, so a click runs
// from the model into the show's invert flags and into the calls log, and the tests read both. The
// print tests need no show: they pass in widths and heights in twips and check the geometry of the
// sheets. A bench must outlive the models it hands out, because they call back into it.
struct ListBench : PatchBench, PatchListPort {
    ListBench() : PatchBench(2)
    {
        // Sixteen channels, with pan on channel 3 and tilt on channel 4, since the vector counts
        // from 0. The second head starts at 513, so its pan is absolute channel 515, the 513 + 2
        // that the click test looks up.
        std::vector<std::string> head(16, "gobo");
        head[2] = "pan";
        head[3] = "tilt";
        place("Head 1", "Head", 1, head);
        place("Head 2", "Head", 513, head);
        std::vector<std::string> panOnly(16, "gobo");
        panOnly[0] = "pan";
        place("Scanner 1", "Scanner", 100, panOnly);
        place("Par 1", "Par", 200, {"dimmer"});
        layOutAll();
    }
    PatchListModel model()
    {
        return PatchListModel(PatchListServices{ctx.show, prompter, *this});
    }
    void listselect(bool listMouse, int32_t row) override
    {
        // The bool is promoted to int, so true is logged as 1.
        calls.push_back("listselect " + std::to_string(listMouse) + " " + std::to_string(row));
    }
    void removefixture_Click() override { calls.push_back("remove"); }
    std::vector<std::string> calls;
};

TEST(PatchList, RowTexts)
{
    ListBench b;
    PatchListModel m = b.model();
    ASSERT_EQ(m.rowCount(), 5);
    // Row 0 holds the headings and row r holds fixture r. A universe is 512 channels long, so a
    // 16-channel head at 513 reads U:2 CH:1 to U:2 CH:16. N/A stands where the type lacks the
    // channel, False where it has one that is not inverted.
    const std::vector<std::vector<std::string>> expected = {
        {"Fixture Number", "Fixture Name", "Start", "End", "Inverse Pan", "Inverse Tilt"},
        {"1", "Head 1", "U:1 CH:1", "U:1 CH:16", "False", "False"},
        {"2", "Head 2", "U:2 CH:1", "U:2 CH:16", "False", "False"},
        {"3", "Scanner 1", "U:1 CH:100", "U:1 CH:115", "False", "N/A"},
        {"4", "Par 1", "U:1 CH:200", "U:1 CH:200", "N/A", "N/A"},
    };
    for (int32_t r = 0; r < 5; ++r)
        for (int32_t c = 0; c < PatchListModel::kColumns; ++c)
            EXPECT_EQ(m.cell(r, c), expected[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]) << r << "," << c;
}

TEST(PatchList, InvertClicksToggleAndMarkTheShowChanged)
{
    ListBench b;
    PatchListModel m = b.model();
    EXPECT_TRUE(m.click(2, PatchListModel::kPanColumn));
    EXPECT_EQ(m.cell(2, PatchListModel::kPanColumn), "True");
    EXPECT_TRUE(b.ctx.show.invertChannel[513 + 2]);
    EXPECT_TRUE(b.ctx.show.showChanged);
    // Cleared between the clicks so that the second one has to set it again by itself.
    b.ctx.show.showChanged = false;
    EXPECT_TRUE(m.click(2, PatchListModel::kPanColumn));
    EXPECT_EQ(m.cell(2, PatchListModel::kPanColumn), "False");
    EXPECT_FALSE(b.ctx.show.invertChannel[513 + 2]);
    EXPECT_TRUE(b.ctx.show.showChanged) << "restoring is a change too";

    // No channel: nothing changes.
    b.ctx.show.showChanged = false;
    // A full copy, so the comparison below also catches a flag flipped on a channel that was not
    // clicked.
    const auto flags = b.ctx.show.invertChannel;
    EXPECT_FALSE(m.click(3, PatchListModel::kTiltColumn));
    EXPECT_FALSE(m.click(4, PatchListModel::kPanColumn));
    EXPECT_FALSE(m.click(1, 1)) << "a name click only selects";
    EXPECT_EQ(b.ctx.show.invertChannel, flags);
    EXPECT_FALSE(b.ctx.show.showChanged);
    // Refused clicks still select. The port gets the fixture's row counted from 0, one less than
    // the grid row, so grid row 4 arrives as 3.
    EXPECT_EQ(b.calls, (std::vector<std::string>{"listselect 1 1", "listselect 1 1", "listselect 1 2",
                                                 "listselect 1 3", "listselect 1 0"}));
}

TEST(PatchList, RemovalSelectsTheRowItConfirms)
{
    struct Case {
        MessageAnswer answer;
        bool removed;
    } cases[] = {{MessageAnswer::Yes, true}, {MessageAnswer::No, false}, {MessageAnswer::Cancel, false}};
    for (const Case& c : cases) {
        ListBench b;
        PatchListModel m = b.model();
        b.prompter.messageAnswers = {c.answer};
        EXPECT_EQ(m.removeRowFixture(3), c.removed);
        EXPECT_EQ(b.prompter.messages(), (std::vector<std::string>{"Are You Sure you want to remove:Scanner 1 From Patch"}));
        // The row is selected whatever the answer, and remove follows on Yes alone.
        // removefixture_Click takes no argument, so the row has to be selected before it.
        std::vector<std::string> expected{"listselect 1 2"};
        if (c.removed)
            expected.push_back("remove");
        EXPECT_EQ(b.calls, expected);
    }
    ListBench b;
    PatchListModel m = b.model();
    // Four fixtures fill rows 1 to 4, so row 5 must be turned away before a question is asked.
    EXPECT_FALSE(m.removeRowFixture(5)) << "past the last fixture";
    EXPECT_TRUE(b.prompter.asked.empty());
}

TEST(PatchPrint, RowPagesAndColumnBlocks)
{
    // A page 12240 x 8000 twips: right limit 11160, bottom limit 7280.
    const PrintScale scale{0, 0, 12240, 8000};
    const std::vector<int32_t> widths(PatchListModel::kWidths.begin(), PatchListModel::kWidths.end());
    const std::vector<int32_t> rows(40, 240); // each row 300 high with its padding
    PatchPrintJob job{getPrintMargins(scale), widths, rows, 300, "Demo", {}};
    const auto& sheets = printPatchGrid(job);
    // 720 + 300 header; rows fit while 1020 + 300 n <= 7280: 20 per page; two row pages.
    // Columns: 720 + 1320 + 4120 + 1320 + 1320 + 1220 = 10020, + 1220 > 11160: two blocks.
    ASSERT_EQ(sheets.size(), 4u);
    // Page, block, first and last row, first and last column, with inclusive ends. Both column
    // blocks of rows 0 to 19 come out before rows 20 to 39 start.
    const int32_t expect[4][6] = {{0, 0, 0, 19, 0, 4}, {0, 1, 0, 19, 5, 5}, {1, 0, 20, 39, 0, 4}, {1, 1, 20, 39, 5, 5}};
    for (std::size_t i = 0; i < 4; ++i) {
        const PatchPrintSheet& s = sheets[i];
        EXPECT_EQ((std::vector<int32_t>{s.page, s.block, s.firstRow, s.lastRow, s.firstColumn, s.lastColumn}),
                  std::vector<int32_t>(std::begin(expect[i]), std::end(expect[i])));
    }
    EXPECT_EQ(sheets[1].header, "::Show Name: Demo::Page (0, 1)");
    EXPECT_EQ(sheets[0].headerRight, 12240 - 360);
    EXPECT_EQ(sheets[0].headerTop, 720);
    EXPECT_EQ(sheets[0].gridTop, 1020) << "the grid starts a line below the header";
    // Text sits half the padding inside its cell: 720 + 120 / 2 = 780 across and 1020 + 60 / 2 =
    // 1050 down.
    EXPECT_EQ(sheets[0].cells.front().x, 780);
    EXPECT_EQ(sheets[0].cells.front().y, 1050);
    EXPECT_EQ(sheets[0].cells[1].x, 720 + 1320 + 60);
    // Twenty rows need 21 lines, as the top edge counts too.
    EXPECT_EQ(sheets[0].rowLines.size(), 21u);
    EXPECT_EQ(sheets[0].columnLines.back(), 10020);
    EXPECT_EQ(sheets[0].gridRight, 10020);
    EXPECT_EQ(sheets[0].gridBottom, 1020 + 20 * 300);
    // A column wider than the page still gets a sheet of its own.
    PatchPrintJob wideJob{getPrintMargins(scale), {20000, 500}, {240}, 300, "x", {}};
    const auto& wide = printPatchGrid(wideJob);
    ASSERT_EQ(wide.size(), 2u);
    EXPECT_EQ(wide[0].lastColumn, 0);
}

TEST(PatchPrint, APageAndABlockPrintedOnTheirOwnAnswerWhereTheNextOneStarts)
{
    // An origin off zero moves the far limits as well as the near edges: 100 + 12240 - 1080 =
    // 11260.
    const PatchPrintMargins m = getPrintMargins({100, 200, 12240, 8000});
    EXPECT_EQ((std::vector<int32_t>{m.leftEdge, m.topEdge, m.rightLimit, m.bottomLimit, m.headerRight}),
              (std::vector<int32_t>{820, 920, 100 + 12240 - 1080, 200 + 8000 - 720, 100 + 12240 - 360}));

    // Columns 5000 + 120 each: 820 + 2 x 5120 = 11060 fits the limit 11260, a third does not.
    PatchPrintJob job{m, {5000, 5000, 5000, 5000}, std::vector<int32_t>(30, 240), 300, "Gala", {}};
    // The arguments are first row, last row, first column, page and block. The answer is the next
    // column to print, 3 here after columns 1 and 2.
    EXPECT_EQ(printPatchBlock(job, 3, 4, 1, 2, 7), 3);
    ASSERT_EQ(job.sheets.size(), 1u);
    const PatchPrintSheet& sheet = job.sheets[0];
    EXPECT_EQ(sheet.header, "::Show Name: Gala::Page (2, 7)");
    EXPECT_EQ((std::vector<int32_t>{sheet.firstRow, sheet.lastRow, sheet.firstColumn, sheet.lastColumn}),
              (std::vector<int32_t>{3, 4, 1, 2}));
    EXPECT_EQ(sheet.cells.size(), 4u);
    // 4 equals the column count, which tells the caller that no block is left.
    EXPECT_EQ(printPatchBlock(job, 0, 0, 3, 0, 0), 4) << "the last column alone";

    // Rows 300 high under a grid top of 1220: (7480 - 1220) / 300 = 20 rows from row 5 on.
    job.sheets.clear();
    EXPECT_EQ(printPatchPage(job, 1, 5), 25);
    ASSERT_EQ(job.sheets.size(), 2u) << "two column blocks of that row page";
    // Blocks count from 0 within the page. The second one starts at column 2 because columns 0 and
    // 1 filled the first.
    EXPECT_EQ(job.sheets[1].header, "::Show Name: Gala::Page (1, 1)");
    EXPECT_EQ(job.sheets[1].firstColumn, 2);
    // Rows 25 to 29 are left, and 30, the row count, marks the end.
    EXPECT_EQ(printPatchPage(job, 2, 25), 30) << "the rest fits one page";
}

TEST(MatrixPatch, EveryViewSlotNamedRefusesTheMatrix)
{
    PatchBench b;
    b.place("Old 1", "Old", 100, {"dimmer"});
    b.layOutAll();
    for (auto& name : b.ctx.show.viewNames)
        name = "taken";
    b.editProfile("Pixel", {"red", "green", "blue"});
    const PatchOutcome out = b.patch("1", "4", [](PatchRequest& r) {
        r.matrix = true;
        r.widthText = "2";
        r.matrixName = "Wall";
    });
    EXPECT_FALSE(out.ok());
    EXPECT_FALSE(out.message.empty());
    // The count is still the one old fixture, so a refused matrix leaves no pixels behind in it.
    EXPECT_EQ(b.ctx.show.fixtureCount, 1);
}

} // namespace
} // namespace brillor::test
