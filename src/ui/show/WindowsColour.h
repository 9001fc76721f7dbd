#pragma once
// Windows colour numbers (0x00BBGGRR) as Qt colours, and the theme colour of a skinned button.

#include <QColor>
#include <cstdint>

class QPushButton;

namespace brillor {

inline QColor fromWindowsColour(int32_t bgr)
{
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

// Colours the button with its theme colour and back colour (Windows numbers) and keeps
// the theme colour in the "themeColour" property, where the code reads it back as state.
void setThemeColour(QPushButton* button, int32_t themeColour, int32_t backColour);

} // namespace brillor
