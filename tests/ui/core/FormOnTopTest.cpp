/*
 * Checks that setFormOnTop turns a window's stay-on-top flag on and off without moving the window,
 * while a shown one stays shown and a hidden one hidden.
 */
#include "ui/core/FormOnTop.h"

#include <QWidget>
#include <gtest/gtest.h>

using namespace brillor;

TEST(FormOnTop, EntersAndLeavesTheTopBandKeepingPlaceAndVisibility)
{
    QWidget w;
    w.setGeometry(30, 40, 200, 100);
    w.show();
    setFormOnTop(w, formOnTop);
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // Qt hides a widget whose flags are changed with setWindowFlags, so visibility is worth
    // checking after each switch.
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.geometry(), QRect(30, 40, 200, 100));

    setFormOnTop(w, formNotOnTop);
    EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.geometry(), QRect(30, 40, 200, 100));
}

TEST(FormOnTop, HiddenWindowStaysHidden)
{
    QWidget w;
    setFormOnTop(w, formOnTop);
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(w.isVisible());
    setFormOnTop(w, 5); // no such mode: nothing changes
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}
