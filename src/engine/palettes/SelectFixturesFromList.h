#pragma once
// Making the fixtures of a preset event's list the stage's selection, and only them.

#include <string_view>

namespace brillor {

class StageView;

// Clears the stage's selection as a click on empty stage would, then selects every listed
// fixture that is patched; empty entries and other numbers are passed over.
void selectFixturesFromList(StageView& stage, std::string_view list);

} // namespace brillor
