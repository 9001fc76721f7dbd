#pragma once
// Where the icon of a newly patched fixture goes and which matrix cell a new pixel takes.
// Icons follow on from the last icon of the stage, 4000 units apart, wrapping to a new row
// 900 lower past the stage's width; the pixels of a new matrix go 270 apart in rows of the
// matrix width above everything else.

#include "engine/patch/StageIcons.h"
#include "engine/show/ShowState.h"

#include <cstdint>

namespace brillor {

struct NewIconPlace {
    int32_t before = 0;     // fixtureCount before the patch
    int32_t n = 1;          // the new fixture's place in the patch, from 1
    bool matrix = false;
    int32_t width = 1;      // matrix width, at least 1
    int32_t stageWidth = 0; // width of the stage window, twips
};

// Sets fixtureIconLeft and fixtureIconTop of new fixture before + n, whose position starts
// at Left 100, Top -1200, from the positions already placed (the earlier new fixtures
// included) and the icons shown.
void placeNewIcon(ShowState& show, const StageIcons& icons, const NewIconPlace& place);

struct MatrixCell {
    int32_t x = 0; // column from 1
    int32_t y = 0; // row from 1
};

// Pixel k (from 1) of a matrix of the given width (at least 1): rows fill from the left,
// the first row first.
constexpr MatrixCell matrixCell(int32_t k, int32_t width)
{
    return {(k - 1) % width + 1, (k - 1) / width + 1};
}

} // namespace brillor
