#pragma once
// How the patch list goes onto paper: rows are fitted to the page height (row pages p),
// each row page is cut into blocks of columns that fit the page width (blocks b), and each
// (p, b) is one sheet with a header "::Show Name: <show>::Page (p, b)" on the line above
// the grid. Everything in twips on the printer's scale.

#include <cstdint>
#include <string>
#include <vector>

namespace brillor {

struct PrintScale {
    int32_t left = 0, top = 0, width = 0, height = 0;
};

// The edges of the printed grid on a page of that scale.
struct PatchPrintMargins {
    int32_t leftEdge = 0, topEdge = 0;      // where the grid and the header start
    int32_t rightLimit = 0, bottomLimit = 0; // the grid stays within these
    int32_t headerRight = 0;                 // the header ends here
};

struct PatchPrintCell {
    int32_t row = 0, column = 0;
    int32_t x = 0, y = 0; // where the text starts
};

struct PatchPrintSheet {
    int32_t page = 0, block = 0;
    int32_t firstRow = 0, lastRow = 0, firstColumn = 0, lastColumn = 0;
    std::string header;
    int32_t headerRight = 0, headerTop = 0; // the header ends at headerRight
    // Horizontal lines at rowLines (from gridLeft to gridRight), vertical lines at
    // columnLines (from gridTop to gridBottom).
    int32_t gridLeft = 0, gridTop = 0, gridRight = 0, gridBottom = 0;
    std::vector<int32_t> rowLines, columnLines;
    std::vector<PatchPrintCell> cells;
};

// One print run of a grid of rowHeights.size() rows and columnWidths.size() columns;
// headerHeight is the height of the header line. The sheets collect in printing order.
struct PatchPrintJob {
    PatchPrintMargins margins;
    std::vector<int32_t> columnWidths, rowHeights;
    int32_t headerHeight = 0;
    std::string showName;
    std::vector<PatchPrintSheet> sheets;
};

PatchPrintMargins getPrintMargins(const PrintScale& scale);
// Every row page of the grid, from row 0 on; answers the sheets.
const std::vector<PatchPrintSheet>& printPatchGrid(PatchPrintJob& job);
// Row page `page` from row r0 on (at least one row), every column block of it; answers the
// first row of the next page.
int32_t printPatchPage(PatchPrintJob& job, int32_t page, int32_t r0);
// One sheet: rows r0 to r1 from column c0 on (at least one column); answers the first
// column of the next block.
int32_t printPatchBlock(PatchPrintJob& job, int32_t r0, int32_t r1, int32_t c0, int32_t page, int32_t block);

} // namespace brillor
