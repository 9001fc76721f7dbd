/*
 * Cuts a grid into printable sheets by pure arithmetic, without touching a printer. The run walks
 * the row pages, each page walks its column blocks, and each block appends one finished sheet to
 * the job; the index that a step returns is where the next one starts. Margins, row heights,
 * column widths and the header height must be in the job before the run, since each step reads
 * them from there.
 */
#include "engine/patch/PatchPrintLayout.h"

namespace brillor {

namespace {

constexpr int32_t kMargin = 720;       // left, top and bottom
constexpr int32_t kRightMargin = 1080; // the grid's right limit
constexpr int32_t kHeaderRight = 360;  // the header ends this far from the right
constexpr int32_t kCellPadX = 120, kCellPadY = 60;
constexpr int32_t kTextX = 60, kTextY = 30;

int32_t at(const std::vector<int32_t>& v, int32_t i) { return v[static_cast<std::size_t>(i)]; }

// The header has its own line, so it never covers the first row's cells.
int32_t gridTop(const PatchPrintJob& job) { return job.margins.topEdge + job.headerHeight; }

} // namespace

PatchPrintMargins getPrintMargins(const PrintScale& scale)
{
    // A scale at 0, 0 of 12240 by 15840 gives left and top edges of 720, a right limit of 11160, a
    // bottom limit of 15120 and a header end of 11880.
    PatchPrintMargins m;
    m.leftEdge = scale.left + kMargin;
    m.topEdge = scale.top + kMargin;
    m.rightLimit = scale.left + scale.width - kRightMargin;
    m.bottomLimit = scale.top + scale.height - kMargin;
    m.headerRight = scale.left + scale.width - kHeaderRight;
    return m;
}

const std::vector<PatchPrintSheet>& printPatchGrid(PatchPrintJob& job)
{
    const auto rows = static_cast<int32_t>(job.rowHeights.size());
    int32_t page = 0;
    // Sheets are appended, so those already in the job stay in front of the new ones.
    for (int32_t r0 = 0; r0 < rows; ++page)
        r0 = printPatchPage(job, page, r0);
    return job.sheets;
}

int32_t printPatchPage(PatchPrintJob& job, int32_t page, int32_t r0)
{
    const auto rows = static_cast<int32_t>(job.rowHeights.size());
    const auto columns = static_cast<int32_t>(job.columnWidths.size());
    // Answering the row count for a start outside the grid ends the caller's loop.
    if (r0 < 0 || r0 >= rows)
        return rows;
    const int32_t top = gridTop(job);
    int32_t r1 = r0;
    // The first row is taken untested, so a row taller than the page still prints and the run
    // moves on. With top 1000, limit 2000 and rows of 240, each row takes 300: three end at 1900,
    // a fourth would end at 2200 and starts the next page.
    int32_t height = at(job.rowHeights, r0) + kCellPadY;
    while (r1 + 1 < rows && top + height + at(job.rowHeights, r1 + 1) + kCellPadY <= job.margins.bottomLimit)
        height += at(job.rowHeights, ++r1) + kCellPadY;
    int32_t block = 0;
    for (int32_t c0 = 0; c0 < columns; ++block)
        c0 = printPatchBlock(job, r0, r1, c0, page, block);
    return r1 + 1;
}

int32_t printPatchBlock(PatchPrintJob& job, int32_t r0, int32_t r1, int32_t c0, int32_t page, int32_t block)
{
    const auto columns = static_cast<int32_t>(job.columnWidths.size());
    if (c0 < 0 || c0 >= columns)
        return columns;
    const PatchPrintMargins& m = job.margins;
    // Columns follow the same rule as rows: the first one is taken even when it is wider than the
    // page, which guarantees that the caller's loop advances.
    int32_t c1 = c0;
    int32_t width = at(job.columnWidths, c0) + kCellPadX;
    while (c1 + 1 < columns && m.leftEdge + width + at(job.columnWidths, c1 + 1) + kCellPadX <= m.rightLimit)
        width += at(job.columnWidths, ++c1) + kCellPadX;

    PatchPrintSheet sheet;
    sheet.page = page;
    sheet.block = block;
    sheet.firstRow = r0;
    sheet.lastRow = r1;
    sheet.firstColumn = c0;
    sheet.lastColumn = c1;
    sheet.header = "::Show Name: " + job.showName + "::Page (" + std::to_string(page) + ", " + std::to_string(block) + ")";
    sheet.headerRight = m.headerRight;
    sheet.headerTop = m.topEdge;
    sheet.gridLeft = m.leftEdge;
    sheet.gridTop = gridTop(job);
    sheet.gridRight = m.leftEdge + width;
    int32_t y = sheet.gridTop;
    for (int32_t r = r0; r <= r1; ++r) {
        sheet.rowLines.push_back(y);
        int32_t x = m.leftEdge;
        for (int32_t c = c0; c <= c1; ++c) {
            sheet.cells.push_back({r, c, x + kTextX, y + kTextY});
            x += at(job.columnWidths, c) + kCellPadX;
        }
        y += at(job.rowHeights, r) + kCellPadY;
    }
    // The closing line lies under the last row, so n rows give n + 1 lines; the columns below do
    // the same, and their last line equals gridRight.
    sheet.rowLines.push_back(y);
    sheet.gridBottom = y;
    int32_t x = m.leftEdge;
    for (int32_t c = c0; c <= c1; ++c) {
        sheet.columnLines.push_back(x);
        x += at(job.columnWidths, c) + kCellPadX;
    }
    sheet.columnLines.push_back(x);
    job.sheets.push_back(std::move(sheet));
    return c1 + 1;
}

} // namespace brillor
