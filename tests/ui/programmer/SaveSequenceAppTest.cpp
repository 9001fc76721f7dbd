// The Save Sequence Button dialog in the running program, as an operator uses it: Save
// Sequence Button... from the Tools menu on a loaded demo sequence, a name typed, the
// preview enabled, Save pressed; the sequence, its preset events and its picture land in
// the page folder and the show is saved.
#include "../app/TestApp.h"
#include "app/BrillorApp.h"
#include "app/SaveSequenceWindows.h"

#include "engine/Context.h"
#include "engine/mainwindow/PlaybackOperations.h"
#include "engine/playback/SequenceFile.h"
#include "engine/programmer/DeskSequenceCommands.h"
#include "engine/show/ProgramFolder.h"
#include "engine/show/ShowBackup.h"
#include "support/FakeDmxInterface.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"
#include "ui/core/WindowFactories.h"
#include "ui/mainwindow/frmPlayBackManager.h"
#include "ui/programmer/Main.h"
#include "ui/programmer/sequenceProperties.h"
#include "ui/core/SkinnedButton.h"
#include "ui/patch/StageViewWindow.h"
#include "ui/playback/frmPlayBackControl.h"
#include "engine/playback/Playback.h"

#include <QMdiSubWindow>

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>

#include <sys/stat.h>

namespace brillor::test {
namespace {

// The tests run the whole program on a demo show and judge it by what it leaves on disk: the
// sequence, its events and its picture in the page folder, and the show file. A menu item, the
// desk's Save or a direct call leads through app->saveSequence() to the dialog, while in-place
// saves and regeneration work without it. Answers to message boxes are queued in the prompter
// before the action that asks, and its record is checked afterwards. The inode tells whether a
// file was replaced by a new one, even with equal contents; 0 stands for a file that cannot be
// read.
ino_t inode(const std::filesystem::path& p)
{
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 ? st.st_ino : 0;
}

class SaveSequenceApp : public DemoApp {
protected:
    std::filesystem::path page() const { return SequenceFile::pageFolder(home.path(), "Demo", "Page 1"); }
    QAction* tool(const char* name)
    {
        // Menu and action are found by object name, so a changed caption does not break the
        // lookup. Only direct children of the Tools menu count; a missing menu or action gives
        // null, which the caller must check.
        QMenu* tools = app->window().menuBar()->findChild<QMenu*>("toolsMenu");
        return tools ? tools->findChild<QAction*>(name, Qt::FindDirectChildrenOnly) : nullptr;
    }

};

TEST_F(SaveSequenceApp, TypeANameAndSave)
{
    Context& ctx = app->context();
    int32_t doc = 1;
    ASSERT_EQ(ctx.playbackRegistry.loadSequenceInDoc(doc, (page() / "Dimmer Fade.ASQ").string(), true, 0, 100), 1);
    ctx.show.currentPlayback = 1;
    const std::filesystem::path showFile = home.path() / "Configurations" / "Demo.ACF";
    const ino_t showBefore = inode(showFile);
    // A 0 here would mean there is no show file yet, and the comparison after the save would then
    // pass for a first write instead of a rewrite.
    ASSERT_NE(showBefore, 0u);

    QAction* item = tool("mnuSaveSequenceButton");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), "Save Sequence Button...");
    item->trigger();
    sequenceProperties* dialog = app->saveSequence().dialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), "Sequence Properties");
    EXPECT_TRUE(dialog->windowFlags() & Qt::Tool);
    EXPECT_EQ(dialog->parentWidget(), &app->window());

    auto* name = dialog->findChild<QLineEdit*>("txtButtonName");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), "Dimmer Fade") << "the loaded sequence's name is offered";
    QTest::mouseClick(name, Qt::LeftButton);
    // The offered name is selected first, so that the typed one replaces it instead of being
    // inserted into it.
    name->selectAll();
    QTest::keyClicks(name, "Club Opener");
    EXPECT_EQ(name->text(), "Club Opener");
    dialog->findChild<QCheckBox*>("chkSequencePreview")->click();

    dialog->findChild<QPushButton*>("saveButton")->click();
    EXPECT_FALSE(dialog->isVisible()) << "hidden, still loaded";
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(prompter.messages().empty()) << prompter.messages().front();
    EXPECT_TRUE(std::filesystem::exists(page() / "Club Opener.ASQ"));
    EXPECT_TRUE(std::filesystem::exists(page() / "Club Opener.UQF"));
    EXPECT_TRUE(std::filesystem::exists(page() / "Club Opener.bmp"));
    // The file carries the number of the playback it was saved from, here the 1 it was loaded
    // into.
    EXPECT_EQ(SequenceFile::checkPlaybackNumber(page() / "Club Opener.ASQ"), 1);
    EXPECT_NE(inode(showFile), showBefore) << "the show was written again";

    // Saving the loaded sequence in place recomposes its picture from the current events.
    const std::string picture = readFileBytes(page() / "Club Opener.bmp");
    // One more event on step 1 is enough to change the composed picture, while the sequence's name
    // and file stay the same.
    clsEvent red;
    red.eventType = "Color";
    red.eventName = "255";
    red.eventStepNumber = 1;
    ctx.presetEvents.eventCollection->push_back(red);
    ctx.playbackOperations.updateSequence(1);
    EXPECT_NE(readFileBytes(page() / "Club Opener.bmp"), picture);
    // Equal size with different bytes: the picture was drawn anew on the same canvas, not cut
    // short or left out.
    EXPECT_EQ(readFileBytes(page() / "Club Opener.bmp").size(), picture.size());

    // A name that cannot be a file keeps the dialog open.
    dialog = app->saveSequence().open(1);
    name = dialog->findChild<QLineEdit*>("txtButtonName");
    name->setText("a:b");
    // Setting the text from code sends no textEdited signal as typing does, so the controller is
    // given the name directly as well.
    dialog->controller().setNameText("a:b");
    dialog->findChild<QPushButton*>("saveButton")->click();
    EXPECT_TRUE(dialog->isVisible());
    // The earlier successful save left no message, so this one is the refusal of the name. A colon
    // is legal in POSIX file names, so the refusal has to come from the program and not from the
    // file system.
    EXPECT_EQ(prompter.messages().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(page() / "a:b.ASQ"));
}

// A playback that has recorded nothing yet: the desk's Save takes the live look as its
// first step, and that look is what lands in the file.
TEST_F(SaveSequenceApp, TheDesksSaveOnAFreshPlaybackKeepsTheLiveLook)
{
    Context& ctx = app->context();
    ShowState& show = ctx.show;
    driveOutputByHand();
    Main& desk = app->desk();
    QTest::mousePress(desk.cmdOveride, Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseRelease(desk.cmdOveride, Qt::LeftButton, {}, QPoint(2, 2));
    const auto& items = desk.cmdOveride->items();
    // The entry is found by the playback number stored as its data. The signal below wants the
    // entry's position in the list, which need not equal that number.
    const auto four = std::find_if(items.begin(), items.end(), [](const auto& i) { return i.data.toInt() == 4; });
    ASSERT_NE(four, items.end());
    emit desk.cmdOveride->itemChosen(static_cast<int>(four - items.begin()));
    ASSERT_EQ(show.currentPlayback, 4);
    // This is the precondition of the whole test: with a step already recorded, Save would have no
    // need to take the live look.
    EXPECT_EQ(ctx.playbackOperations.getMaxSteps(4), 0) << "nothing recorded yet";

    auto* line = app->stageWindow()->findChild<QLineEdit*>(QStringLiteral("txtCommandLine"));
    ASSERT_NE(line, nullptr);
    QTest::keyClicks(line, QStringLiteral("1 @ 70"));
    QTest::keyClick(line, Qt::Key_Return);
    const int32_t live = show.dmxLevels[1];
    // 70 percent of 255 is about 178. The bound of 150 leaves room for rounding, yet fails if 70
    // were taken as a raw level.
    ASSERT_GT(live, 150);
    // The channel must belong to playback 4, the one about to be saved, for its level to count as
    // that playback's look.
    ASSERT_EQ(show.channelOwner[1], 4);

    QTest::mouseClick(desk.button(DeskButton::cmdSaveChanges), Qt::LeftButton);
    EXPECT_EQ(ctx.playbackOperations.getMaxSteps(4), 1);
    auto* control = qobject_cast<frmPlayBackControl*>(app->window().playbackView(4)->widget());
    ASSERT_NE(control, nullptr);
    // The recorded step is compared with the level read before the click, so a Save that disturbed
    // the output first would show up here.
    EXPECT_EQ(control->playback().stepValue(1, 1), live);
    sequenceProperties* dialog = app->saveSequence().dialog();
    ASSERT_NE(dialog, nullptr);
    auto* name = dialog->findChild<QLineEdit*>("txtButtonName");
    name->selectAll();
    QTest::keyClicks(name, "Warm Front");
    dialog->findChild<QPushButton*>("saveButton")->click();
    ASSERT_TRUE(std::filesystem::exists(page() / "Warm Front.ASQ"));
    const SequenceData saved = SequenceFile::read(page() / "Warm Front.ASQ");
    ASSERT_EQ(saved.stepCount(), 1);
    // The same level is followed to its last station: output, recorded step, and now the file read
    // back from disk.
    EXPECT_EQ(saved.universes[0].level(1, 1), live);
}

// No dialog was ever loaded: the in-place save still recomposes the button's picture, from
// the events alone, at the dialog's canvas size.
TEST_F(SaveSequenceApp, AnInPlaceSaveWithoutTheDialogRepaintsThePicture)
{
    Context& ctx = app->context();
    const auto picture = page() / "Dimmer Fade.bmp";
    // These bytes are no image, so the picture can load below only if the save really wrote a new
    // one.
    writeFileBytes(picture, "not yet a picture");
    int32_t doc = 1;
    ASSERT_EQ(ctx.playbackRegistry.loadSequenceInDoc(doc, (page() / "Dimmer Fade.ASQ").string(), true, 0, 100), 1);
    // Checked before and after the save: it shows that the picture was composed with no dialog to
    // borrow a canvas from.
    ASSERT_EQ(app->saveSequence().dialog(), nullptr);
    ctx.playbackOperations.updateSequence(1);
    EXPECT_EQ(app->saveSequence().dialog(), nullptr) << "the save opens no dialog";
    EXPECT_TRUE(prompter.messages().empty()) << prompter.messages().front();
    const QImage repainted(QString::fromStdString(picture.string()));
    ASSERT_FALSE(repainted.isNull()) << "the placeholder was written over with a picture";
    EXPECT_EQ(repainted.size(), SequencePreview::canvasPixels());
}

TEST_F(SaveSequenceApp, SmokeNameOpensTheDialogForPlaybackOne)
{
    QWidget* w = app->windows().open("save-sequence");
    ASSERT_NE(w, nullptr);
    auto* dialog = qobject_cast<sequenceProperties*>(w);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    // Opening by name passes no playback number, so the dialog falls back to playback 1.
    EXPECT_EQ(dialog->controller().target(), 1);
    EXPECT_FALSE(dialog->findChild<QLineEdit*>("txtButtonName")->text().isEmpty());
    EXPECT_EQ(dialog->size(), QSize(324, 502));
    // Cancel closes it and switches to playback mode.
    dialog->findChild<QPushButton*>("CancelButton")->click();
    EXPECT_FALSE(dialog->isVisible());
    // Unlike Save, which only hides the dialog, Cancel also destroys it. The deletion is a posted
    // event that has to be delivered here before the pointer can be expected to be null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(app->saveSequence().dialog(), nullptr) << "unloaded";
}

TEST_F(SaveSequenceApp, FadeAdjustWritesTheCrossfadeIntoTheButtonsFile)
{
    Context& ctx = app->context();
    const auto file = page() / "Dimmer Fade.ASQ";
    int32_t doc = 2;
    ASSERT_EQ(ctx.playbackRegistry.loadSequenceInDoc(doc, file.string(), true, 0, 100), 2);
    sequenceProperties* dialog = app->saveSequence().openFadeAdjust(2, 100, 100);
    ASSERT_NE(dialog, nullptr);
    // 2150 twips are about 143 pixels at 15 to one, against 502 for the full dialog: only the fade
    // part is shown.
    EXPECT_EQ(dialog->heightTwips(), 2150);
    EXPECT_EQ(dialog->findChild<QLabel*>("lblTitle")->text(), "Adjust Fade In/Fade Out times");
    dialog->findChild<QCheckBox*>("fadeInCheck")->setChecked(true);
    // Ticking a box from code sends toggled but not clicked, so the controller is told of the
    // crossfade directly.
    dialog->controller().setCrossFade(true);
    auto* in = dialog->findChild<QLineEdit*>("txtFadeInTimeValue");
    in->selectAll();
    QTest::keyClicks(in, "2.5");
    // Save is not pressed: in this mode closing the dialog is what writes the time into the
    // sequence file.
    dialog->close();
    EXPECT_FLOAT_EQ(SequenceFile::read(file).fadeFromCurrentFadeUpTime, 2.5f);

    // The full dialog afterwards closes into playback mode, not into the file.
    dialog = app->saveSequence().open(2);
    // The flag must not survive from the fade adjustment, or closing the full dialog would write
    // to the file again.
    EXPECT_FALSE(dialog->controller().FadeChangeMode);
}

TEST_F(SaveSequenceApp, RegenerationStopsOutputAndBringsItBack)
{
    struct Rebuilder : SequenceRebuilder {
        std::vector<std::string> files;
        bool outputWasOff = true;
        frmPlayBackManager* window = nullptr;
        void alterSequenceFileUsingPresetData(std::string& fileName) override
        {
            // Starts true and is only ever narrowed: a single call with the output timer running
            // makes it false for good, whatever later calls see.
            outputWasOff = outputWasOff && !window->outputTimerEnabled();
            // The name is noted before the throw, so the damaged sequence counts as attempted too.
            files.push_back(fileName);
            if (files.size() == 1)
                throw std::runtime_error("the sequence is damaged");
        }
    } rebuilder;
    // Must be set before the regeneration starts, as the rebuilder reads the timer through it on
    // its first call.
    rebuilder.window = &app->window();
    Context& ctx = app->context();
    // The demo show's own MASTER slots are cleared: the test assigns the two it needs.
    std::fill(ctx.show.masterShortcutFiles.begin(), ctx.show.masterShortcutFiles.end(), "");
    // Slots 1 and 3 are filled with an empty one between them, so the two files counted below also
    // show that empty slots are passed over.
    ctx.show.masterShortcutFiles[1] = "Demo\\Page 1\\Dimmer Fade.ASQ";
    ctx.show.masterShortcutFiles[3] = "Demo\\Page 1\\Colour Chase.ASQ";
    ASSERT_TRUE(app->window().outputTimerEnabled());
    // Answers are used in the order asked: No to the backup, then Yes to the regeneration.
    prompter.messageAnswers = {MessageAnswer::No, MessageAnswer::Yes};
    // Two sequences are tried and the first throws, so only one counts as rebuilt.
    EXPECT_EQ(app->saveSequence().clkRefreshSequences_Click(rebuilder), 1);
    EXPECT_EQ(rebuilder.files.size(), 2u) << "the failure of the first does not stop the second";
    EXPECT_TRUE(rebuilder.outputWasOff);
    // The failed sequence must not leave the output stopped: the timer runs again after the
    // exception as it did before.
    EXPECT_TRUE(app->window().outputTimerEnabled());
    EXPECT_TRUE(prompter.wasAsked("the sequence is damaged"));
    EXPECT_EQ(app->window().findChild<QWidget*>("Progress"), nullptr) << "Progress closed";
}

// The backup offered before the sequences are regenerated tells how it went: that it
// worked, or what failed (then not that it worked).
TEST_F(SaveSequenceApp, TheBackupBeforeRegenerationTellsHowItWent)
{
    // Does nothing, since regeneration is declined in both runs and only the backup matters here.
    struct NoRebuild : SequenceRebuilder {
        void alterSequenceFileUsingPresetData(std::string&) override {}
    } rebuilder;
    const std::filesystem::path backup = home.path() / "Backup" / "Demo";
    // Back up: yes; the regeneration's question is answered No (the prompter's default).
    prompter.messageAnswers = {MessageAnswer::Yes};
    EXPECT_EQ(app->saveSequence().clkRefreshSequences_Click(rebuilder), 0);
    EXPECT_TRUE(prompter.wasAsked(kQuickBackupSuccess)) << ::testing::PrintToString(prompter.messages());
    EXPECT_TRUE(std::filesystem::exists(backup / "Configurations" / "Demo.ACF"));
    EXPECT_TRUE(std::filesystem::exists(backup / "zel.ini"));

    // Forgets the first run's messages; otherwise its success message would still be found by the
    // last check.
    prompter.asked.clear();
    // With the show file gone the backup has something it cannot copy, which brings about the
    // failure. The first run's copy stays in the backup folder, so the second run is judged by its
    // messages alone.
    std::filesystem::remove(home.path() / "Configurations" / "Demo.ACF");
    prompter.messageAnswers = {MessageAnswer::Yes};
    EXPECT_EQ(app->saveSequence().clkRefreshSequences_Click(rebuilder), 0);
    EXPECT_TRUE(prompter.wasAsked(kQuickBackupError)) << ::testing::PrintToString(prompter.messages());
    EXPECT_FALSE(prompter.wasAsked("Backup was successful"));
}

} // namespace
} // namespace brillor::test
