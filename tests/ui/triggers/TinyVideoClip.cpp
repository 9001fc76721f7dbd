/*
 * Builds a whole AVI of JPEG pictures in memory and writes it with one call. All the pictures are
 * encoded first, because the headers need their count and the largest size. The helpers append
 * little-endian numbers and wrap bytes as RIFF chunks, nested from the inside out since a chunk's
 * size stands before its data. A picture that fails to encode ends the work before the file is
 * opened.
 */
#include "TinyVideoClip.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>

#include <algorithm>
#include <cstdint>

namespace brillor::test {

namespace {
void put32(QByteArray& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.append(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void put16(QByteArray& out, uint16_t v)
{
    out.append(static_cast<char>(v & 0xFF));
    out.append(static_cast<char>(v >> 8));
}

// The size field counts the data alone, without the eight bytes of id and size or the pad byte.
// The id must hold at least four characters.
QByteArray chunk(const char* id, const QByteArray& data)
{
    QByteArray out(id, 4);
    put32(out, static_cast<uint32_t>(data.size()));
    out += data;
    // RIFF keeps chunks at even offsets: 5 bytes of data are stored as size 5 but take 4 + 4 + 5 +
    // 1 = 14 bytes.
    if (data.size() % 2)
        out.append('\0');
    return out;
}

QByteArray list(const char* type, const QByteArray& data) { return chunk("LIST", QByteArray(type, 4) + data); }
} // namespace

bool writeTinyVideoClip(const QString& file, const std::vector<QColor>& frames, int framesPerSecond, int width,
                        int height)
{
    std::vector<QByteArray> pictures;
    for (const QColor& colour : frames) {
        QImage picture(width, height, QImage::Format_RGB32);
        picture.fill(colour);
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        if (!picture.save(&buffer, "JPG", 90))
            return false;
        pictures.push_back(jpeg);
    }
    uint32_t largest = 0;
    for (const QByteArray& p : pictures)
        largest = std::max(largest, static_cast<uint32_t>(p.size()));
    const auto count = static_cast<uint32_t>(pictures.size());
    const auto w = static_cast<uint32_t>(width);
    const auto h = static_cast<uint32_t>(height);

    QByteArray main; // the file's header: timing, sizes, one stream, an index
    // Microseconds per frame, cut to a whole number: 30 frames per second give 33333. The rate
    // must not be zero.
    put32(main, static_cast<uint32_t>(1000000 / framesPerSecond));
    put32(main, largest * static_cast<uint32_t>(framesPerSecond));
    put32(main, 0);
    put32(main, 0x10);
    put32(main, count);
    put32(main, 0);
    put32(main, 1);
    put32(main, largest);
    put32(main, w);
    put32(main, h);
    for (int i = 0; i < 4; ++i)
        put32(main, 0);

    QByteArray stream("vidsMJPG", 8); // the stream's header: a video of JPEG pictures
    put32(stream, 0);
    put16(stream, 0);
    put16(stream, 0);
    put32(stream, 0);
    // Scale 1 and the rate after it give the exact frames per second, free of the rounding in the
    // main header.
    put32(stream, 1);
    put32(stream, static_cast<uint32_t>(framesPerSecond));
    put32(stream, 0);
    put32(stream, count);
    put32(stream, largest);
    put32(stream, 0xFFFFFFFF);
    put32(stream, 0);
    put16(stream, 0);
    put16(stream, 0);
    put16(stream, static_cast<uint16_t>(width));
    put16(stream, static_cast<uint16_t>(height));

    QByteArray format; // the pictures' format
    put32(format, 40);
    put32(format, w);
    put32(format, h);
    put16(format, 1);
    put16(format, 24);
    format += QByteArray("MJPG", 4);
    put32(format, w * h * 3);
    for (int i = 0; i < 4; ++i)
        put32(format, 0);

    QByteArray movie;
    QByteArray index;
    // Index offsets count from the "movi" word, so the first picture's chunk lies at 4.
    uint32_t offset = 4;
    for (const QByteArray& p : pictures) {
        const QByteArray c = chunk("00dc", p);
        index += QByteArray("00dc", 4);
        put32(index, 0x10);
        put32(index, offset);
        put32(index, static_cast<uint32_t>(p.size()));
        // Steps by the chunk's full length, header and padding included, while the index entry
        // holds the bare JPEG size. After a 5-byte picture the next offset is 4 + 14 = 18.
        offset += static_cast<uint32_t>(c.size());
        movie += c;
    }
    const QByteArray headers = list("hdrl", chunk("avih", main) + list("strl", chunk("strh", stream) + chunk("strf", format)));
    const QByteArray whole = chunk("RIFF", QByteArray("AVI ", 4) + headers + list("movi", movie) + chunk("idx1", index));
    QFile out(file);
    // A short write also gives false, though the file then exists in part.
    return out.open(QIODevice::WriteOnly) && out.write(whole) == whole.size();
}

} // namespace brillor::test
