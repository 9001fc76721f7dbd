/*
 * Finds the shortcut text of a button or page and turns a MIDI assignment into the wing's label.
 * The lookups use the two ini files held in memory, while the label follows from the note and
 * channel numbers alone.
 */
#include "engine/buttons/ButtonShortcuts.h"

#include <charconv>

namespace brillor {

std::string ButtonShortcuts::getMyKeyboardShortcut(const std::string& buttonName, const std::string& page) const
{
    std::string key = keys_.text(buttonName, page, "");
    if (key.empty())
        key = notes_.text(buttonName, page, "");
    return key;
}

std::string ButtonShortcuts::getPageShortcut(const std::string& page) const
{
    return getMyKeyboardShortcut(page, page);
}

namespace {
bool wholeNumber(const std::string& text, int& out)
{
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // from_chars stops at the first character that is no digit, so the end must be reached: "12x",
    // "3, 1" and empty text are refused.
    return ec == std::errc() && ptr == end;
}
} // namespace

std::string ButtonShortcuts::returnMidiWingString(const std::string& assignment, bool wingMode)
{
    if (!wingMode)
        return assignment;
    const std::size_t comma = assignment.find(',');
    int note = 0, channel = 0;
    if (comma == std::string::npos || !wholeNumber(assignment.substr(0, comma), note) ||
        !wholeNumber(assignment.substr(comma + 1), channel))
        return {};
    // Controllers lie 5 apart, so 83 gives 35 / 5 + 1 = 8.
    if (channel == 33 && isWingFaderNote(note))
        return "F::" + std::to_string((note - 48) / 5 + 1);
    // Channel 2 goes on where channel 1 ends: "15,1" is A::16 and "0,2" is A::17.
    if ((channel == 1 || channel == 2) && note >= 0 && note <= 15)
        return "A::" + std::to_string(note + 1 + (channel == 2 ? 16 : 0));
    if (channel != 1)
        return {};
    if (note == 97)
        return "P::Prev";
    if (note >= 98 && note <= 103)
        return "P::" + std::to_string(note - 97);
    if (note == 104)
        return "P::Next";
    if (note == 105)
        return "FV::Prev";
    if (note >= 106 && note <= 111)
        return "FV::" + std::to_string(note - 105);
    if (note == 112)
        return "FV::Next";
    return {};
}

} // namespace brillor
