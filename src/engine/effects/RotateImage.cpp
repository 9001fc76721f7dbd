/*
 * Draws a turned and zoomed picture by walking the destination pixels and computing which source
 * point each one shows. That point's four neighbours are blended by distance, with key-coloured
 * ones replaced by the background. Positions, weights and opacities are whole numbers scaled by
 * 10,000; floating point is used only for the sine, the cosine and the diagonal. The rounding
 * helpers at the top fix how each division treats halves and negative numbers.
 */
#include "engine/effects/RotateImage.h"

#include <algorithm>
#include <cmath>

namespace brillor {

namespace {

// n / d rounded to the nearest whole number, halves to even; d above 0.
int64_t roundedQuotient(int64_t n, int64_t d)
{
    // C++ division truncates towards zero, so a negative remainder is first moved to the floor.
    // For -7 / 2, q goes from -3 to -4 with r = 1; that is a tie, and the even -4 stays.
    int64_t q = n / d;
    int64_t r = n % d;
    if (r < 0) { // floor
        --q;
        r += d;
    }
    if (2 * r > d || (2 * r == d && (q & 1)))
        ++q;
    return q;
}

// Rounds down for negative n as well, with d above 0: -1 / 10000 gives -1, where plain division
// would give 0.
int64_t floorQuotient(int64_t n, int64_t d)
{
    int64_t q = n / d;
    if (n % d != 0 && n < 0)
        --q;
    return q;
}

// nearbyint follows the current rounding mode, which is halves to even by default.
int64_t roundHalfEven64(double v) { return static_cast<int64_t>(std::nearbyint(v)); }

} // namespace

Fixed toFixed(double value) { return roundHalfEven64(value * static_cast<double>(kFixedOne)); }

// The raw product carries the scale twice, so one factor is divided out: 5000 × 5000 gives 2500,
// or 0.5 × 0.5 = 0.25. The raw product must fit in 64 bits.
Fixed fixedProduct(Fixed a, Fixed b) { return roundedQuotient(a * b, kFixedOne); }

// A 40 by 30 picture has a diagonal of 50, so a zoom of 1.5 gives a side of 75. Negative sizes
// count as 0.
int64_t rotationSquare(int32_t width, int32_t height, Fixed zoom)
{
    if (zoom <= 0)
        return 0;
    // Beyond 100,000 times the square only grows past any destination.
    zoom = std::min<Fixed>(zoom, 100000 * kFixedOne);
    const double w = std::max(width, 0), h = std::max(height, 0);
    const auto diagonal = static_cast<int64_t>(std::floor(std::sqrt(w * w + h * h)));
    // zoom x diagonal is exact in fixed point; round it to whole pixels.
    return roundedQuotient(zoom * diagonal, kFixedOne);
}

void rotateImage(DibBuffer& destination, Fixed angle, int32_t centreX, int32_t centreY, const DibBuffer& source,
                 int32_t keyColour, Fixed opacity, Fixed zoom, int32_t& pivotX, int32_t& pivotY)
{
    const int64_t W = source.width, H = source.height;
    // Default pivots are resolved before the early return, so the caller gets them back even when
    // nothing is drawn. A width of 5 gives 2 and a width of 7 gives 4.
    if (pivotX == kDefaultPivot)
        pivotX = static_cast<int32_t>(roundedQuotient(W, 2));
    if (pivotY == kDefaultPivot)
        pivotY = static_cast<int32_t>(roundedQuotient(H, 2));
    const int64_t L = rotationSquare(source.width, source.height, zoom);
    if (L <= 0 || source.empty() || destination.empty())
        return;

    // The square's top-left corner on the destination.
    const int64_t left = roundedQuotient(2 * static_cast<int64_t>(centreX) - L, 2);
    const int64_t top = roundedQuotient(2 * static_cast<int64_t>(centreY) - L, 2);
    // Shifts square coordinates to source coordinates so that the source sits in the middle. The
    // result is negative when a small zoom makes the square narrower than the source.
    const int64_t offX = floorQuotient(L - W, 2);
    const int64_t offY = floorQuotient(L - H, 2);
    const int k0 = keyColour & 0xFF, k1 = (keyColour >> 8) & 0xFF, k2 = (keyColour >> 16) & 0xFF;
    // Opacities far beyond 0..1 only push the sums to the clamp; bounding them keeps the
    // products inside 64 bits.
    const Fixed m1 = std::clamp<Fixed>(opacity, -100 * kFixedOne, 100 * kFixedOne);
    const double radians = static_cast<double>(angle) / kFixedOne;
    const double z = static_cast<double>(std::min<Fixed>(zoom, 100000 * kFixedOne)) / kFixedOne;
    // The mapping runs from destination to source, so it divides by the zoom: at zoom 2 and angle
    // 0, neighbouring pixels are 5000, or half a source pixel, apart. The zoom is above 0 here
    // because L was.
    const Fixed cz = toFixed(std::cos(radians) / z);
    const Fixed sz = toFixed(std::sin(radians) / z);
    const int64_t px = pivotX, py = pivotY;

    // Only the part of the square inside the destination can show; the rest is clipped.
    const int64_t xFirst = std::max<int64_t>(0, -left), xLast = std::min<int64_t>(L, destination.width - left);
    const int64_t yFirst = std::max<int64_t>(0, -top), yLast = std::min<int64_t>(L, destination.height - top);
    for (int64_t X = xFirst; X < xLast; ++X) {
        const int64_t i = X - offX;
        for (int64_t Y = yFirst; Y < yLast; ++Y) {
            const int64_t j = Y - offY;
            const Fixed sx = (i - px) * cz - (j - py) * sz + px * kFixedOne;
            const Fixed sy = (j - py) * cz + (i - px) * sz + py * kFixedOne;
            const int64_t ix = floorQuotient(sx, kFixedOne), iy = floorQuotient(sy, kFixedOne);
            // Blending reads the pixel to the right and the one below, so both must exist before
            // any offset is taken.
            if (sx < 0 || ix + 1 >= W || sy < 0 || iy + 1 >= H)
                continue;
            const Fixed fx = std::abs(sx - ix * kFixedOne), fy = std::abs(sy - iy * kFixedOne);
            // The four weights share out one pixel by closeness: fx = 2500 and fy = 5000 give
            // 3750, 1250, 3750 and 1250, which add up to 10000.
            const Fixed wA = fixedProduct(kFixedOne - fx, kFixedOne - fy);
            const Fixed wB = fixedProduct(fx, kFixedOne - fy);
            const Fixed wC = fixedProduct(kFixedOne - fx, fy);
            const Fixed wD = fixedProduct(fx, fy);
            const auto sxi = static_cast<int32_t>(ix), syi = static_cast<int32_t>(iy);
            const std::size_t a = source.offset(sxi, syi), b = source.offset(sxi + 1, syi),
                              c = source.offset(sxi, syi + 1), d = source.offset(sxi + 1, syi + 1);
            // A key-coloured neighbour gets opacity 0 and adds only background, so the edges of
            // the picture blend into the destination.
            auto mask = [&](std::size_t at) {
                const bool key = source.bytes[at] == k0 && source.bytes[at + 1] == k1 && source.bytes[at + 2] == k2;
                return key ? Fixed{0} : m1;
            };
            const Fixed mA = mask(a), mB = mask(b), mC = mask(c), mD = mask(d);
            const std::size_t to = destination.offset(static_cast<int32_t>(left + X), static_cast<int32_t>(top + Y));
            for (std::size_t ch = 0; ch < 3; ++ch) {
                // Each destination pixel is read once, just before it is written.
                const Fixed bg = destination.bytes[to + ch];
                // Mixes background and source, still scaled by 10,000: 100 under 200 at half
                // opacity gives 1,500,000, which the final division turns into 150.
                auto term = [&](std::size_t at, Fixed m) { return bg * (kFixedOne - m) + source.bytes[at + ch] * m; };
                const Fixed sum = fixedProduct(wD, term(d, mD)) + fixedProduct(wC, term(c, mC)) +
                                  fixedProduct(wB, term(b, mB)) + fixedProduct(wA, term(a, mA));
                destination.bytes[to + ch] =
                    static_cast<uint8_t>(std::clamp<int64_t>(roundedQuotient(sum, kFixedOne), 0, 255));
            }
        }
    }
}

} // namespace brillor
