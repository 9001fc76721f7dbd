/*
 * Decodes picture bytes through QImage and converts between QImage and the engine's DibBuffer,
 * four bytes a pixel. decode() loads the bytes and passes the image to dibFromImage();
 * imageFromDib() goes the other way.
 */
#include "ui/effects/QtPictureDecoder.h"

#include <QImage>

#include <limits>

namespace brillor {

DibBuffer dibFromImage(const QImage& image)
{
    // Converting first gives one layout whatever the source format, palette images included, so
    // the loop may read each line as QRgb.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    DibBuffer out(argb.width(), argb.height());
    // Format_ARGB32 holds each pixel as one 32-bit number 0xAARRGGBB: blue, green, red,
    // alpha in memory on this little-endian machine, the bitmap's own order.
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            const QRgb c = line[x];
            const std::size_t at = out.offset(x, y);
            out.bytes[at] = static_cast<uint8_t>(qBlue(c));
            out.bytes[at + 1] = static_cast<uint8_t>(qGreen(c));
            out.bytes[at + 2] = static_cast<uint8_t>(qRed(c));
            out.bytes[at + 3] = static_cast<uint8_t>(qAlpha(c));
        }
    }
    return out;
}

QImage imageFromDib(const DibBuffer& buffer)
{
    QImage image(buffer.width, buffer.height, QImage::Format_RGB32);
    for (int y = 0; y < buffer.height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < buffer.width; ++x) {
            const std::size_t at = buffer.offset(x, y);
            // The bytes are read back in reverse: 10, 20, 30 become red 30, green 20, blue 10.
            // qRgb() sets alpha to 255, so the fourth byte plays no part.
            line[x] = qRgb(buffer.bytes[at + 2], buffer.bytes[at + 1], buffer.bytes[at]);
        }
    }
    return image;
}

std::optional<DibBuffer> QtPictureDecoder::decode(std::string_view bytes)
{
    // The length is passed on as an int, so a size beyond its range is refused before the cast
    // could change it.
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return std::nullopt;
    QImage image;
    if (!image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size())) ||
        image.isNull())
        return std::nullopt;
    return dibFromImage(image);
}

} // namespace brillor
