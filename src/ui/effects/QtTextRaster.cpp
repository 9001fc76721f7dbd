/*
 * Measures and draws text with Qt, using the same qtFont() settings for both so that a measured
 * width fits the drawn text. render() paints into a QImage and copies it out as colour numbers,
 * top row first.
 */
#include "ui/effects/QtTextRaster.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

namespace brillor {

namespace {

QFont qtFont(const TextFont& font, bool antialias)
{
    QFont f(QString::fromStdString(font.name));
    // QFont takes only point sizes above 0, so 0 and negative sizes become 1.
    f.setPointSize(std::max(font.size, 1));
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setStyleStrategy(antialias ? QFont::PreferAntialias : QFont::NoAntialias);
    return f;
}

// Red is in the low byte: 255 is pure red, 65280 pure green, 16711680 pure blue.
QColor qtColour(int32_t colour) { return QColor(colour & 255, (colour >> 8) & 255, (colour >> 16) & 255); }

} // namespace

int32_t QtTextRaster::textWidth(const std::string& text, const TextFont& font)
{
    // Measured on an image, so the width is in the image's pixels rather than the screen's.
    QImage probe(1, 1, QImage::Format_RGB32);
    return QFontMetrics(qtFont(font, antialias), &probe).horizontalAdvance(QString::fromStdString(text));
}

TextSurface QtTextRaster::render(const std::string& text, const TextFont& font, int32_t textColour,
                                 int32_t backColour, int32_t width, int32_t height, int32_t x, int32_t y)
{
    TextSurface surface{std::max(width, 0), std::max(height, 0), {}};
    // An empty area returns at once with no pixels, as a QImage without width or height could not
    // be painted on.
    if (surface.width == 0 || surface.height == 0)
        return surface;
    QImage image(surface.width, surface.height, QImage::Format_RGB32);
    image.fill(qtColour(backColour));
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::TextAntialiasing, antialias);
        p.setFont(qtFont(font, antialias));
        p.setPen(qtColour(textColour));
        const QFontMetrics metrics(p.font());
        // drawText() places the baseline, so the ascent is added to make y the top of the text
        // line.
        p.drawText(x, y + metrics.ascent(), QString::fromStdString(text));
    }
    surface.pixels.reserve(static_cast<std::size_t>(surface.width) * static_cast<std::size_t>(surface.height));
    for (int32_t row = 0; row < surface.height; ++row) {
        // Packed in the order qtColour() reads, so a colour comes back as the same number; the
        // pixel at row, col lands at row * width + col.
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(row));
        for (int32_t col = 0; col < surface.width; ++col)
            surface.pixels.push_back(qRed(line[col]) + 256 * qGreen(line[col]) + 65536 * qBlue(line[col]));
    }
    return surface;
}

} // namespace brillor
