/*
 * Splits a step command's text into its fields and turns the code in the first field into a
 * display name. Blank codes, codes outside the list and codes whose conversion throws all end in
 * an empty name.
 */
#include "engine/playback/StepCommand.h"

#include "engine/core/BinaryIo.h"
#include "engine/core/VbNumbers.h"

namespace brillor {

namespace {

// The position in the list is the command code, so inserting or reordering entries would rename
// the commands already stored.
constexpr std::array<const char*, kStepCommandCount> kNames{
    "Stop Sequence",  "Start Sequence",   "Pause Sequence",  "Load/Start Sequence", "No Command",
    "Start Schedule", "Load Media",       "Start Media",     "Load and Start Media", "Multi Color EQ",
    "Normal EQ",      "Upside Down EQ",   "Random Frequency", "Color Frequency",     "Color Flash",
    "Random Color Flash", "Level Meter"};

} // namespace

StepCommandFields splitStepCommand(std::string_view text)
{
    StepCommandFields out;
    std::size_t start = 0;
    // "1,,7" gives "1", an empty field, "7" and an empty fourth field; text after a fourth comma
    // is dropped.
    for (std::size_t i = 0; i < out.field.size(); ++i) {
        const std::size_t comma = text.find(',', start);
        if (comma == std::string_view::npos) {
            out.field[i] = std::string(text.substr(start));
            break;
        }
        out.field[i] = std::string(text.substr(start, comma - start));
        start = comma + 1;
    }
    return out;
}

std::string stepCommandName(int32_t code)
{
    if (code < 0 || code >= kStepCommandCount)
        return {};
    return kNames[static_cast<std::size_t>(code)];
}

std::string stepCommandGridName(int32_t code)
{
    return code == 8 ? std::string("Start & Load Media") : stepCommandName(code);
}

std::string describeStepCommand(std::string_view text)
{
    // Blanks around the code do not matter: " 8 ,x" reads "Start & Load Media".
    const std::string code = trimBlanks(splitStepCommand(text).field[0]);
    if (code.empty())
        return {};
    try {
        return stepCommandGridName(wholeNumberText(code));
    } catch (const std::exception&) {
        return {};
    }
}

} // namespace brillor
