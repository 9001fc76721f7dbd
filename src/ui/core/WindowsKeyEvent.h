#pragma once
// A key event as the Windows virtual-key code that typing handlers take: the hot-key codes
// of windowsKeyCode(int), and besides them Backspace 8, Tab 9, Enter 13, and the digits of
// the numeric keypad as 96-105.

#include <QKeyEvent>

#include <cstdint>

namespace brillor {

int32_t windowsKeyCode(const QKeyEvent& event);

} // namespace brillor
