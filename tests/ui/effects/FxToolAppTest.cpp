// The Advanced FX Tool and the shape library in the running program: the Advanced menu opens
// the tool, "Circle" writes 20 steps and draws them, the selected head's path saves as a
// shape with its picture, and the library appends it; the window's keys, and the main
// window's "Shapes" menu.
#include "../app/TestApp.h"

#include "app/FxToolWiring.h"
#include "app/JoystickTabWiring.h"
#include "app/ShapeGeneratorWiring.h"
#include "engine/effects/ShapeLibraryModel.h"
#include "engine/patch/StageView.h"
#include "engine/programmer/DeskSelection.h"
#include "ui/core/WindowFactories.h"
#include "ui/effects/ShapeGeneratorWin.h"
#include "ui/effects/ShapePicturePainter.h"
#include "ui/effects/dialogFileShapes.h"
#include "ui/effects/myDialog.h"
#include "ui/programmer/PrefrencesMenu.h"

#include "ui/mainwindow/frmPlayBackManager.h"

#include <QAction>
#include <QComboBox>
#include <QListWidget>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include <gmock/gmock.h>

namespace brillor::test {
namespace {

// Runs the effects tool and the shape library against the demo's moving head, from menu items and
// window names through to the playback's step count, the saved files and the preview model. The
// fixture class leaves that head as the only selection, since a shape is written for what is
// selected. The tool, its dialog and the main program share one shape model, reached through the
// joystick tab, so the tests read the preview there and not from the window.
constexpr int32_t kHead = 9;

// Looks at the menu's direct items only, not into submenus. The first item whose text or object
// name matches is returned, or null if there is none.
QAction* actionIn(QMenu* menu, const QString& text)
{
    for (QAction* a : menu->actions())
        if (a->text() == text || a->objectName() == text)
            return a;
    return nullptr;
}

class FxToolApp : public DemoApp {
protected:
    // The base set-up has to come first, because the lines after it use the running program.
    // Clearing the stage before the selection keeps other fixtures out of the shape.
    void SetUp() override
    {
        DemoApp::SetUp();
        driveOutputByHand();
        clickEmptyStage(app->stage());
        app->stage().selectIcon(kHead, true);
    }
    // Looks up the current playback at each call, so the figure belongs to the one selected at
    // that moment.
    int32_t steps() const
    {
        return app->context().playbackOperations.getMaxSteps(app->context().show.currentPlayback);
    }
};

TEST_F(FxToolApp, CircleSaveAndAppendFromTheMenus)
{
    QAction* item = app->advancedMenu().item("shapegenmenu");
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
    ShapeGeneratorWin* tool = app->fxTool().fxTool();
    ASSERT_NE(tool, nullptr);
    EXPECT_TRUE(tool->isVisible());
    EXPECT_EQ(tool->windowTitle(), "Advanced FX Tool");
    EXPECT_EQ(tool->Command2->text(), QString::fromUtf8("Channel StepShift\u00a9"));
    EXPECT_GT(tool->Combo1->count(), 1);

    actionIn(tool->preCalShapes, "Circle")->trigger();
    // Picking "Circle" only opens the settings dialog; the step count is checked after its OK.
    myDialog* dialog = app->joystickTab().shapes().dialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->isVisible());
    QTest::mouseClick(dialog->OKButton, Qt::LeftButton);
    EXPECT_EQ(steps(), 20);
    EXPECT_TRUE(app->context().playbackOperations.getChaserFlag(app->context().show.currentPlayback));
    EXPECT_EQ(app->joystickTab().shapes().model().preview.labels.size(), 20u);
    EXPECT_EQ(tool->toChText->text(), "20");

    const std::filesystem::path shapes = home.path() / "Shapes";
    // The answer is queued before the save asks for it, and it carries no extension: "Mine" is
    // expected on disk as Mine.ASH.
    prompter.fileAnswers.push_back((shapes / "Mine").string());
    actionIn(tool->shapesClick, "saveshape")->trigger();
    ASSERT_TRUE(std::filesystem::exists(shapes / "Mine.ASH"));
    EXPECT_EQ(std::filesystem::file_size(shapes / "Mine.ASH"), 85u);
    EXPECT_TRUE(std::filesystem::exists(home.path() / "images" / "Shapes" / "Mine.bmp"));

    actionIn(tool->shapesClick, "loadshapeappend")->trigger();
    dialogFileShapes* library = app->fxTool().library();
    ASSERT_NE(library, nullptr);
    ASSERT_TRUE(library->isVisible());
    const QList<QListWidgetItem*> mine = library->File1->findItems("Mine.ASH", Qt::MatchExactly);
    ASSERT_EQ(mine.size(), 1);
    // Making the item current is enough to load its preview, with no click or double click.
    library->File1->setCurrentItem(mine.front());
    EXPECT_EQ(library->Picture1->preview().labels.size(), 20u);
    ASSERT_TRUE(library->btnOk->isVisible());
    QTest::mouseClick(library->btnOk, Qt::LeftButton);
    // Appending adds to what is there: the circle's 20 steps and the saved shape's 20 make 40.
    EXPECT_EQ(steps(), 40);
    EXPECT_TRUE(app->context().show.sequenceChanged);
    // The streamed text is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(prompter.messages().empty()) << prompter.messages().front();
}

TEST_F(FxToolApp, StartUpDrewTheDemoShapesAndTheLibraryPreviewsCircle)
{
    // Checked before the test opens a window, so the pictures cannot come from the library or the
    // tool.
    EXPECT_TRUE(std::filesystem::exists(home.path() / "images" / "Shapes" / "Circle.bmp"));
    EXPECT_TRUE(std::filesystem::exists(home.path() / "images" / "Shapes" / "Figure Eight.bmp"));
    auto* library = qobject_cast<dialogFileShapes*>(app->windows().open("shape-library"));
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(library->windowTitle(), "Load New Shape");
    ASSERT_NE(library->File1->currentItem(), nullptr);
    EXPECT_EQ(library->File1->currentItem()->text(), "Circle.ASH");
    EXPECT_EQ(app->fxTool().shapeFiles().shapesFolder(), home.path() / "Shapes");
}

TEST_F(FxToolApp, TheMainWindowsShapesMenuSitsBesideAdvanced)
{
    QMenuBar* bar = app->window().menuBar();
    const QList<QAction*> actions = bar->actions();
    // The position is taken relative to "Advanced", so menus added further left do not upset the
    // test.
    const qsizetype advanced = actions.indexOf(app->advancedMenu().menuAction());
    ASSERT_GE(advanced, 0);
    ASSERT_LT(advanced + 1, actions.size());
    QMenu* shapes = actions[advanced + 1]->menu();
    ASSERT_NE(shapes, nullptr);
    EXPECT_EQ(shapes->title(), "Shapes");
    EXPECT_FALSE(actionIn(shapes, "showcurrentshape")->isEnabled());
    actionIn(shapes, "applysavedshape")->trigger();
    ASSERT_NE(app->fxTool().library(), nullptr);
    EXPECT_TRUE(app->fxTool().library()->isVisible());
}

TEST_F(FxToolApp, RotationBoxesHoldTheKeysUntilApplyRotation)
{
    auto* tool = qobject_cast<ShapeGeneratorWin*>(app->windows().open("fx-tool"));
    ASSERT_NE(tool, nullptr);
    FxToolControls& controls = app->fxTool().controls();
    tool->RotateTXT->setFocus();
    QTest::keyClick(tool->RotateTXT, Qt::Key_5);
    EXPECT_FALSE(controls.keysReachHotKeys());
    // The model follows the box at the keystroke itself, before the rotation is applied.
    EXPECT_EQ(app->joystickTab().shapes().model().RotateYTxt, tool->RotateTXT->text().toStdString());
    QTest::keyClick(tool->RotateTXT, Qt::Key_Backspace); // a non-digit empties the box
    EXPECT_EQ(tool->RotateTXT->text(), "");
    // setText sends no key events, so the hot keys are still held back when the button is clicked.
    tool->RotateTXT->setText("90");
    tool->Command1->click();
    EXPECT_TRUE(controls.keysReachHotKeys());
}

TEST_F(FxToolApp, TheDemoSmokeNameDrawsThePanTiltSweep)
{
    auto* tool = qobject_cast<ShapeGeneratorWin*>(app->windows().open("fx-tool:demo"));
    ASSERT_NE(tool, nullptr);
    EXPECT_GT(steps(), 1);
    EXPECT_EQ(app->joystickTab().shapes().model().preview.fixture, kHead);
    // The preview carries one label for each step of the playback.
    EXPECT_EQ(app->joystickTab().shapes().model().preview.labels.size(), static_cast<std::size_t>(steps()));
}

TEST_F(FxToolApp, AStageReleaseRedrawsThePreviewOnlyWhileTheToolIsShown)
{
    auto* tool = qobject_cast<ShapeGeneratorWin*>(app->windows().open("fx-tool:demo"));
    ASSERT_NE(tool, nullptr);
    ShapeGeneratorModel& model = app->joystickTab().shapes().model();
    // Wiped so that a redraw shows: the head's number 9 can only come back if the release draws
    // the preview again.
    model.preview = {};
    app->stage().Form_MouseUp(1, 0, 0, 0);
    EXPECT_EQ(model.preview.fixture, kHead);

    tool->close();
    // The model is reached through the joystick tab and is still there after the tool closes.
    // Wiped again, its fixture stays 0 when the release draws nothing.
    model.preview = {};
    app->stage().Form_MouseUp(1, 0, 0, 0);
    EXPECT_EQ(model.preview.fixture, 0);
}

} // namespace
} // namespace brillor::test
