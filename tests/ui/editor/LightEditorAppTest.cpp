// The Fixture Editor in the running program on the demo show: opened from the Fixture menu
// and the desk's opener, a library profile loaded and edited with the grid and the range
// boxes as the operator does it, saved and read back; "Patch Fixtures..." through it; the
// kind, angle and icon fields typed and picked; the smoke name.
#include "../app/TestApp.h"

#include "app/PatchDialogs.h"
#include "app/ProfileEditorWindows.h"
#include "engine/Context.h"
#include "engine/core/FixProfileFile.h"
#include "ui/core/Twips.h"
#include "ui/core/WindowFactories.h"
#include "ui/editor/Light_Editor.h"
#include "ui/mainwindow/frmPlayBackManager.h"
#include "ui/patch/NewWhat.h"
#include "ui/programmer/PrefrencesMenu.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace brillor::test {
namespace {

class LightEditorApp : public DemoApp {
protected:
    Light_Editor* openFromFixtureMenu()
    {
        QAction* item = app->window().findChild<QAction*>(QStringLiteral("mnuFixtureEditor"));
        if (!item)
            return nullptr;
        EXPECT_EQ(item->text(), "Fixture Editor");
        item->trigger();
        return app->profileEditor().editor();
    }
    template <typename T>
    T* child(Light_Editor* editor, const char* name)
    {
        return editor->findChild<T*>(QString::fromLatin1(name));
    }
    void trigger(Light_Editor* editor, const char* name)
    {
        QAction* a = editor->findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_NE(a, nullptr) << name;
        a->trigger();
    }
    // A click on grid row r, as the operator clicks it.
    void clickRow(Light_Editor* editor, int row)
    {
        auto* grid = child<QTableWidget>(editor, "LoadLightGrid");
        grid->scrollToItem(grid->item(row, 1));
        const QRect cell = grid->visualRect(grid->model()->index(row, 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    }
    void pickFromMenu(Light_Editor* editor, const char* button, const char* entry)
    {
        auto* b = child<QToolButton>(editor, button);
        ASSERT_NE(b, nullptr);
        for (QAction* a : b->menu()->actions()) {
            if (a->text() == QLatin1String(entry)) {
                a->trigger();
                return;
            }
        }
        FAIL() << entry;
    }
    void retype(QLineEdit* box, const QString& text)
    {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
    }
    std::filesystem::path library(const std::string& name)
    {
        return home.path() / "Fixtures" / "Generic" / (name + ".FIX");
    }
};

TEST_F(LightEditorApp, FixtureMenuOpensTheEditorCentredAndEmpty)
{
    app->context().show.showChanged = false;
    Light_Editor* editor = openFromFixtureMenu();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->windowTitle(), "Fixture Editor");
    EXPECT_EQ(editor->centralWidget()->width(), twipsToPixels(14145));
    EXPECT_EQ(editor->centralWidget()->height(), twipsToPixels(9375));
    EXPECT_TRUE(app->context().editorProfile.windowShown);
    EXPECT_TRUE(app->context().show.showChanged);
    auto* grid = child<QTableWidget>(editor, "LoadLightGrid");
    ASSERT_EQ(grid->rowCount(), 32);
    EXPECT_EQ(grid->item(0, 0)->text(), "Channel: 1:");
    EXPECT_EQ(grid->columnCount(), 2);
    EXPECT_TRUE(child<QLineEdit>(editor, "txtFields_0")->isReadOnly());
    // The desk's opener shows the same window.
    EXPECT_EQ(app->advancedMenu().Fixture_Editor_Click(), editor);

    // The menu bar's "Create New Fixture Profile" unlocks the boxes and narrows the window.
    trigger(editor, "clkCreateNewFixtureProfile");
    EXPECT_FALSE(child<QLineEdit>(editor, "txtFields_0")->isReadOnly());
    EXPECT_EQ(editor->centralWidget()->width(), twipsToPixels(9975));
    EXPECT_TRUE(app->context().editorProfile.editing);

    // A scroll of the grid hides the row's editors till the next row click.
    clickRow(editor, 0);
    auto* from = child<QLineEdit>(editor, "from_1");
    EXPECT_TRUE(from->isVisible());
    EXPECT_TRUE(child<QToolButton>(editor, "Combo1")->isVisible());
    ASSERT_GT(grid->verticalScrollBar()->maximum(), 0);
    grid->verticalScrollBar()->setValue(2);
    EXPECT_FALSE(from->isVisible());
    EXPECT_FALSE(child<QToolButton>(editor, "Combo1")->isVisible());

    // Closing it unloads it; the patch dialog then finds no editor on screen.
    editor->close();
    EXPECT_FALSE(app->context().editorProfile.windowShown);
    EXPECT_EQ(app->profileEditor().editor(), nullptr);
}

TEST_F(LightEditorApp, LoadEditAndSaveALibraryProfile)
{
    Light_Editor* editor = openFromFixtureMenu();
    ASSERT_NE(editor, nullptr);
    prompter.fileAnswers.push_back(library("Generic Scanner").string());
    trigger(editor, "loadnewfixture");
    auto* grid = child<QTableWidget>(editor, "LoadLightGrid");
    ASSERT_EQ(grid->rowCount(), 7);
    EXPECT_EQ(grid->item(0, 0)->text(), "Channel 1:");
    EXPECT_EQ(grid->item(3, 1)->text(), "gobo");
    NewWhat* dialog = app->patchDialogs().patchDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), "Load Fixture");

    // Row 1 ("tilt") becomes "gobo" through the role drop-down laid over it.
    clickRow(editor, 1);
    auto* roles = child<QToolButton>(editor, "Combo1");
    EXPECT_TRUE(roles->isVisible());
    EXPECT_EQ(roles->text(), "tilt");
    pickFromMenu(editor, "Combo1", "gobo");
    EXPECT_EQ(grid->item(1, 1)->text(), "gobo");
    EXPECT_FALSE(roles->isVisible());
    EXPECT_EQ(app->context().editorProfile.profile().Channel_prop(3), "tilt"); // the grid only

    // Row 0's range 1 typed as 0 TO 127 = "Left".
    clickRow(editor, 0);
    auto* from = child<QLineEdit>(editor, "from_1");
    auto* too = child<QLineEdit>(editor, "too_1");
    auto* text = child<QLineEdit>(editor, "values_1");
    ASSERT_TRUE(from->isVisible());
    EXPECT_EQ(child<QLineEdit>(editor, "Propindextext")->text(), "1");
    retype(from, QStringLiteral("0"));
    retype(too, QStringLiteral("127"));
    retype(text, QStringLiteral("Left"));
    const ClsFixture& profile = app->context().editorProfile.profile();
    EXPECT_EQ(profile.properties(1, 2), "Left");
    EXPECT_EQ(profile.too(1, 2), 127);
    // The next range starts above the typed bound.
    child<QPushButton>(editor, "Nextprop")->click();
    EXPECT_EQ(from->text(), "128");
    EXPECT_EQ(child<QLineEdit>(editor, "Propindextext")->text(), "2");

    const auto saved = home.path() / "Fixtures" / "Edited Scanner.FIX";
    prompter.fileAnswers.push_back(saved.string());
    trigger(editor, "Save_Fixture");
    const FixProfileContents read = FixProfileFile::read(saved);
    ASSERT_EQ(read.channels.size(), 7u);
    EXPECT_EQ(read.name, "Generic Scanner");
    EXPECT_EQ(read.channels[0].role, "pan");
    EXPECT_EQ(read.channels[1].role, "gobo");
    EXPECT_EQ(read.channels[0].ranges[0].text, "Left");
    EXPECT_EQ(read.channels[0].ranges[0].from, 0);
    EXPECT_EQ(read.channels[0].ranges[0].too, 127);
    EXPECT_EQ(read.channels[0].ranges[1].from, 128);
    EXPECT_EQ(read.fixtureType, "Moving Mirror");

    // The patch dialog's Cancel unloads the editor with it.
    auto* cancel = dialog->findChild<QPushButton*>(QStringLiteral("Cancel"));
    ASSERT_NE(cancel, nullptr);
    cancel->click();
    EXPECT_EQ(app->profileEditor().editor(), nullptr);
    EXPECT_FALSE(app->context().editorProfile.windowShown);
}

// The program with its own dialogs (no scripted answers): Save Fixture's file dialog opens
// over the editor, so the editor stays above the main window while the dialog is up.
TEST(LightEditorDialogs, TheSaveFixtureDialogOpensOverTheEditor)
{
    TempDir home;
    TempDir config;
    ScriptedPrompter unused;
    NoShutdown computer;
    ASSERT_EQ(prepareProgramFolder(home.path(), BRILLOR_SHARE_DIR), "");
    BrillorAppOptions options = testAppOptions(
        home.path(), config.path(), unused, computer,
        [] { return std::make_unique<FakeDmxTransportFactory>(std::vector<std::shared_ptr<FakeDmxInterface>>{}); },
        [] { return std::make_unique<QuietSocket>(); });
    options.prompter = nullptr;
    // Whatever box the start or the test leaves up is answered, so nothing waits on it.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            if (!qobject_cast<QFileDialog*>(modal))
                modal->close();
    });
    closer.start(200);
    BrillorApp app(std::move(options));
    ASSERT_EQ(app.start(), StartUpResult::Running);
    app.window().showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&app.window()));

    QAction* item = app.window().findChild<QAction*>(QStringLiteral("mnuFixtureEditor"));
    ASSERT_NE(item, nullptr);
    item->trigger();
    Light_Editor* editor = app.profileEditor().editor();
    ASSERT_NE(editor, nullptr);
    // The operator works in the editor: it is the active window when its Save is chosen.
    QApplication::setActiveWindow(editor);
    ASSERT_EQ(QApplication::activeWindow(), editor);

    QWidget* owner = nullptr;
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        seen = true;
        owner = dialog->parentWidget();
        EXPECT_TRUE(editor->isVisible());
        dialog->reject();
    });
    QAction* save = editor->findChild<QAction*>(QStringLiteral("Save_Fixture"));
    ASSERT_NE(save, nullptr);
    save->trigger();
    ASSERT_TRUE(seen) << "no file dialog came";
    EXPECT_EQ(owner, editor) << "owned by " << (owner ? owner->objectName().toStdString() : "nobody");
    editor->close();
}

TEST_F(LightEditorApp, PatchFixturesGoesThroughTheEditor)
{
    QAction* patch = app->window().findChild<QAction*>(QStringLiteral("mnuPatchFixtures"));
    ASSERT_NE(patch, nullptr);
    prompter.fileAnswers.push_back(library("Generic Dimmer").string());
    patch->trigger();
    Light_Editor* editor = app->profileEditor().editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(child<QLineEdit>(editor, "txtFields_1")->text(), "Generic Dimmer");
    NewWhat* dialog = app->patchDialogs().patchDialog();
    ASSERT_NE(dialog, nullptr);
    // The editor is on screen, so the dialog finds free channels and OK is ready.
    EXPECT_TRUE(dialog->okButton()->isEnabled());
    const int16_t before = app->context().show.fixtureCount;
    dialog->okButton()->click();
    EXPECT_EQ(app->context().show.fixtureCount, before + 1);
    EXPECT_EQ(app->profileEditor().editor(), nullptr); // closed with the patch

    // With the editor closed the patch dialog has nothing to patch.
    auto* again = qobject_cast<NewWhat*>(app->patchDialogs().openPatchDialog());
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->okButton()->isEnabled());
}

TEST_F(LightEditorApp, KindAnglesIconAndCustomNamesThroughTheWindow)
{
    Light_Editor* editor = openFromFixtureMenu();
    ASSERT_NE(editor, nullptr);
    trigger(editor, "Edit_Fixture");
    ClsFixture& profile = app->context().editorProfile.profile();

    pickFromMenu(editor, "comboFixtureType", "Moving Yoke");
    EXPECT_EQ(child<QToolButton>(editor, "comboFixtureType")->text(), "Moving Yoke");
    EXPECT_EQ(child<QLineEdit>(editor, "txtPanRange")->text(), "360");
    EXPECT_EQ(profile.iconpath, "\\Fixture Icons\\Moving Yoke.BMP");
    EXPECT_EQ(profile.fixtureType, "Moving Yoke");
    EXPECT_FALSE(child<QLabel>(editor, "Image1")->pixmap().isNull());

    auto* beam = child<QLineEdit>(editor, "txtBeamAngle");
    beam->setFocus();
    beam->clear();
    QTest::keyClick(beam, Qt::Key_4);
    EXPECT_EQ(profile.beamAngle, 4);
    QTest::keyClick(beam, Qt::Key_5, Qt::KeypadModifier);
    EXPECT_EQ(profile.beamAngle, 45);
    QTest::keyClick(beam, Qt::Key_Backspace);
    EXPECT_EQ(beam->text(), "");
    EXPECT_EQ(profile.beamAngle, 0);
    auto* tilt = child<QLineEdit>(editor, "txtTiltRange");
    tilt->setFocus();
    tilt->clear();
    QTest::keyClicks(tilt, QStringLiteral("32768"));
    EXPECT_EQ(tilt->text(), "");
    EXPECT_EQ(profile.tiltRange, 0);

    // An icon from outside the program folder is copied into Fixture Icons.
    TempDir outside;
    const auto spot = outside / "spot.bmp";
    std::filesystem::copy_file(home.path() / "images" / "Fixture Icons" / "Laser.BMP", spot);
    prompter.fileAnswers.push_back(spot.string());
    trigger(editor, "changeicon");
    EXPECT_EQ(profile.iconpath, "\\Fixture Icons\\spot.bmp");
    EXPECT_TRUE(std::filesystem::exists(home.path() / "images" / "Fixture Icons" / "spot.bmp"));
    // Cancelled: nothing changes.
    trigger(editor, "changeicon");
    EXPECT_EQ(profile.iconpath, "\\Fixture Icons\\spot.bmp");

    // A custom channel name typed key by key into the box laid over the cell.
    clickRow(editor, 2);
    pickFromMenu(editor, "Combo1", "Custom Channel Name");
    auto* custom = child<QLineEdit>(editor, "txtChannelProperty");
    ASSERT_TRUE(custom->isVisible());
    QTest::mouseClick(custom, Qt::LeftButton);
    EXPECT_EQ(custom->text(), "");
    QTest::keyClicks(custom, QStringLiteral("red4"));
    auto* grid = child<QTableWidget>(editor, "LoadLightGrid");
    EXPECT_EQ(grid->item(2, 1)->text(), "red4");
    QTest::keyClick(custom, Qt::Key_Return);
    EXPECT_FALSE(custom->isVisible());
    EXPECT_EQ(custom->text(), "Enter Custom Channel Name");

    // The kind list's colour: a swatch, stored as its number.
    clickRow(editor, 2);
    prompter.colourAnswers.push_back(16711680);
    auto* kinds = child<QListWidget>(editor, "List1_1");
    const auto colour = kinds->findItems(QStringLiteral("color"), Qt::MatchExactly);
    ASSERT_EQ(colour.size(), 1);
    emit kinds->itemClicked(colour[0]);
    EXPECT_EQ(profile.properties(1, 4), "16711680");
    EXPECT_TRUE(child<QLineEdit>(editor, "values_1")->isReadOnly());

    // The grid's "Edit Property Menu": row 2's ranges copied onto row 5.
    trigger(editor, "clkCopyChannelProperties");
    clickRow(editor, 5);
    trigger(editor, "clkPasteChannelProperties");
    EXPECT_EQ(profile.properties(1, 7), "16711680" + std::string(22, ' '));

    // File's "Create New Fixture Profile" clears without narrowing the window.
    trigger(editor, "New_fixture");
    EXPECT_EQ(grid->item(2, 1)->text(), "");
    EXPECT_EQ(editor->centralWidget()->width(), twipsToPixels(14145));
    EXPECT_FALSE(app->context().editorProfile.hasProfile());
}

TEST_F(LightEditorApp, SmokeShowsTheLibraryMovingHeadOnRed)
{
    auto* editor = qobject_cast<Light_Editor*>(app->windows().open("profile-editor"));
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    auto* grid = child<QTableWidget>(editor, "LoadLightGrid");
    EXPECT_EQ(grid->item(4, 1)->text(), "color");
    EXPECT_EQ(child<QLineEdit>(editor, "from_1")->text(), "10");
    EXPECT_EQ(child<QLineEdit>(editor, "too_1")->text(), "19");
    EXPECT_EQ(child<QLineEdit>(editor, "values_1")->text(), "Red");
    EXPECT_EQ(child<QToolButton>(editor, "comboFixtureType")->text(), "Moving Yoke");
    EXPECT_EQ(editor->model().ranges().currentChannel, 6);
}

} // namespace
} // namespace brillor::test
