// Editing the 3D layout in the running program on the demo show: the menus, the coordinate
// panel, the room size dialog and the .3ds objects, as an operator reaches them.
#include "../app/TestApp.h"

#include "app/VisualizerWindows.h"
#include "engine/patch/StageView.h"
#include "engine/visualizer/CoordinatePanel.h"
#include "engine/visualizer/SceneMaths.h"
#include "engine/visualizer/ThreeDObjects.h"
#include "engine/visualizer/VisualizerFeed.h"
#include "engine/visualizer/VisualizerScene.h"
#include "ui/mainwindow/frmPlayBackManager.h"
#include "ui/show/ShowMenus.h"
#include "ui/visualizer/frm3DCoordinates.h"
#include "ui/visualizer/frmInsertObject.h"
#include "ui/visualizer/orvixVisualizerForm.h"
#include "ui/visualizer/roomSize.h"

#include <QAction>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QListView>
#include <QLabel>
#include <QListWidget>
#include <QToolButton>
#include <QMenuBar>
#include <QMenu>
#include <QPushButton>
#include <QTest>

namespace brillor::test {
namespace {

// Drives the visualizer window inside the whole running program: each test opens it through the
// Tools menu, then triggers menu items, types into boxes and clicks in the views. Results are
// checked on two sides, in the form with its scene and panel, and in the show and settings held by
// the app's context, where an edit has to arrive. A form pointer is good only until the window is
// closed or rebuilt, after which the tests ask the app for the new one. Questions and dialogs go
// to the prompter, which gives queued answers and records what was asked.
class VisualizerEditingAppTest : public DemoApp {
protected:
    // Finds the action by its visible caption, so a renamed menu entry fails here. The result is
    // null both when the entry is missing, which also records a failure, and when triggering it
    // left no window, so callers assert on it before use.
    orvixVisualizerForm* openFromTools()
    {
        for (QAction* a : toolsMenu(app->window())->actions())
            if (a->text() == QStringLiteral("3D Viewer")) {
                a->trigger();
                orvixVisualizerForm* form = app->visualizer().window();
                if (form) {
                    // Mouse clicks and visibility checks need a window that is really on screen. A
                    // timeout records a failure but still hands the form back.
                    EXPECT_TRUE(QTest::qWaitForWindowExposed(form));
                }
                return form;
            }
        ADD_FAILURE() << "no 3D Viewer in Tools";
        return nullptr;
    }
    // Fixture numbers start at 1, which leaves 0 free to mean that no fixture has a pan channel.
    int32_t movingHead() const
    {
        const ShowState& show = app->context().show;
        for (int32_t f = 1; f <= show.fixtureCount; ++f)
            if (show.fixtures[static_cast<std::size_t>(f)].fixturePanChannel > 0)
                return f;
        return 0;
    }
    // Clicks the view where a world point is drawn.
    void clickAt(orvixVisualizerForm& form, const Vec3& world)
    {
        QWidget* view = form.view();
        // The projection is built from the view's present size, so that the computed pixel is the
        // one the scene uses for picking.
        const Projection pr = form.scene().projection(static_cast<float>(view->width()),
                                                     static_cast<float>(view->height()));
        float px = 0, py = 0, depth = 0;
        // An assertion that fails here leaves only this helper. The test that called it goes on
        // without a click, and its next expectations fail too.
        ASSERT_TRUE(pr.toScreen(world, px, py, depth));
        QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(static_cast<int>(px), static_cast<int>(py)));
    }
};

TEST_F(VisualizerEditingAppTest, APickInEditModeSelectsOnTheStageAndATypedHeightIsKept)
{
    orvixVisualizerForm* form = openFromTools();
    ASSERT_NE(form, nullptr);
    QAction* edit = form->menuItem(QStringLiteral("clkEditMode"));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), QStringLiteral("Edit Fixtures and Object Positions"));
    edit->trigger();
    EXPECT_TRUE(edit->isChecked());
    EXPECT_TRUE(form->coordinates().isVisible());
    // The menu bar sits above the 3D view, the panel at the foot of the window.
    auto* bar = form->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_GT(bar->height(), 0);
    // Both edges are mapped into the form's own coordinates first, since positions inside
    // different child widgets cannot be compared directly.
    EXPECT_GE(form->view()->mapTo(form, QPoint(0, 0)).y(), bar->geometry().bottom());
    EXPECT_LE(form->coordinates().mapTo(form, QPoint(0, form->coordinates().height())).y(), form->height());
    QStringList captions;
    for (QAction* a : bar->actions())
        captions << a->text();
    EXPECT_EQ(captions, (QStringList{"Rendering Properties", "Room View and Fixture Positions", "Insert 3DS Object"}));

    const int32_t head = movingHead();
    ASSERT_GT(head, 0);
    const VisualizerScene::Fixture* f = form->scene().fixture(head);
    ASSERT_NE(f, nullptr);
    // The empty point is the head's own origin. Passing it through the head's transform gives the
    // world position to click, wherever the layout has put the fixture.
    clickAt(*form, form->scene().headTransform(*f).point({}));
    EXPECT_EQ(form->panel().editedFixture, head);
    EXPECT_TRUE(app->stage().isSelected(head));
    EXPECT_EQ(app->stage().returnSelectCount(), 1);
    // Names are kept by channel, so the fixture's start channel is the key to the caption expected
    // in the panel.
    const std::string name = app->context().show.channelFixtureName.at(
        static_cast<std::size_t>(app->context().show.fixtures[static_cast<std::size_t>(head)].fixtureStartChannel));
    EXPECT_EQ(form->coordinates().box(6)->text().toStdString(), "Editing " + name);
    EXPECT_TRUE(form->coordinates().box(1)->isVisible());

    // Cleared here so that the check at the end sees only a mark made by the steps that follow.
    app->context().show.showChanged = false;
    QLineEdit* height = form->coordinates().box(1);
    height->setFocus();
    // With the old text selected, the typed characters replace it. Otherwise they would be added
    // to the height already shown.
    height->selectAll();
    QTest::keyClicks(height, QStringLiteral("2.5"));
    QTest::keyClick(height, Qt::Key_Return);
    // The show keeps the height in hundredths as a whole number, in fixtureBeamAngle: 2.5 typed
    // becomes 250 here, while the scene holds 2.5 itself.
    EXPECT_EQ(app->context().show.fixtures[static_cast<std::size_t>(head)].fixtureBeamAngle, 250);
    EXPECT_FLOAT_EQ(form->scene().getFixturePositionY(head), 2.5f);
    form->scene().fixturePicked(ScenePick{0, 2.5f, 0, 0.03f, 0, 0, head}); // the pick marks the show
    EXPECT_TRUE(app->context().show.showChanged);
}

TEST_F(VisualizerEditingAppTest, DeleteInABoxEditsTheTextOnly)
{
    orvixVisualizerForm* form = openFromTools();
    ASSERT_NE(form, nullptr);
    form->menuItem(QStringLiteral("clkEditMode"))->trigger();
    // The pick is handed to the scene directly, without a mouse click, to give the panel a fixture
    // whose coordinates fill the boxes.
    form->scene().fixturePicked(ScenePick{1, 2, 3, 0.03f, 0, 0, movingHead()});
    QLineEdit* box = form->coordinates().box(0);
    box->setFocus();
    // Delete removes the character after the cursor, so from position 0 the expected text is the
    // old one without its first character.
    box->setCursorPosition(0);
    // The count is taken before the key press, so that only a question caused by Delete can change
    // it.
    const std::size_t asked = prompter.asked.size();
    const QString before = box->text();
    ASSERT_FALSE(before.isEmpty());
    QTest::keyClick(box, Qt::Key_Delete);
    EXPECT_EQ(box->text(), before.mid(1));
    EXPECT_EQ(prompter.asked.size(), asked); // no delete question
}

TEST_F(VisualizerEditingAppTest, RoomSizeOkResizesTheRoomAndRebuildsTheWindow)
{
    orvixVisualizerForm* form = openFromTools();
    ASSERT_NE(form, nullptr);
    // This pointer turns null when the form is destroyed. The plain pointer does not, so it must
    // not be used once OK has been pressed.
    QPointer<orvixVisualizerForm> old(form);
    QAction* item = form->menuItem(QStringLiteral("roomSizeClick"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), QStringLiteral("RoomSize And Walls"));
    item->trigger();
    roomSize* dialog = form->roomSizeWindow();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Room Size"));
    EXPECT_EQ(dialog->lstWalls()->count(), 6);
    dialog->txtroomWidth()->setText(QStringLiteral("30"));
    app->context().show.showChanged = false;
    dialog->findChild<QPushButton*>(QStringLiteral("okButton"))->click();
    // The old window need not be gone when the click returns, so this keeps processing events
    // until it is.
    QTRY_VERIFY(old.isNull());
    EXPECT_EQ(app->context().show.extras.roomDimensions[0], 30.0f);
    EXPECT_TRUE(app->context().show.showChanged);
    // The rebuilt window is a new object and has to be fetched from the app. Its scene must start
    // from the width just stored, 30.
    orvixVisualizerForm* rebuilt = app->visualizer().window();
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_TRUE(rebuilt->isVisible());
    EXPECT_EQ(rebuilt->scene().getRoomWidth(), 30.0f);
}

TEST_F(VisualizerEditingAppTest, TheShippedCubeIsInsertedPickedAndDeleted)
{
    orvixVisualizerForm* form = openFromTools();
    ASSERT_NE(form, nullptr);
    QAction* load = form->menuItem(QStringLiteral("loadNewObjectClick"));
    ASSERT_NE(load, nullptr);
    load->trigger();
    frmInsertObject* insert = form->insertWindow();
    ASSERT_NE(insert, nullptr);
    EXPECT_EQ(insert->windowTitle(), QStringLiteral("Insert .3ds Object From File"));
    // The operator clicks the cube in the file list.
    QListView* files = insert->fileList();
    // The cast holds only while the list shows the file system model itself. A proxy model put
    // between them would make it invalid.
    auto* model = static_cast<QFileSystemModel*>(files->model());
    // QFileSystemModel reads a folder in the background, so the rows appear only after events have
    // been processed.
    QTRY_VERIFY(model->rowCount(files->rootIndex()) > 0);
    QModelIndex cube;
    for (int r = 0; r < model->rowCount(files->rootIndex()); ++r)
        if (model->fileName(model->index(r, 0, files->rootIndex())) == QStringLiteral("cube.3ds"))
            cube = model->index(r, 0, files->rootIndex());
    ASSERT_TRUE(cube.isValid());
    // visualRect answers in viewport coordinates, which is why the click goes to the viewport and
    // not to the list.
    QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, files->visualRect(cube).center());
    // A clicked file is first shown under the preview number. Inserting it removes that entry and
    // adds object 1, which is the entry at index 0 of the show's list.
    EXPECT_EQ(form->scene().objects().count(kPreviewObject), 1u);
    insert->findChild<QPushButton*>(QStringLiteral("CmdInsertCurrentModel"))->click();
    ShowState& show = app->context().show;
    ASSERT_EQ(show.extras.objectList.size(), 1u);
    // The stored path starts at the program folder and uses backslashes, not the full path of the
    // file clicked.
    EXPECT_EQ(show.extras.objectList[0].fileNamePath, "\\3dObjects\\cube.3ds");
    EXPECT_EQ(form->scene().objects().count(kPreviewObject), 0u);
    ASSERT_EQ(form->scene().objects().count(1), 1u);

    // Picked in the 3D view, then Delete and Yes.
    const VisualizerScene::Object& o = form->scene().objects().at(1);
    form->scene().objectPicked(ScenePick{o.position.x, o.position.y, o.position.z, 0, 0, 0, 1});
    EXPECT_EQ(form->objects().editedObject, 1);
    // The answer has to be queued before the key press, because the question is asked and answered
    // while the key is being handled.
    prompter.messageAnswers.push_back(MessageAnswer::Yes);
    form->view()->setFocus();
    QTest::keyClick(form->view(), Qt::Key_Delete);
    EXPECT_TRUE(show.extras.objectList.empty());
    EXPECT_EQ(form->scene().objects().count(1), 0u);
    const auto messages = prompter.messages();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back(), "Are you sure you would like to delete object 1");
}

TEST_F(VisualizerEditingAppTest, TheInsertColourComesFromTheColourDialogAndACancelKeepsIt)
{
    orvixVisualizerForm* form = openFromTools();
    ASSERT_NE(form, nullptr);
    form->menuItem(QStringLiteral("loadNewObjectClick"))->trigger();
    frmInsertObject* insert = form->insertWindow();
    ASSERT_NE(insert, nullptr);
    EXPECT_EQ(insert->chosenColour(), 0); // black until one is chosen
    // The answers are used in order, one for each dialog: first green, then an empty value that
    // stands for Cancel.
    prompter.colourAnswers = {0x00FF00, std::nullopt};
    insert->selectColorButton()->click();
    EXPECT_EQ(insert->chosenColour(), 0x00FF00);
    insert->selectColorButton()->click(); // cancelled
    EXPECT_EQ(insert->chosenColour(), 0x00FF00);
    ASSERT_FALSE(prompter.asked.empty());
    EXPECT_EQ(prompter.asked.back().kind, "colour");
    EXPECT_EQ(prompter.asked.back().text, "Select Color");
    // The preset is recorded as decimal text, so the green 0x00FF00 is compared as "65280".
    EXPECT_EQ(prompter.asked.back().preset, std::to_string(0x00FF00)); // the dialog starts on the colour held
}

TEST_F(VisualizerEditingAppTest, LockedUserModeRefusesTheInsertButKeepsTheViews)
{
    app->context().mainState.userMode = "User Only";
    orvixVisualizerForm* form = openFromTools();
    ASSERT_NE(form, nullptr);
    form->menuItem(QStringLiteral("loadNewObjectClick"))->trigger();
    frmInsertObject* insert = form->insertWindow();
    ASSERT_NE(insert, nullptr);
    // The file is chosen without going through the list, so that a model is ready and the empty
    // object list comes from the refused insert, not from a missing choice.
    insert->fileClicked(app->context().programFolder / "3dObjects" / "cube.3ds");
    insert->findChild<QPushButton*>(QStringLiteral("CmdInsertCurrentModel"))->click();
    EXPECT_TRUE(app->context().show.extras.objectList.empty());
    QAction* dense = form->menuItem(QStringLiteral("clkDenseFog"));
    dense->trigger();
    EXPECT_TRUE(dense->isChecked());
    // The fog densities exclude each other: low fog is marked when the window loads, and choosing
    // dense fog must clear that mark.
    EXPECT_FALSE(form->menuItem(QStringLiteral("clkLowFogDensity"))->isChecked());
}

TEST_F(VisualizerEditingAppTest, MenuItemsCarryTheirMarksAndCaptions)
{
    orvixVisualizerForm* form = openFromTools();
    ASSERT_NE(form, nullptr);
    const auto checked = [form](const char* name) { return form->menuItem(QString::fromLatin1(name))->isChecked(); };
    // As loaded: low beam detail, low fog, no shadows.
    EXPECT_TRUE(checked("clkBeamQualityLow"));
    EXPECT_TRUE(checked("clkLowFogDensity"));
    EXPECT_TRUE(checked("clkShadowsOff"));
    form->menuItem(QStringLiteral("clkHighBeamQuality"))->trigger();
    EXPECT_TRUE(checked("clkHighBeamQuality"));
    EXPECT_FALSE(checked("clkBeamQualityLow"));
    // The menu choice has to reach the fixtures in the scene as well as the check mark, here as a
    // beam quality of 18.
    EXPECT_EQ(form->scene().fixture(movingHead())->beamQuality, 18);
    form->menuItem(QStringLiteral("clkShadowsOn"))->trigger();
    EXPECT_TRUE(checked("clkShadowsOn"));
    EXPECT_FALSE(checked("clkShadowsOff"));
    EXPECT_TRUE(form->scene().shadows());
    QAction* viewMode = form->menuItem(QStringLiteral("clkViewMode"));
    viewMode->trigger();
    // The caption names the mode now in force, so it changes with each trigger and returns on the
    // second.
    EXPECT_EQ(viewMode->text(), QStringLiteral("Virtual View Mode"));
    EXPECT_TRUE(form->scene().virtualView());
    viewMode->trigger();
    EXPECT_EQ(viewMode->text(), QStringLiteral("Normal View Mode"));
    EXPECT_FALSE(viewMode->isChecked());
    EXPECT_FALSE(form->scene().virtualView());
    form->menuItem(QStringLiteral("autoRotate"))->trigger();
    EXPECT_TRUE(form->feed().autoRotationOn);
    // Choosing a fixed view must also stop the rotation, which would otherwise turn the scene away
    // from it again.
    form->menuItem(QStringLiteral("frontClick"))->trigger();
    EXPECT_FALSE(form->feed().autoRotationOn);
    EXPECT_EQ(form->scene().viewRotation().x, 0);
}

TEST_F(VisualizerEditingAppTest, ALabelClickNudgesThePickedHead)
{
    orvixVisualizerForm* form = openFromTools();
    ASSERT_NE(form, nullptr);
    form->menuItem(QStringLiteral("clkEditMode"))->trigger();
    const int32_t head = movingHead();
    form->scene().fixturePicked(ScenePick{form->scene().getFixturePositionX(head), 2.5f,
                                          form->scene().getFixturePositionZ(head), 0.03f, 0, 0, head});
    form->coordinates().box(1)->setText(QStringLiteral("2.5"));
    // The panel keeps its own copy of the box texts. Both are set to 2.5 so that the nudge starts
    // from the same number the box shows.
    form->panel().boxes[1] = "2.5";
    QTest::mouseClick(form->coordinates().label(1), Qt::LeftButton);
    // The label click takes the height from 2.5 to 4, stored as 400. The arrow then adds 0.1,
    // giving 4.1 and 410.
    EXPECT_EQ(form->coordinates().box(1)->text(), QStringLiteral("4"));
    EXPECT_EQ(app->context().show.fixtures[static_cast<std::size_t>(head)].fixtureBeamAngle, 400);
    QTest::mouseClick(form->coordinates().upArrow(1), Qt::LeftButton);
    EXPECT_EQ(form->coordinates().box(1)->text(), QStringLiteral("4.1"));
    EXPECT_EQ(app->context().show.fixtures[static_cast<std::size_t>(head)].fixtureBeamAngle, 410);
}

TEST_F(VisualizerEditingAppTest, DisconnectIsStoredInTheSettings)
{
    orvixVisualizerForm* form = openFromTools();
    ASSERT_NE(form, nullptr);
    QAction* detach = form->menuItem(QStringLiteral("clkDisconnect"));
    ASSERT_NE(detach, nullptr);
    EXPECT_FALSE(detach->isChecked());
    detach->trigger();
    EXPECT_TRUE(detach->isChecked());
    EXPECT_TRUE(app->context().settings.visualizerDisconnect());
    // Closing and opening again makes a window that can know the choice only from the settings.
    // The last trigger then checks that switching it off is stored too.
    app->visualizer().close();
    form = openFromTools();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->menuItem(QStringLiteral("clkDisconnect"))->isChecked());
    form->menuItem(QStringLiteral("clkDisconnect"))->trigger();
    EXPECT_FALSE(app->context().settings.visualizerDisconnect());
}

} // namespace
} // namespace brillor::test
