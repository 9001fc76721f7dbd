#pragma once
// The arithmetic of a button page, in twips: the placement grid, which group holds a point,
// the default grid a page's unplaced buttons fill, and the window's two heights.

#include "engine/buttons/ButtonGroup.h"
#include "engine/buttons/PageSettingsFile.h"

#include <cstdint>
#include <vector>

namespace brillor {

// Top of the first row of buttons.
inline constexpr float kFirstRowTop = 585;

class PageGeometry {
public:
    // v on the square grid of gridInches (0.04 inch: 58 twips, 0.2 inch: 288 twips); a
    // remainder of half a step or more goes up.
    static float snapToGrid(float v, double gridInches);
    // The first group (1..) whose rectangle holds the point: left and top edges belong to
    // it, right and bottom ones do not; 0 for none.
    static int32_t findGroupAtPoint(const std::vector<ButtonGroup>& groups, float x, float y);
    // Buttons per row of the default grid for a window width: width / cell - 1, halves to
    // even, and at least 1.
    static int32_t buttonsPerRow(float windowWidth);
    // The default-grid place of cell p (from 1) after a cell at previousLeft; a new row
    // moves rowTop down.
    static ButtonPlace defaultCell(int32_t p, int32_t perRow, float previousLeft, float& rowTop);

    // The window's normal (62.5 %) and expanded (84 %) heights for a screen height.
    static int32_t normalHeight(int32_t screenHeight);
    static int32_t expandedHeight(int32_t screenHeight);
    // The height a click on the size icon gives a window of the current height, and whether
    // that is the expanded one.
    static int32_t toggledHeight(int32_t currentHeight, int32_t screenHeight, bool& expanded);
};

} // namespace brillor
