// The profile editor's lifecycle, library and test output in the running program on the
// demo show: the moving head's type bound from its popup and edited in place, its roles
// written back by "Update Loaded Fixture Profile", the type driven live by "Test Fixture
// Profile", a library profile patched from the library panel, and the two smoke names.
#include "../app/TestApp.h"

#include "app/PatchDialogs.h"
#include "app/ProfileEditorWindows.h"
#include "engine/Context.h"
#include "engine/core/BinaryIo.h"
#include "engine/patch/StageHooks.h"
#include "engine/patch/StageView.h"
#include "engine/shell/TopBar.h"
#include "engine/show/UserMode.h"
#include "ui/core/SkinnedButton.h"
#include "ui/core/Twips.h"
#include "ui/core/WindowFactories.h"
#include "ui/editor/Light_Editor.h"
#include "ui/mainwindow/frmPlayBackManager.h"
#include "ui/patch/NewWhat.h"
#include "ui/patch/frmFixtureProperties.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace brillor::test {
namespace {

// Drives the profile editor with real clicks and keystrokes on the demo show and reads the outcome
// from the editor's widgets, the shared show state and the prompter's recorded messages. The
// helpers find the moving head, fetch its type from the show and open the editor on that type
// through the fixture popup. Tests that use the popup switch to programming mode first, since some
// user modes bar the way in. An answer to a question has to be queued before the action that asks
// it, and the tests that pick a library profile open the editor with no type bound.
class ProfileLifecycleApp : public DemoApp {
protected:
    // Object name and widget type must both match, at whatever depth below the editor; otherwise
    // the result is null.
    template <typename T>
    T* child(Light_Editor* editor, const char* name)
    {
        return editor->findChild<T*>(QString::fromLatin1(name));
    }
    // The demo's moving head: its fixture number.
    int32_t movingHead()
    {
        const ShowState& show = app->context().show;
        // Fixture numbers run from 1 to fixtureCount inclusive, which leaves 0 free to mean that
        // no moving head was found. Tests that select the head assert a number above 0 first,
        // because it is used as an index.
        for (int32_t f = 1; f <= show.fixtureCount; ++f) {
            // A fixture holds only an index into the type table, and that slot can be empty, hence
            // the null check before the name is read.
            const auto& type = show.fixtureTypes[static_cast<std::size_t>(show.fixtures[static_cast<std::size_t>(f)].fixtureType)];
            if (type && type->Name.find("Moving Head") != std::string::npos)
                return f;
        }
        return 0;
    }
    // Reads the show's slot anew on each call, so a test sees the object that is there now and not
    // one it fetched before an update.
    std::shared_ptr<ClsFixture> typeOf(int32_t f)
    {
        const ShowState& show = app->context().show;
        return show.fixtureTypes[static_cast<std::size_t>(show.fixtures[static_cast<std::size_t>(f)].fixtureType)];
    }
    // A right press on the fixture's tile, "Edit Fixture Definition" picked.
    Light_Editor* editDefinition(int32_t f)
    {
        Context& ctx = app->context();
        app->stage().selectIcon(f, true);
        // The popup is opened by a direct call with no mouse press before it, so fixture, type and
        // start channel are set by hand here and must all describe the same fixture.
        ctx.mainState.selectedFixture = f;
        ctx.mainState.selectedFixtureType = ctx.show.fixtures[static_cast<std::size_t>(f)].fixtureType;
        ctx.desk.selectedFixtureStart = ctx.show.fixtures[static_cast<std::size_t>(f)].fixtureStartChannel;
        // Stands in for the operator's pick: the callback receives the popup and triggers the item
        // by object name.
        app->patchDialogs().popupChoice = [](QMenu& menu) {
            menu.findChild<QAction*>(QStringLiteral("clkEditFixtureDefinition"))->trigger();
        };
        app->stageHooks().showFixturePopup(false);
        // Cleared so that a later popup in the same test does not pick this item again.
        app->patchDialogs().popupChoice = nullptr;
        // Null when no editor came up, which is what the barred user modes are checked by.
        return app->profileEditor().editor();
    }
    void clickRow(Light_Editor* editor, int row)
    {
        auto* grid = child<QTableWidget>(editor, "LoadLightGrid");
        // The row has to be scrolled into view first, as a rectangle outside the viewport cannot
        // be clicked. The rectangle is in viewport coordinates, so the click goes to the viewport
        // and not to the table itself.
        grid->scrollToItem(grid->item(row, 1));
        const QRect cell = grid->visualRect(grid->model()->index(row, 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    }
    // Selecting the old text lets the first key replace it. Keys are sent one at a time so that
    // the box reacts to every intermediate text, which a single setText would skip.
    void retype(QLineEdit* box, const QString& text)
    {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
    }
    // A missing action counts as not shown, so a false result does not prove that the action
    // exists.
    bool shown(Light_Editor* editor, const char* action)
    {
        QAction* a = child<QAction>(editor, action);
        return a && a->isVisible();
    }
    // The channel number is the index itself, with no one taken off: a fixture that starts at 31
    // has its grid row 0 at level(31) and row 4 at level(35).
    int32_t level(int32_t channel) { return app->context().show.dmxLevels[static_cast<std::size_t>(channel)]; }
};

TEST_F(ProfileLifecycleApp, EditFixtureDefinitionBindsTheEditorToThePatchedType)
{
    app->topBar().programmingMode();
    Context& ctx = app->context();
    const int32_t f = movingHead();
    ASSERT_GT(f, 0);
    const std::shared_ptr<ClsFixture> type = typeOf(f);

    // Barred where the top bar's Patch is.
    for (const char* mode : {"User Only", "Playback Only"}) {
        ctx.mainState.userMode = mode;
        EXPECT_EQ(editDefinition(f), nullptr) << mode;
        // The editor may hold some other profile at this point; what is ruled out is a binding to
        // the head's type.
        EXPECT_FALSE(ctx.editorProfile.hasProfile() && ctx.editorProfile.sharedProfile() == type) << mode;
    }
    // Without this the next call would still run under "Playback Only" and return null.
    ctx.mainState.userMode = std::string(kDefaultUserMode);

    Light_Editor* editor = editDefinition(f);
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    // Compares pointers: the editor works on the show's own object, which is why the rename
    // further down is visible through type.
    EXPECT_EQ(ctx.editorProfile.sharedProfile(), type);
    EXPECT_EQ(editor->centralWidget()->width(), twipsToPixels(9975));
    EXPECT_TRUE(shown(editor, "clkSaveFixtureToFile"));
    EXPECT_FALSE(shown(editor, "clkCreateNewFixtureProfile"));
    EXPECT_FALSE(shown(editor, "clkLoadNewFixture"));
    // A menu is hidden from its bar through its menuAction; the QMenu's own visibility would only
    // tell whether it is popped up.
    EXPECT_FALSE(editor->findChild<QMenu*>(QStringLiteral("File"))->menuAction()->isVisible());
    auto* grid = child<QTableWidget>(editor, "LoadLightGrid");
    // Grid rows count from 0 and roles from 1, so row 0 shows role 1. The grid is compared with
    // the name after trimming.
    EXPECT_EQ(grid->item(0, 1)->text().toStdString(), trimBlanks(type->Channel_prop(1)));

    // Range 2 of row 4 renamed: the show's type has it at once.
    clickRow(editor, 4);
    QTest::mouseClick(child<QPushButton>(editor, "Nextprop"), Qt::LeftButton);
    retype(child<QLineEdit>(editor, "values_1"), QStringLiteral("Renamed"));
    // Range 2 of grid row 4 is read at (2, 6), two above the row number, whereas the role of row 2
    // sits at index 3, one above it.
    EXPECT_EQ(type->properties(2, 6), "Renamed");

    // Row 2's role reaches the type only by the update, at role index 3.
    clickRow(editor, 2);
    auto* roles = child<QToolButton>(editor, "Combo1");
    for (QAction* a : roles->menu()->actions())
        if (a->text() == QLatin1String("dimmer"))
            a->trigger();
    EXPECT_NE(type->Channel_prop(3), "dimmer");
    // Cleared after the rename, so that the flag checked below can only have been raised from here
    // on.
    ctx.show.showChanged = false;
    prompter.messageAnswers = {MessageAnswer::Yes};
    child<QAction>(editor, "upadteprofileclick")->trigger();
    const std::vector<std::string> said = prompter.messages();
    // Searched for in the list and not compared with it, so other messages around the question do
    // not fail the test.
    EXPECT_NE(std::find(said.begin(), said.end(), "Do you want to only UPDATE the present profile?"), said.end());
    // Goes back to the show's slot instead of using type, so it holds whether the update changes
    // the object or puts another in its place.
    EXPECT_EQ(typeOf(f)->Channel_prop(3), "dimmer");
    EXPECT_TRUE(ctx.show.showChanged);
    EXPECT_EQ(app->profileEditor().editor(), editor) << "the editor stays";

    // Closing asks about the update; the binding ends with the window.
    prompter.messageAnswers = {MessageAnswer::No};
    // Drops the update's question, so the exact comparison below proves that closing asks one
    // question and nothing else.
    prompter.asked.clear();
    editor->close();
    EXPECT_EQ(prompter.messages(), std::vector<std::string>{"Would you like to Update Current Profile?"});
    // Passes when no profile is left as well as when a different one is held; nullptr stands for
    // the first case.
    EXPECT_NE(ctx.editorProfile.hasProfile() ? ctx.editorProfile.sharedProfile() : nullptr, type);
    prompter.asked.clear();
    Light_Editor* again = app->profileEditor().show();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->findChild<QMenu*>(QStringLiteral("File"))->menuAction()->isVisible());
    again->close();
    // With no type bound there is nothing to update, so this second close asks nothing.
    EXPECT_TRUE(prompter.messages().empty());
}

TEST_F(ProfileLifecycleApp, ThePropertiesWindowsTypeNameBindsTheEditor)
{
    app->topBar().programmingMode();
    Context& ctx = app->context();
    const int32_t f = movingHead();
    ASSERT_GT(f, 0);
    // The same preparation as in editDefinition, repeated because a different popup item is
    // picked.
    app->stage().selectIcon(f, true);
    ctx.mainState.selectedFixture = f;
    ctx.mainState.selectedFixtureType = ctx.show.fixtures[static_cast<std::size_t>(f)].fixtureType;
    ctx.desk.selectedFixtureStart = ctx.show.fixtures[static_cast<std::size_t>(f)].fixtureStartChannel;
    app->patchDialogs().popupChoice = [](QMenu& menu) {
        menu.findChild<QAction*>(QStringLiteral("clkeditFixtureproperties"))->trigger();
    };
    app->stageHooks().showFixturePopup(false);
    frmFixtureProperties* properties = nullptr;
    // The window is looked for among all top-level widgets, and the visibility test passes over
    // hidden ones of the same class.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<frmFixtureProperties*>(w); found && found->isVisible())
            properties = found;
    ASSERT_NE(properties, nullptr);
    auto* typeName = properties->findChild<QLabel*>(QStringLiteral("lblFixtureName"));
    ASSERT_NE(typeName, nullptr);
    // A QLabel has no click of its own to call, so a real mouse event is sent to it.
    QTest::mouseClick(typeName, Qt::LeftButton);
    Light_Editor* editor = app->profileEditor().editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(ctx.editorProfile.sharedProfile(), typeOf(f));
    EXPECT_TRUE(shown(editor, "clkSaveFixtureToFile"));
}

TEST_F(ProfileLifecycleApp, TestFixtureProfileDrivesTheLiveLevels)
{
    app->topBar().programmingMode();
    const int32_t f = movingHead();
    ASSERT_GT(f, 0);
    Light_Editor* editor = editDefinition(f);
    ASSERT_NE(editor, nullptr);
    // The checks below cover channels 31 to 39, which takes nine channels from a start at 31.
    ASSERT_GE(typeOf(f)->ChannelsUsed, 9);
    auto* start = child<QLineEdit>(editor, "txtStartChannel");
    EXPECT_EQ(start->text(), "1");
    // Bad numbers first: a letter empties the box, 480 turns it back into "1".
    retype(start, QStringLiteral("4x"));
    // The 4 is typed first and the x then clears the whole box; the letter is not merely refused.
    EXPECT_EQ(start->text(), "");
    retype(start, QStringLiteral("480"));
    EXPECT_EQ(start->text(), "1");
    retype(start, QStringLiteral("31"));
    EXPECT_EQ(start->text(), "31");

    auto* test = child<SkinnedButton>(editor, "cmdTestProfile");
    // The button's colour follows its state: 16512 before the first press, 65280 while the test
    // runs and 255 once it is switched off, so it does not return to its first colour.
    EXPECT_EQ(test->themeColour(), 16512);
    QTest::mouseClick(test, Qt::LeftButton);
    EXPECT_EQ(test->themeColour(), 65280);
    EXPECT_TRUE(child<QLineEdit>(editor, "txtEnterDmxValue")->isVisible());
    // Channel is start plus grid row: 31 and 33 are rows 0 and 2 and go to 128, while 37 and 38
    // are rows 6 and 7 and go to 255.
    EXPECT_EQ(level(31), 128);
    EXPECT_EQ(level(33), 128);
    EXPECT_EQ(level(37), 255);
    EXPECT_EQ(level(38), 255);

    // The output timer sweeps the clicked row's range.
    clickRow(editor, 4);
    // qWait keeps the event loop running, which the timer needs in order to fire; a plain sleep
    // would stop it.
    QTest::qWait(400);
    auto* value = child<QLineEdit>(editor, "txtEnterDmxValue");
    // The sweep's position after the wait cannot be foretold, so the box is compared with the live
    // level of row 4, channel 31 + 4 = 35.
    EXPECT_EQ(value->text().toInt(), level(35));

    QTest::mouseClick(test, Qt::LeftButton);
    EXPECT_EQ(test->themeColour(), 255);
    for (int32_t c = 31; c <= 39; ++c)
        EXPECT_EQ(level(c), 0) << c;
}

// A library profile picked for patching has no channel count of its own yet: switched on at
// a typed start channel its dimmer goes full, and switched off after a row's sweep every one
// of its channels is back at 0.
TEST_F(ProfileLifecycleApp, TestFixtureProfileOnALibraryPickLeavesNoLevelBehind)
{
    Light_Editor* editor = app->profileEditor().show();
    ASSERT_NE(editor, nullptr);
    auto* maker = child<QToolButton>(editor, "cmdSelectManufacturer");
    for (QAction* a : maker->menu()->actions())
        if (a->text() == QLatin1String("Generic"))
            a->trigger();
    auto* files = child<QListWidget>(editor, "fileFixture");
    // The exact match keeps out files whose names merely contain this one.
    const auto head = files->findItems(QStringLiteral("Generic Moving Head 16bit.FIX"), Qt::MatchExactly);
    ASSERT_EQ(head.size(), 1);
    files->scrollToItem(head[0]);
    QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, files->visualItemRect(head[0]).center());
    // Read only after the click on the file, since the pick is what fills the role names.
    const std::vector<std::string>& roles = app->context().editorProfile.fields.roleNames;
    const auto channels = static_cast<int32_t>(roles.size());
    // Row 1 is clicked below and channel kStart + 1 is read, so two channels are the least the
    // test can work with.
    ASSERT_GE(channels, 2);
    const auto dimmer = std::find(roles.begin(), roles.end(), "dimmer");
    ASSERT_NE(dimmer, roles.end()) << ::testing::PrintToString(roles);

    constexpr int32_t kStart = 200;
    retype(child<QLineEdit>(editor, "txtStartChannel"), QString::number(kStart));
    // The planted 77 differs from both 0 and 255, so each later check proves that the level was
    // really written.
    for (int32_t c = kStart; c < kStart + channels; ++c)
        app->context().show.dmxLevels[static_cast<std::size_t>(c)] = 77; // what a playback left
    auto* test = child<SkinnedButton>(editor, "cmdTestProfile");
    QTest::mouseClick(test, Qt::LeftButton);
    // A role's position gives its channel: a dimmer at index 0 would be channel 200, at index 5
    // channel 205.
    EXPECT_EQ(level(kStart + static_cast<int32_t>(dimmer - roles.begin())), 255);

    clickRow(editor, 1);
    // Returns as soon as row 1's channel leaves the planted 77 and gives up after two seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return level(kStart + 1) != 77; }, 2000));
    QTest::mouseClick(test, Qt::LeftButton);
    for (int32_t c = kStart; c < kStart + channels; ++c)
        EXPECT_EQ(level(c), 0) << c;
}

TEST_F(ProfileLifecycleApp, LibraryPanelPatchesAPar)
{
    Context& ctx = app->context();
    // Copied before patching, as the show's own count goes up with the new fixture.
    const int16_t count = ctx.show.fixtureCount;
    Light_Editor* editor = app->profileEditor().show();
    ASSERT_NE(editor, nullptr);
    auto* maker = child<QToolButton>(editor, "cmdSelectManufacturer");
    ASSERT_NE(maker, nullptr);
    EXPECT_EQ(maker->text(), "Select Manufacturer");
    QAction* generic = nullptr;
    for (QAction* a : maker->menu()->actions())
        if (a->text() == QLatin1String("Generic"))
            generic = a;
    ASSERT_NE(generic, nullptr);
    auto* load = child<SkinnedButton>(editor, "cmdLoadIT");
    EXPECT_EQ(load->text(), "Select Current Fixture to Patch");
    EXPECT_EQ(load->themeColour(), 16576);
    EXPECT_TRUE(load->isEnabled());
    // Pressed before any file is picked: nothing happens.
    QTest::mouseClick(load, Qt::LeftButton);
    EXPECT_EQ(app->patchDialogs().patchDialog(), nullptr);

    generic->trigger();
    EXPECT_EQ(maker->text(), "Generic");
    // Choosing a manufacturer without a file disables the button; the click on a file below
    // enables it again.
    EXPECT_FALSE(load->isEnabled());
    EXPECT_EQ(load->themeColour(), 255);

    auto* files = child<QListWidget>(editor, "fileFixture");
    const auto par = files->findItems(QStringLiteral("Generic RGB Par.FIX"), Qt::MatchExactly);
    ASSERT_EQ(par.size(), 1);
    files->scrollToItem(par[0]);
    QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, files->visualItemRect(par[0]).center());
    EXPECT_TRUE(load->isEnabled());
    EXPECT_EQ(load->themeColour(), 65280);
    EXPECT_EQ(child<QLineEdit>(editor, "txtFields_1")->text(), "Generic RGB Par");

    QTest::mouseClick(load, Qt::LeftButton);
    NewWhat* dialog = app->patchDialogs().patchDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), "Load Fixture");
    // OK is pressed on the dialog's own defaults; no address or count is entered.
    dialog->okButton()->click();
    // Asserted and not just expected, because the next line uses count + 1 as the new fixture's
    // number.
    ASSERT_EQ(ctx.show.fixtureCount, count + 1);
    const PlacedFixture& placed = ctx.show.fixtures[static_cast<std::size_t>(count + 1)];
    EXPECT_EQ(trimBlanks(ctx.show.fixtureTypes[static_cast<std::size_t>(placed.fixtureType)]->Name), "Generic RGB Par");
    EXPECT_GE(placed.fixtureStartChannel, 1);
}

TEST_F(ProfileLifecycleApp, SmokeNamesShowTheLibraryAndTheBoundType)
{
    // The name alone has to bring the panel to a picked state: manufacturer, file and an
    // enabled-looking button are all checked without one click.
    auto* library = qobject_cast<Light_Editor*>(app->windows().open("profile-editor:library"));
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(library->findChild<QToolButton*>(QStringLiteral("cmdSelectManufacturer"))->text(), "Generic");
    EXPECT_EQ(library->findChild<SkinnedButton*>(QStringLiteral("cmdLoadIT"))->themeColour(), 65280);
    EXPECT_EQ(library->findChild<QListWidget*>(QStringLiteral("fileFixture"))->currentItem()->text(),
              "Generic Moving Head 16bit.FIX");
    library->close();

    auto* bound = qobject_cast<Light_Editor*>(app->windows().open("profile-editor:bound"));
    ASSERT_NE(bound, nullptr);
    EXPECT_EQ(bound->centralWidget()->width(), twipsToPixels(9975));
    EXPECT_TRUE(shown(bound, "clkSaveFixtureToFile"));
    EXPECT_EQ(app->context().editorProfile.sharedProfile(), typeOf(movingHead()));
}

TEST_F(ProfileLifecycleApp, PatchDialogCancelUnloadsTheEditorAndItsBinding)
{
    app->topBar().programmingMode();
    const int32_t f = movingHead();
    ASSERT_GT(f, 0);
    Light_Editor* editor = editDefinition(f);
    ASSERT_NE(editor, nullptr);
    NewWhat* dialog = app->patchDialogs().openPatchDialog();
    ASSERT_NE(dialog, nullptr);
    // Queued before Cancel is pressed, since unloading the bound editor asks about the update on
    // the way.
    prompter.messageAnswers = {MessageAnswer::No};
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Cancel")), Qt::LeftButton);
    // The wiring is asked for its editor; the old pointer must not be used once the window has
    // unloaded.
    EXPECT_EQ(app->profileEditor().editor(), nullptr) << "the editor window unloaded";
    EXPECT_EQ(prompter.messages(), std::vector<std::string>{"Would you like to Update Current Profile?"});
    Context& ctx = app->context();
    EXPECT_NE(ctx.editorProfile.hasProfile() ? ctx.editorProfile.sharedProfile() : nullptr, typeOf(f));
}

} // namespace
} // namespace brillor::test
