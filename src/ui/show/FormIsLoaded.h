#pragma once

#include <QString>

namespace brillor {

// True when a window of the program bears exactly that name (case counts).
bool FormIsLoaded(const QString& windowName);

} // namespace brillor
