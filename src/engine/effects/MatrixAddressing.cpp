/*
 * Turns one matrix's fixtures into a numbered grid and writes cells and stage icon places back
 * into the show's fixture list. findMatrixDimension rescans the fixtures into pixels_, columns_
 * and rows_; renumbering, icon layout and cell drawing call it first, since the patch can change
 * between calls. Renumbering assigns the cells, then buildMatrixLayout derives the icon places
 * from them. The mouse path goes from point to cell to fixture and ends in swapPixels, using the
 * grid size of the last scan.
 */
#include "engine/effects/MatrixAddressing.h"

#include "engine/core/VbNumbers.h"
#include "engine/patch/MatrixMembership.h"

#include <algorithm>
#include <cstdlib>

namespace brillor {

void MatrixAddressing::setMatrixName(const std::string& name)
{
    name_ = name;
    findMatrixDimension();
}

bool MatrixAddressing::findMatrixDimension()
{
    columns_ = rows_ = 1;
    pixels_.clear();
    // Fixtures count from 1 and entry 0 is skipped; the smaller of the count and the last index
    // keeps the loop inside the vector when the two disagree.
    const int32_t last = std::min<int32_t>(show_.fixtureCount, static_cast<int32_t>(show_.fixtures.size()) - 1);
    for (int32_t f = 1; f <= last; ++f) {
        const PlacedFixture& p = show_.fixtures[static_cast<std::size_t>(f)];
        if (!isMatrixPixel(p, name_))
            continue;
        columns_ = std::max(columns_, p.fixtureMatrixX);
        rows_ = std::max(rows_, p.fixtureMatrixY);
        pixels_.push_back(f);
    }
    return columns_ > 0 && rows_ > 0;
}

int32_t MatrixAddressing::ordinalOf(int32_t fixture) const
{
    const auto it = std::find(pixels_.begin(), pixels_.end(), fixture);
    return it == pixels_.end() ? 0 : static_cast<int32_t>(it - pixels_.begin()) + 1;
}

std::string MatrixAddressing::addressLabel(int32_t startChannel)
{
    // Taking 1 off first keeps channel 512 in universe 1 as 512:1, while 513 becomes 1:2.
    const int32_t universe = (startChannel - 1) / 512 + 1;
    const int32_t address = (startChannel - 1) % 512 + 1;
    return std::to_string(address) + ":" + std::to_string(universe);
}

void MatrixAddressing::changed()
{
    show_.showChanged = true;
    port_.layoutChanged();
}

void MatrixAddressing::renumberMatrix()
{
    const bool leftToRight = horizontal == kLeftToRight;
    const bool topToBottom = vertical == kTopToBottom;
    if ((!leftToRight && horizontal != kRightToLeft) || (!topToBottom && vertical != kBottomToTop))
        return;
    findMatrixDimension();
    const int32_t w = columns_, h = rows_;
    // line is the length of one run, c the runs completed so far and k the pixel's number from 1.
    const int32_t line = verticalFill ? h : w;
    int32_t c = 0;
    int32_t k = 0;
    for (const int32_t n : pixels_) {
        ++k;
        int32_t x = 0, y = 0;
        if (!verticalFill) {
            // With w = 4, pixel 5 (c = 1) gets x = 5 - 4 = 1 from the left. From the right, pixel
            // 1 gets abs(0 - 4) = 4 going down and abs(1 - 4) + 1 = 4 going up.
            x = leftToRight ? k - c * w : (topToBottom ? std::abs(k - 1 - (c + 1) * w) : std::abs(k - c * w - w) + 1);
            y = topToBottom ? c + 1 : std::abs(c - h);
        } else {
            x = leftToRight ? c + 1 : std::abs(c - w);
            if (topToBottom)
                y = k - c * h;
            else
                y = leftToRight ? std::abs(std::abs(k - c * h) - h) + 1 : std::abs(k - c * h - h) + 1;
        }
        fixture(n).fixtureMatrixX = x;
        fixture(n).fixtureMatrixY = y;
        // Both forms give the number of full runs, so the next pixel starts a new row or column.
        if (k % line == 0)
            c = (!verticalFill && topToBottom) ? c + 1 : k / line;
    }
    buildMatrixLayout();
}

void MatrixAddressing::buildMatrixLayout()
{
    // Runs from the window's controls: a failure (the stage following the icons) is told,
    // the places already set stay.
    try {
        findMatrixDimension();
        // Every cell of the grid is a place; the first pixel sitting there takes its spot.
        for (int32_t row = 1; row <= rows_; ++row)
            for (int32_t column = 1; column <= columns_; ++column)
                for (const int32_t n : pixels_) {
                    PlacedFixture& p = fixture(n);
                    if (p.fixtureMatrixX == column && p.fixtureMatrixY == row) {
                        p.fixtureIconLeft = kMatrixIconPitch * (column - 1);
                        p.fixtureIconTop = kMatrixIconPitch * (row - 1);
                        // Further pixels in the same cell keep their old icon place.
                        break;
                    }
                }
        changed();
    } catch (const std::exception& e) {
        port_.tell(std::string("Error in buildMatrixLayout:") + e.what());
    }
}

std::vector<MatrixAddressing::Cell> MatrixAddressing::drawMatrixCells()
{
    std::vector<Cell> cells;
    try {
        findMatrixDimension();
        cells.reserve(pixels_.size());
        int32_t ordinal = 0;
        for (const int32_t n : pixels_) {
            const PlacedFixture& p = show_.fixtures.at(static_cast<std::size_t>(n));
            cells.push_back({cellBox(p.fixtureMatrixX - 1, p.fixtureMatrixY - 1), ++ordinal,
                             addressLabel(p.fixtureStartChannel)});
        }
    } catch (const std::exception& e) {
        port_.tell(std::string("Error Displaying Matrix:") + e.what());
    }
    return cells;
}

void MatrixAddressing::setPictureSize(int32_t width, int32_t height)
{
    pictureWidth_ = std::max(width, 1);
    pictureHeight_ = std::max(height, 1);
}

MatrixAddressing::Box MatrixAddressing::cellBox(int32_t column, int32_t row) const
{
    // A height of 300 with 3 rows gives (300 - 6) / 3 = 98, so with the gap of 2 row 2 starts at
    // 200. The scan keeps both counts at 1 or more, so neither division meets zero.
    const double cellHeight = (pictureHeight_ - cellGap_ * rows_) / rows_;
    const double cellWidth = (pictureWidth_ - cellGap_ * columns_) / columns_;
    return {(cellGap_ + cellWidth) * column, (cellGap_ + cellHeight) * row, cellWidth, cellHeight};
}

void MatrixAddressing::cellAt(double x, double y, int32_t& column, int32_t& row) const
{
    const Box b = cellBox(0, 0);
    const int32_t pitchX = std::max(1, roundHalfEven(cellGap_ + b.width));
    const int32_t pitchY = std::max(1, roundHalfEven(b.height + cellGap_));
    // Negative points need their own test: -50 / 100 would truncate to 0 and hit the first column.
    column = x < 0 ? -1 : roundHalfEven(x) / pitchX;
    row = y < 0 ? -1 : roundHalfEven(y) / pitchY;
}

void MatrixAddressing::mouseDown(double x, double y)
{
    int32_t column = 0, row = 0;
    cellAt(x, y, column, row);
    dragFixture_ = matrixCellFixture(show_, name_, column + 1, row + 1);
    dragColumn_ = column;
    dragRow_ = row;
}

void MatrixAddressing::mouseUp(double x, double y)
{
    int32_t column = 0, row = 0;
    cellAt(x, y, column, row);
    const int32_t target = matrixCellFixture(show_, name_, column + 1, row + 1);
    // A release without a press finds dragFixture_ at 0, and a release on the same pixel is no
    // swap, so a plain click does not mark the show changed.
    if (dragFixture_ >= 1 && dragFixture_ <= show_.fixtureCount && target > 0 && target != dragFixture_)
        swapPixels(dragFixture_, target);
    dragFixture_ = dragColumn_ = dragRow_ = 0;
}

void MatrixAddressing::swapPixels(int32_t a, int32_t b)
{
    PlacedFixture& pa = fixture(a);
    PlacedFixture& pb = fixture(b);
    // Start channels are not touched: both pixels keep their number and DMX address and only their
    // places move.
    std::swap(pa.fixtureMatrixX, pb.fixtureMatrixX);
    std::swap(pa.fixtureMatrixY, pb.fixtureMatrixY);
    std::swap(pa.fixtureIconTop, pb.fixtureIconTop);
    std::swap(pa.fixtureIconLeft, pb.fixtureIconLeft);
    changed();
}

} // namespace brillor
