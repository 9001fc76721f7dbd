#pragma once
// Restoring and storing where a window was, in twips, in the per-user windows.ini.

#include <QString>

#include <filesystem>

class QWidget;

namespace brillor {

// ~/.config/brillor/windows.ini (under the desktop's configuration folder).
std::filesystem::path windowPlacementStore();

// mode "GET" (any case) places the window where it was stored; any other mode stores its
// placement. The key is the window's object name (its class name when it has none); an
// empty section means "Startup".
void saveRestoreFormPosition(QWidget& window, const QString& mode, const QString& section,
                             const std::filesystem::path& store = windowPlacementStore());

} // namespace brillor
