// The page settings file: "x" is the Top and "y" the Left, a place of 0 and 0 is none,
// groups end at the first missing one, and a page is written once.
#include "engine/buttons/PageSettingsFile.h"

#include "engine/core/IniFile.h"
#include "support/RecordingSaveCalls.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace brillor::test {
namespace {

TEST(PageSettingsFileTest, StoredPlacesKeepXAsTopAndYAsLeft)
{
    TempDir dir;
    const auto file = PageSettingsFile::fileOf(dir.path());
    struct Case {
        const char* x; // nullptr: missing
        const char* y;
        bool stored;
        float top, left;
    };
    // Only a place with both values 0 counts as none. A single missing value reads as 0 and the
    // other still makes a place, and text that is no number reads as 0, so "abc" with an empty y
    // is none.
    const Case cases[] = {
        {"1160", "30", true, 1160, 30},  {"0", "0", false, 0, 0},     {nullptr, nullptr, false, 0, 0},
        {"1160", nullptr, true, 1160, 0}, {"0", "1185", true, 0, 1185}, {"abc", "", false, 0, 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string name = "b" + std::to_string(++n);
        // A nullptr leaves the key out instead of writing an empty value; with both missing, as
        // for b3, not even the section exists.
        if (c.x)
            writeIniString(file, name, "x", c.x);
        if (c.y)
            writeIniString(file, name, "y", c.y);
    }
    const PageSettingsFile settings(dir.path());
    // Counting from 0 again gives the names b1 to b6 in the order they were written, so a new case
    // can go anywhere in the table.
    n = 0;
    for (const Case& c : cases) {
        const auto place = settings.readButtonPosition("b" + std::to_string(++n));
        ASSERT_EQ(place.has_value(), c.stored) << n;
        if (place) {
            EXPECT_EQ(place->top, c.top) << n;
            EXPECT_EQ(place->left, c.left) << n;
        }
    }

    PageSettingsFile writer(dir.path());
    // ButtonPlace takes the top first and the left second, so 1160 must come out under "x" and
    // 2340 under "y". The place reaches the file through save().
    writer.savePosition("Intro", ButtonPlace{1160, 2340}, 2);
    ASSERT_TRUE(writer.save());
    EXPECT_EQ(readIniString(file, "Intro", "x", ""), "1160");
    EXPECT_EQ(readIniString(file, "Intro", "y", ""), "2340");
    EXPECT_EQ(readIniString(file, "Intro", "group", ""), "2");
}

TEST(PageSettingsFileTest, GroupsEndAtTheFirstMissingOneAndShareSectionsWithButtonsOfTheirNumber)
{
    TempDir dir;
    // Section 1 serves two owners: the group's rectangle, colour and faders, and the x, y and
    // group of a button named "1". Section 3 has a full rectangle but lies behind the gap at 2, so
    // it must not be read as a group.
    writeFileBytes(PageSettingsFile::fileOf(dir.path()), "[1]\r\ntop=500\r\nleft=400\r\nwidth=2400\r\nheight=3000\r\n"
                                                         "color=255\r\nname=Front\r\nMode=Speed\r\nSubSpeed=40\r\n"
                                                         "x=1160\r\ny=30\r\ngroup=1\r\n"
                                                         "[2]\r\nSubMaster=50\r\n"
                                                         "[3]\r\ntop=500\r\nleft=3000\r\nwidth=2400\r\nheight=3000\r\n"
                                                         "[-1]\r\ngroup=-1\r\n");
    const PageSettingsFile settings(dir.path());
    const auto groups = settings.groups();
    ASSERT_EQ(groups.size(), 1u); // group 2 has faders only: no rectangle, no group 2 or 3
    EXPECT_EQ(groups[0].left, 400);
    EXPECT_EQ(groups[0].color, 255);
    EXPECT_EQ(groups[0].name, "Front");
    // The group's mode chooses which fader counts: with Speed it is SubSpeed, here 40.
    EXPECT_EQ(groups[0].faderValue(), 40);
    // Button "1" in group 1's section.
    ASSERT_TRUE(settings.readButtonPosition("1"));
    EXPECT_EQ(settings.readButtonPosition("1")->top, 1160);
    EXPECT_EQ(settings.buttonGroup("1"), 1);
    // A negative group number reads as 0, no group, just as a missing section does.
    EXPECT_EQ(settings.buttonGroup("-1"), 0);
    EXPECT_EQ(settings.buttonGroup("missing"), 0);
    // No press mode stored: the default that matches none of the three.
    EXPECT_EQ(settings.pressMode(), "Default Mode");
}

TEST(PageSettingsFileTest, ManyPlacesGoOutInOneWrite)
{
    TempDir dir;
    // The recorder notes the steps of a save while the file is still really written, which the
    // read at the end relies on.
    RecordingSaveCalls calls;
    UseSaveCalls use(calls);
    PageSettingsFile settings(dir.path());
    for (int i = 0; i < 50; ++i)
        settings.savePosition("b" + std::to_string(i), ButtonPlace{585, 30.0f + 1155.0f * i}, 0);
    ASSERT_TRUE(settings.save());
    const auto steps = calls.steps();
    // One rename for 50 places shows that savePosition only collects them and save() replaces the
    // file once.
    EXPECT_EQ(std::count(steps.begin(), steps.end(), SaveStep::Rename), 1);
    // The last left is 30 + 1155 * 49 = 56625, stored as a whole number without decimals.
    EXPECT_EQ(readIniString(PageSettingsFile::fileOf(dir.path()), "b49", "y", ""), "56625");
}

} // namespace
} // namespace brillor::test
