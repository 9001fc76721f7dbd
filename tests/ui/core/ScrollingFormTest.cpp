/*
 * Checks that ScrollingForm places the scroll bars, sets their range and shifts a window's
 * children by the bar's value, with a label tagged "nomove" and a push button staying put.
 */
#include "ui/core/ScrollingForm.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QWidget>
#include <gtest/gtest.h>

namespace brillor {
namespace {

TEST(ScrollingForm, AWidgetsChildrenScrollWithItsBars)
{
    QWidget window;
    window.resize(300, 200);
    auto* label = new QLabel("level", &window);
    label->setGeometry(10, 150, 80, 20);
    auto* fixed = new QLabel("title", &window);
    fixed->setGeometry(10, 10, 80, 20);
    fixed->setProperty("tag", "nomove");
    auto* button = new QPushButton("Go", &window);
    button->setGeometry(100, 150, 60, 20);
    auto* vertical = new QScrollBar(Qt::Vertical, &window);
    auto* horizontal = new QScrollBar(Qt::Horizontal, &window);
    horizontal->setGeometry(0, 183, 283, 17);
    vertical->resize(17, 100);

    ScrollHook hook;
    ScrollingForm form(hook, window, *vertical, *horizontal);
    form.initializeMe(true);
    EXPECT_TRUE(hook.scrollHookActive());
    form.formResize();
    EXPECT_EQ(vertical->x(), 300 - 17);
    EXPECT_FALSE(vertical->isHidden()); // the content's slack reaches below the window
    // The bar counts in twips: its maximum is the content height less the window's 200 pixels,
    // which are 3000 twips.
    EXPECT_EQ(vertical->maximum(), form.model().contentHeight - 200 * 15);

    // 300 twips at 15 a pixel move the label up by 20 pixels, from 150 to 130.
    vertical->setValue(300);
    form.pScrollForm();
    EXPECT_EQ(label->y(), 150 - 20);
    EXPECT_EQ(fixed->y(), 10);
    EXPECT_EQ(button->y(), 150);
    vertical->setValue(0);
    form.pScrollForm();
    // Back at value 0 the label returns to its starting place, so the shift does not add up from
    // scroll to scroll.
    EXPECT_EQ(label->y(), 150);
}

} // namespace
} // namespace brillor
