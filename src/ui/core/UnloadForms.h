#pragma once
// Closing the program's windows in bulk.

#include <QString>

namespace brillor {

// Closes every top-level window except the one named windowName and the palette window
// "frmPalettes". Menus, tool tips and other pop-ups are left alone.
void unloadFormsExcept(const QString& windowName);

} // namespace brillor
