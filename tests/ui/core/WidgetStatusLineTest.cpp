/*
 * Checks where showStatusText puts its text through a WidgetStatusLine: with true in the top bar
 * label, bold and grey, with false in the main window's title.
 */
#include "ui/core/WidgetStatusLine.h"

#include <QLabel>
#include <QWidget>
#include <gtest/gtest.h>

using namespace brillor;

TEST(WidgetStatusLine, ConsoleModeUsesTheTopBarLabelElseTheTitle)
{
    QWidget main;
    main.setWindowTitle("Brillor");
    QLabel topBar;
    WidgetStatusLine status(&main, &topBar);

    showStatusText(status, true, "Loading show...");
    EXPECT_EQ(topBar.text(), "Loading show...");
    EXPECT_TRUE(topBar.font().bold());
    EXPECT_EQ(topBar.palette().color(QPalette::WindowText), QColor(128, 128, 128));
    EXPECT_EQ(main.windowTitle(), "Brillor");

    showStatusText(status, false, "Searching for USB interfaces");
    EXPECT_EQ(main.windowTitle(), "Searching for USB interfaces");
    // The label keeps the earlier message, so the two targets do not disturb each other.
    EXPECT_EQ(topBar.text(), "Loading show...");

    // With neither widget given, both modes must do nothing rather than throw.
    WidgetStatusLine nowhere(nullptr, nullptr);
    EXPECT_NO_THROW(showStatusText(nowhere, true, "x"));
    EXPECT_NO_THROW(showStatusText(nowhere, false, "x"));
}
