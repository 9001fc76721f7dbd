#pragma once
// Building the stage icons of a run of fixtures: each icon gets its fixture's name (the
// analyses find the fixture through it) and is shown, unless it is a matrix pixel, and the
// fixture's per-fixture analyses run, in the order start channel and type, colour mixer,
// shutter and fade-out flags, pan and tilt. In the other mode the icons are only hidden.

#include "engine/patch/FixtureAnalyses.h"
#include "engine/patch/StageIcons.h"

#include <cstdint>

namespace brillor {

// Lays out fixtures start .. start + layoutFixtureCount - 1.
void fixtureLayout(FixtureAnalyses& analyses, StageIcons& icons, int32_t start, bool doNotFind);

} // namespace brillor
