/*
 * Builds the help text anew on each call: a fixed block of single keys, four loops of ten numbered
 * lines, then the two schedule keys.
 */
#include "engine/remote/ShortcutsDefinedList.h"

namespace brillor {

std::vector<std::string> shortcutsDefinedLines()
{
    std::vector<std::string> lines{
        "A = Strobe All",          "B = BPM Counter",
        "C = Chase Strobe",        "D = Close All Shutters",
        "E = Strobe Chase Speed",  "F = Foward Step",
        "G = Stop DMX Output",     "I = Inverse",
        "M = Motionfade",          "P = Play Sequence",
        "Q = Use Fadetime",        "R = Record Scene",
        "S = Stop Sequence",       "V = Previous Step",
        "X = VEZ Odiva",           "Y = Syncronize",
        "Pause = Pause Sequence or Schedule",
        "Shift + F = Fadetime",    "Shift + I = Strobe Intensity",
        "Shift + R = Strobe Rate",
    };
    // The blanks differ in width from group to group (18, 18, 19, 20, 20), so no single string
    // matches every parting line.
    lines.push_back(std::string(18, ' '));
    // i % 10 makes the tenth key 0: i = 10 gives "0 = Sequence 10".
    for (int i = 1; i <= 10; ++i)
        lines.push_back(std::to_string(i % 10) + " = Sequence " + std::to_string(i));
    lines.push_back(std::string(18, ' '));
    // Function keys keep the whole number, so the last line here starts with "Shift + F10".
    for (int i = 1; i <= 10; ++i)
        lines.push_back("Shift + F" + std::to_string(i) + " = Multi Sequence " + std::to_string(i));
    lines.push_back(std::string(19, ' '));
    for (int i = 1; i <= 10; ++i)
        lines.push_back("Shift + " + std::to_string(i % 10) + " = Multi-Chase Shortcut " + std::to_string(i));
    lines.push_back(std::string(20, ' '));
    for (int i = 1; i <= 10; ++i)
        lines.push_back("F" + std::to_string(i) + " = VEZ Odiva Config " + std::to_string(i));
    lines.push_back(std::string(20, ' '));
    lines.push_back("F11 = Start Schedule");
    lines.push_back("F12 = Stop Schedule");
    return lines;
}

} // namespace brillor
