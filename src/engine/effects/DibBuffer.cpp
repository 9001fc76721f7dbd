/*
 * Creates, flattens, scales and copies four-byte pixel buffers and turns them into matrix frames.
 * Colour numbers carry red in the low byte while the bytes start with blue, so colour, setColour
 * and fill swap the order on the way through. Single-pixel access tests contains first, because
 * offset does no checking of its own. Scaling asks span, once per axis, which source pixels belong
 * to a target pixel and then averages them.
 */
#include "engine/effects/DibBuffer.h"

#include <algorithm>

namespace brillor {

DibBuffer::DibBuffer(int32_t w, int32_t h, int32_t colour) : width(std::max(w, 0)), height(std::max(h, 0))
{
    // Sizes are widened before multiplying, so a large width times height does not overflow 32
    // bits.
    bytes.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    fill(colour);
}

// The fourth byte is left out of the result. A 0 can mean black as well as a point outside, so
// callers that must tell them apart need contains.
int32_t DibBuffer::colour(int32_t x, int32_t y) const
{
    if (!contains(x, y))
        return 0;
    const std::size_t at = offset(x, y);
    return bytes[at + 2] | bytes[at + 1] << 8 | bytes[at] << 16;
}

void DibBuffer::setColour(int32_t x, int32_t y, int32_t colour)
{
    if (!contains(x, y))
        return;
    const std::size_t at = offset(x, y);
    // For 0x112233 the bytes become 0x11, 0x22, 0x33: blue first, red last.
    bytes[at] = static_cast<uint8_t>(colour >> 16);
    bytes[at + 1] = static_cast<uint8_t>(colour >> 8);
    bytes[at + 2] = static_cast<uint8_t>(colour);
    bytes[at + 3] = 255;
}

void DibBuffer::fill(int32_t colour)
{
    for (std::size_t at = 0; at + 3 < bytes.size(); at += 4) {
        bytes[at] = static_cast<uint8_t>(colour >> 16);
        bytes[at + 1] = static_cast<uint8_t>(colour >> 8);
        bytes[at + 2] = static_cast<uint8_t>(colour);
        bytes[at + 3] = 255;
    }
}

DibBuffer flattened(const DibBuffer& picture, int32_t background)
{
    DibBuffer out = picture;
    for (std::size_t at = 0; at + 3 < out.bytes.size(); at += 4) {
        // There is no blending: a fourth byte of 127 gives the plain background, 128 keeps the
        // pixel's own colour in full.
        if (out.bytes[at + 3] < 128) {
            out.bytes[at] = static_cast<uint8_t>(background >> 16);
            out.bytes[at + 1] = static_cast<uint8_t>(background >> 8);
            out.bytes[at + 2] = static_cast<uint8_t>(background);
        }
        // With this byte at 0, flattening the result a second time would turn every pixel into the
        // background.
        out.bytes[at + 3] = 0;
    }
    return out;
}

namespace {

// The source span [first, last) one target pixel covers along one dimension.
struct Span {
    int64_t first;
    int64_t last;
};

Span span(int64_t t, int64_t targetSize, int64_t sourceStart, int64_t sourceSize)
{
    if (sourceSize >= targetSize) {
        // Shrinking: every source pixel whose start lies in this target pixel's share.
        const int64_t first = t * sourceSize / targetSize;
        // Neighbouring spans meet without gap or overlap: 10 source pixels on 4 target pixels give
        // 0-2, 2-5, 5-7 and 7-10, end excluded. Equal sizes give one pixel each, a plain copy.
        const int64_t last = std::max(first + 1, (t + 1) * sourceSize / targetSize);
        return {sourceStart + first, sourceStart + last};
    }
    // Stretching: the source pixel under the target pixel's centre.
    const int64_t at = ((2 * t + 1) * sourceSize) / (2 * targetSize);
    // For 2 source pixels on 5 target pixels, t = 0 and 1 take pixel 0, and t = 2 to 4 take pixel
    // 1. The index stays below sourceSize because 2t + 1 is less than twice targetSize.
    return {sourceStart + at, sourceStart + at + 1};
}

} // namespace

// Scale is worked out from the full rectangles and clipping happens per pixel, so a rectangle
// partly outside is cut off, not squeezed. Source and target should be different buffers, as
// pixels are written while others are still to be read.
void stretchRegion(const DibBuffer& source, int32_t x, int32_t y, int32_t w, int32_t h, DibBuffer& target,
                   int32_t tx, int32_t ty, int32_t tw, int32_t th)
{
    if (w <= 0 || h <= 0 || tw <= 0 || th <= 0 || source.empty() || target.empty())
        return;
    // Target pixels outside the target are skipped; source pixels outside the source are
    // not read (a span wholly outside leaves its target pixel as it was).
    for (int64_t j = 0; j < th; ++j) {
        const int64_t py = ty + j;
        if (py < 0 || py >= target.height)
            continue;
        const Span sy = span(j, th, y, h);
        const int64_t y0 = std::max<int64_t>(sy.first, 0), y1 = std::min<int64_t>(sy.last, source.height);
        for (int64_t i = 0; i < tw; ++i) {
            const int64_t px = tx + i;
            if (px < 0 || px >= target.width)
                continue;
            const Span sx = span(i, tw, x, w);
            const int64_t x0 = std::max<int64_t>(sx.first, 0), x1 = std::min<int64_t>(sx.last, source.width);
            // Nothing to average; going on would also divide by zero below.
            if (x0 >= x1 || y0 >= y1)
                continue;
            uint64_t sum[4] = {0, 0, 0, 0};
            for (int64_t v = y0; v < y1; ++v)
                for (int64_t u = x0; u < x1; ++u) {
                    const std::size_t at = source.offset(static_cast<int32_t>(u), static_cast<int32_t>(v));
                    for (int c = 0; c < 4; ++c)
                        sum[c] += source.bytes[at + static_cast<std::size_t>(c)];
                }
            const uint64_t n = static_cast<uint64_t>((x1 - x0) * (y1 - y0));
            const std::size_t to = target.offset(static_cast<int32_t>(px), static_cast<int32_t>(py));
            // Adding n / 2 rounds to nearest: values 3 and 4 sum to 7, and (7 + 1) / 2 gives 4
            // where plain division gives 3. The fourth byte is averaged like the colours.
            for (int c = 0; c < 4; ++c)
                target.bytes[to + static_cast<std::size_t>(c)] = static_cast<uint8_t>((sum[c] + n / 2) / n);
        }
    }
}

void copyRegion(const DibBuffer& source, int32_t x, int32_t y, int32_t w, int32_t h, DibBuffer& target, int32_t tx,
                int32_t ty)
{
    for (int32_t j = 0; j < h; ++j)
        for (int32_t i = 0; i < w; ++i) {
            // Both ends are tested per pixel, so regions may hang over any edge. A width or height
            // of 0 or less copies nothing.
            if (!source.contains(x + i, y + j) || !target.contains(tx + i, ty + j))
                continue;
            const std::size_t from = source.offset(x + i, y + j);
            const std::size_t to = target.offset(tx + i, ty + j);
            std::copy_n(source.bytes.begin() + static_cast<std::ptrdiff_t>(from), 4,
                        target.bytes.begin() + static_cast<std::ptrdiff_t>(to));
        }
}

// Cells are numbered row by row: in a picture 4 wide, the pixel at (2, 1) becomes cell 6. An empty
// picture gives a frame with no colour set, not a null pointer.
std::shared_ptr<ClsColours> matrixFrame(const DibBuffer& picture)
{
    auto frame = std::make_shared<ClsColours>();
    for (int32_t y = 0; y < picture.height; ++y)
        for (int32_t x = 0; x < picture.width; ++x)
            frame->SetColor(y * picture.width + x, picture.colour(x, y));
    return frame;
}

} // namespace brillor
