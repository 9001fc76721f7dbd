/*
 * Checks how a window's place is turned into text, read back and kept in an ini file.
 * placementText decides whether a rectangle is fit to store, and restoredPlacement builds one from
 * stored text and the designed rectangle. saveRestoreFormPosition does either against a file, with
 * its last argument as both input and result. The text holds left, top, width and height in that
 * order.
 */
#include "engine/core/IniFile.h"
#include "engine/core/WindowPlacement.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace brillor;

namespace {
// The EXPECT checks do not stop at the first difference, so a failure reports all of the fields
// that are wrong.
void expectRect(const TwipsRect& r, float left, float top, float width, float height)
{
    EXPECT_FLOAT_EQ(r.left, left);
    EXPECT_FLOAT_EQ(r.top, top);
    EXPECT_FLOAT_EQ(r.width, width);
    EXPECT_FLOAT_EQ(r.height, height);
}
} // namespace

TEST(WindowPlacement, SaveThresholds)
{
    struct Case { TwipsRect rect; std::optional<std::string> stored; };
    // nullopt means that nothing is to be stored. The left edge may reach -46.5 but not -47, the
    // top -149 but not -150, and neither width nor height may be 0.
    for (const Case& c : {Case{{1500, 300, 6000, 4500}, "1500,300,6000,4500"},
                          Case{{-47, 0, 100, 100}, std::nullopt},
                          Case{{-46.5f, 0, 100, 100}, "-46.5,0,100,100"},
                          Case{{0, -150, 100, 100}, std::nullopt},
                          Case{{0, -149, 100, 100}, "0,-149,100,100"},
                          Case{{0, 0, 0, 100}, std::nullopt},
                          Case{{0, 0, 100, 0}, std::nullopt},
                          Case{{10.25f, 20, 30.5f, 40}, "10.25,20,30.5,40"}})
        EXPECT_EQ(placementText(c.rect), c.stored) << c.rect.left << "," << c.rect.top;
}

TEST(WindowPlacement, RestoreRules)
{
    // No designed value is 100, so each expected field shows whether it came from the text, the
    // design or the fallback.
    const TwipsRect designed{500, 600, 7000, 8000};
    expectRect(restoredPlacement("1500,300,6000,4500", designed), 1500, 300, 6000, 4500);
    // Too far up or left: the designed placement stands, whatever else is stored.
    expectRect(restoredPlacement("-50,300,6000,4500", designed), 500, 600, 7000, 8000);
    // The top of -46 settles it before the unreadable sizes matter: the result is the designed
    // place, not the (100, 100) fallback.
    expectRect(restoredPlacement("300,-46,x,y", designed), 500, 600, 7000, 8000);
    expectRect(restoredPlacement("-45,0,6000,4500", designed), -45, 0, 6000, 4500);
    // Nothing stored, or fields that are no numbers: (100, 100) with the designed size.
    expectRect(restoredPlacement("", designed), 100, 100, 7000, 8000);
    expectRect(restoredPlacement("abc,1,2,3", designed), 100, 100, 7000, 8000);
    // Left and top are sound here, but the missing width still sends the window to (100, 100).
    expectRect(restoredPlacement("1500,300", designed), 100, 100, 7000, 8000);
    // Fields are applied in order: a width read before the failing height stays.
    expectRect(restoredPlacement("1500,300,6000", designed), 100, 100, 6000, 8000);
    // A width of 0 fails like a missing one, and the good height after it is not used.
    expectRect(restoredPlacement("1500,300,0,4500", designed), 100, 100, 7000, 8000);
    // 1e60 is beyond the range of a float, so the height fails after the width 6000 was taken.
    expectRect(restoredPlacement("1500,300,6000,1e60", designed), 100, 100, 6000, 8000);
}

TEST(WindowPlacement, SavedAndRestoredThroughTheStore)
{
    test::TempDir dir;
    const auto store = dir / "windows.ini";
    TwipsRect palettes{1200, 900, 4500, 3000};
    saveRestoreFormPosition(store, "frmPalettes", "SET", "", palettes);
    // The window's name is the key, and the file is created by the save.
    EXPECT_EQ(readIniString(store, "Startup", "frmPalettes", ""), "1200,900,4500,3000");

    // A size of 10 by 10 would show through if the stored one were not applied.
    TwipsRect restored{0, 0, 10, 10};
    saveRestoreFormPosition(store, "frmPalettes", "get", "", restored);
    expectRect(restored, 1200, 900, 4500, 3000);

    // Never stored: (100, 100), designed size.
    TwipsRect options{700, 800, 5000, 6000};
    saveRestoreFormPosition(store, "Options", "Get", "", options);
    expectRect(options, 100, 100, 5000, 6000);

    // Any mode but GET saves; a rejected placement leaves the stored one.
    TwipsRect offScreen{-2000, 0, 100, 100};
    saveRestoreFormPosition(store, "frmPalettes", "whatever", "", offScreen);
    // The left of -2000 fails the save rule, so the entry from the first save must still be there,
    // and the caller's rectangle stays as it was.
    EXPECT_EQ(readIniString(store, "Startup", "frmPalettes", ""), "1200,900,4500,3000");
    expectRect(offScreen, -2000, 0, 100, 100);

    // A section of the caller's own.
    TwipsRect other{15, 30, 45, 60};
    saveRestoreFormPosition(store, "frmPalettes", "set", "Layout2", other);
    EXPECT_EQ(readIniString(store, "Layout2", "frmPalettes", ""), "15,30,45,60");
}

TEST(WindowPlacement, UnwritableStorePlacesTheWindowAtTheFallback)
{
    test::TempDir dir;
    TwipsRect rect{1200, 900, 4500, 3000};
    // The folder "no" does not exist, so the write fails. Even a saving call then changes the
    // caller's rectangle: the position becomes (100, 100) and the size stays.
    saveRestoreFormPosition(dir / "no" / "windows.ini", "frmTop", "SET", "", rect);
    expectRect(rect, 100, 100, 4500, 3000);
}
