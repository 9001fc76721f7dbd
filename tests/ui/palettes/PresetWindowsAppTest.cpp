// Palette generation and the two preset windows in the running program on the demo show.
#include "../app/TestApp.h"

#include "app/PalettesMenuWiring.h"
#include "app/PresetWindows.h"
#include "engine/core/ProfileLoader.h"
#include "engine/palettes/AddPresetModel.h"
#include "engine/palettes/PaletteController.h"
#include "engine/palettes/PaletteFolders.h"
#include "engine/palettes/PresetDataModel.h"
#include "engine/palettes/UsfFile.h"
#include "engine/patch/PatchCommit.h"
#include "engine/patch/PropertyLookup.h"
#include "engine/patch/StageView.h"
#include "engine/playback/SequenceFile.h"
#include "engine/programmer/DeskSelection.h"
#include "engine/remote/MidiDispatch.h"
#include "engine/show/PresetEventsFile.h"
#include "engine/show/clsPalettePreset.h"
#include "engine/show/UqfFile.h"
#include "ui/mainwindow/frmPlayBackManager.h"
#include "ui/palettes/PalettesMenu.h"
#include "ui/palettes/frmAddPreset.h"
#include "ui/palettes/frmShowPresetData.h"
#include "ui/playback/ShortcutPanel.h"
#include "ui/playback/frmPlayBackControl.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace brillor::test {
namespace {

namespace fs = std::filesystem;

// The tests start from menu entries, window buttons or wing notes and then read the preset, event
// and sequence files from disk, so they prove what was saved and not just what a window shows.
// Preset paths are built from the test's home folder and the current configuration. Questions
// asked on the way are answered by the prompter in the order the answers were queued, so these
// must be set before the action is triggered. Several tests rewrite demo files first, to tell new
// results from old ones.
class PresetWindowsAppTest : public DemoApp {
protected:
    Context& ctx() { return app->context(); }
    PaletteFolders folders() { return PaletteFolders(home.path(), ctx().show.currentConfigurationFile); }
    // Reads the file afresh on each call. A failed read is reported with the preset's name and the
    // reader's error.
    PresetFile preset(const char* type, const char* name)
    {
        UsfFile::ReadResult r = UsfFile::read(folders().presetFile(type, name));
        EXPECT_TRUE(r.ok) << type << "/" << name << ": " << r.error;
        return r.decoded.preset;
    }
    // Searches the menu's own entries for the exact text, not its submenus, and gives null when
    // there is none.
    QAction* action(QMenu& menu, const QString& text)
    {
        for (QAction* a : menu.actions())
            if (a->text() == text)
                return a;
        return nullptr;
    }
    fs::path colourChase() const { return home.path() / "Sequences" / "Demo" / "Page 1" / "Colour Chase.ASQ"; }
    // Reads the events stored for the demo chase from disk, so two calls around an action show
    // what it saved.
    std::vector<clsEvent> storedEvents()
    {
        UqfFile::ReadResult r = UqfFile::read(presetEventsPath(colourChase()), 1 << 30);
        EXPECT_TRUE(r.ok) << r.error;
        return r.events;
    }
};

TEST_F(PresetWindowsAppTest, PatchingAScannerGeneratesItsPalettes)
{
    // The state before the patch: "Red" covers only the head, and there is no rotation preset. The
    // checks after the patch rely on this.
    EXPECT_EQ(preset("Color", "Red").trailer.fixtureNumberList, "9,");
    EXPECT_FALSE(fs::exists(folders().presetFile("Rotation", "Rotate slow-fast")));
    // The patch request names no profile. The one loaded into the workspace here is the one it
    // patches.
    ASSERT_TRUE(
        loadFixtureSub(ctx().profileWorkspace(), home.path() / "Fixtures/Generic/Generic Scanner.FIX").loaded);
    PatchRequest request;
    request.startText = "201"; // after the demo's matrix Wall (101 to 196)
    request.countText = "1";
    bool written = false;
    // Subscribed before the commit, so the end of the writing cannot be missed.
    const Subscription heard = app->palettes().generatedFiles().ended.subscribe([&] { written = true; });
    ASSERT_TRUE(app->patchCommit().commit(request).ok());
    // The palettes are written between output ticks after the patch.
    ASSERT_TRUE(QTest::qWaitFor([&] { return written; }, 10000));
    const PresetFile red = preset("Color", "Red");
    // The new scanner is fixture 42 and is added behind the head, so the existing preset is
    // extended and not replaced.
    EXPECT_EQ(red.trailer.fixtureNumberList, "9, 42,");
    ASSERT_EQ(red.records.size(), 2u);
    // The scanner starts at 201, which makes 203 its third channel.
    EXPECT_EQ(red.records[1].dmxChannel, 203);
    EXPECT_EQ(red.records[1].value, 10);
    EXPECT_EQ(preset("Rotation", "Rotate slow-fast").trailer.fixtureNumberList, "42,");
    // The menu offers them at once.
    PalettesMenu& menu = app->palettesMenu().menu();
    menu.rebuild();
    ASSERT_NE(menu.typeMenu(QStringLiteral("Rotation")), nullptr);
}

TEST_F(PresetWindowsAppTest, MyRedFromTheColourPageLandsInColour)
{
    Context& c = ctx();
    clickEmptyStage(app->stage());
    app->stage().selectIcon(9, true);
    const int32_t colour = returnAChannelNumberForAChannelName(c.show, "color", 9);
    // Written straight into the output, so the 42 found in the file later can only come from the
    // current look.
    c.show.dmxLevels[static_cast<std::size_t>(colour)] = 42;

    PalettesMenu& menu = app->palettesMenu().menu();
    menu.rebuild();
    QMenu* color = menu.typeMenu(QStringLiteral("Color"));
    ASSERT_NE(color, nullptr);
    QAction* add = action(*color, QStringLiteral("Add Preset on Current Palette From CURRENT Look"));
    ASSERT_NE(add, nullptr);
    add->trigger();
    frmAddPreset* window = app->presetWindows().addPresetWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Create Preset From Current Look."));
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::Tool));
    QCheckBox* colorBox = nullptr;
    for (QCheckBox* box : window->chkPreset())
        if (box->text() == QStringLiteral("color"))
            colorBox = box;
    ASSERT_NE(colorBox, nullptr);
    EXPECT_TRUE(colorBox->isChecked());
    // The palette window may show another tab meanwhile: the preset still goes to Color.
    app->presetWindows().preset().currentTypeName = "Faders";
    // The click puts the field in use before the keys are typed.
    QTest::mouseClick(window->txtPresetName(), Qt::LeftButton);
    QTest::keyClicks(window->txtPresetName(), QStringLiteral("My Red"));
    QCoreApplication::processEvents();
    // The text shown on the button follows the name while it is being typed.
    EXPECT_EQ(window->txtDisplayRepresentation()->text(), QStringLiteral("My Red"));
    // Becomes null if the window is deleted, so the check after the click accepts both a destroyed
    // window and a hidden one.
    QPointer<frmAddPreset> guard(window);
    QTest::mouseClick(window->createButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_TRUE(guard.isNull() || !guard->isVisible());

    const PresetFile mine = preset("Color", "My Red");
    // Only the color channel is stored, although the head has others such as gobo and pan.
    ASSERT_EQ(mine.records.size(), 1u);
    EXPECT_EQ(mine.records[0].dmxChannel, colour);
    EXPECT_EQ(mine.records[0].value, 42);
    EXPECT_EQ(mine.trailer.representation, "My Red");
    EXPECT_FALSE(fs::exists(folders().presetFile("User", "My Red")));
}

TEST_F(PresetWindowsAppTest, ReCreatingRebuildsTheChaseWithAnEditedRed)
{
    Context& c = ctx();
    const int32_t colour = returnAChannelNumberForAChannelName(c.show, "color", 9);
    // "Red" now means 77 on the moving head.
    PresetFile red;
    red.trailer.presetName = "Red";
    // 77 differs from the demo's 10 for "Red", so a chase that was not rebuilt is recognised.
    red.records.push_back(PresetChannelRecord{"Head", 9, 77, colour, std::nullopt, "color"});
    ASSERT_EQ(UsfFile::write(folders().presetFile("Color", "Red"), red), "");
    // An event left on step 12 of the 4-step chase.
    {
        clsPalettePreset events(c.presetEvents);
        *events.myEventCollection = storedEvents();
        clsEvent late;
        late.eventType = "Gobo";
        late.eventName = "Gobo 3";
        // Lies beyond the end of the chase on purpose, to see what rebuilding does with such an
        // event.
        late.eventStepNumber = 12;
        late.setEventFixtureNumbers("9,");
        events.myEventCollection->push_back(late);
        ASSERT_EQ(saveMyEventCollection(events, presetEventsPath(colourChase()), std::nullopt), "");
    }
    const std::vector<clsEvent> before = storedEvents();
    ASSERT_FALSE(before.empty());

    prompter.messageAnswers = {MessageAnswer::No, MessageAnswer::Yes}; // no backup; yes, regenerate
    PalettesMenu& menu = app->palettesMenu().menu();
    menu.rebuild();
    QAction* recreate =
        action(menu, QStringLiteral("Re-Create all assigned Sequences With updated Palete Preset information"));
    ASSERT_NE(recreate, nullptr);
    recreate->trigger();

    // Read from disk after the trigger, since the rebuilt chase is saved under its old name.
    const SequenceData chase = SequenceFile::read(colourChase());
    const auto& u = chase.universes[0];
    EXPECT_EQ(u.mask[static_cast<std::size_t>(colour - 1)], 255);
    EXPECT_EQ(u.level(1, colour), 77);
    const std::vector<clsEvent> after = storedEvents();
    // Rebuilding neither drops events nor adds any, the late one included.
    ASSERT_EQ(after.size(), before.size());
    // The event from step 12 is still the last in the list and now sits on the last step, 4.
    EXPECT_EQ(after.back().eventStepNumber, chase.stepCount());
    // Writing over the existing sequence must not ask about a name already in use.
    EXPECT_FALSE(prompter.wasAsked("Button Name Already Exists"));
}

TEST_F(PresetWindowsAppTest, AShortcutsPresetDataCanBeEditedAndSaved)
{
    // The demo chase's button, wherever its playback lists it.
    ShortcutPanel* panel = nullptr;
    int index = -1;
    // Playbacks are numbered from 1, and the walk ends at the first number without a view or once
    // the button is found.
    for (int32_t n = 1; app->window().playbackView(n) && index < 0; ++n) {
        auto* control = qobject_cast<frmPlayBackControl*>(app->window().playbackView(n)->widget());
        // Another kind of widget in the view gives null from the cast and is passed over.
        if (!control)
            continue;
        const auto& buttons = control->frmShorstcuts()->model().buttons();
        for (std::size_t b = 0; b < buttons.size(); ++b)
            if (buttons[b].entry == "Demo\\Page 1\\Colour Chase.ASQ") {
                panel = control->frmShorstcuts();
                index = static_cast<int>(b);
            }
    }
    ASSERT_NE(panel, nullptr);
    // The panel's button widgets stand in the same order as the model's entries, so the index
    // found there serves here.
    QTest::mousePress(panel->buttons()[static_cast<std::size_t>(index)], Qt::RightButton);
    // The menu only has to be filled by the right press. It is put away and its action is
    // triggered directly.
    panel->buttonMenu()->hide();
    QAction* view = action(*panel->buttonMenu(), QStringLiteral("Show Embedded Preset Data"));
    ASSERT_NE(view, nullptr);
    view->trigger();

    frmShowPresetData* window = app->presetWindows().presetDataWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->isVisible());
    const std::vector<clsEvent> before = storedEvents();
    QTableWidget* grid = window->grid();
    // Row 0 holds the headings, so event n of the list is shown in row n + 1.
    ASSERT_EQ(grid->rowCount(), static_cast<int>(before.size()) + 1);
    EXPECT_EQ(grid->item(0, 1)->text(), QStringLiteral("Preset Name"));
    EXPECT_EQ(grid->item(1, 1)->text().toStdString(), before[0].eventName);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("View Preset Data for Colour Chase Sequence"));

    // The Delete key acts on the current row, so the first event is made current and the grid gets
    // the focus beforehand.
    grid->setCurrentCell(1, 1);
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Delete);
    QCoreApplication::processEvents();
    // The rows below have moved up: what was the second event now stands in row 1. The file is
    // still untouched until the window closes.
    EXPECT_EQ(grid->item(1, 1)->text().toStdString(), before[1].eventName);
    // Queued before the close, because closing the changed list is what asks the question.
    prompter.messageAnswers = {MessageAnswer::Yes};
    window->close();
    EXPECT_TRUE(prompter.wasAsked("Would you like to save changes to Sequence Preset Data"));
    const std::vector<clsEvent> after = storedEvents();
    // Exactly one event is gone from the file, and the new first one shows that it was the right
    // one.
    ASSERT_EQ(after.size(), before.size() - 1);
    EXPECT_EQ(after[0].eventName, before[1].eventName);
}

TEST_F(PresetWindowsAppTest, WingNote42CreatesThePresetWhileTheWindowIsShown)
{
    Context& c = ctx();
    c.mainState.brillorControlWing = true;
    clickEmptyStage(app->stage());
    app->stage().selectIcon(9, true);
    // Opens the window for a given type without going through a menu.
    frmAddPreset* window = app->presetWindows().clkAddPreset_Click("Gobo", 3);
    ASSERT_NE(window, nullptr);
    window->txtPresetName()->setText(QStringLiteral("Wing Gobo"));
    QPointer<frmAddPreset> guard(window);
    // The preset is written inside the dispatch, so the file is checked at once without running
    // the event loop.
    EXPECT_TRUE(app->midiDispatch().dispatchMidiNote(MidiNote{42, 1, 127}));
    EXPECT_TRUE(fs::exists(folders().presetFile("Gobo", "Wing Gobo")));
    EXPECT_TRUE(guard.isNull() || !guard->isVisible());
}

TEST_F(PresetWindowsAppTest, TheLookListAsksTheColourAndThePicture)
{
    clickEmptyStage(app->stage());
    app->stage().selectIcon(9, true);
    frmAddPreset* window = app->presetWindows().clkAddPreset_Click("Gobo", 3);
    ASSERT_NE(window, nullptr);
    // "color": the number of the chosen colour, shown in it.
    prompter.colourAnswers.push_back(255);
    // Entry 0 of the list asks for a colour and entry 1 for a picture, each taking the answer
    // queued just before.
    window->List1_Click(0);
    EXPECT_EQ(window->txtDisplayRepresentation()->text(), QStringLiteral("255"));
    // Keeps the look at the last question from reading an empty list.
    ASSERT_FALSE(prompter.asked.empty());
    EXPECT_EQ(prompter.asked.back().kind, "colour");
    // "bitmap": the chosen picture's name.
    prompter.fileAnswers.push_back((home.path() / "Images" / "Star.bmp").string());
    window->List1_Click(1);
    // Only the file name is kept, and the folders in front of it are dropped.
    EXPECT_EQ(window->txtDisplayRepresentation()->text(), QStringLiteral("Star.bmp"));
    EXPECT_TRUE(prompter.wasAsked("Set Bitmap"));
    window->close();
}

TEST_F(PresetWindowsAppTest, ReGeneratingFollowsTheAnswer)
{
    // Not empty: the palette window drops empty preset files when it reads the tab.
    const fs::path stale = folders().presetFile("Color", "Old");
    PresetFile old;
    old.records.push_back(PresetChannelRecord{"Head", 9, 10, 0, std::string("Red"), "color"});
    ASSERT_EQ(UsfFile::write(stale, old), "");
    // With "Red" removed and "Old" added, each answer leaves its own trace in the two files.
    fs::remove(folders().presetFile("Color", "Red"));
    PalettesMenu& menu = app->palettesMenu().menu();
    // The order matters, as each round builds on the one before. Cancel leaves "Red" missing and
    // "Old" in place, No writes "Red" and keeps "Old", and Yes deletes "Old" and still ends with
    // "Red" present.
    for (MessageAnswer answer : {MessageAnswer::Cancel, MessageAnswer::No, MessageAnswer::Yes}) {
        menu.rebuild();
        // Looked up again after each rebuild, so no action from an earlier state of the menu is
        // used.
        QAction* regenerate = action(menu, QStringLiteral("Re-Generate Palette Files…"));
        ASSERT_NE(regenerate, nullptr);
        prompter.messageAnswers = {answer};
        regenerate->trigger();
        EXPECT_EQ(fs::exists(folders().presetFile("Color", "Red")), answer != MessageAnswer::Cancel);
        EXPECT_EQ(fs::exists(stale), answer != MessageAnswer::Yes);
    }
    EXPECT_TRUE(prompter.wasAsked(" Press 'Yes' to DELETE All current presets"));
}

TEST_F(PresetWindowsAppTest, TheListFollowsTheRunningPlaybackAndToggles)
{
    Context& c = ctx();
    int32_t doc = 1;
    c.playbackRegistry.loadSequenceInDoc(doc, colourChase().string(), false, 0, 100);
    c.show.currentPlayback = 1;
    // The list follows a running playback, so the test stops here if loading did not start the
    // chase.
    ASSERT_TRUE(c.playbackOperations.getChaserFlag(1));
    PalettesMenu& menu = app->palettesMenu().menu();
    menu.rebuild();
    QAction* list = action(menu, QStringLiteral("Show Preset Data List"));
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->isChecked());
    list->trigger();
    frmShowPresetData* window = app->presetWindows().presetDataWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->isVisible());
    EXPECT_EQ(window->grid()->rowCount(), 4); // the chase's three events
    // A playback that stores an event refills the shown list.
    clsEvent beam;
    beam.eventType = "Beam";
    beam.eventName = "Intensity 0-100%";
    beam.setEventFixtureNumbers("9,");
    // Goes to the playback and not to the window. The fifth row shows that the open list refreshes
    // itself, with the new event last in row 4.
    c.playbackOperations.sendEventToPlayback(1, beam);
    EXPECT_EQ(window->grid()->rowCount(), 5);
    EXPECT_EQ(window->grid()->item(4, 1)->text(), QStringLiteral("Intensity 0-100%"));
    // The tick is checked on a rebuilt menu, with the action fetched anew.
    menu.rebuild();
    list = action(menu, QStringLiteral("Show Preset Data List"));
    EXPECT_TRUE(list->isChecked());
    list->trigger();
    EXPECT_FALSE(window->isVisible());
    // The desk's Edit menu shows it again, now that the playback has events.
    EXPECT_EQ(app->presetWindows().clkShowPresetData_Click(), window);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(PresetWindowsAppTest, TheDesksMenuOpensTheLiveViewOnlyWithEvents)
{
    // Straight after start-up the current playback has no events, so the call gives null and opens
    // nothing.
    EXPECT_EQ(app->presetWindows().clkShowPresetData_Click(), nullptr);
    // A window that was never made and one that is hidden both count as not shown.
    EXPECT_FALSE(app->presetWindows().presetDataWindow() && app->presetWindows().presetDataWindow()->isVisible());
}

} // namespace
} // namespace brillor::test
