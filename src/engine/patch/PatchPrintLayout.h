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

// The sheets of a grid of rowHeights.size() rows and columnWidths.size() columns, in
// printing order. headerHeight is the height of the header line.
std::vector<PatchPrintSheet> layoutPatchPrint(const PrintScale& scale, const std::vector<int32_t>& columnWidths,
                                              const std::vector<int32_t>& rowHeights, int32_t headerHeight,
                                              const std::string& showName);

} // namespace brillor
