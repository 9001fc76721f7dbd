/*
 * Narrows a MIDI message, received as text, down to a press of one of eight keys and passes it to
 * the mode switches as a step or a selection.
 */
#include "engine/shell/ViewKeys.h"

#include "engine/shell/ModeSwitches.h"
#include "engine/shell/TopBar.h"

#include <charconv>

namespace brillor {

namespace {
int number(const std::string& text)
{
    // Text without a leading number stays 0, which fails both the velocity and the note test.
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}
} // namespace

bool recieveViewKey(ModeSwitches& switches, TopBar& bar, bool wingMode, const std::string& channel,
                    const std::string& note, const std::string& velocity)
{
    const int n = number(note);
    if (!wingMode || channel != "1" || number(velocity) <= 0 || n < 105 || n > 112)
        return false;
    if (!bar.programingMode && !bar.dualMode())
        switches.cmdProgramingMode_Click();
    if (n == 105 || n == 112)
        switches.stepLayer(n == 112);
    else if (n - 106 < bar.shownLayers())
        switches.selectLayer(n - 106);
    return true;
}

} // namespace brillor
