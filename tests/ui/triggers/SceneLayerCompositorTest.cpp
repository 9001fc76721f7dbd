// The output's layers drawn on the scene offscreen, with pictures made in the test: higher
// layers cover lower ones, a level blends, a rectangle places and sizes, colours adjust the
// picture, moved content keeps showing and a cleared layer shows nothing.
#include "ui/triggers/SceneLayerCompositor.h"

#include "support/TempDir.h"

#include "support/SolidPicture.h"

#include <gtest/gtest.h>

#include <QImage>

namespace brillor::test {
namespace {

namespace fs = std::filesystem;

fs::path picture(const TempDir& dir, const char* name, QColor colour) { return solidPicture(dir, name, colour); }

QColor at(SceneLayerCompositor& layers, int x, int y) { return layers.snapshot().pixelColor(x, y); }

TEST(SceneLayerCompositor, HigherLayersCoverLowerOnesAndLevelsBlend)
{
    TempDir dir;
    SceneLayerCompositor layers;
    layers.setOutputSize(320, 240);
    EXPECT_EQ(at(layers, 10, 10), QColor::fromRgb(SceneLayerCompositor::kBackground));
    layers.showPicture(100, picture(dir, "blue.bmp", Qt::blue), 255);
    layers.setRectangle(100, LayerRect{0, 0, 320, 240}, 255);
    layers.showPicture(150, picture(dir, "red.bmp", Qt::red), 255);
    layers.setRectangle(150, LayerRect{0, 0, 320, 240}, 255);
    EXPECT_EQ(at(layers, 160, 120), QColor(Qt::red));
    layers.setLevel(150, 128);
    const QColor blend = at(layers, 160, 120);
    EXPECT_NEAR(blend.red(), 128, 2);
    EXPECT_NEAR(blend.blue(), 127, 2);
    layers.setLevel(150, 0);
    EXPECT_EQ(at(layers, 160, 120), QColor(Qt::blue));
}

TEST(SceneLayerCompositor, RectanglesColoursMovesAndClears)
{
    TempDir dir;
    SceneLayerCompositor layers;
    layers.setOutputSize(320, 240);
    layers.showPicture(100, picture(dir, "blue.bmp", Qt::blue), 255);
    layers.setRectangle(100, LayerRect{0, 0, 320, 240}, 255);
    layers.showPicture(150, picture(dir, "red.bmp", Qt::red), 255);
    // The top-left quarter only, out past the left edge.
    layers.setRectangle(150, LayerRect{-80, 0, 160, 120}, 255);
    EXPECT_EQ(at(layers, 40, 60), QColor(Qt::red));
    EXPECT_EQ(at(layers, 100, 60), QColor(Qt::blue));
    EXPECT_EQ(at(layers, 40, 200), QColor(Qt::blue));
    // Colours: red turned a third of the way round is green.
    layers.setColour(150, ColourAdjustment::Hue, 120);
    EXPECT_EQ(at(layers, 40, 60), QColor(Qt::green));
    // Moved content keeps its place and colours on its new layer.
    layers.moveContent(150, 149);
    EXPECT_TRUE(layers.layerPicture(150).isNull());
    EXPECT_EQ(at(layers, 40, 60), QColor(Qt::green));
    layers.clearLayer(149);
    EXPECT_EQ(at(layers, 40, 60), QColor(Qt::blue));
    layers.clearLayer(100);
    EXPECT_EQ(at(layers, 40, 60), QColor::fromRgb(SceneLayerCompositor::kBackground));
}

} // namespace
} // namespace brillor::test
