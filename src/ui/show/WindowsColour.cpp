/*
 * Colours a button through one style sheet and records the theme colour, which frmDriveDir::ok
 * reads to decide whether a restore may start.
 */
#include "ui/show/WindowsColour.h"

#include <QPushButton>

namespace brillor {

void setThemeColour(QPushButton* button, int32_t themeColour, int32_t backColour)
{
    button->setProperty("themeColour", themeColour);
    button->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: %2; border: 1px solid %1; }")
                              .arg(fromWindowsColour(themeColour).name(), fromWindowsColour(backColour).name()));
}

} // namespace brillor
