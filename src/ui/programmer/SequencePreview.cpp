/*
 * Composes the small preview picture of a sequence button and stores it as a bitmap.
 * loadPictures() turns the chosen parts into images, paint() combines them on a black canvas with
 * bitwise raster operations, and save() writes or removes the file. A picture that cannot be
 * loaded becomes a null image, which paint() skips. Gobo, shape and media have slots side by side,
 * starting at 0, 360 and 720 canvas units.
 */
#include "ui/programmer/SequencePreview.h"

#include "engine/core/FileHelpers.h"
#include "ui/show/WindowsColour.h"

#include <QBuffer>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <system_error>

namespace brillor::SequencePreview {

namespace {

// A new QImage has undefined pixels, so the fill is needed. Black is also the neutral ground for
// OR: whatever is drawn on it keeps its own colour.
QImage blank(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    return image;
}

// An empty path and an unreadable file both give a null image.
QImage loadPicture(const std::filesystem::path& file)
{
    QImage image;
    if (!file.empty())
        image.load(QString::fromStdString(file.string())); // .bmp and .ico through Qt's plugins
    return image.isNull() ? QImage() : image.convertToFormat(QImage::Format_RGB32);
}

} // namespace

QSize canvasPixels()
{
    // 1090 x 420 twips inside a one-pixel sunken frame.
    return QSize(1090 / 15 - 2, 420 / 15 - 2);
}

QImage background()
{
    QImage image(71, 26, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        // Runs from grey 96 in the top row to 0 in the bottom one; row 13 gives 96 - 1248 / 25 =
        // 47. Dividing by height - 1 is what lets the last row reach 0.
        const int grey = 96 - 96 * y / (image.height() - 1);
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(grey, grey, grey));
    }
    return image;
}

QImage beamSpot()
{
    QImage image = blank(QSize(64, 64));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient g(QPointF(32, 32), 30);
    g.setColorAt(0.0, Qt::white);
    // White holds out to 0.6 of the radius, 18 pixels, then fades to black at 30, so the rim
    // vanishes when the spot is ORed onto the canvas.
    g.setColorAt(0.6, Qt::white);
    g.setColorAt(1.0, Qt::black);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(QPointF(32, 32), 30, 30);
    return image;
}

// White lines on black, so that OR adds only the lines. An index outside 0 to 4 gives an all-black
// image, which adds nothing.
QImage builtInShape(int index)
{
    QImage image = blank(QSize(64, 64));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 4));
    p.setBrush(Qt::NoBrush);
    switch (index) {
    case 0: // circle
        p.drawEllipse(QPointF(32, 32), 24, 24);
        break;
    case 1: { // figure eight
        QPainterPath path;
        // 65 points, the last on top of the first, close the curve. At i = 16, t is a quarter turn
        // and the point is (58, 32), the right end of the eight.
        for (int i = 0; i <= 64; ++i) {
            const double t = 2 * M_PI * i / 64;
            const QPointF pt(32 + 26 * std::sin(t), 32 + 24 * std::sin(t) * std::cos(t));
            i == 0 ? path.moveTo(pt) : path.lineTo(pt);
        }
        p.drawPath(path);
        break;
    }
    case 2: { // ballyhoo: a sweeping wave
        QPainterPath path;
        for (int i = 0; i <= 64; ++i) {
            // Two full waves between x = 6 and x = 58; i = 8 gives the first extreme at (12.5,
            // 52).
            const QPointF pt(6 + 52.0 * i / 64, 32 + 20 * std::sin(4 * M_PI * i / 64));
            i == 0 ? path.moveTo(pt) : path.lineTo(pt);
        }
        p.drawPath(path);
        break;
    }
    case 3: // vertical line
        p.drawLine(32, 6, 32, 58);
        break;
    case 4: // horizontal line
        p.drawLine(6, 32, 58, 32);
        break;
    default:
        break;
    }
    return image;
}

PreviewPictures loadPictures(const PreviewParts& parts, const QImage& liveMediaFrame)
{
    PreviewPictures pictures;
    pictures.background = background();
    // The beam spot is used only when no gobo file is named; a named file that fails to load
    // leaves the gobo null.
    pictures.gobo = parts.goboFile.empty() ? beamSpot() : loadPicture(parts.goboFile);
    // A built-in shape, index 0 or above, wins over a shape file.
    if (parts.builtInShape >= 0)
        pictures.shape = builtInShape(parts.builtInShape);
    else
        pictures.shape = loadPicture(parts.shapeFile);
    pictures.media = parts.mediaIsLiveFrame ? liveMediaFrame.convertToFormat(QImage::Format_RGB32)
                                            : loadPicture(parts.mediaFile);
    return pictures;
}

QImage paint(const PreviewParts& parts, const PreviewPictures& pictures, QSize size)
{
    QImage canvas = blank(size);
    QPainter p(&canvas);
    // Canvas units onto the inner pixels.
    p.scale(double(size.width()) / kUnitsWide, double(size.height()) / kUnitsHigh);
    const QRectF whole(0, 0, kUnitsWide, kUnitsHigh);
    if (!pictures.background.isNull())
        p.drawImage(whole, pictures.background);

    const QColor colour = fromWindowsColour(parts.previewColor);
    // Colour gets a bar across the full width only when it is the sole part. OR keeps the grey
    // ramp visible in it: red (255, 0, 0) over grey 47 becomes (255, 47, 47).
    if (parts.hasColorPart && !parts.hasGoboPart && !parts.hasShapePart && !parts.hasMediaPart) {
        p.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
        p.fillRect(QRectF(0, 10, kUnitsWide, 340), colour);
    }
    // An icon gobo skips both the picture and the tint, yet still counts as a gobo part in the
    // other tests.
    if (parts.hasGoboPart && !parts.goboIsIcon) {
        p.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
        if (!pictures.gobo.isNull())
            p.drawImage(QRectF(0, 10, 360, 350), pictures.gobo);
        // The colour tints everything painted so far; white leaves it as it is.
        p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
        p.fillRect(whole, colour);
    }
    // Back to OR after the tint, so that shape and media are added to the background instead of
    // masking it.
    p.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
    if (parts.hasShapePart && !pictures.shape.isNull())
        p.drawImage(QRectF(360, 10, 360, 350), pictures.shape);
    if (parts.hasMediaPart && !pictures.media.isNull()) {
        // Media takes the full width when it is the only part, otherwise the third slot.
        const bool alone = !parts.hasColorPart && !parts.hasGoboPart && !parts.hasShapePart;
        p.drawImage(alone ? QRectF(0, 10, kUnitsWide, 350) : QRectF(720, 10, 360, 350), pictures.media);
    }
    return canvas;
}

QImage colourSwatch(int32_t previewColor, QSize size)
{
    QImage swatch(size, QImage::Format_RGB32);
    swatch.fill(Qt::white);
    QPainter p(&swatch);
    // The operation is (NOT source) XOR destination, which over white gives back the colour
    // itself: 0x40 inverts to 0xBF, and 0xBF XOR 0xFF is 0x40. It depends on the white fill; over
    // black the result would be the inverted colour.
    p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    p.fillRect(swatch.rect(), fromWindowsColour(previewColor));
    return swatch;
}

// Returns an empty text on success, else the message to show. When not enabled, it removes an
// existing picture instead of writing one, and no file at all counts as success.
std::string save(const QImage& canvas, const std::filesystem::path& base, bool enabled)
{
    std::filesystem::path file = base;
    // Appended, not substituted, so a base name with a dot stays whole: "1.2" becomes "1.2.bmp".
    file += ".bmp";
    if (!enabled) {
        std::error_code ec;
        if (fileExists(file) && !std::filesystem::remove(file, ec))
            return "Error deleting the preview picture " + file.string() + ": " + ec.message();
        return {};
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The bitmap is encoded in memory first, so a failure here leaves the file on disk untouched.
    if (!canvas.save(&buffer, "BMP"))
        return "Error saving the preview picture " + file.string();
    const std::string error = writeFileAtomically(file, std::string_view(bytes.constData(), size_t(bytes.size())));
    return error.empty() ? error : "Error saving the preview picture " + file.string() + ": " + error;
}

} // namespace brillor::SequencePreview
