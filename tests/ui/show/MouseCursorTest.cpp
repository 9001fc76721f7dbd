/*
 * Checks that hiding the cursor is a state, not a count of calls.
 */
#include "ui/show/MouseCursor.h"

#include <gtest/gtest.h>

using namespace brillor;

TEST(MouseCursor, HideTwiceShowOnceLeavesTheCursorVisible)
{
    HideMouse();
    HideMouse();
    EXPECT_TRUE(mouseHidden());
    ShowMouse();
    EXPECT_FALSE(mouseHidden());
}
