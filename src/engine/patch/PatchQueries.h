#pragma once
// Where the icons of the current view lie, as the patch uses it to place new icons, and
// the free view slot a new matrix takes.

#include "engine/patch/StageIcons.h"
#include "engine/show/ShowState.h"

#include <cstdint>

namespace brillor {

// The fixture whose icon lies lowest on the stage (greatest top, counted only above 0) and,
// among the icons at exactly that top, furthest right (greatest left above 0; the lower
// number on a tie). 0 when no icon qualifies.
int32_t findLastVisibleIcon(const ShowState& show, const StageIcons& icons);

// The largest magnitude among the negative stored tops of the placed fixtures (0 when none
// is negative) minus the smallest top of the icons shown (1000000 when none is shown). Its
// negation is the top of a new matrix's first pixel.
int32_t measureTopSpan(const ShowState& show, const StageIcons& icons);

// The first view slot 1..fixtureCount without a name; 0 when all are named; 1 when no
// fixture is placed.
int32_t findFreeViewSlot(const ShowState& show);

} // namespace brillor
