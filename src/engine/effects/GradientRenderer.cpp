/*
 * Paints a list of colour stops into a picture as a linear or circular gradient, one line or disc
 * per colour step. drawGradient clears the picture, orders the stops through sortedStops and hands
 * them to linear or circular, which walk neighbouring pairs. Both take the colour increments from
 * Steps and draw through drawLine or drawDisc. Later shapes cover earlier ones, so the drawing
 * order is part of the result.
 */
#include "engine/effects/GradientRenderer.h"

#include "engine/effects/ColorParts.h"

#include <cmath>
#include <cstdlib>

namespace brillor {

namespace {

// Degrees to radians with the factor the gradients were always drawn with.
constexpr double kRadiansPerDegree = 3.14159265358979 / 180;

// Nearest whole number, halves to even (the floating-point unit's rounding).
double even(double v) { return std::nearbyint(v); }
// Values out of range are held at the limits before the cast, which would otherwise be undefined.
// The lower limit is -2147483647, so its negation still fits; NaN ends there too.
int32_t evenInt(double v)
{
    const double r = even(v);
    if (!(r > -2147483648.0 && r < 2147483647.0))
        return r > 0 ? 2147483647 : -2147483647;
    return static_cast<int32_t>(r);
}

// The colour g steps of (dR, dG, dB) on from the start colour.
int32_t stepColour(const ColorParts& from, double g, double dR, double dG, double dB)
{
    // Each colour is worked out from the start colour, not from the previous step, so rounding
    // errors do not add up.
    const auto part = [g](int32_t start, double d) { return static_cast<int16_t>(evenInt(g * d + start)); };
    return joinColor(part(from.red, dR), part(from.green, dG), part(from.blue, dB));
}

// Red 0 to 200 over a count of 100 gives dR = 2. The loops run from 0 to count inclusive, so the
// last step reaches the end colour.
struct Steps {
    double dR = 0, dG = 0, dB = 0;
    // Recomputed only for a pair that has room; a pair of one line keeps the last steps.
    void over(int32_t from, int32_t to, int32_t count)
    {
        if (count <= 0)
            return;
        const ColorParts a = splitColor(from), b = splitColor(to);
        dR = static_cast<double>(b.red - a.red) / count;
        dG = static_cast<double>(b.green - a.green) / count;
        dB = static_cast<double>(b.blue - a.blue) / count;
    }
};

// Mirrors each position p to 100 - p and swaps the order, so an ascending list stays ascending:
// 2.5, 50, 98 becomes 2, 50, 98 with the colours reversed.
void reverse(std::vector<GradientStop>& s)
{
    const std::size_t n = s.size();
    for (std::size_t i = 0; i < n / 2; ++i) {
        const std::size_t j = n - 1 - i;
        std::swap(s[i].colour, s[j].colour);
        const float pi = s[i].position, pj = s[j].position;
        s[i].position = 100 - pj;
        // The stop moved out of the first half loses its fraction.
        s[j].position = static_cast<float>(100 - even(pi));
    }
    if (n % 2 == 1)
        s[n / 2].position = 100 - s[n / 2].position;
}

// Needs at least one stop, which drawGradient ensures. The list is taken by value because it is
// reversed and extended here. Angles from 180 up to 360 reuse the geometry of the angle less 180
// with the stops reversed.
void linear(DibBuffer& picture, std::vector<GradientStop> s, float angle)
{
    const int32_t W = picture.width, H = picture.height;
    const int32_t A = evenInt(angle);
    if (A % 360 >= 180)
        reverse(s);
    // End stops in the outer colours make the bands start at 0 and finish at 100 percent.
    if (s.front().position > 0)
        s.insert(s.begin(), GradientStop{s.front().colour, 0});
    if (s.back().position < 100)
        s.push_back(GradientStop{s.back().colour, 100});

    Steps d;
    const bool steep = A % 180 > 45;
    // Lines run from the top edge to the bottom, shifted left by the slant. With W = 200, H = 100
    // and 45 degrees, the slant is 100 and L is 300, so the lines reach both corners.
    if (!steep) {
        const auto slant = static_cast<float>(H * std::tan((A % 180) * kRadiansPerDegree));
        const float L = std::fabs(slant) + static_cast<float>(W);
        const int32_t shift = evenInt(slant);
        for (std::size_t i = 0; i + 1 < s.size(); ++i) {
            const int32_t x0 = evenInt(L / 100.0f * s[i].position);
            const int32_t count = evenInt(L / 100.0f * s[i + 1].position - static_cast<float>(x0) - 1.0f);
            d.over(s[i].colour, s[i + 1].colour, count);
            const ColorParts from = splitColor(s[i].colour);
            for (int32_t g = 0; g <= count; ++g)
                drawLine(picture, x0 + g, 0, x0 + g - shift, H, stepColour(from, g, d.dR, d.dG, d.dB));
        }
        return;
    }
    // Steeper angles step down the picture instead, with lines from the left edge to the right,
    // which keeps the tangent small.
    const double turned = static_cast<double>(angle) - 90;
    const auto slant = static_cast<float>(W * std::tan(turned * kRadiansPerDegree));
    const float run = std::fabs(slant);
    const float L = run + static_cast<float>(H);
    // Flips the slant so that the bands always cover the picture.
    const int32_t o = turned > 180 || (turned > 0 && turned < 90) ? evenInt(run) : 0;
    for (std::size_t i = 0; i + 1 < s.size(); ++i) {
        const int32_t y0 = evenInt(L / 100.0f * s[i].position);
        const int32_t count = evenInt(L / 100.0f * s[i + 1].position - static_cast<float>(y0) - 1.0f);
        d.over(s[i].colour, s[i + 1].colour, count);
        const ColorParts from = splitColor(s[i].colour);
        for (int32_t g = 0; g <= count; ++g)
            drawLine(picture, 0, y0 + g - o, W, y0 + g - static_cast<double>(run) + o,
                     stepColour(from, g, d.dR, d.dG, d.dB));
    }
}

void circular(DibBuffer& picture, const std::vector<GradientStop>& s, int32_t centreX, int32_t centreY)
{
    const double W = picture.width, H = picture.height;
    // A centre of 0 stands for the middle of that side: a width of 200 gives 99.5, a height of 100
    // gives 50 after rounding.
    const double cx = centreX == 0 ? (W - 1) / 2 : centreX;
    const double cy = centreY == 0 ? even((H - 1) / 2) : centreY;
    // The distance to the farther edge is taken on each axis, and the larger of the two becomes
    // the radius of position 0.
    const int32_t rx = evenInt(cx > W - cx ? cx : W - cx);
    const int32_t ry = evenInt(H - cy < cy ? cy : H - cy);
    const double R = std::max(rx, ry);
    // A disc as wide as the diagonal lays the first stop's colour under everything, including
    // corners beyond R.
    drawDisc(picture, cx, cy, even(std::sqrt(W * W + H * H)), s.front().colour, s.back().colour);
    Steps d;
    for (std::size_t i = 0; i + 1 < s.size(); ++i) {
        // Position 0 is the outer rim and 100 the centre. With R = 100, stops at 0 and 50 give r =
        // 50 and count = 50.
        const int32_t r = evenInt((100 - s[i + 1].position) * (R / 100));
        const int32_t count = evenInt((100 - s[i].position) * (R / 100) - r);
        d.over(s[i].colour, s[i + 1].colour, count);
        const ColorParts from = splitColor(s[i].colour);
        // Discs shrink from count + r to r, each covering the middle of the one before. Growing
        // discs would leave only the last one visible.
        for (int32_t f = 0; f <= count; ++f) {
            const int32_t colour = stepColour(from, f, d.dR, d.dG, d.dB);
            drawDisc(picture, cx, cy, (count - f) + r, colour, colour);
        }
    }
}

} // namespace

// Drops the last entry of the list and returns the others by rising position; a list of one or
// none gives an empty result.
std::vector<GradientStop> sortedStops(const std::vector<GradientStop>& stops)
{
    std::vector<GradientStop> rest;
    if (stops.size() > 1)
        rest.assign(stops.begin(), stops.end() - 1);
    std::vector<GradientStop> sorted;
    sorted.reserve(rest.size());
    while (!rest.empty()) {
        double minimum = 101;
        std::size_t chosen = 0; // positions of 101 or more are taken as they come
        for (std::size_t i = 0; i < rest.size(); ++i)
            if (rest[i].position < minimum) {
                chosen = i;
                // The minimum is kept rounded, so stops close together can stay in list order:
                // 10.4 sets it to 10, and a following 10.2 does not replace it.
                minimum = even(rest[i].position);
            }
        sorted.push_back(rest[chosen]);
        // The last entry fills the gap, so the order among remaining equal positions may change.
        rest[chosen] = rest.back();
        rest.pop_back();
    }
    return sorted;
}

std::string drawGradient(DibBuffer& picture, const std::vector<GradientStop>& stops, int32_t mode, float angle,
                         int32_t centreX, int32_t centreY)
{
    // The fills come before the checks, so a refused list or another mode still leaves a defined
    // picture. A single stop fills it with its colour and, in the two gradient modes, still
    // returns kNoStopToDraw.
    picture.fill(0);
    if (stops.size() == 1)
        picture.fill(stops.front().colour);
    if (mode != kLinearGradient && mode != kCircularGradient)
        return {};
    const std::vector<GradientStop> sorted = sortedStops(stops);
    if (sorted.empty())
        return kNoStopToDraw;
    if (picture.width <= 0 || picture.height <= 0)
        return {};
    if (mode == kLinearGradient)
        linear(picture, sorted, angle);
    else
        circular(picture, sorted, centreX, centreY);
    return {};
}

// Bresenham's line with the end point left out: linear passes H as the end row, so H - 1 is the
// last one drawn, and equal ends draw nothing. There is no clipping here; setColour also gets
// points outside the picture.
void drawLine(DibBuffer& picture, double x1, double y1, double x2, double y2, int32_t colour)
{
    int32_t x = evenInt(x1), y = evenInt(y1);
    const int32_t xe = evenInt(x2), ye = evenInt(y2);
    const int32_t dx = std::abs(xe - x), dy = -std::abs(ye - y);
    const int32_t sx = x < xe ? 1 : -1, sy = y < ye ? 1 : -1;
    int32_t err = dx + dy;
    while (x != xe || y != ye) {
        picture.setColour(x, y, colour);
        // Both tests use the same e2, so one pass can step in x and y together, which makes a
        // diagonal move.
        const int32_t e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

void drawDisc(DibBuffer& picture, double cx, double cy, double r, int32_t fill, int32_t outline)
{
    if (r < 0)
        return;
    // Squared distances avoid a root per pixel. The outline takes half a pixel either side of r;
    // below r = 0.5 there is no inside, so radius 0 on a whole centre paints one pixel in the
    // outline colour.
    const double outer = (r + 0.5) * (r + 0.5);
    const double inner = r >= 0.5 ? (r - 0.5) * (r - 0.5) : -1;
    // The box around the disc is cut to the picture, so a disc wholly outside it runs no loop.
    const int32_t top = std::max(0, static_cast<int32_t>(std::floor(cy - r - 1)));
    const int32_t bottom = std::min(picture.height - 1, static_cast<int32_t>(std::ceil(cy + r + 1)));
    const int32_t left = std::max(0, static_cast<int32_t>(std::floor(cx - r - 1)));
    const int32_t right = std::min(picture.width - 1, static_cast<int32_t>(std::ceil(cx + r + 1)));
    for (int32_t y = top; y <= bottom; ++y)
        for (int32_t x = left; x <= right; ++x) {
            const double d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
            if (d2 <= inner)
                picture.setColour(x, y, fill);
            else if (d2 <= outer)
                picture.setColour(x, y, outline);
        }
}

} // namespace brillor
