#pragma once
// Keeping a window above all others.

#include <cstdint>

class QWidget;

namespace brillor {

inline constexpr int16_t formOnTop = -1;    // into the top-most band
inline constexpr int16_t formNotOnTop = -2; // out of it

// formOnTop / formNotOnTop move the window into or out of the top-most band; 0 raises it
// and 1 lowers it within its band. Position, size and visibility stay as they were.
void setFormOnTop(QWidget& window, int16_t mode);

} // namespace brillor
