#pragma once
// What start-up and quit ask of the main window.

#include <string>

namespace brillor {

class MainWindowService {
public:
    virtual ~MainWindowService() = default;
    // The status line: the main window's title, or the top bar in console mode.
    virtual void showStatusText(const std::string& text) = 0;
    virtual void setOutputInterval(int milliseconds) = 0;
    // Console mode: no sizing border and no caption.
    virtual void applyConsoleStyle() = 0;
    // Closes every window but the palette window (the way out after a failed start).
    virtual void unloadFormsExcept() = 0;
};

} // namespace brillor
