#pragma once
// The progress line that show loading and the interface search print. In console mode it
// is printed on the top bar; otherwise it becomes the main window's title.

#include <string>
#include <string_view>

namespace brillor {

class StatusLine {
public:
    virtual ~StatusLine() = default;
    // Clears the top bar's printed text and prints text there, grey and bold, 150 twips from
    // the left and 250 twips above the bottom.
    virtual void printOnTopBar(const std::string& text) = 0;
    virtual void setMainWindowTitle(const std::string& text) = 0;
};

void showStatusText(StatusLine& status, bool oneConsole, std::string_view text);

} // namespace brillor
