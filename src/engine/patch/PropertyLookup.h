#pragma once
// Named value ranges of a placed fixture's profile: "Open Shutter" on the "Shutter" channel,
// "full on" on the dimmer. One lookup serves locate, the command line, lights-on and the
// wizard.

#include <cstdint>
#include <string_view>

namespace brillor {

class ShowState;

// The answer when a fixture has no such channel or range.
constexpr int32_t PRESET_NOT_FOUND = -9999999;

// The upper bound of the first of the 50 ranges whose name matches propertyName on the first
// channel of fixture's type whose role word matches roleName (its ranges in the column
// rangeColumnOf gives); names are compared without regard to case and surrounding blanks. PRESET_NOT_FOUND for an unknown fixture or type,
// or when nothing matches.
int32_t returnAValueForAPropertyName(const ShowState& show, int32_t fixture, std::string_view propertyName,
                                     std::string_view roleName);

} // namespace brillor
