#pragma once
// The step command text: four comma-separated fields (code, file or matrix name, playback
// number or colour, notes), no quoting, so a comma always ends a field. The list of
// command codes and the labels the command builder shows for each.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace brillor {

struct StepCommandFields {
    std::array<std::string, 4> field; // missing fields are empty
};

// Splits at the first three commas; a fourth field ends at the next comma too.
StepCommandFields splitStepCommand(std::string_view text);

inline constexpr int32_t kStepCommandCount = 17; // codes 0..16
inline constexpr int32_t kNoCommand = 4;

// The builder's list text of a code (0..16); empty outside.
std::string stepCommandName(int32_t code);
// The step grid's name of a code: as the list, but code 8 reads "Start & Load Media".
std::string stepCommandGridName(int32_t code);

// The display name of a stored command text (its code trimmed); empty when the text holds
// no command or a code outside 0..16.
std::string describeStepCommand(std::string_view text);

} // namespace brillor
