/*
 * Measures how far a window's controls reach, ranges two scroll bars over what does not fit, and
 * shifts the controls when a bar moves. The content extent has to be measured first, because
 * formResize compares it with the window's size. Scrolling works by difference: controls move by
 * the old bar values minus the new ones, so the last values kept here must match where the
 * controls stand now. Bars and controls are plain records changed in place, for the caller to
 * apply.
 */
#include "engine/core/clsScrolling.h"

#include <algorithm>

namespace brillor {

namespace {
constexpr int32_t kEdge = 25;
constexpr int32_t kBarOverlap = 250;
constexpr int32_t kSmallChangePixels = 10;

// Kinds that fall to the default stay where they are; that includes ScrollBar, so the bars do not
// scroll away with the content.
bool movable(ScrollControlKind kind)
{
    switch (kind) {
    case ScrollControlKind::Label:
    case ScrollControlKind::Image:
    case ScrollControlKind::Shape:
    case ScrollControlKind::TextBox:
    case ScrollControlKind::Wheel:
    case ScrollControlKind::UpDown:
        return true;
    default:
        return false;
    }
}
} // namespace

void ScrollHook::hookScrollWindow()
{
    if (active_) {
        // The callback may be empty, and calling an empty std::function throws.
        if (message_)
            message_(kTwiceMessage);
        return;
    }
    active_ = true;
}

void clsScrolling::initializeMe(const ScrollWindow& window, intptr_t windowHandle, bool firstTime, float /*lessAmount*/)
{
    int32_t bottom = 0;
    int32_t right = 0;
    if (window.listsControls) {
        for (const ScrollControl& c : window.controls) {
            if (!c.visible || !c.placed)
                continue;
            // The slack is added at each rise, so a later control raises the extent only
            // when it reaches past the earlier one's slack.
            if (c.top + c.height > bottom)
                bottom = c.top + c.height + kSlack;
            if (c.left + c.width > right)
                right = c.left + c.width + kSlack;
        }
    }
    // Order matters to the slack: controls ending at 1000 and then 4500 give 1000 + 4000 - 25 =
    // 4975, the reverse order 8475. With no control counted the result is -25.
    contentHeight = bottom - kEdge;
    contentWidth = right - kEdge;
    if (firstTime && !hook_.scrollHookActive()) {
        hook_.setScrollHookWindow(windowHandle);
        hook_.hookScrollWindow();
    }
}

void clsScrolling::formResize(const ScrollWindow& window, ScrollBarState& vertical, ScrollBarState& horizontal,
                              int32_t twipsPerPixelX, int32_t twipsPerPixelY)
{
    vertical.left = window.width - vertical.width;
    vertical.visible = window.height - contentHeight <= 0;
    // Too small a window would give the bars negative sizes, so only the vertical bar's place and
    // visibility change then.
    if (!(window.innerHeight > horizontal.height && window.width > vertical.width))
        return;
    // Enabled only when the maximum set below is at least 0; a disabled bar keeps its earlier
    // range.
    horizontal.enabled = contentWidth - window.width >= 0;
    horizontal.width = window.innerWidth - vertical.width;
    if (horizontal.enabled) {
        horizontal.minimum = 0;
        horizontal.maximum = contentWidth - window.width;
        horizontal.smallChange = kSmallChangePixels * twipsPerPixelX;
        horizontal.largeChange = window.innerWidth - vertical.width;
    }
    // Here enabled is read, not set. With an inner height of 6000 and a horizontal bar 300 high, a
    // disabled bar becomes 5950 high and an enabled one 5450.
    if (!vertical.enabled) {
        vertical.height = window.innerHeight - horizontal.height + kBarOverlap;
        return;
    }
    vertical.height = window.innerHeight - horizontal.height - kBarOverlap;
    vertical.minimum = 0;
    vertical.maximum = contentHeight - window.height;
    vertical.smallChange = kSmallChangePixels * twipsPerPixelY;
    vertical.largeChange = window.innerHeight - horizontal.height;
}

void clsScrolling::move(ScrollControl& c, int32_t verticalValue, int32_t horizontalValue) const
{
    // A bar going from 100 to 300 adds -200, so the content moves up.
    c.top += lastVerticalValue - verticalValue;
    c.left += lastHorizontalValue - horizontalValue;
}

void clsScrolling::pScrollForm(std::vector<ScrollControl>& controls, int32_t verticalValue, int32_t horizontalValue)
{
    for (ScrollControl& c : controls)
        if (movable(c.kind) && c.tag != "nomove")
            move(c, verticalValue, horizontalValue);
    lastVerticalValue = verticalValue;
    lastHorizontalValue = horizontalValue;
}

// Shares the last values with pScrollForm: whichever runs second for the same bar values finds a
// difference of 0 and moves nothing.
void clsScrolling::pScrollFormSpecial(std::vector<ScrollControl>& controls, int32_t verticalValue,
                                      int32_t horizontalValue)
{
    for (ScrollControl& c : controls)
        if (c.tag == "Shortcut")
            move(c, verticalValue, horizontalValue);
    lastVerticalValue = verticalValue;
    lastHorizontalValue = horizontalValue;
}

// Unlike initializeMe, this counts invisible controls too and does not look at listsControls.
void clsScrolling::GetFullSize(const ScrollWindow& window, const ScrollBarState& vertical,
                               const ScrollBarState& horizontal)
{
    int32_t bottom = 0;
    int32_t right = 0;
    for (const ScrollControl& c : window.controls) {
        if (!c.placed)
            continue;
        bottom = std::max(bottom, c.top + c.height);
        right = std::max(right, c.left + c.width);
    }
    contentHeight = horizontal.height + bottom;
    contentWidth = right + vertical.width;
}

} // namespace brillor
