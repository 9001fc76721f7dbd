/*
 * Computes grid places, group hits and window heights from its arguments alone; the one thing
 * carried between calls is the caller's rowTop, so defaultCell must be called in cell order.
 */
#include "engine/buttons/PageGeometry.h"

#include "engine/buttons/PageButton.h"
#include "engine/core/VbNumbers.h"

#include <algorithm>
#include <cmath>

namespace brillor {

float PageGeometry::snapToGrid(float v, double gridInches)
{
    const int32_t step = roundHalfEven(gridInches * 1440.0);
    if (step <= 0)
        return v;
    const int32_t r = roundHalfEven(v) % step;
    // With a step of 58, 585 leaves 5 and goes down to 580, while 1319 leaves 43 and goes up to
    // 1334.
    const double n = std::floor(v / step) + (r < step / 2.0 ? 0 : 1);
    return static_cast<float>(n * step);
}

int32_t PageGeometry::findGroupAtPoint(const std::vector<ButtonGroup>& groups, float x, float y)
{
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const ButtonGroup& g = groups[i];
        if (g.top <= y && y < g.top + g.height && g.left <= x && x < g.left + g.width)
            return static_cast<int32_t>(i + 1);
    }
    return 0;
}

int32_t PageGeometry::buttonsPerRow(float windowWidth)
{
    return std::max(1, roundHalfEven(windowWidth / kCellSize - 1));
}

ButtonPlace PageGeometry::defaultCell(int32_t p, int32_t perRow, float previousLeft, float& rowTop)
{
    perRow = std::max(1, perRow);
    if (p % perRow != 0)
        return ButtonPlace{rowTop, previousLeft + kCellSize + 30};
    // Cell perRow itself opens the second row, so the first holds perRow - 1 cells. With perRow
    // 10, cell 10 gets k = 1 and top 1125 + 585 + 30 = 1740.
    const int32_t k = p / perRow;
    const float top = static_cast<float>(k) * kCellSize + kFirstRowTop + static_cast<float>(k) * 30;
    rowTop = static_cast<float>(roundHalfEven(top));
    return ButtonPlace{top, 30};
}

int32_t PageGeometry::normalHeight(int32_t screenHeight) { return roundHalfEven(screenHeight * 0.625); }

int32_t PageGeometry::expandedHeight(int32_t screenHeight) { return roundHalfEven(screenHeight * 0.84); }

int32_t PageGeometry::toggledHeight(int32_t currentHeight, int32_t screenHeight, bool& expanded)
{
    // For a screen height of 1000, a window of 625 or less grows to 840 and a taller one returns
    // to 625.
    expanded = currentHeight <= normalHeight(screenHeight);
    return expanded ? expandedHeight(screenHeight) : normalHeight(screenHeight);
}

} // namespace brillor
