// The stage window's painting: a simulation tick marks for repainting exactly the tiles and
// matrix cells whose look changed, and painting that region alone leaves the same picture
// as painting the whole window: the live output over each tile's fixed parts.
#include "engine/patch/PatchBench.h"
#include "ui/patch/StageTilePainter.h"
#include "ui/patch/StageViewWindow.h"
#include "ui/core/WorkAreaCover.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>

#include <algorithm>
#include <functional>
#include <cmath>

namespace brillor::test {
namespace {

// Points inside a tile at full size, widget pixels from its corner: the left end of the
// intensity read-out (clear of its centred text) and the left end of the name label.
const QPoint kIntensity(45, 33);
const QPoint kName(4, 45);

struct PaintedStage : PatchBench {
    PaintedStage()
    {
        for (int i = 0; i < 3; ++i) {
            const int32_t f = place("D" + std::to_string(i + 1), "Dimmer", i + 1, {"dimmer"});
            fixture(f).fixtureIconLeft = 100 + 2000 * i;
        }
        layOutAll();
        window.stopSimulation();
        window.resize(600, 300);
    }
    // Starts the picture the way the window first shows: every tile painted once.
    void start()
    {
        shown = whole(); // the first paint also lays the window out at its size
        window.simulationTimerTick();
        shown = whole();
    }
    QImage whole()
    {
        QImage image(window.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::magenta);
        QPainter painter(&image);
        window.render(&painter);
        return image;
    }
    // Paints what the last tick marked over the picture, as the window's paint event would.
    void repaintTick()
    {
        const QRegion& dirty = window.lastTickRepaint();
        if (dirty.isEmpty())
            return;
        QPainter painter(&shown);
        window.render(&painter, dirty.boundingRect().topLeft(), dirty);
    }
    QRgb tilePixel(int32_t f, QPoint inTile) const { return shown.pixel(window.tileRect(f).topLeft() + inTile); }

    StageViewWindow window{stage};
    QImage shown;
};

TEST(StageViewPaint, ATickRepaintsOnlyTheTilesThatChangedLiveOrFixedParts)
{
    PaintedStage s;
    s.start();
    ASSERT_EQ(s.window.shownTileCount(), 3);
    EXPECT_EQ(s.tilePixel(2, kIntensity), qRgb(0, 0, 0));
    s.window.simulationTimerTick();
    EXPECT_TRUE(s.window.lastTickRepaint().isEmpty()) << "nothing changed, nothing repainted";

    // A live part: the level of fixture 2.
    s.ctx.show.dmxLevels[2] = 255;
    s.window.simulationTimerTick();
    EXPECT_EQ(s.window.lastTickRepaint(), QRegion(s.window.tileRect(2)));
    s.repaintTick();
    EXPECT_EQ(s.tilePixel(2, kIntensity), qRgb(255, 255, 255));
    EXPECT_EQ(s.shown, s.whole()) << "the repainted tile matches a whole paint";

    // A fixed part: the name colour of fixture 1 (red), with the level of 3 changing too.
    s.stage.icon(1).setBackcolor(0x0000FF);
    s.ctx.show.dmxLevels[3] = 128;
    s.window.simulationTimerTick();
    EXPECT_EQ(s.window.lastTickRepaint(), QRegion(s.window.tileRect(1)) + s.window.tileRect(3));
    s.repaintTick();
    EXPECT_EQ(s.tilePixel(1, kName), qRgb(255, 0, 0));
    EXPECT_EQ(s.tilePixel(3, kIntensity), qRgb(128, 128, 128));
    EXPECT_EQ(s.shown, s.whole());
}

TEST(StageViewPaint, TheBorderStaysOverTheLivePartsAtEverySize)
{
    // At 60 % the colour patch starts on the pixel row the border's top edge covers.
    PaintedStage s;
    s.stage.setIconSize(60);
    s.stage.icon(1).setWingHighLight(true); // light yellow
    s.ctx.show.dmxLevels[1] = 200;
    s.start();
    const QRect tile = s.window.tileRect(1);
    const QPoint topOfColourPatch(tile.width() * 3 / 4, 1);
    EXPECT_EQ(s.tilePixel(1, topOfColourPatch), qRgb(255, 255, 128));
    EXPECT_EQ(s.tilePixel(1, topOfColourPatch + QPoint(0, 4)), qRgb(255, 255, 255)) << "the patch itself";
}

// The intensity read-out stands out from the grey of its level, dark or light, at the
// default size: the text's strongest pixels against the background (the contrast ratio of
// relative luminances, as text legibility is judged).
TEST(StageViewPaint, TheIntensityReadOutIsLegibleOnEveryGrey)
{
    auto luminance = [](QRgb c) {
        auto channel = [](int v) {
            const double s = v / 255.0;
            return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
    };
    // The read-out's place in a full-size tile (660, 465, 570 x 165 twips).
    const QRect readOut(44, 31, 38, 11);
    for (const int level : {0, 60, 100, 120, 160, 200, 255}) {
        PaintedStage s;
        s.ctx.show.dmxLevels[1] = level;
        s.start();
        const QRgb back = qRgb(level, level, level);
        double best = 1;
        int textPixels = 0;
        for (int y = readOut.top(); y <= readOut.bottom(); ++y)
            for (int x = readOut.left(); x <= readOut.right(); ++x) {
                const QRgb c = s.tilePixel(1, QPoint(x, y));
                if (c == back)
                    continue;
                ++textPixels;
                const double a = luminance(c) + 0.05, b = luminance(back) + 0.05;
                best = std::max(best, std::max(a, b) / std::min(a, b));
            }
        EXPECT_GT(textPixels, 20) << "level " << level;
        EXPECT_GE(best, 4.0) << "level " << level;
    }
}

// On a crowded stage the window paints only what shows of each tile; the picture must be
// the one of every tile painted whole in order, after each change that moves, hides,
// renames or relights a tile.
TEST(StageViewPaint, CrowdedTilesLeaveThePictureOfEveryTilePaintedWhole)
{
    PaintedStage s;
    // Six more tiles in a staircase, each over part of the one before.
    for (int i = 0; i < 6; ++i) {
        const int32_t f = s.place("H" + std::to_string(i + 1), "Dimmer", 10 + i, {"dimmer"});
        s.fixture(f).fixtureIconLeft = 400 + 300 * i;
        s.fixture(f).fixtureIconTop = 200 * i;
    }
    s.layOutAll();
    auto stagePicture = [&] {
        QImage image(s.window.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::magenta);
        QPainter painter(&image);
        s.window.render(&painter, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        return image;
    };
    auto everyTileWhole = [&] {
        QImage image(s.window.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(QColor(0x40, 0x40, 0x40));
        QPainter painter(&image);
        StageTilePainter whole;
        whole.setPictureGeneration(s.stage.pictureGeneration());
        for (int32_t f = 1; f <= s.stage.iconCount(); ++f)
            if (const QRect r = s.window.tileRect(f); !r.isEmpty())
                whole.paint(painter, r.topLeft(), f, s.stage.icon(f), 1.0);
        return image;
    };
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    const std::vector<Step> steps = {
        {"as laid out", [] {}},
        {"a level under a later tile and one on top",
         [&] {
             s.ctx.show.dmxLevels[12] = 200;
             s.ctx.show.dmxLevels[15] = 90;
             s.window.simulationTimerTick();
         }},
        {"a tile renamed", [&] { s.stage.setFixtureName(6, "A much longer name than before"); }},
        {"a tile on top hidden", [&] { s.stage.setIconVisible(7, false); }},
        {"a tile moved off the others",
         [&] {
             s.fixture(5).fixtureIconLeft = 7000;
             s.stage.setFixturePosition();
         }},
        {"every tile smaller", [&] { s.stage.setIconSize(60); }},
        {"the window narrower than the stage", [&] { s.window.resize(300, 300); }},
    };
    QImage before;
    for (const Step& step : steps) {
        step.change();
        const QImage painted = stagePicture();
        EXPECT_EQ(painted, everyTileWhole()) << step.what;
        EXPECT_NE(painted, before) << step.what << " shows";
        before = painted;
    }
}

TEST(StageViewPaint, MatrixCellsFollowTheMixedColourEveryTick)
{
    PaintedStage s;
    // Two pixels of a 2 x 1 matrix "M" at channels 10 and 13.
    for (int32_t x = 1; x <= 2; ++x) {
        const int32_t f = s.place("P" + std::to_string(x), "Pixel", 7 + 3 * x, {"red", "green", "blue"});
        s.fixture(f).fixtureMatrixFlag = "YesMatrix";
        s.fixture(f).fixtureMatrixName = "M";
        s.fixture(f).fixtureView = "M";
        s.fixture(f).fixtureMatrixX = x;
        s.fixture(f).fixtureMatrixY = 1;
    }
    s.layOutAll();
    s.whole(); // lays the window out at its size
    s.stage.changeFixtureLayer("M");
    s.start();
    const QRect m = s.window.matrixRect();
    ASSERT_FALSE(m.isEmpty());
    auto cellCentre = [&](int32_t column) {
        const StageView::CellRect c = s.stage.matrixCellRect(column, 0);
        return m.topLeft() + QPoint((c.left + c.width / 2) / StageViewWindow::kTwipsPerPixel,
                                    (c.top + c.height / 2) / StageViewWindow::kTwipsPerPixel);
    };
    EXPECT_EQ(s.shown.pixel(cellCentre(1)), qRgb(0, 0, 0));

    const int32_t red = s.ctx.show.fixtureTypeSlot(2).redChannel;
    s.ctx.show.channelValueText[static_cast<std::size_t>(13 + red)] = "255"; // the second pixel turns red
    s.window.simulationTimerTick();
    const QRegion& dirty = s.window.lastTickRepaint();
    EXPECT_TRUE(dirty.contains(cellCentre(1)));
    EXPECT_FALSE(dirty.contains(cellCentre(0))) << "the unchanged cell is left alone";
    s.repaintTick();
    EXPECT_EQ(s.shown.pixel(cellCentre(1)), qRgb(255, 0, 0));
    EXPECT_EQ(s.shown, s.whole());
    s.window.simulationTimerTick();
    EXPECT_TRUE(s.window.lastTickRepaint().isEmpty());
}

// The simulation runs from the output ticks, once every 65 ms of them, while the window
// shows: it rests while nothing moves, wakes when a level moves, stays still while hidden
// and runs at once when shown again; a stopped one stays stopped.
TEST(StageViewPaint, TheSimulationRunsFromTheOutputTickAtItsOwnPace)
{
    PatchBench bench;
    for (int i = 0; i < 3; ++i) {
        const int32_t f = bench.place("D" + std::to_string(i + 1), "Dimmer", i + 1, {"dimmer"});
        bench.fixture(f).fixtureIconLeft = 100 + 2000 * i;
    }
    bench.layOutAll();
    bench.stage.setSimulationTimer(true);
    StageViewWindow window{bench.stage};
    window.resize(600, 300);
    window.show();
    window.simulationTimerTick(); // every tile's first look
    window.outputTick(1000);
    EXPECT_TRUE(window.simulationResting()) << "nothing moved";

    bench.ctx.show.dmxLevels[2] = 255;
    window.outputTick(1025);
    EXPECT_TRUE(window.lastTickRepaint().isEmpty()) << "25 ms on: not yet";
    window.outputTick(1075);
    EXPECT_EQ(window.lastTickRepaint(), QRegion(window.tileRect(2))) << "the moved level woke it";
    EXPECT_FALSE(window.simulationResting());

    window.hide();
    bench.ctx.show.dmxLevels[3] = 128;
    for (int64_t t = 1100; t < 1400; t += 25)
        window.outputTick(t);
    EXPECT_EQ(window.lastTickRepaint(), QRegion(window.tileRect(2))) << "hidden, it stays still";
    window.show();
    window.outputTick(1400);
    EXPECT_EQ(window.lastTickRepaint(), QRegion(window.tileRect(3))) << "shown again, the next output tick runs it";

    window.stopSimulation();
    bench.ctx.show.dmxLevels[1] = 50;
    for (int64_t t = 1425; t < 1700; t += 25)
        window.outputTick(t);
    EXPECT_EQ(window.lastTickRepaint(), QRegion(window.tileRect(3))) << "a stopped simulation stays stopped";
}

// A stage the other windows of the work area wholly cover draws for nobody: its simulation
// waits while levels move (a held mouse excepted), and catches up at the first pace once
// a corner of it shows again.
TEST(StageViewPaint, ACoveredStageWaitsAndCatchesUpOnceUncovered)
{
    PatchBench bench;
    for (int i = 0; i < 2; ++i) {
        const int32_t f = bench.place("D" + std::to_string(i + 1), "Dimmer", i + 1, {"dimmer"});
        bench.fixture(f).fixtureIconLeft = 100 + 2000 * i;
    }
    bench.layOutAll();
    bench.stage.setSimulationTimer(true);
    QMdiArea area;
    area.resize(800, 500);
    auto* window = new StageViewWindow(bench.stage);
    QMdiSubWindow* stageFrame = area.addSubWindow(window);
    stageFrame->setGeometry(20, 20, 600, 300);
    auto* cover = new QWidget;
    QMdiSubWindow* coverFrame = area.addSubWindow(cover); // framed: its style may round its corners
    coverFrame->setGeometry(0, 0, 700, 400);
    area.show();
    stageFrame->show();
    window->simulationTimerTick(); // every tile's first look
    const QRegion firstLook = window->lastTickRepaint();
    coverFrame->show();
    coverFrame->raise();
    ASSERT_TRUE(coveredInWorkArea(*window));

    bench.ctx.show.dmxLevels[1] = 255;
    for (int64_t t = 1000; t < 1500; t += 25)
        window->outputTick(t);
    EXPECT_EQ(window->lastTickRepaint(), firstLook) << "covered, it left the moved level alone";
    EXPECT_EQ(bench.ctx.show.simulationPreviousLevels[1], 0) << "nor did it read the levels";

    bench.stage.mouseHeld = true;
    window->outputTick(1525);
    EXPECT_EQ(window->lastTickRepaint(), QRegion(window->tileRect(1))) << "a held mouse runs it all the same";
    bench.stage.mouseHeld = false;

    bench.ctx.show.dmxLevels[2] = 255;
    window->outputTick(1600);
    EXPECT_EQ(window->lastTickRepaint(), QRegion(window->tileRect(1))) << "covered again, it waits";
    coverFrame->move(0, 310); // a strip of the stage shows
    ASSERT_FALSE(coveredInWorkArea(*window));
    window->outputTick(1675);
    EXPECT_EQ(window->lastTickRepaint(), QRegion(window->tileRect(2))) << "uncovered, the next pace catches up";
}

} // namespace
} // namespace brillor::test
