#pragma once
// A multiple-document main window that is created hidden (maximised) and comes up when its
// first child window is shown, so nothing but an empty frame is on the screen before.

class QMainWindow;
class QMdiArea;

namespace brillor {

// Maximises the hidden window now and shows it as soon as a child window of area is shown.
void showWithFirstChild(QMainWindow& window, QMdiArea& area);

} // namespace brillor
