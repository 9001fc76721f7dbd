/*
 * Builds GIF and BMP pictures in memory and decodes them again without touching a file. makeGif
 * drives giflib's encoder, whose output callback appends to a string; decodeGif drives the
 * decoder, whose input callback walks a string view through Reader. TestPictureDecoder picks the
 * decoder by the leading signature bytes. Encoder errors throw, while undecodable input gives
 * nullopt.
 */
#include "support/TestPictures.h"

#include "engine/core/BmpBytes.h"

#include <gif_lib.h>

#include <cstring>
#include <stdexcept>

namespace brillor::test {

namespace {

// giflib hands back the pointer given to EGifOpen as UserData; returning the full length reports
// the write as successful.
int writeToString(GifFileType* gif, const GifByteType* data, int length)
{
    static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(data), static_cast<std::size_t>(length));
    return length;
}

// The read position never passes the end of bytes, so the remaining size computed in readFromView
// cannot wrap.
struct Reader {
    std::string_view bytes;
    std::size_t at = 0;
};

// Near the end it copies what is left and returns the short count, which giflib treats as a read
// error.
int readFromView(GifFileType* gif, GifByteType* into, int length)
{
    auto* r = static_cast<Reader*>(gif->UserData);
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(length), r->bytes.size() - r->at);
    std::memcpy(into, r->bytes.data() + r->at, n);
    r->at += n;
    return static_cast<int>(n);
}

void check(int result, const char* what)
{
    if (result != GIF_OK)
        throw std::runtime_error(std::string("giflib: ") + what);
}

std::optional<DibBuffer> decodeBmp(std::string_view b)
{
    auto u32 = [&](std::size_t at) {
        return static_cast<uint32_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8 |
                                     static_cast<uint8_t>(b[at + 2]) << 16 | static_cast<uint8_t>(b[at + 3]) << 24);
    };
    // The size test comes first because the header fields read below lie within these 54 bytes.
    // Only 24 bits per pixel is accepted.
    if (b.size() < 54 || b.substr(0, 2) != "BM" || (static_cast<uint8_t>(b[28]) != 24))
        return std::nullopt;
    const auto w = static_cast<int32_t>(u32(18)), h = static_cast<int32_t>(u32(22));
    const uint32_t offset = u32(10);
    // BMP rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes and takes 16.
    const int32_t row = (w * 3 + 3) / 4 * 4;
    if (w <= 0 || h <= 0 || b.size() < offset + static_cast<std::size_t>(row) * static_cast<std::size_t>(h))
        return std::nullopt;
    DibBuffer out(w, h);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            // Rows are stored bottom up, so y = 0 reads the last stored row. Top-down files have a
            // negative height and were refused above.
            const std::size_t at = offset + static_cast<std::size_t>((h - 1 - y) * row + 3 * x);
            const std::size_t to = out.offset(x, y);
            out.bytes[to] = static_cast<uint8_t>(b[at]);
            out.bytes[to + 1] = static_cast<uint8_t>(b[at + 1]);
            out.bytes[to + 2] = static_cast<uint8_t>(b[at + 2]);
            out.bytes[to + 3] = 255;
        }
    return out;
}

std::optional<DibBuffer> decodeGif(std::string_view bytes)
{
    Reader reader{bytes};
    int error = 0;
    GifFileType* gif = DGifOpen(&reader, readFromView, &error);
    if (!gif)
        return std::nullopt;
    std::optional<DibBuffer> out;
    // Pixel indices are 0 to 255, so -1 matches none of them.
    int transparent = -1;
    for (;;) {
        GifRecordType type;
        if (DGifGetRecordType(gif, &type) != GIF_OK || type == TERMINATE_RECORD_TYPE)
            break;
        if (type == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif, &code, &block) != GIF_OK)
                break;
            // block[0] is the length of the block, bit 0 of block[1] says whether a transparent
            // index is present, and block[4] holds it. A later control extension without that bit
            // clears the earlier index.
            if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4)
                transparent = (block[1] & 1) ? block[4] : -1;
            // The remaining sub-blocks must be read before the next record can be; a null block
            // marks their end.
            while (block)
                if (DGifGetExtensionNext(gif, &block) != GIF_OK) {
                    block = nullptr;
                    break;
                }
            continue;
        }
        if (type != IMAGE_DESC_RECORD_TYPE || DGifGetImageDesc(gif) != GIF_OK)
            break;
        const GifImageDesc& d = gif->Image;
        const ColorMapObject* map = d.ColorMap ? d.ColorMap : gif->SColorMap;
        DibBuffer picture(gif->SWidth, gif->SHeight);
        for (auto& byte : picture.bytes)
            byte = 0; // transparent around the image
        std::vector<GifPixelType> line(static_cast<std::size_t>(d.Width));
        bool ok = true;
        for (int y = 0; y < d.Height && ok; ++y) {
            // After the last line giflib reads on to the image's block terminator; a frame
            // cut just before it (the last frame of a split) still has all its pixels.
            ok = DGifGetLine(gif, line.data(), d.Width) == GIF_OK || y == d.Height - 1;
            for (int x = 0; ok && x < d.Width; ++x) {
                // Skipped pixels keep the zero bytes the picture was filled with.
                if (line[static_cast<std::size_t>(x)] == transparent || !map)
                    continue;
                // The modulo keeps an index beyond the palette inside the map: index 5 with 4
                // colours uses entry 1.
                const GifColorType c = map->Colors[line[static_cast<std::size_t>(x)] % map->ColorCount];
                picture.setColour(d.Left + x, d.Top + y, c.Red | c.Green << 8 | c.Blue << 16);
            }
        }
        if (ok)
            out = std::move(picture);
        // Stops after the first image, whether or not its lines could be read.
        break;
    }
    DGifCloseFile(gif, &error);
    return out;
}

} // namespace

std::string makeGif(int screenWidth, int screenHeight, const std::vector<uint32_t>& palette,
                    const std::vector<GifFrameSpec>& frames)
{
    // GIF colour maps need a power-of-two size of at least 2: 1 colour gives 2, 3 give 4, 5 give
    // 8.
    int size = 2;
    while (size < static_cast<int>(palette.size()))
        size *= 2;
    std::vector<GifColorType> colours(static_cast<std::size_t>(size), GifColorType{0, 0, 0});
    for (std::size_t i = 0; i < palette.size(); ++i)
        colours[i] = GifColorType{static_cast<GifByteType>(palette[i] >> 16), static_cast<GifByteType>(palette[i] >> 8),
                                  static_cast<GifByteType>(palette[i])};
    std::string out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, writeToString, &error);
    if (!gif)
        throw std::runtime_error("giflib: open");
    // Must come before the screen descriptor, since the version is written along with it.
    EGifSetGifVersion(gif, true);
    ColorMapObject* map = GifMakeMapObject(size, colours.data());
    check(EGifPutScreenDesc(gif, screenWidth, screenHeight, 8, 0, map), "screen");
    // giflib keeps its own copy of the map, so this one can be freed here.
    GifFreeMapObject(map);
    for (const GifFrameSpec& f : frames) {
        if (f.controlExtension) {
            GraphicsControlBlock gcb{};
            gcb.DisposalMode = DISPOSAL_UNSPECIFIED;
            // In hundredths of a second, so 0.1 s per frame.
            gcb.DelayTime = 10;
            gcb.TransparentColor = f.transparentIndex < 0 ? NO_TRANSPARENT_COLOR : f.transparentIndex;
            GifByteType block[4];
            EGifGCBToExtension(&gcb, block);
            check(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, block), "extension");
        }
        // Without a local map the frame's indices refer to the global palette.
        check(EGifPutImageDesc(gif, f.left, f.top, f.width, f.height, false, nullptr), "image");
        std::vector<GifPixelType> line(static_cast<std::size_t>(f.width));
        for (int y = 0; y < f.height; ++y) {
            // With several entries, indices must hold width * height of them: x = 2, y = 1 in a
            // frame 3 wide reads entry 5.
            for (int x = 0; x < f.width; ++x)
                line[static_cast<std::size_t>(x)] =
                    f.indices.size() == 1 ? f.indices[0] : f.indices[static_cast<std::size_t>(y * f.width + x)];
            check(EGifPutLine(gif, line.data(), f.width), "line");
        }
    }
    // Closing writes the GIF trailer, so out is complete only after this call.
    check(EGifCloseFile(gif, &error), "close");
    return out;
}

// Stripes are vertical and repeat the colours: with stripe 10 and 2 colours, x = 25 falls in
// stripe 2 and gets colour 0. stripe must not be 0 and colours must not be empty.
std::string stripesBmp(int width, int height, int stripe, const std::vector<uint32_t>& colours)
{
    return bmpBytes(width, height, [&](int32_t x, int32_t) {
        return colours[static_cast<std::size_t>(x / stripe) % colours.size()];
    });
}

std::optional<DibBuffer> TestPictureDecoder::decode(std::string_view bytes)
{
    // Counts calls, including those that end in nullopt.
    ++decoded;
    if (bytes.substr(0, 2) == "BM")
        return decodeBmp(bytes);
    if (bytes.substr(0, 3) == "GIF")
        return decodeGif(bytes);
    return std::nullopt;
}

} // namespace brillor::test
