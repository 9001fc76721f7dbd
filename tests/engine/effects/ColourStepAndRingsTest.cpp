// The colour effects on the pointer list: colour steps on a 2 x 2 matrix, travelling rings
// in a cycle of N steps, and the rings with one pointer or none.
#include "engine/effects/CircleEffect.h"
#include "engine/effects/ColorStepFrames.h"

#include <gtest/gtest.h>

namespace brillor::test {
namespace {

// Red is the low byte and blue the high one, the order of a Windows COLORREF.
constexpr int32_t kRed = 0x0000FF;
constexpr int32_t kGreen = 0x00FF00;
constexpr int32_t kBlue = 0xFF0000;

// The digits mark the fourth and fifth colour of the five-colour case; a colour outside the list
// shows as a question mark and fails the comparison.
char letter(int32_t colour)
{
    switch (colour) {
    case kRed: return 'R';
    case kGreen: return 'G';
    case kBlue: return 'B';
    case 0x111111: return '4';
    case 0x222222: return '5';
    default: return '?';
    }
}

std::vector<std::string> framesAsLetters(const ClsMatrix& store)
{
    std::vector<std::string> out;
    for (int32_t f = 0; f < store.Count(); ++f) {
        std::string s;
        // A frame holds one entry more than the matrix has cells, so four cells give strings of
        // five letters.
        for (int32_t j = 0; j < store.GetFrame(f)->Count(); ++j)
            s += letter(store.GetFrame(f)->GetColor(j));
        out.push_back(s);
    }
    return out;
}

TEST(ColorStepFrames, RedGreenBlueOnATwoByTwoMatrix)
{
    using V = std::vector<std::string>;
    // With offset 2 and second 0, runs of two equal colours move one place to the right per frame:
    // RGGBB, RRGGB, BRRGG. With second 1 each frame takes a single colour, the last letter of the
    // matching frame above it: B, B, G, G, R. Offset 1 gives plain frames either way.
    const struct {
        int32_t offset;
        double second;
        V frames;
    } cases[] = {
        {1, 0, V{"RRRRR", "GGGGG", "BBBBB", "RRRRR", "GGGGG"}},
        {1, 1, V{"RRRRR", "GGGGG", "BBBBB", "RRRRR", "GGGGG"}},
        {2, 0, V{"RGGBB", "RRGGB", "BRRGG", "BBRRG", "GBBRR"}},
        {2, 1, V{"BBBBB", "BBBBB", "GGGGG", "GGGGG", "RRRRR"}},
        {3, 0, V{"RGBBR", "GGBRR", "GBBRG", "GBRRG", "BBRGG"}},
        {2, 2, V{"BGBBB", "BRBGB", "GRGGG", "GBGRG", "RBRRR"}},
    };
    for (const auto& c : cases) {
        const SharedMatrix store = buildColorStepFrames({kRed, kGreen, kBlue}, 4, c.offset, c.second);
        ASSERT_TRUE(store) << c.offset << "/" << c.second;
        EXPECT_EQ(framesAsLetters(*store), c.frames) << c.offset << "/" << c.second;
    }
}

// An offset of 0 or less, or an empty colour list, gives a null store rather than an empty one, so
// callers must test the pointer before they read it.
TEST(ColorStepFrames, NoOffsetOrNoColourBuildsNothing)
{
    EXPECT_EQ(buildColorStepFrames({kRed, kGreen, kBlue}, 4, 0, 1), nullptr);
    EXPECT_EQ(buildColorStepFrames({kRed, kGreen, kBlue}, 4, -2, 1), nullptr);
    EXPECT_EQ(buildColorStepFrames({}, 4, 1, 1), nullptr);
}

TEST(ColorStepFrames, MoreColoursThanTwiceTheCellsAreTakenInTurn)
{
    // Two cells and five colours: the pattern reaches the fourth and fifth colour.
    const SharedMatrix store = buildColorStepFrames({kRed, kGreen, kBlue, 0x111111, 0x222222}, 2, 2, 0);
    // Read one after the other, the three frames spell RGGBB4455: the first colour once, then each
    // of the others twice.
    ASSERT_TRUE(store);
    EXPECT_EQ(framesAsLetters(*store), (std::vector<std::string>{"RGG", "BB4", "455"}));
}

// The ring colours from the outer edge inwards.
std::vector<int32_t> rings(const GradientPointers& p)
{
    std::vector<int32_t> out;
    for (const GradientStop& s : sortedStops(p.circleStops))
        out.push_back(s.colour);
    return out;
}

TEST(CircleEffect, ThreePointersCycleGreenBlueRedThenOnByOne)
{
    GradientPointers p;
    p.initGradientEditor();
    DibBuffer picture(20, 20);
    using V = std::vector<int32_t>;
    const V expected[] = {{kGreen, kBlue, kRed}, {kBlue, kRed, kGreen}, {kRed, kGreen, kBlue}, {kGreen, kBlue, kRed}};
    for (const V& e : expected) {
        // Each call moves the rings on by one step and keeps its place in circleStops. The
        // outermost colour goes to the centre and the others move outwards, so the fourth call
        // repeats the first. Pixel (0, 0) shows the outer ring, (10, 10) the inner one.
        const CircleStepResult r = stepCircleEffect(p, picture);
        EXPECT_EQ(r.pointers, 3);
        EXPECT_EQ(r.failure, "");
        EXPECT_EQ(rings(p), e);
        EXPECT_EQ(picture.colour(0, 0), e.front());
        EXPECT_EQ(picture.colour(10, 10), e.back());
    }
    // The pointers themselves are left as they were.
    EXPECT_EQ(p.gradientPointers[0].colour, kRed);
    EXPECT_EQ(p.gradientPointers[1].position, 50);
}

TEST(CircleEffect, FourPointersStartWithBDAC)
{
    GradientPointers p;
    // The last entry, at position -1, is the spare and does not count as a pointer. The ring list
    // is given the same five entries by hand, as initGradientEditor is not called here.
    p.gradientPointers = {{1, 10}, {2, 40}, {3, 70}, {4, 100}, {0, -1}};
    p.circleStops.resize(5);
    DibBuffer picture(8, 8);
    using V = std::vector<int32_t>;
    // Every step applies the same rearrangement: the new order takes the old second, fourth, first
    // and third ring. From 1, 2, 3, 4 this gives 2, 4, 1, 3, then 4, 3, 2, 1, and the fifth step
    // equals the first.
    for (const V& e : {V{2, 4, 1, 3}, V{4, 3, 2, 1}, V{3, 1, 4, 2}, V{1, 2, 3, 4}, V{2, 4, 1, 3}}) {
        stepCircleEffect(p, picture);
        EXPECT_EQ(rings(p), e);
    }
}

TEST(CircleEffect, OnePointerOrNoneTakesTheSparesColour)
{
    for (const std::size_t pointers : {std::size_t{1}, std::size_t{0}}) {
        GradientPointers p;
        p.gradientPointers = {{kRed, 40}, {kGreen, -1}};
        // Erases from the front and keeps the spare plus the wanted number of pointers: for 1
        // nothing goes, for 0 the red pointer does.
        p.gradientPointers.erase(p.gradientPointers.begin(), p.gradientPointers.end() - 1 - static_cast<long>(pointers));
        // The picture starts blue, so green at the corner and in the middle proves that it was
        // painted.
        DibBuffer picture(6, 6, kBlue);
        const CircleStepResult r = stepCircleEffect(p, picture);
        EXPECT_EQ(r.pointers, static_cast<int32_t>(pointers));
        EXPECT_EQ(picture.colour(0, 0), kGreen) << pointers;
        EXPECT_EQ(picture.colour(3, 3), kGreen) << pointers;
        // Green is drawn in both cases, but a failure text comes back just when no pointer is
        // left.
        EXPECT_EQ(r.failure.empty(), pointers == 1) << pointers;
        EXPECT_EQ(picture.width, 6);
    }
}

} // namespace
} // namespace brillor::test
