/*
 * Checks that the instance lock on a folder has one holder at a time and goes when that holder is
 * destroyed, and that showing the cursor once undoes two hides.
 */
#include "support/TempDir.h"
#include "ui/show/LockFileInstance.h"
#include "ui/show/MouseCursor.h"

#include <QString>
#include <gtest/gtest.h>

using namespace brillor;

TEST(ProgramServices, SecondInstanceOnTheSameFolderIsRefused)
{
    test::TempDir dir;
    const QString folder = QString::fromStdString(dir.path().string());
    {
        LockFileInstance first(folder);
        ASSERT_TRUE(first.acquire());
        EXPECT_TRUE(first.acquire()) << "asking again keeps the lock";
        // Refused inside the same process too, so the lock belongs to the object.
        LockFileInstance second(folder);
        EXPECT_FALSE(second.acquire());
    }
    LockFileInstance afterwards(folder);
    EXPECT_TRUE(afterwards.acquire()) << "the lock goes with its holder";
}

TEST(ProgramServices, HideTwiceShowOnceLeavesTheCursorVisible)
{
    HideMouse();
    HideMouse();
    EXPECT_TRUE(mouseHidden());
    ShowMouse();
    EXPECT_FALSE(mouseHidden());
}
