// The pixel matrix in the running program on the demo show's "Wall" (8 x 4 RGB pixels at
// channels 101 to 196): the editor from the palette window's Matrix tab previewing a text
// into playback 1, the live preview following the pixels' output, and "Edit Matrix"
// renumbering the pixels and moving their stage icons.
#include "../app/TestApp.h"

#include "app/MatrixEditorWiring.h"
#include "app/PaletteWindowWiring.h"
#include "engine/palettes/PaletteController.h"
#include "engine/patch/StageView.h"
#include "ui/core/KeepOnScreen.h"
#include "ui/core/SkinnedButton.h"
#include "ui/core/WindowFactories.h"
#include "ui/effects/MatrixPicture.h"
#include "ui/effects/frmGondiMatrix.h"
#include "ui/effects/frmMatrixAddressing.h"
#include "engine/shell/TopBar.h"
#include "ui/mainwindow/frmPlayBackManager.h"
#include "ui/palettes/frmPalettes.h"
#include "ui/programmer/PrefrencesMenu.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gmock/gmock.h>

namespace brillor::test {
namespace {

constexpr int32_t kWallFirst = 101;

// The demo's Wall pixel at a cell (1-based), by its fixture record.
int32_t pixelAt(const ShowState& show, int32_t x, int32_t y)
{
    for (int32_t f = 1; f <= show.fixtureCount; ++f) {
        const PlacedFixture& p = show.fixtures[static_cast<std::size_t>(f)];
        if (p.fixtureMatrixName == "Wall" && p.fixtureMatrixX == x && p.fixtureMatrixY == y)
            return f;
    }
    return 0;
}

TEST_F(DemoApp, MatrixTabOpensTheEditorOnWallAndATextPreviewPlaysInPlaybackOne)
{
    driveOutputByHand();
    Context& ctx = app->context();
    PlaybackOperations& ops = ctx.playbackOperations;
    for (int32_t n = 1; n <= 8; ++n)
        if (ops.getChaserFlag(n))
            ops.stopLoadedSequence(n);
    ctx.show.currentPlayback = 1;

    app->topBar().programmingMode();
    frmPalettes* palettes = app->paletteWindow().showPalettes();
    ASSERT_NE(palettes, nullptr);
    palettes->tabButton(PaletteTabButton::Matrix)->click();
    frmGondiMatrix* editor = app->matrixEditor().editorWindow();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->windowTitle(), "Gondi Matrix ");
    EXPECT_EQ(editor->cmboMatrixList->text(), "Wall");
    EXPECT_EQ(editor->txtX->text(), "8");
    EXPECT_EQ(editor->txtY->text(), "4");

    QTest::mouseClick(editor->cmdText, Qt::LeftButton);
    EXPECT_EQ(editor->cmdText->themeColour(), 255);
    editor->TxtMsg->clear();
    QTest::keyClicks(editor->TxtMsg, QStringLiteral("Hi"));
    QTest::mouseClick(editor->cmdPreview, Qt::LeftButton);

    MatrixEditorModel& model = app->matrixEditor().editor();
    const int32_t tw = app->matrixEditor().raster().textWidth("Hi", model.font);
    ASSERT_GT(tw, 0);
    EXPECT_EQ(ops.getMaxSteps(1), 8 + tw + 1);
    EXPECT_TRUE(ops.getChaserFlag(1));

    // A few ticks on, every cell of the preview shows its pixel's mixed colour.
    for (int32_t i = 0; i < 6; ++i)
        ctx.outputLoop.tick(ctx.outputLoop.lastTickMs() + 50);
    ASSERT_GT(model.stepLabel(), 0);
    editor->refreshPreview();
    for (int32_t y = 1; y <= 4; ++y)
        for (int32_t x = 1; x <= 8; ++x) {
            const int32_t f = pixelAt(ctx.show, x, y);
            ASSERT_GT(f, 0);
            const int32_t red = ctx.show.fixtures[static_cast<std::size_t>(f)].fixtureStartChannel;
            const auto level = [&](int32_t c) { return ctx.show.dmxLevels[static_cast<std::size_t>(c)]; };
            const int32_t live = level(red) + 256 * level(red + 1) + 65536 * level(red + 2);
            EXPECT_EQ(editor->PicMatrix->shownColour(x - 1, y - 1), live) << x << "," << y;
        }
}

TEST_F(DemoApp, EditMatrixRenumbersRightToLeftAndMovesTheStageIcon)
{
    Context& ctx = app->context();
    emit app->advancedMenu().aboutToShow();
    QAction* item = app->advancedMenu().item("clkViewGondiPixel");
    ASSERT_NE(item, nullptr);
    item->trigger();
    frmGondiMatrix* editor = app->matrixEditor().editorWindow();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->cmboMatrixList->text(), "Wall");

    QTest::mouseClick(editor->cmdEditMatrix, Qt::LeftButton);
    frmMatrixAddressing* addressing = app->matrixEditor().addressingWindow();
    ASSERT_NE(addressing, nullptr);
    EXPECT_TRUE(addressing->isVisible());
    EXPECT_EQ(addressing->windowTitle(), "Matrix Addressing");
    EXPECT_EQ(addressing->lblMatrixName->text(), "Wall");
    ASSERT_EQ(app->matrixEditor().addressing().pixels().size(), 32u);

    const int32_t first = app->matrixEditor().addressing().pixels().front();
    EXPECT_EQ(ctx.show.fixtures[static_cast<std::size_t>(first)].fixtureStartChannel, kWallFirst);
    ctx.show.showChanged = false;
    emit addressing->cmdLeftRight->itemChosen(1); // "Right To Left"
    const PlacedFixture& pixel = ctx.show.fixtures[static_cast<std::size_t>(first)];
    EXPECT_EQ(pixel.fixtureMatrixX, 8);
    EXPECT_EQ(pixel.fixtureMatrixY, 1);
    EXPECT_EQ(pixel.fixtureIconLeft, 270 * 7);
    EXPECT_EQ(pixel.fixtureIconTop, 0);
    EXPECT_TRUE(ctx.show.showChanged);
    // The stage shows the matrix with the icon at its new place.
    StageView& stage = app->stage();
    stage.changeFixtureLayer("Wall");
    EXPECT_EQ(stage.returnFixtureAtMatrixCell(7, 0), first);
}

TEST_F(DemoApp, TheMatrixWindowsOpenByTheirNames)
{
    QWidget* editor = app->windows().open("matrix:brillor");
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(app->matrixEditor().editor().caption(), "Wall");
    EXPECT_EQ(app->matrixEditor().editor().TxtMsg, "Brillor");
    EXPECT_GT(app->context().playbackOperations.getMaxSteps(1), 8);
    // The two painted cells are in the first step the playback holds.
    EXPECT_EQ(app->context().playbackOperations.sendChaserValueFromPlayback(kWallFirst, 1, 1), 255);
    EXPECT_EQ(app->context().playbackOperations.sendChaserValueFromPlayback(kWallFirst + 4, 1, 1), 255);
    QWidget* addressing = app->windows().open("matrix-addressing");
    ASSERT_NE(addressing, nullptr);
    EXPECT_EQ(app->matrixEditor().addressing().pixels().size(), 32u);
    // All of it on the screen, its title bar and close button in reach.
    const QRect area = windowWorkArea(*addressing);
    EXPECT_TRUE(area.contains(addressing->frameGeometry()))
        << addressing->frameGeometry().y() << "+" << addressing->frameGeometry().height() << " in " << area.y() << "+"
        << area.height();
    // Left hanging off the bottom, it comes back whole when it is asked for again.
    addressing->move(addressing->x(), area.bottom() - 20);
    ASSERT_EQ(app->windows().open("matrix-addressing"), addressing);
    EXPECT_TRUE(area.contains(addressing->frameGeometry())) << addressing->frameGeometry().y();
}

} // namespace
} // namespace brillor::test
