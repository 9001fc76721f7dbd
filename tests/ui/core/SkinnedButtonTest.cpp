/*
 * Checks the look of a SkinnedButton by sampling its grabbed picture, and its arrow menu by
 * sending real mouse clicks and counting the signals that follow.
 */
#include "ui/core/SkinnedButton.h"

#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace brillor {
namespace {

QColor centrePixel(SkinnedButton& b)
{
    const QImage picture = b.grab().toImage();
    // Samples 4 pixels in from the left edge at half the picture's height, not at the horizontal
    // middle.
    return picture.pixelColor(4, picture.height() / 2);
}

TEST(SkinnedButton, ThemeColourAndPressedLookShowInThePicture)
{
    SkinnedButton b(QStringLiteral("GO"));
    b.resize(80, 30);
    b.setThemeColour(0x0000C0); // red in Windows numbering
    EXPECT_EQ(b.property("themeColour").toInt(), 0x0000C0);
    const QColor up = centrePixel(b);
    EXPECT_GT(up.red(), up.blue());
    b.setPressedLook(true);
    const QColor down = centrePixel(b);
    EXPECT_LT(down.lightness(), up.lightness());
    b.setPressedLook(false);
    EXPECT_EQ(centrePixel(b), up);
}

TEST(SkinnedButton, ArrowPopsTheItemsAndReportsTheChoice)
{
    SkinnedButton b(QStringLiteral("Record"));
    b.resize(100, 30);
    b.show();
    QSignalSpy clicked(&b, &QPushButton::clicked);
    QSignalSpy chosen(&b, &SkinnedButton::itemChosen);
    b.setItems({{QStringLiteral("Record"), {}, 1}, {QStringLiteral("Record && Add"), QStringLiteral("Ctrl+R"), 2}});
    // Queued before the click, because the choice has to be made while the menu is open; the timer
    // fires once events are processed with the popup up.
    QTimer::singleShot(0, [] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(menu->actions().size(), 2);
        EXPECT_EQ(menu->actions().at(1)->shortcut(), QKeySequence(QStringLiteral("Ctrl+R")));
        menu->actions().at(1)->trigger();
        // Triggering an action from code does not close its menu, so it is closed here to let the
        // click return.
        menu->close();
    });
    QTest::mouseClick(&b, Qt::LeftButton, {}, QPoint(95, 15));
    ASSERT_EQ(chosen.count(), 1);
    // The signal carries the item's position counted from 0: the second item gives 1, although its
    // third field is 2.
    EXPECT_EQ(chosen.at(0).at(0).toInt(), 1);
    // A click at x = 95 of 100 falls on the arrow and must not count as a plain click; the one at
    // x = 20 below does.
    EXPECT_EQ(clicked.count(), 0);
    QTest::mouseClick(&b, Qt::LeftButton, {}, QPoint(20, 15));
    EXPECT_EQ(clicked.count(), 1);
}

} // namespace
} // namespace brillor
