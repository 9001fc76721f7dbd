// The matrix editor's Color mode in the running program on the demo's "Wall" (8 x 4 RGB
// pixels from channel 101): "Gradient" previewed into playback 1, the pointer bar worked
// with the mouse, and the typed boxes kept in range.
#include "../app/TestApp.h"

#include "app/MatrixEditorWiring.h"
#include "engine/effects/MatrixEditorModel.h"
#include "ui/core/SkinnedButton.h"
#include "ui/core/WindowFactories.h"
#include "ui/effects/GradientPointerBar.h"
#include "ui/effects/frmGondiMatrix.h"
#include "ui/effects/frmImage1Matrix.h"
#include "ui/mainwindow/frmPlayBackManager.h"
#include "engine/mainwindow/PlaybackOperations.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>

#include <gmock/gmock.h>

#include <algorithm>
#include <vector>

namespace brillor::test {
namespace {

constexpr int32_t kWallFirst = 101;

void mouse(QWidget* w, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, QPoint at)
{
    QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// A left drag of a marker by its middle to a point of the bar.
void dragMarker(GradientPointerBar* bar, int32_t k, QPoint to)
{
    PointerMarker* m = bar->picPointer(k);
    ASSERT_NE(m, nullptr);
    const QPoint grip(m->width() / 2, 10);
    mouse(m, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, grip);
    for (int step = 0; step < 2; ++step)
        mouse(m, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, m->mapFrom(bar, to));
    mouse(m, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, m->mapFrom(bar, to));
}

struct ColourPanelApp : DemoApp {
    frmGondiMatrix* openInColour()
    {
        driveOutputByHand();
        PlaybackOperations& ops = app->context().playbackOperations;
        for (int32_t n = 1; n <= 8; ++n)
            if (ops.getChaserFlag(n))
                ops.stopLoadedSequence(n);
        app->context().show.currentPlayback = 1;
        app->windows().open("matrix");
        frmGondiMatrix* editor = app->matrixEditor().editorWindow();
        if (editor)
            QTest::mouseClick(editor->cmdColor, Qt::LeftButton);
        return editor;
    }
    int32_t level(int32_t channel, int32_t step)
    {
        return app->context().playbackOperations.sendChaserValueFromPlayback(channel, step, 1);
    }
};

TEST_F(ColourPanelApp, GradientAtZeroRunsFromRedAtTheFirstColumnToBlueAtTheLast)
{
    frmGondiMatrix* editor = openInColour();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->cmboMatrixList->text(), "Wall");
    EXPECT_EQ(editor->cmdColor->themeColour(), 255);
    EXPECT_TRUE(editor->colourPanel->isVisible());
    QTest::mouseClick(editor->colourPanel->cmdOption, Qt::LeftButton);
    EXPECT_EQ(editor->colourPanel->cmdOption->themeColour(), 255);
    EXPECT_EQ(editor->colourPanel->cmdCircle->themeColour(), 16512);
    EXPECT_EQ(app->context().playbackOperations.getMaxSteps(1), 10);
    for (int32_t row = 0; row < 4; ++row) {
        const int32_t first = kWallFirst + 3 * 8 * row;
        const int32_t last = first + 3 * 7;
        EXPECT_GT(level(first, 1), 200) << row;
        EXPECT_LT(level(first + 2, 1), 60) << row;
        EXPECT_LT(level(last, 1), 60) << row;
        EXPECT_GT(level(last + 2, 1), 200) << row;
    }
    // "Circle Effect": three steps, the top-left pixel on the outer ring mostly green, then
    // blue, then red.
    QTest::mouseClick(editor->colourPanel->cmdCircle, Qt::LeftButton);
    EXPECT_EQ(editor->colourPanel->cmdCircle->themeColour(), 255);
    EXPECT_EQ(editor->colourPanel->cmdOption->themeColour(), 16512);
    ASSERT_EQ(app->context().playbackOperations.getMaxSteps(1), 3);
    const int32_t outer[] = {kWallFirst + 1, kWallFirst + 2, kWallFirst};
    for (int32_t step = 1; step <= 3; ++step)
        EXPECT_GT(level(outer[step - 1], step), 200) << step;
}

// "Preview" in Color mode before any of the three effects ran has no colours to show: the
// wall's playback keeps its steps and levels.
TEST_F(ColourPanelApp, PreviewBeforeAnEffectIsPickedLeavesTheWallAlone)
{
    frmGondiMatrix* editor = openInColour();
    ASSERT_NE(editor, nullptr);
    // The wall shows the text mode's frames first.
    QTest::mouseClick(editor->cmdText, Qt::LeftButton);
    QTest::mouseClick(editor->cmdPreview, Qt::LeftButton);
    QTest::mouseClick(editor->cmdColor, Qt::LeftButton);
    ASSERT_EQ(editor->cmdColor->themeColour(), 255);
    PlaybackOperations& ops = app->context().playbackOperations;
    const int32_t steps = ops.getMaxSteps(1);
    std::vector<int32_t> before;
    for (int32_t c = kWallFirst; c < kWallFirst + 96; ++c)
        before.push_back(level(c, 1));
    ASSERT_TRUE(std::any_of(before.begin(), before.end(), [](int32_t v) { return v > 0; }));

    QTest::mouseClick(editor->cmdPreview, Qt::LeftButton);
    EXPECT_EQ(ops.getMaxSteps(1), steps);
    std::vector<int32_t> after;
    for (int32_t c = kWallFirst; c < kWallFirst + 96; ++c)
        after.push_back(level(c, 1));
    EXPECT_EQ(after, before);

    // Once an effect ran, Preview shows it again.
    QTest::mouseClick(editor->colourPanel->cmdOption, Qt::LeftButton);
    QTest::mouseClick(editor->cmdPreview, Qt::LeftButton);
    EXPECT_EQ(ops.getMaxSteps(1), 10);
    EXPECT_GT(level(kWallFirst, 1), 200);
}

TEST_F(ColourPanelApp, TheMouseAddsAPointerFromTheSpareAndDeletesOneFromItsMenu)
{
    frmGondiMatrix* editor = openInColour();
    ASSERT_NE(editor, nullptr);
    frmImage1Matrix* panel = editor->colourPanel;
    GradientPointerBar* bar = panel->fraPointer;
    const GradientPointers& pointers = app->matrixEditor().editor().colourPanel.pointers;
    ASSERT_EQ(bar->markerCount(), 4);

    // The spare dragged to the middle of the bar (2360 twips) becomes a fourth pointer.
    dragMarker(bar, 4, QPoint(2360 / 15, 30));
    ASSERT_EQ(pointers.pointerCount(), 4);
    EXPECT_NEAR(pointers.gradientPointers[3].position, 50, 0.5);
    EXPECT_EQ(bar->markerCount(), 5);
    EXPECT_EQ(bar->picPointer(5)->x(), GradientPointers::kSourceLeft / 15);
    // Dragged by its middle, the marker's middle follows the cursor.
    EXPECT_NEAR(bar->picPointer(4)->x() + bar->picPointer(4)->width() / 2, 2360 / 15, 1);

    // No menu on the spare; "Delete" on pointer 2 leaves red, blue and the black one.
    mouse(bar->picPointer(5), QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, QPoint(5, 5));
    EXPECT_FALSE(panel->mnuPointer->isVisible());
    mouse(bar->picPointer(2), QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, QPoint(5, 5));
    EXPECT_TRUE(panel->mnuPointer->isVisible());
    panel->mnuPointer->actions().front()->trigger();
    panel->mnuPointer->hide();
    EXPECT_EQ(pointers.pointerCount(), 3);
    EXPECT_EQ(bar->markerCount(), 4);
    EXPECT_EQ(pointers.gradientPointers[1].colour, 0xFF0000);
}

TEST_F(ColourPanelApp, TypedBoxesAreKeptInRange)
{
    frmGondiMatrix* editor = openInColour();
    ASSERT_NE(editor, nullptr);
    frmImage1Matrix* panel = editor->colourPanel;
    MatrixEditorModel& model = app->matrixEditor().editor();

    QLineEdit* snap = panel->cboPointers->lineEdit();
    snap->selectAll();
    QTest::keyClicks(snap, QStringLiteral("10"));
    EXPECT_EQ(model.colourPanel.pointers.intSnapCount, 9);
    EXPECT_EQ(model.colourPanel.pointers.snapPositions.size(), 10u);
    snap->selectAll();
    QTest::keyClicks(snap, QStringLiteral("3x0"));
    EXPECT_EQ(snap->text(), "30");
    EXPECT_EQ(model.colourPanel.pointers.intSnapCount, 25);
    // Choosing from the list changes nothing.
    panel->cboPointers->setCurrentIndex(4);
    EXPECT_EQ(model.colourPanel.pointers.intSnapCount, 25);

    QLineEdit* red = editor->txtColorDec[0];
    red->selectAll();
    QTest::keyClicks(red, QStringLiteral("300"));
    EXPECT_EQ(red->text(), "255");
    EXPECT_EQ(model.slider(0), 255);
    red->selectAll();
    QTest::keyClick(red, Qt::Key_Backspace);
    EXPECT_EQ(red->text(), "0");
    EXPECT_EQ(model.slider(0), 0);

    // An angle that is no number draws as 0.
    panel->txtGradAngle->selectAll();
    QTest::keyClicks(panel->txtGradAngle, QStringLiteral("abc"));
    QTest::mouseClick(panel->cmdOption, Qt::LeftButton);
    EXPECT_EQ(model.pictures.PicFrom.colour(0, 0), model.colourPanel.pointers.gradientPointers[0].colour);
    EXPECT_GT(level(kWallFirst + 2 + 21, 1), 200);
}

TEST_F(DemoApp, TheColourModeOpensByItsName)
{
    QWidget* w = app->windows().open("matrix-color");
    ASSERT_NE(w, nullptr);
    const MatrixEditorModel& model = app->matrixEditor().editor();
    EXPECT_EQ(model.mode(), MatrixMode::Color);
    EXPECT_EQ(model.caption(), "Wall");
    EXPECT_EQ(model.colourOption, ColourOption::Gradient);
    EXPECT_EQ(model.pictures.PicFrom.width, 16);
    EXPECT_EQ(app->context().playbackOperations.getMaxSteps(1), 10);
}

} // namespace
} // namespace brillor::test
