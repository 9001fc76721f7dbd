/*
 * Folds hue, saturation, contrast and brightness, in that order, into one 3 by 4 matrix and runs
 * every pixel through it. The order matters, since compose applies its first argument after its
 * second. Values are rounded and clamped once, at the end, so a channel that one step pushes past
 * 255 can be brought back by the next.
 */
#include "engine/triggers/PixelAdjustments.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace brillor {

namespace {
using Matrix = std::array<std::array<double, 4>, 3>; // rows r, g, b: three factors and an offset

Matrix identityMatrix()
{
    Matrix m{};
    for (int i = 0; i < 3; ++i)
        m[static_cast<std::size_t>(i)][static_cast<std::size_t>(i)] = 1;
    return m;
}

// after(before(x))
Matrix compose(const Matrix& after, const Matrix& before)
{
    Matrix m{};
    for (std::size_t r = 0; r < 3; ++r) {
        for (std::size_t c = 0; c < 4; ++c) {
            double v = c == 3 ? after[r][3] : 0;
            for (std::size_t k = 0; k < 3; ++k)
                v += after[r][k] * before[k][c];
            m[r][c] = v;
        }
    }
    return m;
}

// The clamp keeps a value from spilling into the neighbouring channel's bits.
uint32_t channel(double v) { return static_cast<uint32_t>(std::clamp(std::lround(v), 0L, 255L)); }
} // namespace

void adjustPixels(uint32_t* pixels, std::size_t count, const PixelAdjustment& a)
{
    if (a.identity() || pixels == nullptr)
        return;
    Matrix m = identityMatrix();
    if (a.hue != 0) {
        // A turn about the grey axis (1, 1, 1).
        const double angle = std::clamp(a.hue, -180, 180) * std::numbers::pi / 180.0;
        const double c = std::cos(angle);
        const double s = std::sin(angle);
        const double third = 1.0 / 3.0;
        const double root = std::sqrt(third);
        Matrix h{};
        for (std::size_t r = 0; r < 3; ++r)
            for (std::size_t k = 0; k < 3; ++k) {
                // A positive turn takes red towards green: at 120 degrees c is -0.5, the diagonal
                // becomes 0 and each row picks one other channel, new green being old red. Rows
                // sum to 1, so greys stay.
                const double sign = (k + 3 - r) % 3 == 1 ? -1.0 : 1.0;
                h[r][k] = r == k ? c + third * (1 - c) : third * (1 - c) + sign * root * s;
            }
        m = compose(h, m);
    }
    if (a.saturation != 0) {
        // At -100 f is 0 and all three rows equal the luma weights, which gives grey.
        const double f = (100.0 + std::clamp(a.saturation, -100, 206)) / 100.0;
        const std::array<double, 3> luma{0.299, 0.587, 0.114};
        Matrix s{};
        for (std::size_t r = 0; r < 3; ++r)
            for (std::size_t k = 0; k < 3; ++k)
                s[r][k] = (1 - f) * luma[k] + (r == k ? f : 0);
        m = compose(s, m);
    }
    if (a.contrast != 0) {
        // 128 is the fixed point: at contrast 50, 200 becomes 1.5 * 200 - 64 = 236.
        const double f = (100.0 + std::clamp(a.contrast, -100, 99)) / 100.0;
        Matrix k{};
        for (std::size_t r = 0; r < 3; ++r) {
            k[r][r] = f;
            k[r][3] = 128 * (1 - f);
        }
        m = compose(k, m);
    }
    // Added last, so contrast doesn't scale it.
    const double shift = std::clamp(a.brightness, -255, 255);
    for (std::size_t r = 0; r < 3; ++r)
        m[r][3] += shift;

    for (std::size_t i = 0; i < count; ++i) {
        const uint32_t p = pixels[i];
        const double rgb[3] = {static_cast<double>((p >> 16) & 0xFF), static_cast<double>((p >> 8) & 0xFF),
                               static_cast<double>(p & 0xFF)};
        uint32_t out = p & 0xFF000000u;
        for (std::size_t r = 0; r < 3; ++r) {
            const double v = m[r][0] * rgb[0] + m[r][1] * rgb[1] + m[r][2] * rgb[2] + m[r][3];
            out |= channel(v) << (8 * (2 - r));
        }
        pixels[i] = out;
    }
}

} // namespace brillor
