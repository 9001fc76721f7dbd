// The preview picture's pixels on a small canvas (10 units a pixel): the tint of a colour,
// the OR of the shape, media across the whole width, an icon gobo, and the file written
// or removed.
#include "ui/programmer/SequencePreview.h"
#include "support/TempDir.h"

#include <QColor>
#include <QImage>
#include <gtest/gtest.h>

using namespace brillor;
using namespace brillor::test;

namespace {

const QSize kCanvas(109, 36);

QColor at(const QImage& image, int x, int y) { return image.pixelColor(x, y); }

QImage solid(QColor colour)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

PreviewPictures builtIn()
{
    PreviewPictures p;
    p.background = SequencePreview::background();
    p.gobo = SequencePreview::beamSpot();
    return p;
}

TEST(SequencePreview, RedWithCircleTintsAllAndOrsTheShape)
{
    PreviewParts parts;
    parts.previewColor = 255; // red
    parts.hasColorPart = parts.hasGoboPart = parts.hasShapePart = true;
    parts.builtInShape = 0;
    PreviewPictures pics = builtIn();
    pics.shape = SequencePreview::builtInShape(0);
    const QImage c = SequencePreview::paint(parts, pics, kCanvas);
    ASSERT_EQ(c.format(), QImage::Format_RGB32);

    // The beam spot's middle: white ANDed with red.
    EXPECT_EQ(at(c, 18, 18), QColor(255, 0, 0));
    // The background anywhere else keeps only its red.
    for (QPoint p : {QPoint(2, 2), QPoint(100, 30), QPoint(45, 18)}) {
        EXPECT_EQ(at(c, p.x(), p.y()).green(), 0) << p.x();
        EXPECT_EQ(at(c, p.x(), p.y()).blue(), 0) << p.x();
    }
    EXPECT_GT(at(c, 100, 3).red(), 0) << "the gradient shows through the tint";
    // The circle's line in the second slot is ORed on after the tint: white.
    bool white = false;
    for (int x = 36; x < 72; ++x)
        white = white || at(c, x, 18) == QColor(255, 255, 255);
    EXPECT_TRUE(white);
    // Nothing in the third slot beyond the tinted background.
    for (int x = 73; x < 109; ++x)
        EXPECT_EQ(at(c, x, 18).green(), 0) << x;
}

TEST(SequencePreview, MediaAloneFillsTheWidthAndInSlotThree)
{
    PreviewParts parts;
    parts.hasMediaPart = true;
    PreviewPictures pics = builtIn();
    pics.media = solid(QColor(0, 0, 255));
    const QImage alone = SequencePreview::paint(parts, pics, kCanvas);
    for (int x : {2, 50, 105})
        EXPECT_EQ(at(alone, x, 18).blue(), 255) << x;
    EXPECT_LT(at(alone, 50, 0).blue(), 255) << "above y 10 the background stays";

    parts.hasShapePart = true;
    pics.shape = QImage();
    const QImage third = SequencePreview::paint(parts, pics, kCanvas);
    EXPECT_LT(at(third, 20, 18).blue(), 255);
    EXPECT_EQ(at(third, 90, 18).blue(), 255);
}

TEST(SequencePreview, IconGoboAndColourAloneAndTheSwatch)
{
    PreviewPictures pics = builtIn();
    PreviewParts none;
    const QImage background = SequencePreview::paint(none, pics, kCanvas);

    PreviewParts icon;
    icon.hasColorPart = icon.hasGoboPart = icon.goboIsIcon = true;
    icon.previewColor = 255;
    EXPECT_EQ(SequencePreview::paint(icon, pics, kCanvas), background) << "no gobo, no colour box";

    PreviewParts colour;
    colour.hasColorPart = true;
    colour.previewColor = 0xFF0000; // blue, merged over the background
    const QImage merged = SequencePreview::paint(colour, pics, kCanvas);
    EXPECT_EQ(at(merged, 50, 18).blue(), 255);
    EXPECT_EQ(at(merged, 50, 18).red(), at(background, 50, 18).red());

    const QImage swatch = SequencePreview::colourSwatch(0x00FF00, QSize(25, 25));
    EXPECT_EQ(at(swatch, 12, 12), QColor(0, 255, 0));
}

TEST(SequencePreview, SavedWholeOrRemoved)
{
    TempDir dir;
    const auto base = dir / "Warm Wash";
    const QImage canvas = SequencePreview::paint(PreviewParts{}, builtIn(), kCanvas);
    ASSERT_EQ(SequencePreview::save(canvas, base, true), "");
    QImage back(QString::fromStdString((dir / "Warm Wash.bmp").string()));
    ASSERT_FALSE(back.isNull());
    EXPECT_EQ(back.size(), kCanvas);
    EXPECT_EQ(back.pixelColor(50, 2), canvas.pixelColor(50, 2));

    ASSERT_EQ(SequencePreview::save(canvas, base, false), "");
    EXPECT_FALSE(std::filesystem::exists(dir / "Warm Wash.bmp")) << "Enable clear removes the old picture";
    EXPECT_EQ(SequencePreview::save(canvas, base, false), "") << "nothing to remove is fine";
}

} // namespace
