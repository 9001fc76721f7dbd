// One button's timer over buttonTimers.ini: what a save leaves in the file, what a reopen
// shows, and that other buttons' entries survive.
#include "engine/buttons/ButtonTimersFile.h"
#include "engine/core/IniFile.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace brillor::test {
namespace {

// Every test starts with an empty temporary folder and works on the one timer file in it. The file
// holds two linked kinds of section: one named after page and button, with its TimeOn and TimeOff
// keys and Active, and one named after minute and day, saying which button is switched and how. A
// test fills the fields of a ButtonTimersFile, saves, and then checks both kinds, because a save
// has to keep them in step.
class ButtonTimersFileTest : public ::testing::Test {
protected:
    std::filesystem::path file() const { return ButtonTimersFile::fileOf(dir.path()); }
    // A key that is absent and one that is empty both read as "" here; where the difference
    // matters a test calls readIniString with a default of its own.
    std::string read(const std::string& section, const std::string& key) const
    {
        return readIniString(file(), section, key, "");
    }
    // A switching section as the clock check reads it: "page|button|status", empty for none.
    std::string switching(const std::string& section) const
    {
        // PageName alone decides whether the section counts as present, so a removed section gives
        // "" rather than "||".
        const std::string page = read(section, "PageName");
        return page.empty() ? std::string() : page + "|" + read(section, "Button") + "|" + read(section, "Status");
    }
    // Each call builds a new object that loads from the file, so a second open() shows only what a
    // save has left there, not what an earlier object still holds.
    ButtonTimersFile open(const std::string& button = "Colour Chase") const
    {
        return ButtonTimersFile(dir.path(), "Page 1", button);
    }

    TempDir dir;
};

// These conversions are static and need no file. The suite has its own name because GoogleTest
// does not allow TEST and TEST_F to share one.
TEST(ButtonTimersFileTime, ReadsTheTwelveHourClockAndRefusesNonsense)
{
    struct Case {
        const char* text;
        std::optional<TimeOfDay> time;
    };
    // With AM or PM the hour runs from 1 to 12: "12:00 AM" is 0:00 and "00:10 AM" is refused.
    // Without it the 24-hour clock applies, so "00:00" and " 19:30 " pass and "24:00" does not.
    const Case cases[] = {
        {"07:30 PM", TimeOfDay{19, 30}}, {"12:00 AM", TimeOfDay{0, 0}},  {"12:15 PM", TimeOfDay{12, 15}},
        {"7:05 am", TimeOfDay{7, 5}},    {" 19:30 ", TimeOfDay{19, 30}}, {"00:00", TimeOfDay{0, 0}},
        {"13:00 PM", std::nullopt},      {"00:10 AM", std::nullopt},     {"24:00", std::nullopt},
        {"07:60 PM", std::nullopt},      {"ab:cd", std::nullopt},        {"0730 PM", std::nullopt},
        {"", std::nullopt},              {"-1:30", std::nullopt},        {"07:300", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ButtonTimersFile::parseTime(c.text), c.time) << c.text;
    // The text form has a two-digit hour and always AM or PM. It has to be exact, because it
    // becomes part of section names such as "07:30 PM,Daily".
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
    // Monday was ticked too, but Daily on the switch-on side covers it, so neither a section nor a
    // key is written for it.
    EXPECT_EQ(switching("07:30 PM,Monday"), "");
    EXPECT_EQ(read("Page 1,Colour Chase", "TimeOnDaily"), "07:30 PM,Daily");
    EXPECT_EQ(read("Page 1,Colour Chase", "TimeOnMonday"), "");
    EXPECT_EQ(read("Page 1,Colour Chase", "Active"), "True");
    // The switch-off side has no Daily of its own, so its weekdays stay although the switch-on
    // side is daily.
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
    // Comparing the whole array also catches a day that was never ticked.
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
    // A second button in the same file, whose entries have to outlive the clearing of the first.
    ButtonTimersFile fade = open("Dimmer Fade");
    fade.onTime = {8, 0};
    fade.onDays[1] = true;
    ASSERT_EQ(fade.save(), "");

    ButtonTimersFile again = open();
    // Only the days are cleared; the times stay at 19:30 and 22:00. A time without a day leaves
    // nothing in the file.
    again.onDays = {};
    again.offDays = {};
    ASSERT_EQ(again.save(), "");
    EXPECT_EQ(switching("07:30 PM,Monday"), "");
    EXPECT_EQ(switching("10:00 PM,Monday"), "");
    EXPECT_EQ(read("Page 1,Colour Chase", "Active"), "");
    EXPECT_EQ(switching("08:00 AM,Sunday"), "Page 1|Dimmer Fade|ON");
    EXPECT_EQ(read("Page 1,Dimmer Fade", "Active"), "True");
}

// A minute and day switch one button only, and a "Daily" section hides the weekdays' at
// its minute: a save that would replace or hide another button's section asks, names that
// button, and after No writes nothing at all.
TEST_F(ButtonTimersFileTest, AnotherButtonsTimeIsTakenOverOnlyAfterYes)
{
    struct Case {
        const char* name;
        std::size_t theirDay, myDay;  // day boxes: 0 Daily, 2 Monday, 3 Tuesday
        const char* heldSection;      // the section the other button loses; "" for none
        const char* question;         // part of the question; "" for none asked
    };
    const Case cases[] = {
        {"same day", 2, 2, "11:00 PM,Monday", "\"Colour Chase\" on Page 1 is already switched on at 11:00 PM on Monday"},
        {"my daily hides their weekday", 2, 0, "11:00 PM,Monday", "at 11:00 PM on Monday"},
        {"their daily hides my weekday", 0, 2, "11:00 PM,Daily", "at 11:00 PM every day"},
        {"another weekday is free", 2, 3, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the sections of the previous case would still hold 11:00 PM and change who
        // is asked about what.
        std::filesystem::remove(file());
        ButtonTimersFile chase = open();
        chase.onTime = {23, 0};
        chase.onDays[c.theirDay] = true;
        chase.offTime = {23, 30};
        chase.offDays[5] = true; // Thursday: stays theirs whatever happens
        ASSERT_EQ(chase.save(), "");
        const std::string before = readFileBytes(file());

        ButtonTimersFile fade = open("Dimmer Fade");
        fade.onTime = {23, 0};
        fade.onDays[c.myDay] = true;
        // The section this button should own afterwards: myDay 0 gives "11:00 PM,Daily", myDay 2
        // gives "11:00 PM,Monday".
        const std::string mine = std::string("11:00 PM,") + ButtonTimersFile::kDays[c.myDay];
        std::string error;
        if (*c.question == '\0') {
            EXPECT_TRUE(fade.heldByOthers().empty());
            // No answers are scripted, since a free time must be saved without a question.
            ScriptedPrompter none;
            ASSERT_TRUE(fade.saveAsking(none, error));
            EXPECT_TRUE(none.asked.empty());
            EXPECT_EQ(switching(mine), "Page 1|Dimmer Fade|ON");
            continue;
        }
        ScriptedPrompter no;
        no.messageAnswers = {MessageAnswer::No};
        // The same object is saved again below with Yes, so a refusal must also leave its own
        // times and days as they were.
        EXPECT_FALSE(fade.saveAsking(no, error));
        ASSERT_EQ(no.messages().size(), 1u);
        EXPECT_NE(no.messages()[0].find(c.question), std::string::npos) << no.messages()[0];
        EXPECT_NE(no.messages()[0].find("Would you like \"Dimmer Fade\" to take over this time?"), std::string::npos);
        EXPECT_EQ(readFileBytes(file()), before) << "nothing changes on No";

        ScriptedPrompter yes;
        yes.messageAnswers = {MessageAnswer::Yes};
        ASSERT_TRUE(fade.saveAsking(yes, error));
        EXPECT_EQ(error, "");
        EXPECT_EQ(switching(mine), "Page 1|Dimmer Fade|ON");
        // In the "same day" case the lost section and the new one share a name, so it now belongs
        // to "Dimmer Fade" and cannot be empty.
        if (std::string(c.heldSection) != mine) {
            EXPECT_EQ(switching(c.heldSection), "");
        }
        // "Colour Chase" no longer lists the time it lost, nor shows a timer icon without a
        // switch-on time; its switch-off time stays.
        const std::string theirKey = std::string("TimeOn") + ButtonTimersFile::kDays[c.theirDay];
        EXPECT_EQ(read("Page 1,Colour Chase", theirKey), "");
        EXPECT_EQ(read("Page 1,Colour Chase", "Active"), "");
        EXPECT_EQ(switching("11:30 PM,Thursday"), "Page 1|Colour Chase|OFF");
        ButtonTimersFile reopened = open();
        EXPECT_FALSE(reopened.onDays[c.theirDay]);
        EXPECT_TRUE(reopened.offDays[5]);
    }
}

TEST_F(ButtonTimersFileTest, ATakenOverButtonWithNothingLeftLosesItsSection)
{
    ButtonTimersFile chase = open();
    chase.onTime = {21, 0};
    chase.onDays[6] = true; // Friday
    ASSERT_EQ(chase.save(), "");
    ButtonTimersFile fade = open("Dimmer Fade");
    // A section name carries minute and day but not the direction, so a switch-off collides with
    // another button's switch-on at 09:00 PM on Friday.
    fade.offTime = {21, 0};
    fade.offDays[6] = true; // the same minute and day, as a switch-off
    ASSERT_EQ(fade.heldByOthers().size(), 1u);
    // Plain save() takes the time over without asking; the question belongs to saveAsking().
    ASSERT_EQ(fade.save(), "");
    EXPECT_EQ(switching("09:00 PM,Friday"), "Page 1|Dimmer Fade|OFF");
    EXPECT_EQ(read("Page 1,Colour Chase", "TimeOnFriday"), "");
    ButtonTimersFile again = open();
    EXPECT_EQ(again.onDays, (std::array<bool, 8>{}));
    // The default "gone" comes back only if the key is absent, which an empty Active would not
    // show.
    EXPECT_EQ(readIniString(file(), "Page 1,Colour Chase", "Active", "gone"), "gone");
}

TEST_F(ButtonTimersFileTest, AnOffOnlyDayMovesWithItsNewTime)
{
    ButtonTimersFile t = open();
    t.offTime = {22, 0};
    t.offDays[2] = true;
    ASSERT_EQ(t.save(), "");
    // Active stands for a switch-on time, so a timer that only switches off leaves it unset.
    EXPECT_EQ(read("Page 1,Colour Chase", "Active"), "");

    ButtonTimersFile again = open();
    ASSERT_TRUE(again.offDays[2]);
    // The time is part of the section name, so a new time means a new section. If the 10:00 PM one
    // stayed, the button would be switched off at both times.
    again.offTime = {23, 15};
    ASSERT_EQ(again.save(), "");
    EXPECT_EQ(switching("10:00 PM,Monday"), "");
    EXPECT_EQ(switching("11:15 PM,Monday"), "Page 1|Colour Chase|OFF");
}

TEST_F(ButtonTimersFileTest, AnUnreadableEntryIsReportedSkippedAndTheFileLeftAlone)
{
    // Two entries that cannot be read, one on each side, around a valid Friday entry with its
    // matching switching section.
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
    // The side's time comes from the Friday entry, the one that could be read: 08:15 PM is 20:15.
    EXPECT_EQ(t.onTime, (TimeOfDay{20, 15}));
    // Opening only reads; the bad entries stay in the file until a save.
    EXPECT_EQ(readFileBytes(file()), before);

    // The save writes the button's section from the loaded fields, so the skipped entries drop out
    // and Friday stays.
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
    // The save reports no error, yet does not even create the file, although Daily is ticked.
    EXPECT_FALSE(std::filesystem::exists(file()));
}

} // namespace
} // namespace brillor::test
