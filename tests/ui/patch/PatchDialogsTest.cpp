// The patch's windows in the whole program on the demo show: the patch dialog with a drag
// of a start box that moves the fixture and its sequences, the Fixture menu's items, the
// fixture popup and the channel properties dialog it opens, the stage's command line.
#include "app/BrillorApp.h"
#include "engine/shell/TopBar.h"
#include "app/PatchDialogs.h"
#include "engine/Context.h"
#include "engine/core/BinaryIo.h"
#include "engine/mainwindow/PlaybackWindowAdapter.h"
#include "engine/palettes/UsfFile.h"
#include "engine/playback/Playback.h"
#include "engine/patch/StageHooks.h"
#include "engine/patch/StageView.h"
#include "engine/playback/SequenceFile.h"
#include "engine/show/ProgramFolder.h"
#include "engine/show/ShowFile.h"
#include "engine/show/ShowManager.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"
#include "ui/app/TestApp.h"
#include "ui/core/WindowFactories.h"
#include "ui/mainwindow/frmPlayBackManager.h"
#include "ui/patch/ChannelMapWidget.h"
#include "ui/core/SkinnedButton.h"
#include "ui/patch/NewWhat.h"
#include "ui/patch/frmFixtureProperties.h"
#include "ui/patch/PROPTYPE.h"
#include "ui/patch/StageViewWindow.h"
#include "ui/show/NameDialog.h"
#include "engine/programmer/SelectionCommands.h"
#include "ui/programmer/GroupsMenuView.h"
#include "ui/programmer/PrefrencesMenu.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QTest>

#include <gmock/gmock.h>

#include <algorithm>
#include <set>

namespace brillor::test {
namespace {

using ::testing::Contains;

// Works the patch dialog, the fixture popup, the properties and rename dialogs and the stage's
// command line of a running demo program, and follows the results into the show data, the loaded
// playbacks and the files on disk. Tests reach the dialogs by window name or through menu actions,
// while answers to messages and prompts are queued in the scripted prompter before the step that
// asks for them. Popup menus are answered by a hook that receives the filled menu and triggers an
// item by its object name. Fixture and channel numbers count from 1 in the show, whereas the
// arrays read back from files count from 0, so channel 400 is found at index 399.
class PatchDialogsTest : public DemoApp {
protected:
    // Runs before the test object is destroyed, so the whole program goes down while the scripted
    // prompter it talks to still exists.
    void TearDown() override { app.reset(); }

    // The fixture as a press on its tile leaves it.
    void selectFixture(int32_t f)
    {
        Context& ctx = app->context();
        // Adds the tile to the selection without dropping others: the groups test calls this for
        // fixture 2, then selects 4 directly, and gets a group of both.
        app->stage().selectIcon(f, true);
        // The selection is also held in the main state and on the desk. All of these values are
        // set together, so that the popup's commands find the same fixture wherever they look.
        ctx.mainState.selectedFixture = f;
        ctx.mainState.selectedFixtureType = ctx.show.fixtures[static_cast<std::size_t>(f)].fixtureType;
        ctx.desk.selectedFixtureStart = ctx.show.fixtures[static_cast<std::size_t>(f)].fixtureStartChannel;
    }

};

// A channel box of the map dragged onto another, as Qt's drag delivers it: enter, move, drop.
void dropBox(ChannelMapWidget& map, int32_t source, int32_t target)
{
    QMimeData mime;
    // The data carries the number of the dragged box as decimal text under the map's own type. The
    // target is not in it; the map has to work that out from the drop position.
    mime.setData(QString::fromLatin1(kChannelBoxMime), QByteArray::number(source));
    const QPoint at = map.boxRect(target).center();
    QDragEnterEvent enter(at, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    // sendEvent delivers at once and returns after the handler, so the events and the data can
    // live on the stack and the results can be checked as soon as this function returns.
    QApplication::sendEvent(&map, &enter);
    QDragMoveEvent move(at, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&map, &move);
    // The drop goes last, as in a real drag, where a widget gets it after it has accepted the
    // enter and move events.
    QDropEvent drop(QPointF(at), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&map, &drop);
}

TEST_F(PatchDialogsTest, DraggingAStartBoxMovesTheFixtureItsSequencesAndSavesTheShow)
{
    Context& ctx = app->context();
    ShowState& show = ctx.show;
    const int32_t start = show.fixtures[1].fixtureStartChannel;
    const std::string name = show.fixtures[1].fixtureNames;
    // The channel less one serves as an index below, so it must be at least 1.
    ASSERT_GE(start, 1);
    const std::filesystem::path page = home / "Sequences" / "Demo" / "Page 1";
    // The address the demo's sequences hold for the fixture's first channel.
    std::vector<uint8_t> before;
    // The page also holds its settings file (the buttons' places stored at its first showing).
    std::vector<std::filesystem::path> sequences;
    // Other files in the folder are skipped, because reading them as sequences would make no
    // sense. The paths are kept in a vector so that the later pass visits them in the same order
    // as this one.
    for (const auto& entry : std::filesystem::directory_iterator(page))
        if (entry.path().extension() == ".ASQ")
            sequences.push_back(entry.path());
    ASSERT_EQ(sequences.size(), 3u);
    // The file's values count from 0, so the fixture's first channel is at start - 1.
    for (const auto& file : sequences)
        before.push_back(SequenceFile::read(file).universes[0].mask[static_cast<std::size_t>(start - 1)]);

    // A playback holding one of the sequences takes the move too.
    int32_t doc = 2;
    // The call returns the number of the window that took the sequence, and the test relies on it
    // being window 2.
    ASSERT_EQ(ctx.playbackRegistry.loadSequenceInDoc(doc, (page / "Dimmer Fade.ASQ").string(), false,
                                                     kCrossFadeFromFile, 100),
              2);
    // The registry hands out its general window type; the cast gets at the adapter, and through it
    // at the playback whose steps are to be compared.
    auto* adapter = dynamic_cast<PlaybackWindowAdapter*>(&ctx.playbackRegistry.window(2));
    ASSERT_NE(adapter, nullptr);
    Playback& loaded = adapter->playback();
    // Taken before the drag, one level per step, since afterwards the old channel reads 0.
    std::vector<int32_t> loadedLevels;
    for (int32_t step = 1; step <= loaded.stepCount; ++step)
        loadedLevels.push_back(loaded.stepValue(start, step));
    // With nothing but zeros the comparison after the move would pass even if no level had moved.
    ASSERT_THAT(loadedLevels, Contains(::testing::Gt(0)));

    auto* dialog = qobject_cast<NewWhat*>(app->windows().open("patch"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    ChannelMapWidget& map = dialog->map();
    EXPECT_EQ(dialog->model().box(start).back, kBoxStart);
    // Channel 400 has to be free in the demo, as the move is expected to go through without a
    // message.
    dropBox(map, start, 400);
    EXPECT_THAT(prompter.messages(), ::testing::IsEmpty());

    EXPECT_EQ(show.fixtures[1].fixtureStartChannel, 400);
    EXPECT_EQ(show.channelFixtureName[400], name);
    // The channel the fixture has left goes back to having no function, so it can be patched
    // again.
    EXPECT_EQ(show.channelFunction[static_cast<std::size_t>(start)], "none");
    EXPECT_EQ(dialog->model().box(400).back, kBoxStart);
    // Runs alongside the file list to pair each file with the value noted for it before the move.
    std::size_t k = 0;
    for (const auto& file : sequences) {
        const SequenceData after = SequenceFile::read(file);
        // The value must have moved from the old address to index 399, which is channel 400, with
        // 0 left behind.
        EXPECT_EQ(after.universes[0].mask[399], before[k]) << file;
        EXPECT_EQ(after.universes[0].mask[static_cast<std::size_t>(start - 1)], 0) << file;
        ++k;
    }
    // Reads the show back from disk, which proves that the drag saved it and did not just change
    // it in memory.
    const ShowFileData saved = ShowFile::read(readWholeFile(home / "Configurations" / "Demo.ACF"));
    EXPECT_EQ(saved.channelFixtureName[399], name);
    // The playback already loaded must agree with the files: the noted level now sits on channel
    // 400 in all its steps, and the old channel is at 0.
    for (int32_t step = 1; step <= loaded.stepCount; ++step) {
        EXPECT_EQ(loaded.stepValue(400, step), loadedLevels[static_cast<std::size_t>(step - 1)]);
        EXPECT_EQ(loaded.stepValue(start, step), 0);
    }
}

TEST_F(PatchDialogsTest, OkPatchesWhereTheFieldsSayAndClosesTheDialog)
{
    Context& ctx = app->context();
    // Kept by value, because the show's own count changes when OK is pressed.
    const int16_t count = ctx.show.fixtureCount;
    auto* dialog = qobject_cast<NewWhat*>(app->windows().open("patch"));
    ASSERT_NE(dialog, nullptr);
    auto* start = dialog->findChild<QLineEdit*>(QStringLiteral("Text1_0"));
    // With the old text selected, the first key replaces it; otherwise the digits would be added
    // to the number already there.
    start->selectAll();
    QTest::keyClicks(start, QStringLiteral("300"));
    EXPECT_TRUE(dialog->okButton()->isEnabled());
    auto* number = dialog->findChild<QLineEdit*>(QStringLiteral("Text1_1"));
    number->selectAll();
    QTest::keyClicks(number, QStringLiteral("2"));
    dialog->okButton()->click();
    EXPECT_EQ(ctx.show.fixtureCount, count + 2);
    // The new fixtures are appended, so the first of the two has the old count plus one as its
    // number and takes the start channel from the box.
    EXPECT_EQ(ctx.show.fixtures[static_cast<std::size_t>(count + 1)].fixtureStartChannel, 300);
    EXPECT_FALSE(ctx.editorProfile.hasProfile()); // the editor closed with the dialog
    // The dialog goes away through the event loop and not inside the click, so the test lets
    // events run before it expects a null pointer.
    QTest::qWait(10);
    EXPECT_EQ(app->patchDialogs().patchDialog(), nullptr);
}

// Numbers typed into the patch dialog's boxes key by key, as the operator types them: what
// is no number is answered with "Numbers Only" and the box shows its last number again; a
// number beyond a box's range is brought into it; no message names an internal error; OK
// then patches where the boxes say.
TEST_F(PatchDialogsTest, TypedNumbersAreCheckedKeyByKey)
{
    Context& ctx = app->context();
    auto* dialog = qobject_cast<NewWhat*>(app->windows().open("patch"));
    ASSERT_NE(dialog, nullptr);
    auto* start = dialog->findChild<QLineEdit*>(QStringLiteral("Text1_0"));
    auto* count = dialog->findChild<QLineEdit*>(QStringLiteral("Text1_1"));
    auto* width = dialog->findChild<QLineEdit*>(QStringLiteral("txtX"));
    // Selects the old text and types over it, so the dialog's checks run after each single key as
    // they would for an operator.
    const auto type = [](QLineEdit* box, const char* keys) {
        box->selectAll();
        QTest::keyClicks(box, QString::fromLatin1(keys));
    };
    // The dialog opens with a usable start channel already filled in; the refused letters must
    // bring back exactly this text.
    const QString firstFree = start->text();
    const std::size_t before = prompter.messages().size();

    type(start, "abc");
    EXPECT_EQ(start->text(), firstFree);
    EXPECT_EQ(prompter.messages().size(), before + 3) << "one answer per refused key";
    EXPECT_EQ(prompter.messages().back(), "Numbers Only");
    // The value is cut down to the last channel of a universe, so 600 becomes 512.
    type(start, "600");
    EXPECT_EQ(start->text(), QStringLiteral("512"));
    type(count, "x");
    EXPECT_EQ(count->text(), QStringLiteral("1"));
    // The count has the same upper limit: 99999 ends as 512.
    type(count, "99999");
    EXPECT_EQ(count->text(), QStringLiteral("512"));
    // From channel 512 there is room for no more than one channel, so OK has to stay locked.
    EXPECT_FALSE(dialog->okButton()->isEnabled()) << "512 fixtures from 512 do not fit";
    // The 4 is accepted and the x refused, which puts the 4 back. The count then follows from the
    // matrix size, 4 by 1.
    type(width, "4x");
    EXPECT_EQ(width->text(), QStringLiteral("4"));
    EXPECT_EQ(count->text(), QStringLiteral("4")) << "width 4 by height 1";
    // Goes through all messages collected so far, so an internal error text shown by any of the
    // keys above would be caught.
    for (const std::string& m : prompter.messages()) {
        EXPECT_THAT(m, ::testing::Not(::testing::HasSubstr("mismatch")));
        EXPECT_THAT(m, ::testing::Not(::testing::HasSubstr("Subscript")));
    }

    // Typing a width has turned the matrix on, which ties the count to width and height. With it
    // off, the count can be typed freely again.
    dialog->findChild<QCheckBox*>(QStringLiteral("chkMatrix"))->setChecked(false);
    type(count, "2");
    type(start, "300");
    ASSERT_TRUE(dialog->okButton()->isEnabled());
    const int16_t fixtures = ctx.show.fixtureCount;
    dialog->okButton()->click();
    ASSERT_EQ(ctx.show.fixtureCount, fixtures + 2);
    EXPECT_EQ(ctx.show.fixtures[static_cast<std::size_t>(fixtures + 1)].fixtureStartChannel, 300);
}

TEST_F(PatchDialogsTest, TheDialogsHandlersCalledByNameDoWhatTheirBoxesDo)
{
    Context& ctx = app->context();
    auto* dialog = qobject_cast<NewWhat*>(app->windows().open("patch"));
    ASSERT_NE(dialog, nullptr);

    // The boxes: loaded once, in rows of 17, 31 rows, each box found at its own place.
    ChannelMapWidget* map = &dialog->map();
    // The dialog has loaded its boxes on opening, so this is a second load, and it must change
    // neither the widget nor the layout.
    dialog->loadChannelBoxes();
    dialog->arrangeChannelBoxes();
    EXPECT_EQ(&dialog->map(), map) << "a second load keeps the existing boxes";
    std::set<int> rowTops;
    // Goes from number to rectangle and back through the middle of the box. This round trip would
    // break if two boxes overlapped or a rectangle and the hit test disagreed.
    for (int32_t i = 1; i <= kMapBoxes; ++i) {
        const QRect r = map->boxRect(i);
        ASSERT_EQ(map->boxAt(r.center()), i);
        EXPECT_TRUE(map->rect().contains(r)) << "box " << i;
        rowTops.insert(r.top());
    }
    // The distinct top edges count the rows: 30 full rows of 17 make 510 boxes, and the two left
    // over need a 31st row.
    EXPECT_EQ(rowTops.size(), 31u);
    // Box 18 is the first of the second row, so it lines up with box 1 and lies below box 17.
    EXPECT_EQ(map->boxRect(18).left(), map->boxRect(1).left());
    EXPECT_GT(map->boxRect(18).top(), map->boxRect(17).top());
    // Boxes 511 and 512 share the last row, with 511 at its left end.
    EXPECT_EQ(map->boxRect(512).top(), map->boxRect(511).top());
    EXPECT_EQ(map->boxRect(511).left(), map->boxRect(1).left());

    // The start box on a patched channel warns and locks OK; a free start undoes both.
    auto* start = dialog->findChild<QLineEdit*>(QStringLiteral("Text1_0"));
    auto* count = dialog->findChild<QLineEdit*>(QStringLiteral("Text1_1"));
    auto* warning = dialog->findChild<QLabel*>(QStringLiteral("lblChangeStartChannel"));
    start->setText(QString::number(ctx.show.fixtures[1].fixtureStartChannel));
    // The argument is the box's index, 0 for the start channel and 1 for the number of fixtures,
    // matching the ends of the object names.
    dialog->Text1_Change(0);
    EXPECT_TRUE(warning->isVisible());
    EXPECT_FALSE(dialog->okButton()->isEnabled());
    start->setText(QStringLiteral("300"));
    dialog->Text1_Change(0);
    EXPECT_FALSE(warning->isVisible());
    EXPECT_TRUE(dialog->okButton()->isEnabled());
    // Zero is brought up to the lowest allowed count instead of being refused with a message.
    count->setText(QStringLiteral("0"));
    dialog->Text1_Change(1);
    EXPECT_EQ(count->text(), QStringLiteral("1")) << "a patch adds one fixture at least";

    // Width 4 by height 3 makes 12 and ticks MATRIX; a height that is no number keeps 12.
    dialog->findChild<QLineEdit*>(QStringLiteral("txtX"))->setText(QStringLiteral("4"));
    auto* height = dialog->findChild<QLineEdit*>(QStringLiteral("txtY"));
    height->setText(QStringLiteral("3"));
    dialog->txtX_Change();
    EXPECT_EQ(count->text(), QStringLiteral("12"));
    EXPECT_TRUE(dialog->findChild<QCheckBox*>(QStringLiteral("chkMatrix"))->isChecked());
    EXPECT_TRUE(dialog->okButton()->isEnabled());
    height->setText(QStringLiteral("x"));
    // The bad height is answered with the message, and the last good product, 4 times 3, stays in
    // the count.
    dialog->txtY_Change();
    EXPECT_EQ(prompter.messages().back(), "Numbers Only");
    EXPECT_EQ(count->text(), QStringLiteral("12"));

    // The matrix name prompt clears on a click; a typed name stays.
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("txtMatrixName"));
    ASSERT_EQ(name->text(), QStringLiteral("Enter Matrix Name Here"));
    dialog->txtMatrixName_Click();
    EXPECT_TRUE(name->text().isEmpty());
    QTest::keyClicks(name, QStringLiteral("Rig"));
    // Now that the box holds a typed name and not the prompt text, the same click must leave it
    // alone.
    dialog->txtMatrixName_Click();
    EXPECT_EQ(name->text(), QStringLiteral("Rig"));

    // OK by its name: one fixture at 300, then the dialog closes.
    dialog->findChild<QCheckBox*>(QStringLiteral("chkMatrix"))->setChecked(false);
    // The matrix left 12 in the box, so the count is set back to 1 before OK.
    count->setText(QStringLiteral("1"));
    dialog->Text1_Change(1);
    ASSERT_TRUE(dialog->okButton()->isEnabled());
    const int16_t before = ctx.show.fixtureCount;
    dialog->newOKbutton_Click();
    EXPECT_EQ(ctx.show.fixtureCount, before + 1);
    EXPECT_EQ(ctx.show.fixtures[static_cast<std::size_t>(before + 1)].fixtureStartChannel, 300);
    QTest::qWait(10);
    EXPECT_EQ(app->patchDialogs().patchDialog(), nullptr);
}

TEST_F(PatchDialogsTest, ClicksOnTheMapSetTheStartAndShiftOffersAReset)
{
    auto* dialog = qobject_cast<NewWhat*>(app->windows().open("patch"));
    ASSERT_NE(dialog, nullptr);
    ChannelMapWidget& map = dialog->map();
    QTest::mouseClick(&map, Qt::LeftButton, Qt::NoModifier, map.boxRect(300).center());
    EXPECT_EQ(dialog->findChild<QLineEdit*>(QStringLiteral("Text1_0"))->text(), QStringLiteral("300"));
    EXPECT_TRUE(dialog->okButton()->isEnabled());

    ShowState& show = app->context().show;
    const int32_t start = show.fixtures[1].fixtureStartChannel;
    // The question comes up during the Shift click, so the answer has to be in place beforehand.
    prompter.messageAnswers = {MessageAnswer::Yes};
    QTest::mouseClick(&map, Qt::LeftButton, Qt::ShiftModifier, map.boxRect(start).center());
    EXPECT_EQ(prompter.messages().back(), kResetChannelQuestion);
    // After the Yes the channel has lost its function and its box shows as free, so show and map
    // agree.
    EXPECT_EQ(show.channelFunction[static_cast<std::size_t>(start)], "none");
    EXPECT_EQ(dialog->model().box(start).back, kBoxFree);
}

TEST_F(PatchDialogsTest, AddUniverseGrowsTheShowWithTheOutputRunning)
{
    Context& ctx = app->context();
    const int32_t before = ctx.show.channelCount;
    // A running chase keeps its steps through the growth.
    const auto page = SequenceFile::pageFolder(home.path(), "Demo", "Page 1");
    // Passed as a variable and not as a plain number; the value returned is the window the
    // sequence went into.
    int32_t doc = 1;
    ASSERT_EQ(ctx.playbackRegistry.loadSequenceInDoc(doc, (page / "Colour Chase.ASQ").string(), false,
                                                     kCrossFadeFromFile, 100),
              1);
    // A cast to a reference throws if the window is of another type, so no null check is needed
    // here.
    Playback& chase = dynamic_cast<PlaybackWindowAdapter&>(ctx.playbackRegistry.window(1)).playback();
    std::vector<int32_t> levels;
    // Notes step 1 for all channels that exist before the growth; the same range is read again
    // afterwards.
    for (int32_t c = 1; c <= before; ++c)
        levels.push_back(chase.stepValue(c, 1));
    // At least one level must be above 0, or equal lists would prove nothing.
    ASSERT_GT(*std::max_element(levels.begin(), levels.end()), 0);
    auto* dialog = qobject_cast<NewWhat*>(app->windows().open("patch"));
    ASSERT_NE(dialog, nullptr);
    // The growth is meant to happen while the output is live, so the timer must be running before
    // the button is pressed.
    ASSERT_TRUE(app->window().outputTimerEnabled());
    dialog->findChild<QPushButton*>(QStringLiteral("cmdAddUniverse"))->click();
    EXPECT_EQ(ctx.show.channelCount, before + 512);
    // Makes the chase work once on the enlarged channel range before its levels are compared.
    chase.tick();
    std::vector<int32_t> after;
    for (int32_t c = 1; c <= before; ++c)
        after.push_back(chase.stepValue(c, 1));
    EXPECT_EQ(after, levels);
    EXPECT_TRUE(ctx.playbackOperations.getChaserFlag(1));
    EXPECT_TRUE(app->window().outputTimerEnabled());
    auto* universes = dialog->findChild<QComboBox*>(QStringLiteral("cmgUniverseComboListBox"));
    // One entry per 512 channels, so the list has to grow by one with the new universe.
    ASSERT_EQ(universes->count(), ctx.show.channelCount / 512);
    EXPECT_EQ(universes->itemText(universes->count() - 1),
              QStringLiteral("Universe %1").arg(ctx.show.channelCount / 512));
    // The new universe's map: all free.
    universes->setCurrentIndex(universes->count() - 1);
    // Qt emits activated for a choice made by the user, not for setCurrentIndex, so the test sends
    // it by hand to make the dialog load the new map.
    emit universes->activated(universes->count() - 1);
    // Universes count from 1 and list entries from 0, so the last entry's universe equals the
    // number of entries.
    EXPECT_EQ(dialog->model().selectedUniverse, universes->count());
    EXPECT_EQ(dialog->model().box(512).back, kBoxFree);
    // The output ticks run on over the grown tables.
    QTest::qWait(200);
    EXPECT_TRUE(app->window().outputTimerEnabled());
}

TEST_F(PatchDialogsTest, FixtureMenuOpensThePatchDialogAndTheConfigurationView)
{
    // The menu and its actions are found by object name, which keeps the lookup apart from the
    // captions checked below.
    QMenu* fixture = app->window().menuBar()->findChild<QMenu*>(QStringLiteral("mnuFixture"));
    ASSERT_NE(fixture, nullptr);
    QStringList captions;
    for (QAction* a : fixture->actions())
        captions << a->text();
    EXPECT_TRUE(captions.contains(QStringLiteral("Patch Fixtures...")));
    fixture->findChild<QAction*>(QStringLiteral("mnuDmxConfiguration"))->trigger();
    NewWhat* dialog = app->patchDialogs().patchDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Dmx Configuration"));
    // In this view the dialog is for looking only: OK and the start box are locked, while the
    // universe list stays usable so that all maps can be reached.
    EXPECT_FALSE(dialog->okButton()->isEnabled());
    EXPECT_TRUE(dialog->findChild<QWidget*>(QStringLiteral("cmgUniverseComboListBox"))->isEnabled());
    EXPECT_FALSE(dialog->findChild<QWidget*>(QStringLiteral("Text1_0"))->isEnabled());
}

// "DMX Channel Configuration", from the Advanced menu and from the Fixture menu: the dialog
// comes up as the channel map alone and its state is back at patching once it is shown;
// the map stays read-only while the operator looks through the universes, and the next
// patch command opens the dialog for patching.
TEST_F(PatchDialogsTest, ChannelConfigurationLeavesThePatchDialogInPatchState)
{
    // Gathers the signs of the read-only view in one place, because they must hold after opening,
    // after a change of universe and after opening again. The state value is 0 although the boxes
    // are locked, so the locks cannot be derived from the state alone.
    const auto readOnlyMap = [](NewWhat& dialog) {
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Dmx Configuration"));
        EXPECT_FALSE(dialog.okButton()->isEnabled());
        EXPECT_FALSE(dialog.findChild<QWidget*>(QStringLiteral("Text1_1"))->isEnabled());
        EXPECT_EQ(dialog.model().myState, 0);
    };
    QAction* advanced = app->advancedMenu().item("dmxChannelConfigurationClick");
    ASSERT_NE(advanced, nullptr);
    advanced->trigger();
    NewWhat* dialog = app->patchDialogs().patchDialog();
    ASSERT_NE(dialog, nullptr);
    readOnlyMap(*dialog);
    auto* universes = dialog->findChild<QComboBox*>(QStringLiteral("cmgUniverseComboListBox"));
    // Choosing a universe redraws the map, and this must not unlock OK or the count box on the
    // way.
    emit universes->activated(0);
    readOnlyMap(*dialog);

    QMenu* fixture = app->window().menuBar()->findChild<QMenu*>(QStringLiteral("mnuFixture"));
    fixture->findChild<QAction*>(QStringLiteral("mnuDmxConfiguration"))->trigger();
    // The second command has to reuse the dialog that is already open and not put another one
    // beside it.
    ASSERT_EQ(app->patchDialogs().patchDialog(), dialog);
    readOnlyMap(*dialog);

    // The same window name now leads to the patching view, so the title and the locks of the
    // read-only view must all be undone.
    auto* patch = qobject_cast<NewWhat*>(app->windows().open("patch"));
    ASSERT_NE(patch, nullptr);
    EXPECT_EQ(patch->windowTitle(), QStringLiteral("Load Fixture"));
    EXPECT_TRUE(patch->okButton()->isEnabled());
    EXPECT_TRUE(patch->findChild<QWidget*>(QStringLiteral("Text1_1"))->isEnabled());
}

// Ten fixtures patched through the dialog: each new tile stands at once where the stage
// places it from its stored place, in a row, not piled in the stage's top-left corner.
TEST_F(PatchDialogsTest, PatchedFixturesStandInTheirPlacesOnTheStageAtOnce)
{
    Context& ctx = app->context();
    // The numbers of the new fixtures run from one above this count to ten above it.
    const int32_t before = ctx.show.fixtureCount;
    auto* dialog = qobject_cast<NewWhat*>(app->windows().open("patch"));
    ASSERT_NE(dialog, nullptr);
    auto* start = dialog->findChild<QLineEdit*>(QStringLiteral("Text1_0"));
    start->selectAll();
    QTest::keyClicks(start, QStringLiteral("300"));
    auto* number = dialog->findChild<QLineEdit*>(QStringLiteral("Text1_1"));
    number->selectAll();
    QTest::keyClicks(number, QStringLiteral("10"));
    ASSERT_TRUE(dialog->okButton()->isEnabled());
    dialog->okButton()->click();
    ASSERT_EQ(ctx.show.fixtureCount, before + 10);

    StageView& stage = app->stage();
    // The positions are noted before setFixturePosition is called. That call would put misplaced
    // tiles right and so hide the very thing the test looks for.
    std::vector<std::pair<int32_t, int32_t>> shown;
    for (int32_t f = before + 1; f <= before + 10; ++f) {
        // The stage must already have a tile for the fixture before that tile is read.
        ASSERT_LE(f, stage.iconCount());
        EXPECT_TRUE(stage.icon(f).Visible) << f;
        shown.emplace_back(stage.icon(f).Left, stage.icon(f).Top);
    }
    // A set drops equal pairs, so ten entries mean that no two tiles share a place. Tiles piled in
    // the corner would shrink to one entry.
    const std::set<std::pair<int32_t, int32_t>> places(shown.begin(), shown.end());
    EXPECT_EQ(places.size(), 10u) << "one place each";
    stage.setFixturePosition(); // where the stage puts them from their stored places
    for (int32_t f = before + 1; f <= before + 10; ++f) {
        // The first new fixture, before + 1, is at index 0 of the noted places.
        const auto& at = shown[static_cast<std::size_t>(f - before - 1)];
        EXPECT_EQ(stage.icon(f).Left, at.first) << f;
        EXPECT_EQ(stage.icon(f).Top, at.second) << f;
    }
}

TEST_F(PatchDialogsTest, FixturePopupItemsAndTheChannelPropertiesDialog)
{
    Context& ctx = app->context();
    selectFixture(2);
    // The properties dialog is expected to show this channel's number as its title.
    const int32_t channel = ctx.desk.selectedFixtureStart;
    QStringList items;
    bool soloCheckable = false;
    // Called in place of showing the menu: it collects the captions without the separators, then
    // triggers the properties item, so the dialog is open when showFixturePopup returns.
    app->patchDialogs().popupChoice = [&](QMenu& menu) {
        for (QAction* a : menu.actions())
            if (!a->isSeparator())
                items << a->text();
        soloCheckable = menu.findChild<QAction*>(QStringLiteral("spotlightModeClick"))->isCheckable();
        menu.findChild<QAction*>(QStringLiteral("clkViewProps"))->trigger();
    };
    app->stageHooks().showFixturePopup(false);
    EXPECT_EQ(items, (QStringList{"Remove Currently Selected Fixture(s)", "Rename Fixture", "Change Fixture View/Layer",
                                  "View/Edit Start Channel", "Edit Fixture Definition", "Strobe Settings",
                                  "Change Text BackColor", "SOLO/Spotlight Mode",
                                  "View Properties for Current Channel", "Groups", "Copy", "Paste"}));
    EXPECT_TRUE(soloCheckable);

    PROPTYPE* props = app->patchDialogs().propertiesDialog();
    ASSERT_NE(props, nullptr);
    EXPECT_EQ(props->windowTitle(), QString::number(channel));
    auto* invert = props->findChild<QCheckBox*>(QStringLiteral("INVALL"));
    // The old flag is noted, so the test holds whether the demo has the channel inverted or not.
    const Flag was = ctx.show.invertChannel[static_cast<std::size_t>(channel)];
    EXPECT_EQ(invert->isChecked(), was != 0);
    // One click must reach the show at once, without a separate OK.
    invert->click();
    EXPECT_EQ(ctx.show.invertChannel[static_cast<std::size_t>(channel)], was ? 0 : 1);

    // A matrix pixel's popup also offers the matrix removal, first.
    items.clear();
    // Replaces the first hook and just collects captions this time, so no further dialog opens.
    app->patchDialogs().popupChoice = [&](QMenu& menu) {
        for (QAction* a : menu.actions())
            if (!a->isSeparator())
                items << a->text();
    };
    // The argument says that the press was on a matrix pixel, and it alone makes the difference
    // from the first popup.
    app->stageHooks().showFixturePopup(true);
    ASSERT_FALSE(items.isEmpty());
    EXPECT_EQ(items.first(), QStringLiteral("Remove This MATRIX"));
}

TEST_F(PatchDialogsTest, RemovingFromThePopupRenumbersAndSavesTheShow)
{
    Context& ctx = app->context();
    const int16_t count = ctx.show.fixtureCount;
    // Fixture 3 is read next and must take over number 2, so the show needs at least three.
    ASSERT_GE(count, 3);
    const std::string third = ctx.show.fixtures[3].fixtureNames;
    app->topBar().programmingMode(); // the stage is the programming screen's
    selectFixture(2);
    // The stage shows View 1; the demo's matrix pixels lie on a view of their own.
    app->stageWindow()->simulationTimerTick();
    const int32_t tiles = app->stageWindow()->shownTileCount();
    // The removal asks for confirmation, and the answer has to be waiting when it does.
    prompter.messageAnswers = {MessageAnswer::Yes};
    app->patchDialogs().popupChoice = [](QMenu& menu) {
        menu.findChild<QAction*>(QStringLiteral("removefixture"))->trigger();
    };
    app->stageHooks().showFixturePopup(false);
    EXPECT_EQ(ctx.show.fixtureCount, count - 1);
    // The fixtures above the gap move down by one, so the former number 3 is now number 2.
    EXPECT_EQ(ctx.show.fixtures[2].fixtureNames, third);
    // The simulation must be running again when the removal is over.
    EXPECT_TRUE(app->stage().simulationTimer);
    // The stage paints the renumbered tiles.
    app->stageWindow()->simulationTimerTick();
    EXPECT_FALSE(app->stageWindow()->grab().isNull());
    // One tile fewer, because fixture 2 was on the view being shown.
    EXPECT_EQ(app->stageWindow()->shownTileCount(), tiles - 1);
    // The show is saved in a turn of its own once the removal has returned.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !app->showManager().savePending(); }, 10000));
    const ShowFileData saved = ShowFile::read(readWholeFile(home / "Configurations" / "Demo.ACF"));
    EXPECT_EQ(saved.fixtureCount, count - 1);
}

TEST_F(PatchDialogsTest, RemovingAFixtureKeepsTheHandMadePresetsOnTheirFixtures)
{
    Context& ctx = app->context();
    const auto centre = home / "Palettes" / "Demo" / "Position" / "Centre.USF";
    const auto before = UsfFile::read(centre);
    ASSERT_TRUE(before.ok) << before.error;
    // The preset refers to its fixture by number, 9 here. Removing fixture 2 gives that fixture
    // the number 8, so the file has to be rewritten or it would point at a different fixture.
    ASSERT_EQ(before.decoded.preset.trailer.fixtureNumberList, "9,");
    ASSERT_EQ(ctx.show.fixtures[2].fixtureNames, "Generic Dimmer 2");
    selectFixture(2);
    prompter.messageAnswers = {MessageAnswer::Yes};
    app->patchDialogs().popupChoice = [](QMenu& menu) {
        menu.findChild<QAction*>(QStringLiteral("removefixture"))->trigger();
    };
    app->stageHooks().showFixturePopup(false);
    // Confirms that the fixture the preset belongs to has really moved to number 8.
    ASSERT_EQ(ctx.show.fixtures[8].fixtureNames, "Generic Moving Head 16bit 1");

    const auto after = UsfFile::read(centre);
    ASSERT_TRUE(after.ok) << after.error;
    EXPECT_EQ(after.decoded.preset.trailer.fixtureNumberList, "8,");
    // The number is stored in the trailer and again in the records, and both places must be
    // renumbered. The count of four also shows that no record was lost.
    ASSERT_EQ(after.decoded.preset.records.size(), 4u);
    for (const PresetChannelRecord& r : after.decoded.preset.records)
        EXPECT_EQ(r.fixtureNumber, 8) << r.channelName;
}

// The popup's Groups submenu over the desk's Groups menu, and the command line's group pick.
TEST_F(PatchDialogsTest, GroupsMadeFromThePopupAreSelectedByTheCommandLine)
{
    Context& ctx = app->context();
    auto& names = ctx.show.extras.groupNames;
    auto& members = ctx.show.extras.groupMembers;
    // The first group without members is the one that the create command is expected to fill.
    int32_t free = 1;
    while (!members[static_cast<std::size_t>(free)].empty())
        ++free;
    selectFixture(2);
    app->stage().selectIcon(4, true);
    // Queued for the prompt that asks for the new group's name.
    prompter.inputAnswers = {"Front"};
    // Installs a hook that triggers one item by name, then opens the popup, so a whole popup
    // command takes a single call.
    const auto run = [this](const char* item) {
        app->patchDialogs().popupChoice = [item](QMenu& menu) {
            menu.findChild<QAction*>(QString::fromLatin1(item))->trigger();
        };
        app->stageHooks().showFixturePopup(false);
    };
    run("creategroup");
    EXPECT_EQ(names[static_cast<std::size_t>(free)], "Front");
    // Groups store their members without spaces, as "2,4,", unlike the stage's own selection text.
    EXPECT_EQ(members[static_cast<std::size_t>(free)], "2,4,");
    ASSERT_NE(app->selection().groups.item(free), nullptr);
    EXPECT_EQ(app->selection().groups.item(free)->caption, "Front");

    // "Delete Group" with the menu dismissed leaves nothing armed.
    app->groupsMenuView().choice = [](QMenu&) -> QAction* { return nullptr; };
    run("deletegroupclick");
    // Picking a group for deletion is a mode. Were it still on after the dismissal, the next group
    // picked would be deleted instead of selected.
    EXPECT_FALSE(ctx.mainState.deletingGroup);
    EXPECT_EQ(names[static_cast<std::size_t>(free)], "Front");

    auto* line = app->stageWindow()->findChild<QLineEdit*>(QStringLiteral("txtCommandLine"));
    ASSERT_NE(line, nullptr);
    QTest::keyClicks(line, QStringLiteral("group %1").arg(free));
    QTest::keyClick(line, Qt::Key_Return);
    // Fixtures 2 and 4 are the group's members, and 3 lies between them, so a range picked by
    // mistake would show up.
    EXPECT_TRUE(app->stage().isSelected(2));
    EXPECT_TRUE(app->stage().isSelected(4));
    EXPECT_FALSE(app->stage().isSelected(3));
}

TEST_F(PatchDialogsTest, StartChannelViewAndTheProfileOfAPatchedType)
{
    Context& ctx = app->context();
    selectFixture(2);
    const PlacedFixture& fx = ctx.show.fixtures[2];
    const auto choose = [this](const char* item) {
        // The pointer is captured by value, so the stored hook does not depend on this function's
        // parameter after the call has returned.
        app->patchDialogs().popupChoice = [item](QMenu& menu) {
            menu.findChild<QAction*>(QString::fromLatin1(item))->trigger();
        };
        app->stageHooks().showFixturePopup(false);
    };
    // "View/Edit Start Channel" opens the fixture's properties; its start-channel button
    // moves the fixture through the patch dialog's start-channel view.
    choose("clkeditFixtureproperties");
    frmFixtureProperties* properties = nullptr;
    // The window is searched for among the top-level widgets and must be visible, which rules out
    // an instance that is merely hidden.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<frmFixtureProperties*>(w); found && found->isVisible())
            properties = found;
    ASSERT_NE(properties, nullptr);
    QTest::mouseClick(properties->cmdStartChannel(), Qt::LeftButton);
    // The properties window makes way for the patch dialog, which shows the fixture's place on the
    // map.
    EXPECT_FALSE(properties->isVisible());
    NewWhat* dialog = app->patchDialogs().patchDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Dmx Configuration"));
    // The map numbers its boxes within one universe, so the fixture's channel is turned into an
    // address before the box is looked up.
    EXPECT_EQ(dialog->model().box(addressOfChannel(fx.fixtureStartChannel)).back, kBoxHighlight);

    // The editor edits the patched type itself.
    choose("clkEditFixtureDefinition");
    ASSERT_TRUE(ctx.editorProfile.hasProfile());
    // Compares the pointers, not the contents: the editor must share the show's own profile, so
    // that edits reach the fixtures already patched.
    EXPECT_EQ(ctx.editorProfile.sharedProfile().get(),
              ctx.show.fixtureTypes[static_cast<std::size_t>(fx.fixtureType)].get());
}

TEST_F(PatchDialogsTest, RenamingFromThePopupRefusesATakenName)
{
    Context& ctx = app->context();
    const std::string taken = ctx.show.fixtures[3].fixtureNames;
    selectFixture(2);
    app->patchDialogs().popupChoice = [](QMenu& menu) {
        menu.findChild<QAction*>(QStringLiteral("renamefixture"))->trigger();
    };
    app->stageHooks().showFixturePopup(false);
    // The rename leaves its dialog open as a child of the main window after the popup call has
    // returned, so it is found by object name.
    auto* dialog = app->window().findChild<NameDialog*>(QStringLiteral("Dialog"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->textBox()->text().toStdString(), ctx.show.fixtures[2].fixtureNames);
    dialog->textBox()->setText(QString::fromStdString(taken));
    dialog->okButton()->click();
    // The taken name is refused with a message and the dialog stays usable, which lets the test
    // type another name into it.
    EXPECT_EQ(prompter.messages().back(), kUniqueFixtureNameMessage);
    dialog->textBox()->setText(QStringLiteral("Stage Left"));
    dialog->okButton()->click();
    EXPECT_EQ(ctx.show.fixtures[2].fixtureNames, "Stage Left");
    // The stage has its own way of giving out the name, and it must follow the show's data.
    EXPECT_EQ(app->stage().myFixtureName(2), "Stage Left");
}

// The Fixture Properties window open on the fixture: a rename from the fixture popup and
// one from the main window's Fixture menu both show in its alias label, on the stage tile
// and in the Fixture List.
TEST_F(PatchDialogsTest, ARenameShowsInTheOpenFixturePropertiesWindowOnTheStageAndInTheList)
{
    Context& ctx = app->context();
    selectFixture(2);
    auto* properties = qobject_cast<frmFixtureProperties*>(app->windows().open("fixture-properties"));
    ASSERT_NE(properties, nullptr);
    ASSERT_TRUE(properties->isVisible());
    // On opening, the label puts "Fixture Name: " in front of the name. After a rename the checks
    // below expect the bare name there.
    EXPECT_EQ(properties->lblFixturealias()->text().toStdString(), "Fixture Name: " + ctx.show.fixtures[2].fixtureNames);
    const auto renameIn = [this](const QString& name) {
        NameDialog* dialog = nullptr;
        // Two renames take place in this test and an earlier dialog may still exist under the same
        // name, so the visible one is used.
        for (auto* d : app->window().findChildren<NameDialog*>(QStringLiteral("Dialog")))
            if (d->isVisible())
                dialog = d;
        // A fatal assertion inside the lambda ends the lambda alone; the checks that follow each
        // call would then fail on the old name.
        ASSERT_NE(dialog, nullptr);
        dialog->textBox()->setText(name);
        dialog->okButton()->click();
    };

    app->patchDialogs().popupChoice = [](QMenu& menu) {
        menu.findChild<QAction*>(QStringLiteral("renamefixture"))->trigger();
    };
    app->stageHooks().showFixturePopup(false);
    const auto expectNamedEverywhere = [&](const std::string& name) {
        EXPECT_EQ(ctx.show.fixtures[2].fixtureNames, name);
        EXPECT_EQ(properties->lblFixturealias()->text().toStdString(), name);
        EXPECT_EQ(app->stage().myFixtureName(2), name) << "the stage tile";
        // Fixture 2 is row 1 in the list, whose rows count from 0.
        EXPECT_EQ(app->selection().fixtureList.rowText(1), name) << "the Fixture List row";
    };
    renameIn(QStringLiteral("Stage Left"));
    expectNamedEverywhere("Stage Left");

    ctx.desk.selectedFixtureStart = ctx.show.fixtures[2].fixtureStartChannel;
    // The same rename by another route, so the open window must follow a change that the popup had
    // no part in.
    app->window().findChild<QAction*>(QStringLiteral("RenameFixture"))->trigger();
    renameIn(QStringLiteral("Stage Right"));
    expectNamedEverywhere("Stage Right");
}

TEST_F(PatchDialogsTest, TheStageCommandLineSelectsAndSetsFixtures)
{
    StageViewWindow* stage = app->stageWindow();
    auto* line = stage->findChild<QLineEdit*>(QStringLiteral("txtCommandLine"));
    ASSERT_NE(line, nullptr);
    EXPECT_THAT(line->toolTip().toStdString(), ::testing::StartsWith("Command Line to Select"));
    QTest::keyClicks(line, QStringLiteral("1-3"));
    // The minus is rewritten to " thru " while typing, before Return is pressed.
    EXPECT_EQ(line->text(), QStringLiteral("1 thru 3"));
    QTest::keyClicks(line, QStringLiteral("*5"));
    QTest::keyClick(line, Qt::Key_Return);
    // The line empties itself once the command has been carried out.
    EXPECT_EQ(line->text(), QString());
    StageView& model = app->stage();
    EXPECT_TRUE(model.isSelected(1));
    EXPECT_TRUE(model.isSelected(3));
    // Fixture 4 lies just beyond the range and must stay unselected.
    EXPECT_FALSE(model.isSelected(4));
    const ShowState& show = app->context().show;
    const int32_t dimmer = show.fixtures[1].fixtureDimmerChannel;
    ASSERT_GT(dimmer, 0);
    // The "*5" part sets the level to half of the full 255, which is 127.5, stored as 127.
    EXPECT_EQ(show.dmxLevels[static_cast<std::size_t>(dimmer)], 127);
}

} // namespace
} // namespace brillor::test
