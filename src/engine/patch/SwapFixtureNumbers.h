#pragma once
// Exchanging the numbers of two placed fixtures: names, stage position, view and 3D
// rotation travel with the fixture; channels stay where they are, so each number now drives
// the channels patched for the other fixture. Group member lists and other stored numbers
// are not changed.

#include "engine/show/ShowState.h"

#include <cstdint>
#include <functional>

namespace brillor {

// Exchanges fixtures a and b and marks the show changed, then relayoutFrom(1) rebuilds the
// stage with its analyses. False and nothing changed when b is a matrix pixel or either
// number is no placed fixture.
bool swapFixtureNumbers(ShowState& show, int32_t a, int32_t b, const std::function<void(int32_t)>& relayoutFrom);

} // namespace brillor
