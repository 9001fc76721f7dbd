/*
 * Checks scrolling of a window's controls by moving them, with plain structs in place of real
 * windows and bars. initializeMe measures the content, formResize sets the bars from that measure,
 * and pScrollForm or pScrollFormSpecial shifts the controls by the bar values. An object remembers
 * the last bar values, so its scroll calls depend on the ones before. The ScrollHook is shared by
 * the objects built on it and holds one window at a time.
 */
#include "engine/core/clsScrolling.h"

#include <gtest/gtest.h>

namespace brillor {
namespace {

// Left and width are fixed so that the right edge is 600, which the expected content widths build
// on.
ScrollControl control(ScrollControlKind kind, int32_t top, int32_t height, std::string tag = {})
{
    ScrollControl c;
    c.kind = kind;
    c.top = top;
    c.height = height;
    c.left = 100;
    c.width = 500;
    c.tag = std::move(tag);
    return c;
}

TEST(clsScrolling, TheSlackIsAddedAtEachRiseSoTheOrderOfControlsCounts)
{
    ScrollHook hook;
    clsScrolling scrolling(hook);
    struct Case {
        std::vector<int32_t> bottoms;
        int32_t height;
    };
    // A bottom beyond the extent so far raises it to that bottom plus 4000, and 25 comes off at
    // the end. For 1000 then 3000 the extent becomes 5000, which 3000 does not pass: 4975. For
    // 3000 then 1000 it becomes 7000: 6975. With no controls, 0 - 25 is left.
    for (const Case& c : {Case{{1000, 3000}, 4975}, Case{{3000, 1000}, 6975}, Case{{}, -25}}) {
        ScrollWindow w;
        for (int32_t b : c.bottoms)
            w.controls.push_back(control(ScrollControlKind::Label, b - 200, 200));
        scrolling.initializeMe(w, 1, false);
        EXPECT_EQ(scrolling.contentHeight, c.height);
    }
    // Hidden controls and controls without a place do not count; a frame lists none.
    ScrollWindow w;
    w.controls.push_back(control(ScrollControlKind::Label, 0, 1000));
    w.controls.push_back(control(ScrollControlKind::Label, 0, 9000));
    w.controls.back().visible = false;
    w.controls.push_back(control(ScrollControlKind::Other, 0, 9000));
    w.controls.back().placed = false;
    scrolling.initializeMe(w, 1, false);
    // 1000 + 4000 - 25; had either control of height 9000 counted, this would be 12975.
    EXPECT_EQ(scrolling.contentHeight, 4975);
    EXPECT_EQ(scrolling.contentWidth, 600 + 4000 - 25);
    w.listsControls = false;
    scrolling.initializeMe(w, 1, false);
    EXPECT_EQ(scrolling.contentHeight, -25);
}

TEST(clsScrolling, BarsMoveTheMovableControlsAndBack)
{
    ScrollHook hook;
    clsScrolling scrolling(hook);
    std::vector<ScrollControl> controls{control(ScrollControlKind::Label, 1000, 200),
                                        control(ScrollControlKind::TextBox, 2000, 200),
                                        control(ScrollControlKind::Label, 500, 200, "nomove"),
                                        control(ScrollControlKind::Button, 3000, 200),
                                        control(ScrollControlKind::Button, 4000, 200, "Shortcut")};
    // The controls move by the change since the last value, here 300 - 0. The "nomove" label, the
    // buttons and the "Shortcut" control keep their places.
    scrolling.pScrollForm(controls, 300, 0);
    EXPECT_EQ(controls[0].top, 700);
    EXPECT_EQ(controls[1].top, 1700);
    EXPECT_EQ(controls[2].top, 500); // "nomove"
    EXPECT_EQ(controls[3].top, 3000); // buttons stay
    EXPECT_EQ(scrolling.lastVerticalValue, 300);
    // Going back to 0 adds the 300 again, while the horizontal value takes 45 from the left: 100 -
    // 45 = 55.
    scrolling.pScrollForm(controls, 0, 45);
    EXPECT_EQ(controls[0].top, 1000);
    EXPECT_EQ(controls[0].left, 55);

    // Only "Shortcut" controls move, whatever their kind.
    clsScrolling special(hook);
    // A new object starts from last values of 0, so the full 100 is taken from 4000.
    special.pScrollFormSpecial(controls, 100, 0);
    EXPECT_EQ(controls[4].top, 3900);
    EXPECT_EQ(controls[0].top, 1000);
    EXPECT_EQ(controls[3].top, 3000);
}

TEST(clsScrolling, ResizingRangesTheBarsAndHidesTheVerticalOneWhenAllFits)
{
    ScrollHook hook;
    clsScrolling scrolling(hook);
    ScrollWindow w{6000, 4500, 5880, 4080, true, {control(ScrollControlKind::Label, 5000, 1000)}};
    scrolling.initializeMe(w, 1, false); // contentHeight 9975, contentWidth 4575
    ScrollBarState v{0, 0, 255, 0};
    ScrollBarState h{0, 0, 0, 255};
    scrolling.formResize(w, v, h, 15, 15);
    // The bar's place and range come from the sizes 6000 and 4500, its length and large step from
    // 5880 and 4080. 255 is the thickness of a bar, left free for the other one.
    EXPECT_EQ(v.left, 6000 - 255);
    EXPECT_TRUE(v.visible);
    EXPECT_FALSE(h.enabled); // the content is narrower than the window
    EXPECT_EQ(h.width, 5880 - 255);
    EXPECT_EQ(v.height, 4080 - 255 - 250);
    EXPECT_EQ(v.maximum, 9975 - 4500);
    EXPECT_EQ(v.smallChange, 150);
    EXPECT_EQ(v.largeChange, 4080 - 255);

    // The content height of 9975 from initializeMe still holds and fits into 20000, so there is
    // nothing to scroll vertically.
    ScrollWindow tall{6000, 20000, 5880, 19580, true, w.controls};
    scrolling.formResize(tall, v, h, 15, 15);
    EXPECT_FALSE(v.visible);
    // A disabled vertical bar keeps its range and reaches past the horizontal one.
    v.enabled = false;
    // 7 is a marker that no computation here would give; a new range would overwrite it.
    v.maximum = 7;
    scrolling.formResize(tall, v, h, 15, 15);
    EXPECT_EQ(v.height, 19580 - 255 + 250);
    EXPECT_EQ(v.maximum, 7);
}

TEST(clsScrolling, OneWindowHoldsTheHookUntilAnyScrollingObjectEnds)
{
    std::vector<std::string> messages;
    // The list is captured by reference, so it is declared before the hook and outlives it.
    ScrollHook hook([&](const std::string& m) { messages.push_back(m); });
    ScrollWindow w;
    clsScrolling first(hook);
    first.initializeMe(w, 11, true);
    EXPECT_TRUE(hook.scrollHookActive());
    EXPECT_EQ(hook.scrollHookWindow(), 11);
    {
        clsScrolling second(hook);
        second.initializeMe(w, 22, true);
        // The second window's claim is dropped without a message, and the first keeps the hook.
        EXPECT_EQ(hook.scrollHookWindow(), 11); // the first window stays hooked
        EXPECT_TRUE(messages.empty());
    } // the second object's end removes the hook of the first window
    EXPECT_FALSE(hook.scrollHookActive());
    first.initializeMe(w, 11, false);
    EXPECT_FALSE(hook.scrollHookActive()); // only a first-time call hooks
    // The hook is free at this point, so the first call takes it quietly and the second one brings
    // the single message.
    hook.hookScrollWindow();
    hook.hookScrollWindow();
    EXPECT_EQ(messages, std::vector<std::string>{ScrollHook::kTwiceMessage});
}

} // namespace
} // namespace brillor
