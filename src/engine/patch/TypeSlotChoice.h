#pragma once
// Which fixture type a placed fixture is. Its channels carry only the type's name, and two
// type slots may bear the same name: an operator who declines to update a patched type
// patches the new profile as a second type of that name, and the fixtures patched before
// stay on the first. Among the slots of the name, a slot whose role words are the
// fixture's own channels' role words is taken before one whose are not; among those, a
// fixture keeps the slot it is on, and a fixture on none takes the last.

#include "engine/show/ShowState.h"

#include <cstdint>
#include <string>
#include <vector>

namespace brillor {

// The slots 1..fixtureTypeCount whose trimmed Name is trimmedName, ascending.
std::vector<int16_t> typeSlotsNamed(ShowState& show, const std::string& trimmedName);

// The slot for the fixture whose first channel is start, out of slots (all of one name,
// ascending); current is the slot the fixture is on (0 for none). 0 when slots is empty.
int16_t chooseTypeSlot(ShowState& show, const std::vector<int16_t>& slots, int32_t start, int16_t current);

} // namespace brillor
