// The programming windows of the running program on the demo show: the sequence wizard
// from the Tools menu, the fixture properties from the stage's hook, the patch list from
// the Advanced menu, each driven once as an operator would, and one print to a PDF.
#include "TestApp.h"
#include "app/BrillorApp.h"

#include "engine/Context.h"
#include "engine/patch/StageHooks.h"
#include "engine/patch/StageView.h"
#include "engine/programmer/SelectionCommands.h"
#include "engine/show/ProgramFolder.h"
#include "support/FakeDmxInterface.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"
#include "ui/core/SkinnedButton.h"
#include "ui/mainwindow/frmPlayBackManager.h"
#include "ui/patch/frmFixtureProperties.h"
#include "ui/patch/frmPatchDetails.h"
#include "ui/programmer/PrefrencesMenu.h"
#include "ui/programmer/sequenceProperties.h"
#include "app/SaveSequenceWindows.h"
#include "app/PatchDialogs.h"
#include "engine/programmer/SaveButtonController.h"
#include "ui/programmer/frmSequenceWizard.h"
#include "ui/show/NameDialog.h"
#include "app/ShellFrame.h"
#include "engine/shell/TopBar.h"
#include "ui/buttons/frmStartWizard.h"
#include "ui/shell/frmTop.h"
#include <QRadioButton>
#include <QTest>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>

namespace brillor::test {
namespace {

// Finds the first visible top-level window of the type, or nullptr if none is up. Hidden windows
// are passed over, so one that is closed but not yet deleted counts as gone. The caller does not
// own the result and must look again once that window has closed.
template <typename Window>
Window* shown()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<Window*>(w); found && found->isVisible())
            return found;
    return nullptr;
}

// Counts the pages by searching the raw bytes of the file for page objects, so it works while
// those objects stand uncompressed in the PDF. A file that cannot be opened gives 0.
int pdfPages(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The last class keeps the page tree out of the count: "/Type /Page" before a line break
    // matches, "/Type /Pages" does not.
    const std::regex page("/Type\\s*/Page[^s]");
    return static_cast<int>(std::distance(std::sregex_iterator(bytes.begin(), bytes.end(), page), std::sregex_iterator()));
}

class ProgrammerWindowsApp : public DemoApp {
protected:
    void SetUp() override
    {
        // A fatal assertion in the base set-up leaves only that function, so the failure is
        // checked here before app is used.
        DemoApp::SetUp();
        if (HasFatalFailure())
            return;
        // The tests count on this show's layout, such as fixture 9 starting at channel 31, and on
        // 41 as the highest fixture number.
        ASSERT_EQ(app->context().show.fixtureCount, 41);
    }
    // Looks up the menu and then the item by object name; nullptr means that either of them was
    // not found.
    QAction* menuItem(const char* menu, const char* item)
    {
        QMenu* m = app->window().menuBar()->findChild<QMenu*>(menu);
        return m ? m->findChild<QAction*>(item) : nullptr;
    }

};

TEST_F(ProgrammerWindowsApp, WizardFromTheButtonWizardTakesAnIdlePlayback)
{
    Context& ctx = app->context();
    // Playback 1 runs: the wizard must leave it alone.
    ctx.playbackOperations.pressRecord(1, true);
    ctx.playbackRegistry.first(1)->setTimerStatus();
    // Playback 1 must really count as running here, or the wizard's choice of playback 2 below
    // would prove nothing.
    ASSERT_TRUE(ctx.playbackOperations.getChaserFlag(1));
    EXPECT_EQ(menuItem("toolsMenu", "mnuSequenceWizard"), nullptr) << "the button wizard leads there";
    // The top bar's "Button Wizard", then "Sequence Button" (selected at start) and Start.
    QTest::mouseClick(app->shell().view().pageButton(5), Qt::LeftButton);
    auto* task = shown<frmStartWizard>();
    ASSERT_NE(task, nullptr);
    ASSERT_TRUE(task->optWizardType(0)->isChecked());
    QTest::mouseClick(task->cmdStart(), Qt::LeftButton);
    EXPECT_EQ(shown<frmStartWizard>(), nullptr);
    auto* wizard = shown<frmSequenceWizard>();
    ASSERT_NE(wizard, nullptr);
    EXPECT_EQ(wizard->size(), QSize(302, 358));
    EXPECT_TRUE(wizard->lblInstuctions()->text().startsWith("Welcome to the Sequence Wizard."));

    QTest::mouseClick(wizard->cmdNext(), Qt::LeftButton);
    EXPECT_EQ(wizard->controller().wizardPage, 2);
    // Playback 1 is busy, so the wizard moves the desk to 2, the next one.
    EXPECT_EQ(ctx.show.currentPlayback, 2);
    EXPECT_EQ(ctx.playbackOperations.getMaxSteps(1), 1) << "the running playback keeps its step";
    EXPECT_TRUE(wizard->lblInstuctions()->text().startsWith("Please select the Fixture Group"));

    // Goes straight to page 8 through the controller instead of clicking through the pages
    // between; there the two buttons change to Save and Retry.
    wizard->controller().recieveStateChange(8);
    EXPECT_EQ(wizard->cmdNext()->text(), "Save");
    EXPECT_EQ(wizard->cmdBack()->text(), "Retry");
    EXPECT_TRUE(wizard->cmdAddVideoFile()->isVisible());
    EXPECT_TRUE(wizard->HSlider1()->isVisible());
    // The slider's value is not the fade time itself: 2500 reads as 1.50 seconds. The tempo
    // follows from that time, 60 / 1.50 = 40 beats a minute.
    wizard->HSlider1()->setValue(2500);
    EXPECT_EQ(wizard->lblFadeTime()->text(), "1.50 Seconds");
    EXPECT_EQ(wizard->lblBPM()->text(), "40BPM");
    EXPECT_EQ(ctx.playbackOperations.getMaxSteps(2), 1) << "page 8 records the look";

    // Save hands the chase to the Save Sequence Button dialog and closes the wizard.
    QTest::mouseClick(wizard->cmdNext(), Qt::LeftButton);
    sequenceProperties* dialog = app->saveSequence().dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->controller().playback, 2);
    // Runs the event loop for a moment, so that a close left to it is done before the wizard is
    // looked for.
    QTest::qWait(50);
    EXPECT_EQ(shown<frmSequenceWizard>(), nullptr);
}

TEST_F(ProgrammerWindowsApp, PropertiesFromTheStageExchangeNumbersOnClose)
{
    Context& ctx = app->context();
    app->stageHooks().editFixtureProperties(9);
    auto* props = shown<frmFixtureProperties>();
    ASSERT_NE(props, nullptr);
    EXPECT_EQ(props->lblFixturealias()->text(), "Fixture Name: Generic Moving Head 16bit 1");
    EXPECT_EQ(props->lblStartChannel()->text(), "Start Channel: 31   Universe: 1");
    EXPECT_EQ(props->lblFixtureChannelsUsed()->text(), "Channels Used:  9");
    // Switch i stands for 2^(i-1), so start channel 31 sets switches 1 to 5, while 6 to 9 (32 to
    // 256) must be off.
    for (int i = 1; i <= 9; ++i)
        EXPECT_EQ(props->frmDipSwitch()->isOn(i), i <= 5) << i; // 31 = 16 + 8 + 4 + 2 + 1
    // The highest number on offer is the fixture count, so an exchange always has a partner.
    EXPECT_EQ(props->udChangeFixtureNumber()->maximum(), 41);

    // Closing untouched asks nothing.
    props->close();
    EXPECT_TRUE(prompter.asked.empty());

    app->stageHooks().editFixtureProperties(2);
    props = shown<frmFixtureProperties>();
    ASSERT_NE(props, nullptr);
    // One step up turns 2 into 3. Nothing is exchanged yet; that waits for the close and its
    // question.
    QTest::keyClick(props->udChangeFixtureNumber(), Qt::Key_Up);
    EXPECT_EQ(props->txtNewFixtureNumber(), "3");
    // The answer is queued before the close, because the question is asked while close() runs.
    prompter.messageAnswers = {MessageAnswer::Yes};
    // Cleared first, so that the flag found set below can only come from the exchange.
    ctx.show.showChanged = false;
    props->close();
    ASSERT_TRUE(prompter.wasAsked("Are you sure you would like to change the current fixtures fixture number"));
    // Fixtures 2 and 3 change places with their channels, not just their names: entry 2 now holds
    // Dimmer 3 and start channel 3.
    EXPECT_EQ(ctx.show.fixtures[2].fixtureNames, "Generic Dimmer 3");
    EXPECT_EQ(ctx.show.fixtures[3].fixtureNames, "Generic Dimmer 2");
    EXPECT_EQ(ctx.show.fixtures[2].fixtureStartChannel, 3) << "number 2 now drives the other fixture's channel";
    EXPECT_TRUE(ctx.show.showChanged);
    // List rows count from 0 and fixtures from 1, so fixture 2 stands in row 1.
    EXPECT_EQ(app->selection().fixtureList.rowText(1), "Generic Dimmer 3") << "the Fixture List follows";
}

// The rename dialog opened from the fixture popup reaches the properties window through
// the Fixture List's notice, whichever module made the dialog.
TEST_F(ProgrammerWindowsApp, ARenamedFixtureShowsItsAliasInTheOpenPropertiesWindow)
{
    Context& ctx = app->context();
    app->stage().selectIcon(9, true);
    ctx.mainState.selectedFixture = 9;
    ctx.mainState.selectedFixtureType = ctx.show.fixtures[9].fixtureType;
    ctx.desk.selectedFixtureStart = ctx.show.fixtures[9].fixtureStartChannel;
    // Opened before the rename, so the new name has to reach a window that is already up.
    app->stageHooks().editFixtureProperties(9);
    auto* props = shown<frmFixtureProperties>();
    ASSERT_NE(props, nullptr);

    app->patchDialogs().renameFixture();
    // The rename call returns with its dialog still open, which lets the test type into it and
    // press OK.
    auto* dialog = shown<NameDialog>();
    ASSERT_NE(dialog, nullptr);
    dialog->textBox()->setText(QStringLiteral("Spot Left"));
    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);

    EXPECT_EQ(ctx.show.fixtures[9].fixtureNames, "Spot Left");
    // The label now holds the alias alone, without the "Fixture Name: " prefix it has when the
    // window opens on an unrenamed fixture.
    EXPECT_EQ(props->lblFixturealias()->text(), "Spot Left");
    EXPECT_EQ(app->selection().fixtureList.rowText(8), "Spot Left");
}

TEST_F(ProgrammerWindowsApp, FixturePopupCopiesOneParsLookOntoAnother)
{
    Context& ctx = app->context();
    // Sets the stage icon and the desk's record of the selection together. The fixture number is
    // used directly as the index, as entries count from 1.
    auto select = [&ctx, this](int32_t f) {
        app->stage().selectIcon(f, true);
        ctx.mainState.selectedFixture = f;
        ctx.mainState.selectedFixtureType = ctx.show.fixtures[static_cast<std::size_t>(f)].fixtureType;
        ctx.desk.selectedFixtureStart = ctx.show.fixtures[static_cast<std::size_t>(f)].fixtureStartChannel;
    };
    // Answers the popup through a callback that triggers the item of that object name, so no menu
    // waits for a click. The callback must be set before the popup is shown, and it stays until
    // the next call replaces it. A missing item fails the test but leaves only the callback, so
    // the test runs on.
    auto choose = [this](const char* item) {
        app->patchDialogs().popupChoice = [item](QMenu& menu) {
            QAction* action = menu.findChild<QAction*>(QString::fromLatin1(item));
            ASSERT_NE(action, nullptr) << item;
            action->trigger();
        };
        app->stageHooks().showFixturePopup(false);
    };
    // RGB Par 1 on 11..13 shows a colour; RGB Par 2 on 14..16 takes it.
    for (int32_t c = 11; c <= 13; ++c)
        ctx.show.dmxLevels[static_cast<std::size_t>(c)] = 10 * c;
    select(5);
    choose("copyfixturescene");
    // The scene goes into the current step of the current playback, which the desk then
    // steps forward and back.
    const int32_t playback = ctx.show.currentPlayback;
    // Fixes the step before the paste, because the checks below read step 1 of this playback.
    ctx.playbackOperations.setCurrentStep(playback, 1);
    select(6);
    choose("pastefixturescene");
    // The levels move by their place within the fixture: 110, 120 and 130 from channels 11 to 13
    // are expected on 14 to 16. The playback must own those channels too.
    for (int32_t k = 0; k < 3; ++k) {
        EXPECT_EQ(ctx.playbackOperations.sendChaserValueFromPlayback(14 + k, 1, playback), 10 * (11 + k)) << k;
        EXPECT_EQ(ctx.show.channelOwner[static_cast<std::size_t>(14 + k)], playback) << k;
    }

    // "View/Edit Start Channel" opens the properties of the fixture selected last.
    choose("clkeditFixtureproperties");
    auto* props = shown<frmFixtureProperties>();
    ASSERT_NE(props, nullptr);
    EXPECT_EQ(props->lblStartChannel()->text(), "Start Channel: 14   Universe: 1");
}

TEST_F(ProgrammerWindowsApp, PatchListInvertsAndPrintsToAPdf)
{
    Context& ctx = app->context();
    // The desk's Advanced menu opens it.
    QAction* open = app->advancedMenu().item("clkPatchList");
    ASSERT_NE(open, nullptr);
    EXPECT_TRUE(open->isEnabled());
    open->trigger();
    auto* list = shown<frmPatchDetails>();
    ASSERT_NE(list, nullptr);
    QTableWidget* grid = list->msflexgrindPatchList();
    ASSERT_EQ(grid->rowCount(), 41);
    // Row 8 is fixture 9, again one less than its number.
    EXPECT_EQ(grid->item(8, 2)->text(), "U:1 CH:31");
    const int32_t pan = ctx.show.fixtures[9].fixturePanChannel;
    // The pan channel is the index for the invert check below, so it must be a real channel.
    ASSERT_GT(pan, 0);
    ctx.show.showChanged = false;
    // The click goes to the viewport because visualItemRect gives the cell in viewport
    // coordinates.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(8, 4)).center());
    EXPECT_EQ(grid->item(8, 4)->text(), "True");
    EXPECT_TRUE(app->stage().isSelected(9)) << "the row's fixture is selected alone";
    EXPECT_FALSE(app->stage().isSelected(1));
    EXPECT_EQ(ctx.mainState.selectedFixture, 9);
    EXPECT_TRUE(ctx.show.invertChannel[static_cast<std::size_t>(pan)]);
    EXPECT_TRUE(ctx.show.showChanged);

    const auto pdf = home / "patch.pdf";
    // With no default printer, the Print action asks for a file name, which the scripted answer
    // supplies. Otherwise the test leaves the action out and calls printTo with a PDF printer of
    // its own, so nothing reaches a real device.
    if (QPrinterInfo::defaultPrinter().isNull()) {
        prompter.fileAnswers = {pdf.string()};
        list->clkPrint()->trigger();
        EXPECT_TRUE(prompter.wasAsked("Print Patch"));
    } else {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf.string()));
        list->printTo(printer);
    }
    ASSERT_TRUE(std::filesystem::exists(pdf));
    QPrinter again(QPrinter::HighResolution);
    again.setOutputFormat(QPrinter::PdfFormat);
    again.setOutputFileName(QString::fromStdString((home / "again.pdf").string()));
    // A second print supplies the expected page count, so no number is fixed here that would
    // depend on paper size or fonts.
    const int sheets = list->printTo(again);
    // Without this, a print of no sheets would agree with a file in which no page was found.
    EXPECT_GE(sheets, 1);
    EXPECT_EQ(pdfPages(pdf), sheets);
    EXPECT_EQ(pdfPages(home / "again.pdf"), sheets);
}

} // namespace
} // namespace brillor::test
