/*
 * Passes a status text to one of two outputs of the given StatusLine.
 */
#include "engine/core/StatusLine.h"

namespace brillor {

void showStatusText(StatusLine& status, bool oneConsole, std::string_view text)
{
    if (oneConsole)
        status.printOnTopBar(std::string(text));
    else
        status.setMainWindowTitle(std::string(text));
}

} // namespace brillor
