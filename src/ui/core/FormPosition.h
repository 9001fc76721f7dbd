#pragma once
// Restoring and storing where a window was, in twips, in the per-user windows.ini.

#include <QSize>
#include <QString>

#include <filesystem>

class QWidget;

namespace brillor {

// ~/.config/brillor/windows.ini (under the desktop's configuration folder).
std::filesystem::path windowPlacementStore();

// mode "GET" (any case) places the window where it was stored; any other mode stores its
// placement. The key is the window's object name (its class name when it has none); an
// empty section means "Startup". A stored size narrower or lower than the window can be
// used at (usable, else the window's minimum size) is not taken: the window keeps the
// place it has.
void saveRestoreFormPosition(QWidget& window, const QString& mode, const QString& section,
                             const std::filesystem::path& store = windowPlacementStore(), QSize usable = {});

// From a screen's removal until a screen comes, no window's place is stored (a display going
// away moves and shrinks the windows on its own). Once per program; later calls do nothing.
void holdPlacementsWhileScreensGo();

} // namespace brillor
