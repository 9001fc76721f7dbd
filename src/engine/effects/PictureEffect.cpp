/*
 * Plans and renders the frames of the picture effect: optional zoom-in, main frames that turn,
 * fade and scale, then optional zoom-out. planPictureRun turns the typed settings into one entry
 * per frame, and renderPictureFrames walks that plan in order. Each frame is drawn onto a canvas
 * of three by three matrix sizes, and a window of one matrix size is cut from it. Scrolling only
 * moves that window, so the canvas can be kept while the picture itself does not change.
 */
#include "engine/effects/PictureEffect.h"

#include "engine/effects/MatrixEditorModel.h"
#include "engine/effects/MatrixFrameWriter.h"
#include "engine/effects/RotateImage.h"

#include <algorithm>
#include <cmath>

namespace brillor {

namespace {

// A typed count: rounded halves to even, below 0 as 0, huge numbers kept huge but finite.
int64_t readCount(const std::string& text, const std::string& separator)
{
    const double v = matrixValue(text, separator);
    // Negated so that a NaN also ends as 0.
    if (!(v > 0))
        return 0;
    // The cap keeps the cast in range and lets planPictureRun add three counts without overflow;
    // such a total is still far above the frame limit and is refused.
    return static_cast<int64_t>(std::nearbyint(std::min(v, 1e12)));
}

int32_t roundPixels(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

// n / d rounded to the nearest whole number, halves to even; n >= 0, d > 0.
int64_t roundedQuotient(int64_t n, int64_t d)
{
    // A tie goes to the even neighbour: 5 / 2 leaves q = 2 and stays 2, while 7 / 2 has the odd q
    // = 3 and becomes 4.
    const int64_t q = n / d, r = n % d;
    return 2 * r > d || (2 * r == d && (q & 1)) ? q + 1 : q;
}

} // namespace

void PictureEffectSettings::resetScrollButtons(int32_t matrixWidth)
{
    direction = PictureDirection::None;
    // The view travels two matrix widths in a run, so without zoom frames this count moves a
    // horizontal scroll one pixel per frame. The width is widened before doubling to avoid
    // overflow.
    TxtNroFrames = std::to_string(2 * static_cast<int64_t>(matrixWidth));
}

void PictureEffectSettings::clickDirection(PictureDirection chosen, int32_t matrixWidth)
{
    // The reset must come first, since it clears the direction.
    resetScrollButtons(matrixWidth);
    direction = chosen;
}

void PictureEffectSettings::clickRotate(RotateOption option)
{
    rotate = option;
    switch (option) {
    case RotateOption::Clockwise:
        rotationStart = 0;
        rotationEnd = 360;
        TxtNroFrames = "20";
        break;
    case RotateOption::AntiClockwise:
        rotationStart = 360;
        rotationEnd = 0;
        TxtNroFrames = "20";
        break;
    case RotateOption::None:
        rotationStart = 0;
        rotationEnd = 0;
        TxtNroFrames = "2";
        break;
    }
}

// The signs give the way the picture moves, with y growing downwards. The view origin in
// renderPictureFrames runs the opposite way.
DirectionComponents directionComponents(PictureDirection direction)
{
    switch (direction) {
    case PictureDirection::Left: return {-1, 0};
    case PictureDirection::Right: return {1, 0};
    case PictureDirection::Up: return {0, -1};
    case PictureDirection::Down: return {0, 1};
    case PictureDirection::UpLeft: return {-1, -1};
    case PictureDirection::UpRight: return {1, -1};
    case PictureDirection::DownLeft: return {-1, 1};
    case PictureDirection::DownRight: return {1, 1};
    case PictureDirection::None: break;
    }
    return {0, 0};
}

PicturePlan planPictureRun(const PictureEffectSettings& s, const std::string& groupSeparator)
{
    PicturePlan plan;
    plan.zoomFrames = readCount(s.TxtZoomFrame, groupSeparator);
    plan.mainFrames = readCount(s.TxtNroFrames, groupSeparator);
    // The zoom count matters only for the ends switched on: 5 zoom frames at both ends and 20 main
    // frames give a total of 30.
    const int64_t zin = s.zoomIn ? plan.zoomFrames : 0;
    const int64_t zout = s.zoomOut ? plan.zoomFrames : 0;
    const int64_t n = plan.mainFrames;
    plan.total = zin + n + zout;
    // Returns with the total but no frames, before any memory is reserved; the caller has to test
    // the total.
    if (plan.total > kMaxMatrixFrames)
        return plan;
    const int64_t T = plan.total;
    plan.frames.reserve(static_cast<std::size_t>(T));
    // The 1-based place in the whole run, shared by the three phases so that a scroll carries on
    // across them.
    int64_t c = 1;
    auto zoomFrame = [&](PictureFramePlan::Phase phase, int64_t k) {
        PictureFramePlan f;
        f.phase = phase;
        f.magnification = static_cast<int32_t>(k);
        // A lone zoom frame would make T - 1 zero, so it gets 0 / 1 instead; num / den is the
        // scroll progress and den must stay positive.
        f.num = T > 1 ? c - 1 : 0;
        f.den = T > 1 ? T - 1 : 1;
        plan.frames.push_back(f);
        ++c;
    };
    // Magnification falls to 1, so the zoom ends on the whole picture just before the main frames;
    // zooming out climbs from 1 again.
    for (int64_t k = zin; k >= 1; --k)
        zoomFrame(PictureFramePlan::Phase::ZoomIn, k);
    for (int64_t l = 0; l < n; ++l) {
        PictureFramePlan f;
        f.phase = PictureFramePlan::Phase::Main;
        // The products in whole numbers, the divisions in floating point.
        const auto part = [&](int32_t start, int32_t end) {
            // Divides by n, not n - 1, so the end value is never quite reached: 0 to 360 degrees
            // in 20 frames goes in steps of 18 and stops at 342, and a repeated turn shows no
            // doubled frame.
            return start + static_cast<double>((static_cast<int64_t>(end) - start) * l) / static_cast<double>(n);
        };
        f.angle = part(s.rotationStart, s.rotationEnd);
        f.opacity = part(s.opacityStart, s.opacityEnd);
        f.zoom = part(s.zoomStart, s.zoomEnd);
        f.num = c - 1;
        f.den = T;
        plan.frames.push_back(f);
        ++c;
    }
    for (int64_t k = 1; k <= zout; ++k)
        zoomFrame(PictureFramePlan::Phase::ZoomOut, k);
    return plan;
}

PictureRun renderPictureFrames(const DibBuffer& source, const PictureEffectSettings& settings, int32_t mw, int32_t mh,
                               const std::string& groupSeparator, const std::function<void()>& afterMainFrame)
{
    PictureRun run;
    const PicturePlan plan = planPictureRun(settings, groupSeparator);
    if (plan.total > kMaxMatrixFrames) {
        run.refusal = kTooManyFrames + std::to_string(plan.total) + " (at most " + std::to_string(kMaxMatrixFrames) + ")";
        return run;
    }
    auto store = std::make_shared<ClsMatrix>();
    store->setWidth(static_cast<int16_t>(mw));
    store->setHeight(static_cast<int16_t>(mh));
    // Set before the size test, so a matrix without area yields an empty store, which callers can
    // tell from a refusal by its non-null pointer.
    run.frames = store;
    if (mw <= 0 || mh <= 0)
        return run;

    const int32_t bg = settings.background;
    const DirectionComponents dir = directionComponents(settings.direction);
    // The middle cell, which stays the origin on an axis that does not scroll. It is also the only
    // cell zoom frames fill.
    int64_t x0 = mw, y0 = mh;
    DibBuffer canvas(3 * mw, 3 * mh, bg);
    DibBuffer view(mw, mh, bg);
    // The canvas of the last main frame: a scroll without turning reuses it.
    bool mainCanvas = false;
    double lastAngle = 0, lastZoom = 0, lastOpacity = 0;
    for (const PictureFramePlan& f : plan.frames) {
        // Read at each frame: the circle effect repaints the source between main frames.
        const int32_t W = source.width, H = source.height;
        const bool main = f.phase == PictureFramePlan::Phase::Main;
        // Reuse needs the previous frame to be a main one, as a zoom frame leaves eight cells as
        // background. It is off with afterMainFrame, because the source may have been repainted
        // although the numbers are equal.
        const bool sameCanvas = main && mainCanvas && !afterMainFrame && f.angle == lastAngle &&
                                f.zoom == lastZoom && f.opacity == lastOpacity;
        mainCanvas = main;
        lastAngle = f.angle;
        lastZoom = f.zoom;
        lastOpacity = f.opacity;
        // 1-2. The transformed picture, then the canvas: the centre cell only for zoom frames,
        // all nine for main frames. A main frame that would draw the same canvas keeps it.
        if (!sameCanvas) {
            DibBuffer dst;
            if (main) {
                dst = DibBuffer(roundPixels(W * f.zoom / 100), roundPixels(H * f.zoom / 100), bg);
                if (f.angle == 0 && f.zoom == 100 && f.opacity == 100) {
                    stretchRegion(source, 0, 0, W, H, dst, 0, 0, dst.width, dst.height);
                } else {
                    int32_t pivotX = kDefaultPivot, pivotY = kDefaultPivot;
                    // Degrees to radians with the factor 0.0175, kept to four decimals: 18 degrees
                    // become 0.315.
                    const double radians = std::nearbyint(f.angle * 0.0175 * 10000) / 10000;
                    rotateImage(dst, toFixed(radians), roundPixels(W * f.zoom / 200), roundPixels(H * f.zoom / 200),
                                source, kPictureKeyColour, toFixed(f.opacity / 100), toFixed(f.zoom / 100), pivotX,
                                pivotY);
                }
            } else {
                dst = DibBuffer(W, H, bg);
                const int32_t k = f.magnification;
                // Cuts the centre 1/k of the picture and stretches it to full size. With W = 50
                // and k = 4, w2 is 6, so 12 columns from column 19 are used. When the half width
                // comes to 0, one column is taken so that the region never becomes empty.
                const int32_t w2 = (W / k) / 2, h2 = (H / k) / 2;
                stretchRegion(source, W / 2 - w2, H / 2 - h2, w2 == 0 ? 1 : 2 * w2, h2 == 0 ? 1 : 2 * h2, dst, 0, 0,
                              W, H);
            }
            canvas.fill(bg);
            if (main) {
                // Nine equal copies let the window cross cell borders and still show picture on
                // all sides.
                for (int32_t cy = 0; cy < 3; ++cy)
                    for (int32_t cx = 0; cx < 3; ++cx)
                        stretchRegion(dst, 0, 0, dst.width, dst.height, canvas, cx * mw, cy * mh, mw, mh);
            } else {
                stretchRegion(dst, 0, 0, dst.width, dst.height, canvas, mw, mh, mw, mh);
            }
        }
        // 3-4. The view origin, always on the canvas.
        if (dir.horizontal != 0) {
            // Moving the picture left means moving the window right. With width 16 and den 32, num
            // 3 puts the origin at 3 for left and at 29 for right.
            const int64_t part = dir.horizontal < 0 ? f.num : f.den - f.num;
            x0 = std::clamp<int64_t>(roundedQuotient(2 * static_cast<int64_t>(mw) * part, f.den), 0, 2 * mw);
        }
        if (dir.vertical != 0) {
            const int64_t part = dir.vertical < 0 ? f.num : f.den - f.num;
            // The vertical axis uses the same progress over its own distance: height 8 with num 3
            // of 32 gives 1.5, which rounds to 2.
            y0 = std::clamp<int64_t>(roundedQuotient(2 * static_cast<int64_t>(mh) * part, f.den), 0, 2 * mh);
        }
        // 5. The view.
        view.fill(bg);
        // Cut before afterMainFrame runs, so a repaint first shows in the following frame,
        // including a zoom-out frame after the last main one.
        copyRegion(canvas, static_cast<int32_t>(x0), static_cast<int32_t>(y0), mw, mh, view, 0, 0);
        // 6. The circle effect's next step.
        if (main && afterMainFrame)
            afterMainFrame();
        // 7. The frame.
        store->append(matrixFrame(view));
    }
    return run;
}

} // namespace brillor
