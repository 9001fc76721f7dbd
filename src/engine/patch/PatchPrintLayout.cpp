#include "engine/patch/PatchPrintLayout.h"

namespace brillor {

namespace {

constexpr int32_t kMargin = 720;       // left, top and bottom
constexpr int32_t kRightMargin = 1080; // the grid's right limit
constexpr int32_t kHeaderRight = 360;  // the header ends this far from the right
constexpr int32_t kCellPadX = 120, kCellPadY = 60;
constexpr int32_t kTextX = 60, kTextY = 30;

} // namespace

std::vector<PatchPrintSheet> layoutPatchPrint(const PrintScale& scale, const std::vector<int32_t>& columnWidths,
                                              const std::vector<int32_t>& rowHeights, int32_t headerHeight,
                                              const std::string& showName)
{
    std::vector<PatchPrintSheet> sheets;
    const int32_t leftEdge = scale.left + kMargin;
    const int32_t topEdge = scale.top + kMargin;
    const int32_t rightLimit = scale.left + scale.width - kRightMargin;
    const int32_t bottomLimit = scale.top + scale.height - kMargin;
    // The header has its own line, so it never covers the first row's cells.
    const int32_t gridTop = topEdge + headerHeight;
    const auto rows = static_cast<int32_t>(rowHeights.size());
    const auto columns = static_cast<int32_t>(columnWidths.size());
    int32_t page = 0;
    for (int32_t r0 = 0; r0 < rows; ++page) {
        int32_t r1 = r0;
        int32_t height = rowHeights[static_cast<std::size_t>(r0)] + kCellPadY;
        while (r1 + 1 < rows && gridTop + height + rowHeights[static_cast<std::size_t>(r1 + 1)] + kCellPadY <= bottomLimit)
            height += rowHeights[static_cast<std::size_t>(++r1)] + kCellPadY;
        int32_t block = 0;
        for (int32_t c0 = 0; c0 < columns; ++block) {
            int32_t c1 = c0;
            int32_t width = columnWidths[static_cast<std::size_t>(c0)] + kCellPadX;
            while (c1 + 1 < columns &&
                   leftEdge + width + columnWidths[static_cast<std::size_t>(c1 + 1)] + kCellPadX <= rightLimit)
                width += columnWidths[static_cast<std::size_t>(++c1)] + kCellPadX;

            PatchPrintSheet sheet;
            sheet.page = page;
            sheet.block = block;
            sheet.firstRow = r0;
            sheet.lastRow = r1;
            sheet.firstColumn = c0;
            sheet.lastColumn = c1;
            sheet.header = "::Show Name: " + showName + "::Page (" + std::to_string(page) + ", " +
                           std::to_string(block) + ")";
            sheet.headerRight = scale.left + scale.width - kHeaderRight;
            sheet.headerTop = topEdge;
            sheet.gridLeft = leftEdge;
            sheet.gridTop = gridTop;
            sheet.gridRight = leftEdge + width;
            int32_t y = gridTop;
            for (int32_t r = r0; r <= r1; ++r) {
                sheet.rowLines.push_back(y);
                int32_t x = leftEdge;
                for (int32_t c = c0; c <= c1; ++c) {
                    sheet.cells.push_back({r, c, x + kTextX, y + kTextY});
                    x += columnWidths[static_cast<std::size_t>(c)] + kCellPadX;
                }
                y += rowHeights[static_cast<std::size_t>(r)] + kCellPadY;
            }
            sheet.rowLines.push_back(y);
            sheet.gridBottom = y;
            int32_t x = leftEdge;
            for (int32_t c = c0; c <= c1; ++c) {
                sheet.columnLines.push_back(x);
                x += columnWidths[static_cast<std::size_t>(c)] + kCellPadX;
            }
            sheet.columnLines.push_back(x);
            sheets.push_back(std::move(sheet));
            c0 = c1 + 1;
        }
        r0 = r1 + 1;
    }
    return sheets;
}

} // namespace brillor
