/*
 * Checks that saveRestoreFormPosition writes a window's place and size to the ini file's "Startup"
 * section in twips, keyed by object name, and reads them back as pixels.
 */
#include "engine/core/IniFile.h"
#include "support/TempDir.h"
#include "ui/core/FormPosition.h"

#include <QWidget>
#include <gtest/gtest.h>

using namespace brillor;

TEST(FormPosition, StoresInTwipsAndRestores)
{
    test::TempDir dir;
    const auto store = dir / "brillor" / "windows.ini"; // the folder is created on first save
    {
        QWidget w;
        w.setObjectName("frmPalettes");
        w.setGeometry(80, 60, 300, 200);
        saveRestoreFormPosition(w, "SET", "", store);
    }
    // Left, top, width and height at 15 twips a pixel: 80 * 15 = 1200, 60 * 15 = 900, 300 * 15 =
    // 4500, 200 * 15 = 3000.
    EXPECT_EQ(readIniString(store, "Startup", "frmPalettes", ""), "1200,900,4500,3000");

    QWidget again;
    again.setObjectName("frmPalettes");
    // Starts from a different geometry, so the checks below pass through the restore alone.
    again.setGeometry(0, 0, 50, 50);
    saveRestoreFormPosition(again, "get", "", store);
    EXPECT_EQ(again.pos(), QPoint(80, 60));
    EXPECT_EQ(again.size(), QSize(300, 200));
}

TEST(FormPosition, NeverStoredOpensAtTheFallbackWithItsDesignedSize)
{
    test::TempDir dir;
    QWidget w;
    w.setObjectName("Options");
    w.setGeometry(40, 50, 320, 240);
    saveRestoreFormPosition(w, "GET", "", dir / "windows.ini");
    // 100 twips is 6.67 pixels.
    EXPECT_EQ(w.pos(), QPoint(7, 7));
    EXPECT_EQ(w.size(), QSize(320, 240));
}

TEST(FormPosition, WindowWithoutANameIsKeyedByItsClass)
{
    test::TempDir dir;
    QWidget w;
    w.setGeometry(10, 20, 30, 40);
    saveRestoreFormPosition(w, "SET", "", dir / "windows.ini");
    // No object name was set, so the key is the class name "QWidget".
    EXPECT_EQ(readIniString(dir / "windows.ini", "Startup", "QWidget", ""), "150,300,450,600");
}
