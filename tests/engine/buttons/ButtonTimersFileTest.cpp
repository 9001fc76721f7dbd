// One button's timer over buttonTimers.ini: what a save leaves in the file, what a reopen
// shows, and that other buttons' entries survive.
#include "engine/buttons/ButtonTimersFile.h"
#include "engine/core/IniFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace brillor::test {
namespace {

class ButtonTimersFileTest : public ::testing::Test {
protected:
    std::filesystem::path file() const { return ButtonTimersFile::fileOf(dir.path()); }
    std::string read(const std::string& section, const std::string& key) const
    {
        return readIniString(file(), section, key, "");
    }
    // A switching section as the clock check reads it: "page|button|status", empty for none.
    std::string switching(const std::string& section) const
    {
        const std::string page = read(section, "PageName");
        return page.empty() ? std::string() : page + "|" + read(section, "Button") + "|" + read(section, "Status");
    }
    ButtonTimersFile open(const std::string& button = "Colour Chase") const
    {
        return ButtonTimersFile(dir.path(), "Page 1", button);
    }

    TempDir dir;
};

TEST(ButtonTimersFileTime, ReadsTheTwelveHourClockAndRefusesNonsense)
{
    struct Case {
        const char* text;
        std::optional<TimeOfDay> time;
    };
    const Case cases[] = {
        {"07:30 PM", TimeOfDay{19, 30}}, {"12:00 AM", TimeOfDay{0, 0}},  {"12:15 PM", TimeOfDay{12, 15}},
        {"7:05 am", TimeOfDay{7, 5}},    {" 19:30 ", TimeOfDay{19, 30}}, {"00:00", TimeOfDay{0, 0}},
        {"13:00 PM", std::nullopt},      {"00:10 AM", std::nullopt},     {"24:00", std::nullopt},
        {"07:60 PM", std::nullopt},      {"ab:cd", std::nullopt},        {"0730 PM", std::nullopt},
        {"", std::nullopt},              {"-1:30", std::nullopt},        {"07:300", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ButtonTimersFile::parseTime(c.text), c.time) << c.text;
    EXPECT_EQ(ButtonTimersFile::timeText({19, 30}), "07:30 PM");
    EXPECT_EQ(ButtonTimersFile::timeText({0, 5}), "12:05 AM");
    EXPECT_EQ(ButtonTimersFile::timeText({12, 0}), "12:00 PM");
}

TEST_F(ButtonTimersFileTest, DailyHidesTheWeekdaysOfItsSide)
{
    ButtonTimersFile t = open();
    t.onTime = {19, 30};
    t.onDays[0] = t.onDays[2] = true; // Daily and Monday
    t.offTime = {23, 0};
    t.offDays[2] = t.offDays[6] = true; // Monday and Friday
    ASSERT_EQ(t.save(), "");
    EXPECT_EQ(switching("07:30 PM,Daily"), "Page 1|Colour Chase|ON");
    EXPECT_EQ(switching("07:30 PM,Monday"), "");
    EXPECT_EQ(read("Page 1,Colour Chase", "TimeOnDaily"), "07:30 PM,Daily");
    EXPECT_EQ(read("Page 1,Colour Chase", "TimeOnMonday"), "");
    EXPECT_EQ(read("Page 1,Colour Chase", "Active"), "True");
    EXPECT_EQ(switching("11:00 PM,Monday"), "Page 1|Colour Chase|OFF");
    EXPECT_EQ(switching("11:00 PM,Friday"), "Page 1|Colour Chase|OFF");
    EXPECT_EQ(read("Page 1,Colour Chase", "TimeOffFriday"), "11:00 PM,Friday");
}

TEST_F(ButtonTimersFileTest, ReopeningShowsWhatWasSavedAndAnOnOnlyTimerStaysActive)
{
    ButtonTimersFile t = open();
    t.onTime = {6, 45};
    t.onDays[3] = t.onDays[5] = true; // Tuesday, Thursday
    ASSERT_EQ(t.save(), "");
    EXPECT_EQ(read("Page 1,Colour Chase", "Active"), "True");
    EXPECT_EQ(read("Page 1,Colour Chase", "TimeOnThursday"), "06:45 AM,Thursday");

    const ButtonTimersFile again = open();
    EXPECT_TRUE(again.problems().empty());
    EXPECT_EQ(again.onTime, (TimeOfDay{6, 45}));
    std::array<bool, 8> days{};
    days[3] = days[5] = true;
    EXPECT_EQ(again.onDays, days);
    EXPECT_EQ(again.offDays, (std::array<bool, 8>{}));
}

TEST_F(ButtonTimersFileTest, ClearingEverythingRemovesTheButtonsSectionsOnly)
{
    ButtonTimersFile chase = open();
    chase.onTime = {19, 30};
    chase.onDays[2] = true;
    chase.offTime = {22, 0};
    chase.offDays[2] = true;
    ASSERT_EQ(chase.save(), "");
    ButtonTimersFile fade = open("Dimmer Fade");
    fade.onTime = {8, 0};
    fade.onDays[1] = true;
    ASSERT_EQ(fade.save(), "");

    ButtonTimersFile again = open();
    again.onDays = {};
    again.offDays = {};
    ASSERT_EQ(again.save(), "");
    EXPECT_EQ(switching("07:30 PM,Monday"), "");
    EXPECT_EQ(switching("10:00 PM,Monday"), "");
    EXPECT_EQ(read("Page 1,Colour Chase", "Active"), "");
    EXPECT_EQ(switching("08:00 AM,Sunday"), "Page 1|Dimmer Fade|ON");
    EXPECT_EQ(read("Page 1,Dimmer Fade", "Active"), "True");
}

TEST_F(ButtonTimersFileTest, TheLastButtonSavedAtAMinuteOwnsItAndTheOtherCannotTakeItAway)
{
    ButtonTimersFile chase = open();
    chase.onTime = {21, 0};
    chase.onDays[6] = true; // Friday
    ASSERT_EQ(chase.save(), "");
    ButtonTimersFile fade = open("Dimmer Fade");
    fade.onTime = {21, 0};
    fade.onDays[6] = true;
    ASSERT_EQ(fade.save(), "");
    EXPECT_EQ(switching("09:00 PM,Friday"), "Page 1|Dimmer Fade|ON");

    // "Colour Chase" still lists the minute; moving its time leaves the other's section.
    ButtonTimersFile again = open();
    EXPECT_TRUE(again.onDays[6]);
    again.onTime = {21, 30};
    ASSERT_EQ(again.save(), "");
    EXPECT_EQ(switching("09:00 PM,Friday"), "Page 1|Dimmer Fade|ON");
    EXPECT_EQ(switching("09:30 PM,Friday"), "Page 1|Colour Chase|ON");
}

TEST_F(ButtonTimersFileTest, AnOffOnlyDayMovesWithItsNewTime)
{
    ButtonTimersFile t = open();
    t.offTime = {22, 0};
    t.offDays[2] = true;
    ASSERT_EQ(t.save(), "");
    EXPECT_EQ(read("Page 1,Colour Chase", "Active"), "");

    ButtonTimersFile again = open();
    ASSERT_TRUE(again.offDays[2]);
    again.offTime = {23, 15};
    ASSERT_EQ(again.save(), "");
    EXPECT_EQ(switching("10:00 PM,Monday"), "");
    EXPECT_EQ(switching("11:15 PM,Monday"), "Page 1|Colour Chase|OFF");
}

TEST_F(ButtonTimersFileTest, AnUnreadableEntryIsReportedSkippedAndTheFileLeftAlone)
{
    writeIniString(file(), "Page 1,Colour Chase", "TimeOnMonday", "25:99 PM,Monday");
    writeIniString(file(), "Page 1,Colour Chase", "TimeOnFriday", "08:15 PM,Friday");
    writeIniString(file(), "Page 1,Colour Chase", "TimeOffSunday", "nonsense");
    writeIniString(file(), "08:15 PM,Friday", "PageName", "Page 1");
    writeIniString(file(), "08:15 PM,Friday", "Button", "Colour Chase");
    writeIniString(file(), "08:15 PM,Friday", "Status", "ON");
    const std::string before = readFileBytes(file());

    ButtonTimersFile t = open();
    ASSERT_EQ(t.problems().size(), 2u);
    EXPECT_NE(t.problems()[0].find("TimeOnMonday"), std::string::npos);
    EXPECT_NE(t.problems()[1].find("TimeOffSunday"), std::string::npos);
    EXPECT_FALSE(t.onDays[2]);
    EXPECT_TRUE(t.onDays[6]);
    EXPECT_EQ(t.onTime, (TimeOfDay{20, 15}));
    EXPECT_EQ(readFileBytes(file()), before);

    ASSERT_EQ(t.save(), "");
    EXPECT_EQ(read("Page 1,Colour Chase", "TimeOnMonday"), "");
    EXPECT_EQ(read("Page 1,Colour Chase", "TimeOffSunday"), "");
    EXPECT_EQ(switching("08:15 PM,Friday"), "Page 1|Colour Chase|ON");
}

TEST_F(ButtonTimersFileTest, AButtonWithoutANameWritesNothing)
{
    ButtonTimersFile t(dir.path(), "Page 1", "");
    t.onDays[0] = true;
    ASSERT_EQ(t.save(), "");
    EXPECT_FALSE(std::filesystem::exists(file()));
}

} // namespace
} // namespace brillor::test
