// The button menu's "Set To Timer", "Show Embedded Preset Data", "Adjust Fade In and Fade
// Out Times" and "Edit Button Sequence on Playback" in the running program on the demo
// show, and the MASTER Shortcuts panel's right press naming its sequence to the preset-data
// window.
#include "../app/TestApp.h"
#include "app/BrillorApp.h"
#include "app/ButtonPageWindows.h"
#include "app/MasterShortcutsWiring.h"
#include "app/PresetWindows.h"
#include "app/SaveSequenceWindows.h"

#include "engine/Context.h"
#include "engine/buttons/ButtonPages.h"
#include "engine/buttons/ButtonTimersFile.h"
#include "engine/core/IniFile.h"
#include "engine/palettes/PresetDataModel.h"
#include "engine/playback/SequenceFile.h"
#include "engine/remote/MasterShortcutsModel.h"
#include "engine/show/SequencePresetView.h"
#include "engine/show/ZelIni.h"
#include "ui/buttons/frmAddTimer.h"
#include "ui/buttons/frmSequenceShortcuts.h"
#include "ui/core/WindowFactories.h"
#include "ui/mainwindow/frmPlayBackManager.h"
#include "ui/palettes/frmShowPresetData.h"
#include "ui/programmer/sequenceProperties.h"
#include "ui/remote/Shortcuts.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>
#include <gtest/gtest.h>

namespace brillor::test {
namespace {

class ButtonMenuApp : public DemoApp {
protected:
    void SetUp() override
    {
        DemoApp::SetUp();
        ASSERT_TRUE(QTest::qWaitFor([&] { return app->buttonPages().firstLoad(); }, 5000));
        model().pressPageButton("Page 1");
    }
    frmSequenceShortcuts& view() { return app->buttonPageWindows().window(); }
    ButtonPageModel& model() { return app->buttonPages().model; }
    // A right press on the button, then the menu entry (the menu closed first).
    void menuCommand(const std::string& button, const char* objectName)
    {
        const int32_t index = model().getButtonIndex(button);
        ASSERT_GT(index, 0) << button;
        app->buttonPages().press.cmdSequence_MouseUp(index, 2, 0, 10, 10, PressSource::Mouse);
        QMenu* menu = view().buttonMenu();
        ASSERT_TRUE(menu->isVisible());
        QAction* entry = menu->findChild<QAction*>(QString::fromLatin1(objectName));
        ASSERT_NE(entry, nullptr) << objectName;
        menu->hide();
        entry->trigger();
    }
    std::filesystem::path timersFile() const
    {
        return ButtonTimersFile::fileOf(home.path() / "Sequences" / "Demo");
    }
    frmAddTimer* timerDialog() { return view().findChild<frmAddTimer*>("frmAddTimer"); }
};

// "Set To Timer" on "Colour Chase": the demo's daily 07:30 PM shows; a switch-off time typed
// and Friday ticked are written once the window closes; the start-up box writes at once.
TEST_F(ButtonMenuApp, SetToTimerShowsTheDemosTimeAndStoresTheOperatorsChangesOnClosing)
{
    menuCommand("Colour Chase", "clkSetTimer");
    QPointer<frmAddTimer> dialog = timerDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->windowFlags() & Qt::Tool);
    EXPECT_EQ(dialog->windowTitle(), " Add timer to: Colour Chase");
    EXPECT_TRUE(dialog->chkDailyOn(0)->isChecked());
    EXPECT_EQ(dialog->DTPickerON()->text(), "07:30 PM");
    for (std::size_t i = 0; i < ButtonTimersFile::kDayCount; ++i)
        EXPECT_FALSE(dialog->chkDailyOff(i)->isChecked()) << i;

    dialog->DTPickeroff()->setTime(QTime(23, 15));
    QTest::mouseClick(dialog->chkDailyOff(6), Qt::LeftButton); // Friday
    EXPECT_EQ(readIniString(timersFile(), "11:15 PM,Friday", "Button", ""), "") << "nothing written before closing";

    dialog->chkSetAsAutoStart()->click();
    EXPECT_EQ(app->context().settings.autoStartButton(), "Page 1,Colour Chase");
    dialog->chkSetAsAutoStart()->click();
    EXPECT_EQ(app->context().settings.autoStartButton(), "");
    EXPECT_EQ(readIniString(app->context().programFolder / "zel.ini", "AutoStart", "Button", "gone"), "gone");

    QTest::mouseClick(dialog->cmdAddTimer(), Qt::LeftButton);
    QTest::qWait(0);
    EXPECT_TRUE(dialog.isNull() || !dialog->isVisible());
    EXPECT_TRUE(prompter.messages().empty()) << "a day is ticked: Done says nothing";
    EXPECT_EQ(readIniString(timersFile(), "11:15 PM,Friday", "Button", ""), "Colour Chase");
    EXPECT_EQ(readIniString(timersFile(), "11:15 PM,Friday", "Status", ""), "OFF");
    EXPECT_EQ(readIniString(timersFile(), "07:30 PM,Daily", "Status", ""), "ON");
    EXPECT_TRUE(model().hasActiveButtonTimer("Colour Chase", "Page 1"));
}

// "Set To Timer" on "Dimmer Fade" at 07:30 PM on Monday, where the demo switches "Colour
// Chase" on every day: the dialog names that button and asks; No writes nothing and keeps
// the dialog open, Yes gives the time to "Dimmer Fade" alone.
TEST_F(ButtonMenuApp, ATimeAnotherButtonHoldsIsTakenOverOnlyAfterTheOperatorsYes)
{
    const std::string before = readFileBytes(timersFile());
    menuCommand("Dimmer Fade", "clkSetTimer");
    QPointer<frmAddTimer> dialog = timerDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->DTPickerON()->setTime(QTime(19, 30));
    QTest::mouseClick(dialog->chkDailyOn(2), Qt::LeftButton); // Monday

    prompter.messageAnswers = {MessageAnswer::No};
    QTest::mouseClick(dialog->cmdAddTimer(), Qt::LeftButton);
    QTest::qWait(0);
    ASSERT_EQ(prompter.messages().size(), 1u);
    EXPECT_NE(prompter.messages()[0].find("The button \"Colour Chase\" on Page 1 is already switched on at 07:30 PM "
                                          "every day."),
              std::string::npos)
        << prompter.messages()[0];
    EXPECT_EQ(readFileBytes(timersFile()), before) << "nothing changes on No";
    ASSERT_FALSE(dialog.isNull());
    EXPECT_TRUE(dialog->isVisible());

    prompter.messageAnswers = {MessageAnswer::Yes};
    QTest::mouseClick(dialog->cmdAddTimer(), Qt::LeftButton);
    QTest::qWait(0);
    EXPECT_TRUE(dialog.isNull() || !dialog->isVisible());
    EXPECT_EQ(readIniString(timersFile(), "07:30 PM,Monday", "Button", ""), "Dimmer Fade");
    EXPECT_EQ(readIniString(timersFile(), "07:30 PM,Daily", "Button", ""), "");
    EXPECT_EQ(readIniString(timersFile(), "Page 1,Colour Chase", "TimeOnDaily", ""), "");
    EXPECT_FALSE(model().hasActiveButtonTimer("Colour Chase", "Page 1"));
    EXPECT_TRUE(model().hasActiveButtonTimer("Dimmer Fade", "Page 1"));
}

// The pickers take typed times: a click on the hour selects it, digits replace the hour and
// go on into the minutes; a click on the minutes of the other picker selects those.
TEST_F(ButtonMenuApp, TimesAreTypedIntoTheTimerPickers)
{
    menuCommand("Colour Chase", "clkSetTimer");
    QPointer<frmAddTimer> dialog = timerDialog();
    ASSERT_NE(dialog, nullptr);
    QTimeEdit* on = dialog->DTPickerON();
    ASSERT_EQ(on->text(), "07:30 PM");
    auto* onText = on->findChild<QLineEdit*>();
    ASSERT_NE(onText, nullptr);
    const QPoint hour(onText->fontMetrics().horizontalAdvance(QStringLiteral("0")) / 2 + 2, onText->height() / 2);
    QTest::mouseClick(onText, Qt::LeftButton, {}, hour);
    QTest::keyClicks(on, QStringLiteral("0945"));
    EXPECT_EQ(on->text(), "09:45 PM");
    EXPECT_EQ(dialog->timer().onTime.hour, 21);
    EXPECT_EQ(dialog->timer().onTime.minute, 45);

    QTimeEdit* off = dialog->DTPickeroff();
    auto* offText = off->findChild<QLineEdit*>();
    ASSERT_NE(offText, nullptr);
    const QFontMetrics metrics = offText->fontMetrics();
    const int middle = (metrics.horizontalAdvance(off->text().left(3)) + metrics.horizontalAdvance(off->text().left(5))) / 2;
    const QPoint minutes(middle + 2, offText->height() / 2);
    QTest::mouseClick(offText, Qt::LeftButton, {}, minutes);
    QTest::keyClicks(off, QStringLiteral("05"));
    EXPECT_EQ(off->time().minute(), 5) << off->text().toStdString();
    dialog->close();
}

// AM and PM are typed like the digits: A or P on any field sets the half of the day, a time
// typed whole with its "PM" lands on the evening hour.
TEST_F(ButtonMenuApp, AmAndPmAreTypedIntoTheTimerPickers)
{
    menuCommand("Colour Chase", "clkSetTimer");
    QPointer<frmAddTimer> dialog = timerDialog();
    ASSERT_NE(dialog, nullptr);
    QTimeEdit* on = dialog->DTPickerON();
    struct Case {
        QTime from;
        QDateTimeEdit::Section section;
        const char* typed;
        QTime expected;
    };
    const Case cases[] = {
        {QTime(7, 30), QDateTimeEdit::HourSection, "08:45 PM", QTime(20, 45)},
        {QTime(19, 30), QDateTimeEdit::HourSection, "11:05 AM", QTime(11, 5)},
        {QTime(7, 30), QDateTimeEdit::HourSection, "0845p", QTime(20, 45)},
        {QTime(7, 30), QDateTimeEdit::AmPmSection, "P", QTime(19, 30)},
        {QTime(19, 30), QDateTimeEdit::AmPmSection, "a", QTime(7, 30)},
        {QTime(19, 30), QDateTimeEdit::MinuteSection, "P", QTime(19, 30)},
        {QTime(0, 15), QDateTimeEdit::AmPmSection, "P", QTime(12, 15)},
        {QTime(12, 15), QDateTimeEdit::AmPmSection, "A", QTime(0, 15)},
    };
    for (const Case& c : cases) {
        on->setTime(c.from);
        on->setFocus();
        on->setSelectedSection(c.section);
        QTest::keyClicks(on, QString::fromLatin1(c.typed));
        EXPECT_EQ(on->time(), c.expected) << c.typed << " from " << c.from.toString().toStdString() << " gave "
                                          << on->text().toStdString();
        EXPECT_EQ(dialog->timer().onTime.hour, c.expected.hour()) << c.typed;
        EXPECT_EQ(dialog->timer().onTime.minute, c.expected.minute()) << c.typed;
    }
    // Leaving the field keeps what was typed.
    on->setTime(QTime(7, 30));
    on->setSelectedSection(QDateTimeEdit::HourSection);
    QTest::keyClicks(on, QStringLiteral("08:45 PM"));
    dialog->DTPickeroff()->setFocus();
    QTest::qWait(0);
    EXPECT_EQ(on->time(), QTime(20, 45)) << on->text().toStdString();
    dialog->close();
}

// A whole time typed over the picker's text, after Ctrl+A, from Home or after a click on
// the hour, sets every field of it, the hour too; a time that cannot be keeps the one shown.
// Whatever the typing stopped at, the picker shows a whole time, and leaving it (for the
// other picker, or with Enter) keeps exactly what it showed.
TEST_F(ButtonMenuApp, AWholeTimeTypedOverThePickerSetsIt)
{
    menuCommand("Colour Chase", "clkSetTimer");
    QPointer<frmAddTimer> dialog = timerDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->activateWindow();
    QTimeEdit* on = dialog->DTPickerON();
    auto* onText = on->findChild<QLineEdit*>();
    ASSERT_NE(onText, nullptr);
    enum class Start { SelectAll, Home, ClickHour };
    enum class Leave { OtherPicker, Enter };
    struct Case {
        QTime from;
        Start start;
        const char* typed; // '\b' is Backspace
        QTime expected;
        Leave leave = Leave::OtherPicker;
    };
    const Case cases[] = {
        {QTime(0, 0), Start::SelectAll, "08:45 PM", QTime(20, 45)},
        {QTime(20, 45), Start::Home, "09:15 AM", QTime(9, 15)},
        {QTime(20, 45), Start::SelectAll, "09:15 AM", QTime(9, 15)},
        {QTime(0, 0), Start::Home, "11:30 PM", QTime(23, 30)},
        {QTime(19, 30), Start::SelectAll, "0605", QTime(18, 5)},
        {QTime(7, 30), Start::SelectAll, "2130", QTime(21, 30)},
        {QTime(20, 45), Start::Home, "9:15 am", QTime(9, 15)},
        {QTime(7, 30), Start::ClickHour, "08:45 PM", QTime(20, 45)},
        {QTime(20, 45), Start::SelectAll, "25:99", QTime(20, 45)},
        {QTime(20, 45), Start::Home, "99:99 PM", QTime(20, 45)},
        {QTime(20, 45), Start::SelectAll, "13:30 AM", QTime(20, 45)},
        // A time left half typed: the fields typed stand, the rest is the time shown before.
        {QTime(20, 45), Start::SelectAll, "08:4", QTime(20, 4)},
        {QTime(19, 30), Start::SelectAll, "9", QTime(21, 30)},
        {QTime(19, 30), Start::SelectAll, "10", QTime(22, 30)},
        {QTime(19, 30), Start::SelectAll, "10", QTime(22, 30), Leave::Enter},
        {QTime(19, 30), Start::Home, "1", QTime(13, 30), Leave::Enter},
        {QTime(7, 30), Start::ClickHour, "21", QTime(21, 30)},
        // Hour 00 without A or P is the hour after midnight, whatever half was shown.
        {QTime(19, 30), Start::SelectAll, "00:30", QTime(0, 30)},
        {QTime(19, 30), Start::SelectAll, "0030", QTime(0, 30)},
        {QTime(19, 30), Start::ClickHour, "0030", QTime(0, 30)},
        {QTime(19, 30), Start::Home, "00:30", QTime(0, 30), Leave::Enter},
        // Backspace takes back the last character typed.
        {QTime(7, 30), Start::SelectAll, "0845\b\b30", QTime(8, 30)},
        {QTime(20, 45), Start::SelectAll, "25:\b\b\b9", QTime(21, 45)},
    };
    const QPoint hour(onText->fontMetrics().horizontalAdvance(QStringLiteral("0")) / 2 + 2, onText->height() / 2);
    for (const Case& c : cases) {
        std::string typed;
        for (const char ch : std::string(c.typed))
            typed += ch == '\b' ? std::string("<Backspace>") : std::string(1, ch);
        const std::string name = typed + " from " + c.from.toString().toStdString() + " after " +
                                 (c.start == Start::SelectAll ? "Ctrl+A" : c.start == Start::Home ? "Home" : "a click") +
                                 (c.leave == Leave::Enter ? ", Enter" : "");
        on->setTime(c.from);
        // The picker is left first, as the operator comes back to it from another control.
        dialog->DTPickeroff()->setFocus();
        QTest::mouseClick(onText, Qt::LeftButton, {}, QPoint(onText->width() - 4, onText->height() / 2));
        switch (c.start) {
        case Start::SelectAll:
            QTest::keyClick(on, Qt::Key_A, Qt::ControlModifier);
            ASSERT_EQ(onText->selectedText(), on->text()) << name;
            break;
        case Start::Home:
            QTest::keyClick(on, Qt::Key_Home);
            break;
        case Start::ClickHour:
            QTest::mouseClick(onText, Qt::LeftButton, {}, hour);
            break;
        }
        // As a keyboard sends them: Shift pressed on its own before ":" and capitals.
        for (const char ch : std::string(c.typed)) {
            if (ch == '\b') {
                QTest::keyClick(on, Qt::Key_Backspace);
                continue;
            }
            const bool shifted = ch == ':' || (ch >= 'A' && ch <= 'Z');
            if (shifted)
                QTest::keyPress(on, Qt::Key_Shift);
            QTest::keyClick(on, ch, shifted ? Qt::ShiftModifier : Qt::NoModifier);
            if (shifted)
                QTest::keyRelease(on, Qt::Key_Shift);
        }
        const QString shown = on->text();
        if (c.leave == Leave::Enter)
            QTest::keyClick(on, Qt::Key_Return);
        dialog->DTPickeroff()->setFocus();
        QTest::qWait(0);
        EXPECT_EQ(on->text().toStdString(), shown.toStdString()) << name << ": what the picker showed is what it keeps";
        EXPECT_EQ(on->time(), c.expected) << name << " gave " << on->text().toStdString();
        EXPECT_EQ(dialog->timer().onTime.hour, c.expected.hour()) << name;
        EXPECT_EQ(dialog->timer().onTime.minute, c.expected.minute()) << name;
    }
    dialog->close();
}

// "9" typed over the whole of 07:30 PM shows 09:30 PM, and Done saves that.
TEST_F(ButtonMenuApp, DoneSavesTheTimeThePickerShows)
{
    menuCommand("Colour Chase", "clkSetTimer");
    QPointer<frmAddTimer> dialog = timerDialog();
    ASSERT_NE(dialog, nullptr);
    // The picker is left for Done as on the screen: the dialog is the active window.
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == dialog; }, 2000))
        << (QApplication::activeWindow() ? QApplication::activeWindow()->objectName().toStdString() : "none");
    QTimeEdit* on = dialog->DTPickerON();
    ASSERT_EQ(on->text(), "07:30 PM");
    auto* onText = on->findChild<QLineEdit*>();
    ASSERT_NE(onText, nullptr);
    QTest::mouseClick(onText, Qt::LeftButton, {}, QPoint(onText->width() - 4, onText->height() / 2));
    ASSERT_TRUE(on->hasFocus());
    QTest::keyClick(on, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(on, '9');
    EXPECT_EQ(on->text(), "09:30 PM");
    QTest::mouseClick(dialog->cmdAddTimer(), Qt::LeftButton);
    QTest::qWait(0);
    EXPECT_TRUE(dialog.isNull() || !dialog->isVisible());
    EXPECT_EQ(readIniString(timersFile(), "Page 1,Colour Chase", "TimeOnDaily", ""), "09:30 PM,Daily");
    EXPECT_EQ(readIniString(timersFile(), "09:30 PM,Daily", "Button", ""), "Colour Chase");
    EXPECT_EQ(readIniString(timersFile(), "07:30 PM,Daily", "Button", ""), "");
}

// Done with no day ticked on either side tells what becomes of the button's timer, then
// closes as Done always does: a timer the button had is removed, and a button without one
// gets none.
TEST_F(ButtonMenuApp, DoneWithNoDaySaysWhatBecomesOfTheTimer)
{
    struct Case {
        const char* button;
        const char* told;
    };
    const Case cases[] = {
        {"Colour Chase", "No day is chosen, so the timer of \"Colour Chase\" is removed"},
        {"Dimmer Fade", "No day is chosen, so no timer is saved for \"Dimmer Fade\""},
    };
    for (const Case& c : cases) {
        menuCommand(c.button, "clkSetTimer");
        QPointer<frmAddTimer> dialog = timerDialog();
        ASSERT_NE(dialog, nullptr) << c.button;
        for (std::size_t i = 0; i < ButtonTimersFile::kDayCount; ++i)
            if (dialog->chkDailyOn(i)->isChecked())
                QTest::mouseClick(dialog->chkDailyOn(i), Qt::LeftButton);
        dialog->DTPickerON()->setTime(QTime(6, 0));
        const std::size_t before = prompter.messages().size();
        QTest::mouseClick(dialog->cmdAddTimer(), Qt::LeftButton);
        QTest::qWait(0);
        ASSERT_EQ(prompter.messages().size(), before + 1) << c.button;
        EXPECT_NE(prompter.messages().back().find(c.told), std::string::npos) << prompter.messages().back();
        EXPECT_TRUE(dialog.isNull() || !dialog->isVisible()) << c.button;
        EXPECT_FALSE(model().hasActiveButtonTimer(c.button, "Page 1")) << c.button;
        EXPECT_EQ(readIniString(timersFile(), "Page 1," + std::string(c.button), "TimeOnDaily", ""), "") << c.button;
        EXPECT_EQ(readIniString(timersFile(), "06:00 AM,Daily", "Button", ""), "") << c.button;
    }
    EXPECT_EQ(readIniString(timersFile(), "07:30 PM,Daily", "Button", ""), "");
}

TEST_F(ButtonMenuApp, TheSmokeNameOpensColourChasesTimer)
{
    auto* dialog = qobject_cast<frmAddTimer*>(app->windows().open("button-timers"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), " Add timer to: Colour Chase");
    EXPECT_TRUE(dialog->chkDailyOn(0)->isChecked());
    dialog->close();
}

TEST_F(ButtonMenuApp, ShowEmbeddedPresetDataListsColourChasesEventsAndRefusesAButtonWithout)
{
    menuCommand("Colour Chase", "clkViewPresetData");
    frmShowPresetData* window = app->presetWindows().presetDataWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("View Preset Data for Colour Chase Sequence"));
    EXPECT_GT(app->presetWindows().dataModel().rowCount(), 1);
    window->close();

    menuCommand("Dimmer Fade", "clkViewPresetData");
    EXPECT_TRUE(prompter.wasAsked(PresetDataModel::kNoPresets));
    EXPECT_FALSE(app->presetWindows().presetDataWindow()->isVisible());
}

TEST_F(ButtonMenuApp, AdjustFadeStartsAStoppedButtonAndOpensTheFadeDialogOnItsPlayback)
{
    menuCommand("Dimmer Fade", "clkAdjustFadeInFadeOut");
    const int32_t playback = model().getButtonPlayback("Dimmer Fade");
    ASSERT_GT(playback, 0);
    EXPECT_EQ(app->context().show.currentPlayback, playback);
    sequenceProperties* dialog = app->saveSequence().dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->findChild<QLabel*>("lblTitle")->text(), "Adjust Fade In/Fade Out times");
}

TEST_F(ButtonMenuApp, EditStartsTheButtonAndGoesToProgrammingWithItsPlaybackCurrent)
{
    ASSERT_TRUE(app->buttonPageWindows().frame()->isVisible());
    menuCommand("Colour Chase", "cmdEditButton");
    const int32_t playback = model().getButtonPlayback("Colour Chase");
    ASSERT_GT(playback, 0);
    EXPECT_EQ(model().button(model().getButtonIndex("Colour Chase")).tag, "on");
    EXPECT_EQ(app->context().show.currentPlayback, playback);
    EXPECT_FALSE(app->buttonPageWindows().frame()->isVisible()) << "programming mode hides the pages";
}

// A right press on the panel's first button names its sequence (without extension) to the
// preset-data window, which is made but stays hidden.
TEST_F(ButtonMenuApp, TheMasterPanelsRightPressNamesItsSequenceToThePresetDataWindow)
{
    Shortcuts* panel = app->masterShortcuts().openShortcuts();
    ASSERT_NE(panel, nullptr);
    const std::string tip = app->masterShortcuts().model().tooltip(1);
    ASSERT_FALSE(tip.empty());
    QTest::mouseClick(panel->button(1), Qt::RightButton);
    ASSERT_NE(app->presetWindows().presetDataWindow(), nullptr);
    EXPECT_FALSE(app->presetWindows().presetDataWindow()->isVisible());
    EXPECT_EQ(app->presetWindows().dataModel().myFilename, withoutFileExtension(tip));
    EXPECT_EQ(withoutFileExtension(tip), "Demo\\Page 1\\Colour Chase");
    // Filled from the sequence, the window lists that sequence's events.
    EXPECT_TRUE(app->presetWindows().dataModel().updateGridData(true));
}

} // namespace
} // namespace brillor::test
