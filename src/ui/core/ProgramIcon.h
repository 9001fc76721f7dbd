#pragma once
// The program's own icon: every window's title bar shows it (a window that sets no icon of
// its own takes the application's).

#include <QIcon>

namespace brillor {

// A stage light throwing its beam, drawn at the usual icon sizes.
QIcon programIcon();

// Makes it the application's icon, once a QApplication exists.
void useProgramIcon();

} // namespace brillor
