// The scrolling text's case conversions and how a drawn surface is cut into frames.
#include "engine/effects/TextFrames.h"

#include <gtest/gtest.h>

namespace brillor::test {

namespace {

// A surface for a W x H matrix whose pixel (x, y) holds the colour 1000 x y + x, so each
// frame shows where it was cut.
TextSurface numbered(int32_t w, int32_t h, int32_t tw)
{
    TextSurface s{2 * w + tw, 3 * h, {}};
    for (int32_t y = 0; y < s.height; ++y)
        for (int32_t x = 0; x < s.width; ++x)
            s.pixels.push_back(1000 * y + x);
    return s;
}

std::vector<int32_t> firstCells(const ClsMatrix& frames)
{
    std::vector<int32_t> out;
    for (int32_t k = 0; k < frames.Count(); ++k)
        out.push_back(frames.GetFrame(k)->GetColor(0));
    return out;
}

} // namespace

TEST(TextCase, ProperCollapsesBlanksAndKeepsShortWordsAndNumerals)
{
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {{"  hola   mundo de santa ana xii  ", "Hola Mundo de Santa Ana XII"},
                 {"e o s y a n l", "e o s y a n l"},
                 {"i v x", "I V X"},
                 {"   ", ""},
                 {"LOS ANGELES", "los Angeles"}};
    for (const Case& c : cases)
        EXPECT_EQ(Titulo(c.in), c.out) << c.in;
}

TEST(TextCase, TheConversionsChangeTheWholeText)
{
    EXPECT_EQ(convertText("Ab c", TextConversion::Mayus), "AB C");
    EXPECT_EQ(convertText("Ab C", TextConversion::minus), "ab c");
    EXPECT_EQ(convertText("Ab  C", TextConversion::Text), "Ab  C");
    EXPECT_TRUE(IsRomanic("xii"));
    EXPECT_FALSE(IsRomanic("xiii"));
    EXPECT_TRUE(IsPreposition("ra")) << "an ending of a listed word";
    EXPECT_FALSE(IsPreposition(""));
}

TEST(TextScan, FrameCountsFollowDirectionAndSwing)
{
    struct Case {
        ScrollDirection direction;
        bool swing;
        int64_t frames;
    } cases[] = {{ScrollDirection::Left, false, 8 + 20 + 1}, {ScrollDirection::Right, true, 2 * (8 + 20 + 1)},
                 {ScrollDirection::Up, true, 2 * 4 + 1},     {ScrollDirection::Down, false, 2 * 4 + 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(textFrameCount(8, 4, 20, c.direction, c.swing), c.frames);
        const SharedMatrix frames = cutTextFrames(numbered(8, 4, 20), 8, 4, 20, c.direction, c.swing);
        EXPECT_EQ(frames->Count(), c.frames);
        EXPECT_EQ(frames->Width(), 8);
        EXPECT_EQ(frames->GetFrame(0)->Count(), 32);
    }
    EXPECT_EQ(textFrameCount(8, 4, 0, ScrollDirection::Left, false), 9) << "an empty text";
}

TEST(TextScan, EachDirectionCutsItsWindowAtTheRightOffsets)
{
    const TextSurface s = numbered(3, 2, 1);
    // Horizontal windows start at row H = 2; vertical ones at column W = 3.
    EXPECT_EQ(firstCells(*cutTextFrames(s, 3, 2, 1, ScrollDirection::Left, false)),
              (std::vector<int32_t>{2000, 2001, 2002, 2003, 2004}));
    EXPECT_EQ(firstCells(*cutTextFrames(s, 3, 2, 1, ScrollDirection::Right, false)),
              (std::vector<int32_t>{2004, 2003, 2002, 2001, 2000}));
    EXPECT_EQ(firstCells(*cutTextFrames(s, 3, 2, 1, ScrollDirection::Left, true)),
              (std::vector<int32_t>{2000, 2001, 2002, 2003, 2004, 2004, 2003, 2002, 2001, 2000}));
    EXPECT_EQ(firstCells(*cutTextFrames(s, 3, 2, 1, ScrollDirection::Up, true)),
              (std::vector<int32_t>{3, 1003, 2003, 3003, 4003}));
    EXPECT_EQ(firstCells(*cutTextFrames(s, 3, 2, 1, ScrollDirection::Down, false)),
              (std::vector<int32_t>{4003, 3003, 2003, 1003, 3}));
    // Cell (x, y) of a frame is surface pixel (offset + x, H + y).
    const SharedMatrix left = cutTextFrames(s, 3, 2, 1, ScrollDirection::Left, false);
    EXPECT_EQ(left->GetFrame(1)->GetColor(1 * 3 + 2), 3000 + 1 + 2);
}

TEST(TextScan, TextDrawnBelowTheSampledBandLeavesOnlyBackground)
{
    // The text drawn at offset +H sits in rows 2H.. of the surface; a horizontal scan reads
    // rows H..2H-1 only.
    const int32_t w = 4, h = 3, tw = 5;
    TextSurface s{2 * w + tw, 3 * h, std::vector<int32_t>(static_cast<std::size_t>((2 * w + tw) * 3 * h), 7)};
    for (int32_t y = 2 * h; y < 3 * h; ++y)
        for (int32_t x = w; x < w + tw; ++x)
            s.pixels[static_cast<std::size_t>(y * s.width + x)] = 99;
    const SharedMatrix frames = cutTextFrames(s, w, h, tw, ScrollDirection::Left, false);
    for (int32_t k = 0; k < frames->Count(); ++k)
        for (int32_t p = 0; p < w * h; ++p)
            ASSERT_EQ(frames->GetFrame(k)->GetColor(p), 7) << k << "/" << p;
}

} // namespace brillor::test
