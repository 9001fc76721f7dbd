/*
 * Shows a main window that has a WidgetPrompter and checks visibility.
 */
#include "ui/core/WidgetPrompter.h"

#include <QMainWindow>
#include <gtest/gtest.h>

TEST(UiSmoke, MainWindowShowsOffscreen)
{
    QMainWindow w;
    brillor::WidgetPrompter prompter(&w);
    w.show();
    EXPECT_TRUE(w.isVisible());
}
