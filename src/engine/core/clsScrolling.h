#pragma once
// Scrolling the content of a window with its own pair of scroll bars: measuring how far the
// content reaches, sizing and ranging the bars when the window is resized, and moving the
// content controls when a bar moves. All positions are twips. The window is described by
// plain control records; the Qt adapter (ui) fills them from a widget and applies the
// result.
//
// The program-wide hook on one scrolling window at a time (ScrollHook) keeps its one-window
// state and life cycle; it has no visible effect of its own.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace brillor {

enum class ScrollControlKind { Label, Image, Shape, TextBox, Wheel, UpDown, Button, Picture, List, ScrollBar, Other };

struct ScrollControl {
    ScrollControlKind kind = ScrollControlKind::Other;
    std::string tag;
    bool visible = true;
    bool placed = true; // false for controls without a position (menus, timers)
    int32_t left = 0, top = 0, width = 0, height = 0;
};

struct ScrollBarState {
    int32_t left = 0, top = 0, width = 0, height = 0;
    bool visible = true;
    bool enabled = true;
    int32_t minimum = 0, maximum = 0, smallChange = 0, largeChange = 0, value = 0;
};

struct ScrollWindow {
    int32_t width = 0, height = 0;           // outer size
    int32_t innerWidth = 0, innerHeight = 0; // client area
    bool listsControls = true;               // false for a frame holding the content
    std::vector<ScrollControl> controls;
};

// Which window holds the program-wide hook, if any.
class ScrollHook {
public:
    static constexpr const char* kTwiceMessage =
        "Don't hook it twice without unhooking, or you will be unable to unhook it.";

    explicit ScrollHook(std::function<void(const std::string&)> message = {}) : message_(std::move(message)) {}

    bool scrollHookActive() const { return active_; }
    intptr_t scrollHookWindow() const { return window_; }
    void setScrollHookWindow(intptr_t window) { window_ = window; }
    void hookScrollWindow();
    void unhookScrollWindow() { active_ = false; }

private:
    std::function<void(const std::string&)> message_;
    bool active_ = false;
    intptr_t window_ = 0;
};

class clsScrolling {
public:
    static constexpr int32_t kSlack = 4000;

    explicit clsScrolling(ScrollHook& hook) : hook_(hook) {}
    ~clsScrolling() { unhookTheMoFo(); }
    clsScrolling(const clsScrolling&) = delete;
    clsScrolling& operator=(const clsScrolling&) = delete;

    int32_t contentHeight = 0;
    int32_t contentWidth = 0;
    int32_t lastVerticalValue = 0;
    int32_t lastHorizontalValue = 0;

    // Measures the content; with firstTime, hooks the window unless one is hooked already.
    // lessAmount is accepted and has no effect.
    void initializeMe(const ScrollWindow& window, intptr_t windowHandle, bool firstTime, float lessAmount = 0);
    // Places, sizes and ranges the bars; twipsPerPixel gives the bars' small change (10 px).
    void formResize(const ScrollWindow& window, ScrollBarState& vertical, ScrollBarState& horizontal,
                    int32_t twipsPerPixelX, int32_t twipsPerPixelY);
    // Moves labels, images, shapes, text boxes, wheels and up-downs not tagged "nomove".
    void pScrollForm(std::vector<ScrollControl>& controls, int32_t verticalValue, int32_t horizontalValue);
    // Moves only the controls tagged "Shortcut", of any kind.
    void pScrollFormSpecial(std::vector<ScrollControl>& controls, int32_t verticalValue, int32_t horizontalValue);
    void unhookTheMoFo() { hook_.unhookScrollWindow(); }
    // The content's extent without slack, plus the bars.
    void GetFullSize(const ScrollWindow& window, const ScrollBarState& vertical, const ScrollBarState& horizontal);

private:
    void move(ScrollControl& c, int32_t verticalValue, int32_t horizontalValue) const;

    ScrollHook& hook_;
};

} // namespace brillor
