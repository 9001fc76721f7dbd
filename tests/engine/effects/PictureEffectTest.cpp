// The picture effect's runs: how many frames, which fraction of the scroll each frame is at,
// where the view sits, what the zoom phases show, where magenta shows through, and the
// counts that used to divide by zero, read off the canvas or run without bound.
#include "engine/effects/MatrixFrameWriter.h"
#include "engine/effects/PictureEffect.h"

#include <gtest/gtest.h>

namespace brillor::test {
namespace {

constexpr int32_t kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000, kWhite = 0xFFFFFF;
constexpr int32_t kBackground = 0x202020;

// Vertical stripes `stripe` pixels wide in the colours, left to right.
DibBuffer columns(int32_t w, int32_t h, int32_t stripe, const std::vector<int32_t>& colours)
{
    DibBuffer b(w, h);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            b.setColour(x, y, colours[static_cast<std::size_t>(x / stripe) % colours.size()]);
    return b;
}

DibBuffer rows(int32_t w, int32_t h, const std::vector<int32_t>& colours)
{
    DibBuffer b(w, h);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            b.setColour(x, y, colours[static_cast<std::size_t>(y) % colours.size()]);
    return b;
}

PictureEffectSettings settingsWith(const std::string& main, const std::string& zoom = "8", bool in = false,
                                   bool out = false)
{
    PictureEffectSettings s;
    s.TxtNroFrames = main;
    s.TxtZoomFrame = zoom;
    s.zoomIn = in;
    s.zoomOut = out;
    s.background = kBackground;
    return s;
}

int32_t cell(const ClsMatrix& m, int32_t frame, int32_t x, int32_t y)
{
    return m.GetFrame(frame)->GetColor(y * m.Width() + x);
}

TEST(PictureEffect, NoFramesGiveANewEmptyStoreOfTheMatrixSize)
{
    const PictureRun run = renderPictureFrames(columns(8, 4, 2, {kRed}), settingsWith("0"), 8, 4, ",");
    ASSERT_NE(run.frames, nullptr);
    EXPECT_EQ(run.frames->Count(), 0);
    EXPECT_EQ(run.frames->Width(), 8);
    EXPECT_EQ(run.frames->Height(), 4);
}

TEST(PictureEffect, LeftScrollsOnePixelPerFrameAndRepeatsEveryMatrixWidth)
{
    // 16 x 8 of 2-pixel stripes onto 8 x 4: one stripe per matrix column.
    const std::vector<int32_t> stripes{kRed, kGreen, kBlue, kWhite, 0x00FFFF, 0xFF00FF, 0xFFFF00, 0x808080};
    PictureEffectSettings s = settingsWith("");
    s.clickDirection(PictureDirection::Left, 8);
    EXPECT_EQ(s.TxtNroFrames, "16");
    const PictureRun run = renderPictureFrames(columns(16, 8, 2, stripes), s, 8, 4, ",");
    ASSERT_EQ(run.frames->Count(), 16);
    for (int32_t f = 0; f < 16; ++f)
        for (int32_t x = 0; x < 8; ++x)
            for (int32_t y = 0; y < 4; ++y)
                ASSERT_EQ(cell(*run.frames, f, x, y), stripes[static_cast<std::size_t>((f + x) % 8)])
                    << "frame " << f << " x " << x;
}

TEST(PictureEffect, UpMovesTheViewByHeightOverWidthPixelsPerFrame)
{
    // 2 x 4 matrix, 4 frames: the origin runs 0, 2, 4, 6 rows down the canvas.
    const std::vector<int32_t> bands{kRed, kGreen, kBlue, kWhite};
    PictureEffectSettings s = settingsWith("");
    s.clickDirection(PictureDirection::Up, 2);
    const PictureRun run = renderPictureFrames(rows(2, 4, bands), s, 2, 4, ",");
    ASSERT_EQ(run.frames->Count(), 4);
    for (int32_t f = 0; f < 4; ++f)
        for (int32_t y = 0; y < 4; ++y)
            EXPECT_EQ(cell(*run.frames, f, 1, y), bands[static_cast<std::size_t>((2 * f + y) % 4)]) << f << "," << y;
}

TEST(PictureEffect, NoneFillsTheMatrixWithThePictureInEveryFrame)
{
    const PictureRun run = renderPictureFrames(columns(16, 8, 2, {kRed, kGreen}), settingsWith("3"), 8, 4, ",");
    ASSERT_EQ(run.frames->Count(), 3);
    for (int32_t f = 0; f < 3; ++f)
        for (int32_t x = 0; x < 8; ++x)
            EXPECT_EQ(cell(*run.frames, f, x, 2), x % 2 ? kGreen : kRed);
}

TEST(PictureEffect, ZoomAndMainFramesTakeTheirShareOfTheScroll)
{
    const PicturePlan plan = planPictureRun(settingsWith("10", "8", true, true), ",");
    ASSERT_EQ(plan.total, 26);
    ASSERT_EQ(plan.frames.size(), 26u);
    for (int32_t c = 1; c <= 26; ++c) {
        const PictureFramePlan& f = plan.frames[static_cast<std::size_t>(c - 1)];
        const bool main = c >= 9 && c <= 18;
        EXPECT_EQ(f.num, c - 1) << c;
        EXPECT_EQ(f.den, main ? 26 : 25) << c;
        EXPECT_EQ(f.phase, c <= 8 ? PictureFramePlan::Phase::ZoomIn
                           : main ? PictureFramePlan::Phase::Main
                                  : PictureFramePlan::Phase::ZoomOut);
        if (!main) {
            EXPECT_EQ(f.magnification, c <= 8 ? 9 - c : c - 18) << c;
        }
    }
}

TEST(PictureEffect, CountsBelowZeroReadZeroAndASingleFrameIsAtTheStart)
{
    const struct {
        std::string main, zoom;
        bool in, out;
        int64_t total;
        int64_t firstDen;
    } cases[] = {
        {"-5", "-3", true, true, 0, 0}, {"-5", "2", true, true, 4, 3}, {"0", "1", true, false, 1, 1},
        {"abc", "1", false, true, 1, 1}, {"2.5", "8", false, false, 2, 2}, {"1,000", "8", false, false, 1000, 1000},
    };
    for (const auto& c : cases) {
        const PicturePlan plan = planPictureRun(settingsWith(c.main, c.zoom, c.in, c.out), ",");
        EXPECT_EQ(plan.total, c.total) << c.main << "/" << c.zoom;
        ASSERT_EQ(static_cast<int64_t>(plan.frames.size()), c.total);
        if (c.total > 0) {
            EXPECT_EQ(plan.frames[0].num, 0);
            EXPECT_EQ(plan.frames[0].den, c.firstDen) << c.main << "/" << c.zoom;
        }
    }
}

TEST(PictureEffect, ASingleZoomFrameWithADirectionIsMadeFromTheCanvasStart)
{
    for (const PictureDirection d : {PictureDirection::Left, PictureDirection::Right, PictureDirection::DownRight}) {
        PictureEffectSettings s = settingsWith("0", "1", true, false);
        s.direction = d;
        const PictureRun run = renderPictureFrames(columns(8, 4, 1, {kRed}), s, 4, 2, ",");
        ASSERT_NE(run.frames, nullptr);
        ASSERT_EQ(run.frames->Count(), 1);
        // Left starts at the canvas's left cell (background); Right at its right cell.
        EXPECT_EQ(cell(*run.frames, 0, 0, 0), kBackground) << static_cast<int>(d);
    }
}

TEST(PictureEffect, MoreThanASequenceHoldsIsRefusedWithAMessage)
{
    for (const std::string count : {"1,000,000", "32768", "99999999999999"}) {
        const PictureRun run = renderPictureFrames(columns(8, 4, 1, {kRed}), settingsWith(count), 8, 4, ",");
        EXPECT_EQ(run.frames, nullptr) << count;
        EXPECT_EQ(run.refusal.rfind(kTooManyFrames, 0), 0u) << run.refusal;
    }
    const PictureRun most = renderPictureFrames(columns(2, 2, 1, {kRed}), settingsWith("32767"), 1, 1, ",");
    ASSERT_NE(most.frames, nullptr);
    EXPECT_EQ(most.frames->Count(), 32767);
}

TEST(PictureEffect, AZoomBeyondHalfThePictureShowsOnePixelOfItsMiddle)
{
    // Four quadrants; at magnification 8 the 4 x 4 picture's region is its pixel (2, 2).
    DibBuffer quarters(4, 4);
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 4; ++x)
            quarters.setColour(x, y, x < 2 ? (y < 2 ? kRed : kGreen) : (y < 2 ? kBlue : kWhite));
    const PictureRun run = renderPictureFrames(quarters, settingsWith("0", "8", true, false), 4, 4, ",");
    ASSERT_EQ(run.frames->Count(), 8);
    for (int32_t x = 0; x < 4; ++x)
        for (int32_t y = 0; y < 4; ++y)
            EXPECT_EQ(cell(*run.frames, 0, x, y), kWhite);
    // The last zoom-in frame shows the whole picture.
    EXPECT_EQ(cell(*run.frames, 7, 0, 0), kRed);
    EXPECT_EQ(cell(*run.frames, 7, 3, 3), kWhite);
}

TEST(PictureEffect, MagentaShowsTheBackgroundOnlyInTurnedFrames)
{
    PictureEffectSettings s = settingsWith("", "2", true, false);
    s.clickRotate(RotateOption::Clockwise);
    s.TxtNroFrames = "4"; // 0, 90, 180, 270 degrees
    const PictureRun run = renderPictureFrames(DibBuffer(8, 8, kPictureKeyColour), s, 4, 4, ",");
    ASSERT_EQ(run.frames->Count(), 6);
    auto magentaCells = [&](int32_t f) {
        int32_t n = 0;
        for (int32_t i = 0; i < 16; ++i)
            n += run.frames->GetFrame(f)->GetColor(i) == kPictureKeyColour;
        return n;
    };
    EXPECT_EQ(magentaCells(0), 16); // zoom frames
    EXPECT_EQ(magentaCells(1), 16);
    EXPECT_EQ(magentaCells(2), 16); // angle 0: a plain copy
    for (int32_t f = 3; f < 6; ++f)
        EXPECT_EQ(magentaCells(f), 0) << f;
}

TEST(PictureEffect, RotationOptionsSetTheAnglesAndTheCount)
{
    PictureEffectSettings s;
    s.clickRotate(RotateOption::Clockwise);
    PicturePlan plan = planPictureRun(s, ",");
    ASSERT_EQ(plan.frames.size(), 20u);
    for (int32_t l = 0; l < 20; ++l)
        EXPECT_DOUBLE_EQ(plan.frames[static_cast<std::size_t>(l)].angle, 18.0 * l);
    s.clickRotate(RotateOption::AntiClockwise);
    plan = planPictureRun(s, ",");
    ASSERT_EQ(plan.frames.size(), 20u);
    EXPECT_DOUBLE_EQ(plan.frames[0].angle, 360);
    EXPECT_DOUBLE_EQ(plan.frames[19].angle, 18);
    s.clickRotate(RotateOption::None);
    EXPECT_EQ(s.TxtNroFrames, "2");
    for (const PictureFramePlan& f : planPictureRun(s, ",").frames)
        EXPECT_EQ(f.angle, 0);
}

TEST(PictureEffect, MainFramesAfterAZoomFrameRepeatThePictureAroundTheCentre)
{
    // 1 x 1 matrix, one zoom-in and three main frames scrolling Left: the first main frame's
    // view is the canvas's left cell, which only main frames fill.
    PictureEffectSettings s = settingsWith("3", "1", true, false);
    s.direction = PictureDirection::Left;
    const PictureRun run = renderPictureFrames(DibBuffer(2, 2, kRed), s, 1, 1, ",");
    ASSERT_EQ(run.frames->Count(), 4);
    EXPECT_EQ(cell(*run.frames, 0, 0, 0), kBackground);
    for (int32_t f = 1; f < 4; ++f)
        EXPECT_EQ(cell(*run.frames, f, 0, 0), kRed) << f;
}

TEST(PictureEffect, EveryDirectionMovesItsComponentsInEveryPhase)
{
    // A 1 x 1 matrix on a 3 x 3 canvas: the single cell shows which canvas cell the view is in.
    // Zoom frames fill only the middle cell, so the background shows when the view has left it.
    const struct {
        PictureDirection direction;
        bool horizontal, vertical;
    } cases[] = {{PictureDirection::Left, true, false},    {PictureDirection::Down, false, true},
                 {PictureDirection::UpLeft, true, true},   {PictureDirection::DownRight, true, true},
                 {PictureDirection::DownLeft, true, true}, {PictureDirection::None, false, false}};
    for (const auto& c : cases) {
        const DirectionComponents d = directionComponents(c.direction);
        EXPECT_EQ(d.horizontal != 0, c.horizontal) << static_cast<int>(c.direction);
        EXPECT_EQ(d.vertical != 0, c.vertical) << static_cast<int>(c.direction);
        PictureEffectSettings s = settingsWith("0", "3", false, true);
        s.direction = c.direction;
        const PictureRun run = renderPictureFrames(DibBuffer(2, 2, kRed), s, 1, 1, ",");
        ASSERT_EQ(run.frames->Count(), 3);
        // Zoom-out frames at f = 0, 1/2, 1: the middle frame is on the picture, the ends on
        // the background whenever the direction moves the view at all.
        EXPECT_EQ(cell(*run.frames, 1, 0, 0), kRed);
        EXPECT_EQ(cell(*run.frames, 0, 0, 0), c.direction == PictureDirection::None ? kRed : kBackground);
        EXPECT_EQ(cell(*run.frames, 2, 0, 0), c.direction == PictureDirection::None ? kRed : kBackground);
    }
}

} // namespace
} // namespace brillor::test
