/*
 * Paints a vertical run of colour bands with two captions turned to read upwards onto a picture
 * held by pointer. Changing either end colour repaints at once if a picture is set; otherwise the
 * colour waits for the next Draw.
 */
#include "ui/shell/cLogo.h"

#include "engine/shell/GradientBands.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

namespace brillor {

namespace {
// Red sits in the lowest byte: 0xFF8000 gives red 0, green 128, blue 255. Bits above the third
// byte are ignored.
QColor toColour(int32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
int32_t fromColour(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }
} // namespace

cLogo::cLogo() : end_(fromColour(QGuiApplication::palette().color(QPalette::Button))) {}

void cLogo::setStartColor(int32_t colour)
{
    if (colour == start_)
        return;
    start_ = colour;
    if (picture_)
        Draw();
}

void cLogo::setEndColor(int32_t colour)
{
    if (colour == end_)
        return;
    end_ = colour;
    if (picture_)
        Draw();
}

void cLogo::Draw()
{
    if (!picture_ || picture_->isNull())
        return;
    const GradientPicture g = gradientBands(picture_->width(), picture_->height(), start_, end_);
    if (g.bands.empty())
        return;
    // Counts only real paints; a missing or null picture or an empty band list has returned before
    // this.
    ++paints_;
    QPainter painter(picture_);
    for (const GradientBand& band : g.bands)
        painter.fillRect(QRect(0, band.top, g.width, band.bottom - band.top), toColour(band.colour));
    QFont font = painter.font();
    font.setBold(true);
    font.setStyleStrategy(QFont::PreferAntialias);
    painter.setFont(font);
    painter.setPen(Qt::white);
    // The captions run upwards from their reference points.
    auto upwards = [&](int y, const QString& text) {
        painter.save();
        // After the turn, text starts at y and runs up. Drawing the baseline one ascent in puts
        // the letters' top edge at captionX.
        painter.translate(g.captionX, y);
        painter.rotate(-90);
        painter.drawText(0, painter.fontMetrics().ascent(), text);
        painter.restore();
    };
    upwards(g.captionY, Caption);
    upwards(g.secondCaptionY, secondCaption);
}

} // namespace brillor
