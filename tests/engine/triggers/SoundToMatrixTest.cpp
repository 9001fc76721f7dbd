// Sound to matrix on small matrices of RGB pixels (fixture k at channels 3k-2..3k, laid out
// row by row from the top left): which spectrum entries each column reads, how the levels
// fall between blocks, what every pattern lights, and what stopping leaves alone.
#include "engine/triggers/clsSoundToMatrix.h"
#include "engine/triggers/SoundMatrixStep.h"

#include "engine/effects/ColorParts.h"
#include "support/SmallPresetShow.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace brillor::test {
namespace {

using ::testing::ElementsAreArray;

// The divisor test below gives 1 at both 922 and 973, and 950 lies between them. Dividing by 1
// changes nothing, so a test can read a level as the plain sum of its blocks.
constexpr int32_t kOneDivisor = 950; // sensitivity giving d = 1: levels then only add up

// Indexes run from 0 to 1024. Tests write straight to an entry by its index, so the vector must
// have its full length from the start.
std::vector<float> silence() { return std::vector<float>(1025, 0.0f); }

// Holds the show and also answers as the sensitivity port. An effect made by effect() refers to
// this show and captures this object, so the wall must outlive it and stay where it is, neither
// moved nor replaced by a copy.
struct SoundWall : SoundSensitivityPort {
    ShowState show;
    int32_t width = 0, height = 0;
    int32_t sensitivity = kOneDivisor;
    // Results for the effect's random draws, handed out in turn and starting over at the end;
    // drawn counts those taken. The list must not be empty, because its size is the divisor of a
    // remainder.
    std::vector<double> draws{0.0};
    std::size_t drawn = 0;

    // Pixel k, counted from 0, starts at channel 3k + 1 in column k % w + 1 and row k / w + 1. On
    // four columns k = 5 gives channel 16, column 2, row 2. The wall has to fit in 512 channels.
    SoundWall(int32_t w, int32_t h) : width(w), height(h)
    {
        show.channelCount = 512;
        show.redimForMoreUniverses(512);
        SmallPresetShow::typeIn(show, 1, "RGB Pixel", {"red", "green", "blue"}).findColorGoboDimmerChannels();
        for (int32_t k = 0; k < w * h; ++k)
            place(k + 1, 1, 3 * k + 1, "Wall", k % w + 1, k / w + 1);
        show.fixtureCount = static_cast<int16_t>(w * h);
    }
    // Fixture numbers start at 1. The matrix flag is set whatever the matrix name, so a test that
    // needs an ordinary fixture has to clear it afterwards. The count is raised to reach f but
    // never lowered, so an extra fixture beyond the wall is counted as well.
    void place(int32_t f, int16_t type, int32_t start, const std::string& matrix, int32_t x, int32_t y)
    {
        PlacedFixture& p = show.fixtures[static_cast<std::size_t>(f)];
        p.fixtureType = type;
        p.fixtureStartChannel = start;
        p.fixtureMatrixFlag = "YesMatrix";
        p.fixtureMatrixName = matrix;
        p.fixtureMatrixX = x;
        p.fixtureMatrixY = y;
        show.fixtureCount = std::max<int16_t>(show.fixtureCount, static_cast<int16_t>(f));
    }
    // The draws are read through the wall at the moment of each draw, and the sensitivity is asked
    // of the wall through the port, so a test can change either one after making the effect.
    clsSoundToMatrix effect()
    {
        return clsSoundToMatrix(show, *this, [this] { return draws[drawn++ % draws.size()]; });
    }
    int32_t soundSensitivity() const override { return sensitivity; }
    int32_t level(int32_t c) const { return show.dmxLevels[static_cast<std::size_t>(c)]; }
    // The colour of the pixel at a cell (1-based, y from the top).
    int32_t colour(int32_t x, int32_t y) const
    {
        // Repeats the constructor's layout: on four columns, cell (3, 2) is 3 x (4 + 2) + 1 = 19.
        // It does not look at the fixtures, so pixels added with place() are read by channel
        // instead.
        const int32_t red = 3 * ((y - 1) * width + (x - 1)) + 1;
        return joinColor(level(red), level(red + 1), level(red + 2));
    }
    // Per row from the top, per column: the colours.
    std::vector<int32_t> picture() const
    {
        std::vector<int32_t> out;
        for (int32_t y = 1; y <= height; ++y)
            for (int32_t x = 1; x <= width; ++x)
                out.push_back(colour(x, y));
        return out;
    }
    // Covers the unused slot 0 too, so a test can later compare the whole vector with one value.
    void fill(int32_t value) { std::fill(show.dmxLevels.begin(), show.dmxLevels.end(), value); }
};

// On a four-column matrix every column reads one entry: 30, 158, 286, 414. A block that
// gives column j the level l (with d = 1) puts 40 l² there.
std::vector<float> fourColumnLevels(std::vector<int32_t> levels)
{
    const int32_t entries[] = {30, 158, 286, 414};
    std::vector<float> s = silence();
    for (std::size_t j = 0; j < levels.size(); ++j)
        s[static_cast<std::size_t>(entries[j])] = static_cast<float>(40 * levels[j] * levels[j]);
    return s;
}

// Packed colours with red in the lowest byte: green is 255 x 256, yellow is red plus green, and
// blue is 255 x 65536. K is black, and doubles as the dark back colour.
constexpr int32_t R = 255, K = 0, G = 65280, Y = 65535, Bl = 16711680;

TEST(SoundToMatrix, SensitivityGivesTheDivisor)
{
    // The pairs 921/922 and 973/974 sit on either side of a change of divisor. A high sensitivity
    // gives 0, which the effect must take as "do not divide".
    const std::pair<int32_t, int32_t> cases[] = {{200, 15}, {1, 19}, {921, 2}, {922, 1}, {973, 1}, {974, 0}, {1000, 0}};
    for (const auto& [sensitivity, d] : cases)
        EXPECT_EQ(sensitivityDivisor(sensitivity), d) << sensitivity;
}

TEST(SoundToMatrix, EachColumnReadsItsEntries)
{
    struct Case {
        int32_t width;
        int32_t entry;
        float value;
        std::vector<int32_t> levels; // columns 1..width
    };
    // A bass entry counts |S \ 1900|, the others |S \ 40|; the square root of it is added.
    const Case cases[] = {
        {10, 2, 1900 * 4, {2, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {10, 20, 1900 * 9, {3, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {10, 22, 1900 * 9, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {10, 30, 40 * 4, {0, 2, 0, 0, 0, 0, 0, 0, 0, 0}},
        {10, 82, 40 * 4, {0, 2, 2, 0, 0, 0, 0, 0, 0, 0}},
        {10, 134, 40 * 4, {0, 0, 2, 2, 0, 0, 0, 0, 0, 0}},
        {10, 498, 40 * 4, {0, 0, 0, 0, 0, 0, 0, 0, 0, 2}},
        {4, 30, 40 * 9, {3, 0, 0, 0}},
        {4, 158, 40 * 9, {0, 3, 0, 0}},
        {4, 286, -40 * 9, {0, 0, 3, 0}}, // the sign is dropped
        {4, 414, 40 * 9, {0, 0, 0, 3}},
        {4, 31, 40 * 9, {0, 0, 0, 0}},   // odd entries are never read
        {4, 158, 39, {0, 0, 0, 0}},      // below one step of 40
        {1, 30, 40 * 4, {2}},
    };
    // Each case gets a new wall and effect, because levels carry over from block to block and
    // would otherwise mix the cases.
    for (const Case& c : cases) {
        SoundWall wall(c.width, 2);
        clsSoundToMatrix fx = wall.effect();
        fx.start("Wall", 255, 0, kNormalEq, 1);
        std::vector<float> s = silence();
        s[static_cast<std::size_t>(c.entry)] = c.value;
        fx.recieveAudioData(s);
        // Column levels are counted from 1, so element 0 is skipped. The comparison also checks
        // the length, which must be exactly the number of columns.
        const std::vector<int32_t> levels(fx.columnLevels().begin() + 1, fx.columnLevels().end());
        EXPECT_THAT(levels, ElementsAreArray(c.levels)) << c.width << " columns, entry " << c.entry;
    }
}

TEST(SoundToMatrix, LevelsFallByTheDivisorAndNeverWithoutOne)
{
    SoundWall wall(4, 5);
    clsSoundToMatrix fx = wall.effect();
    fx.start("Wall", 255, 0, kNormalEq, 1);
    // Changed after the start on purpose: the divisor has to follow the sensitivity in force when
    // a block arrives, not the one at the start.
    wall.sensitivity = 200; // d = 15
    fx.recieveAudioData(fourColumnLevels({60, 0, 0, 0}));
    EXPECT_EQ(fx.columnLevels()[1], 4); // 60 / 15
    fx.recieveAudioData(silence());
    EXPECT_EQ(fx.columnLevels()[1], 0); // 4 / 15 rounds to 0
    // With d = 0 a division is impossible, so the level just grows: 3 + 3 + 0 = 6, and the silent
    // block takes nothing away.
    wall.sensitivity = 1000; // d = 0: the totals stay undivided
    fx.recieveAudioData(fourColumnLevels({3, 0, 0, 0}));
    fx.recieveAudioData(fourColumnLevels({3, 0, 0, 0}));
    fx.recieveAudioData(silence());
    EXPECT_EQ(fx.columnLevels()[1], 6);
    // A new start begins from zero.
    fx.start("Wall", 255, 0, kNormalEq, 1);
    EXPECT_EQ(fx.columnLevels()[1], 0);
}

TEST(SoundToMatrix, EqualiserBarsGrowFromTheBottomOrTheTop)
{
    struct Case {
        int32_t mode;
        std::vector<int32_t> levels;
        std::vector<int32_t> picture; // rows from the top
    };
    const Case cases[] = {
        // Level 3 on height 5 lights two rows; 1 lights none; above the height, the column.
        {kNormalEq, {3, 1, 6, 0}, {K, K, R, K, //
                                   K, K, R, K, //
                                   K, K, R, K, //
                                   R, K, R, K, //
                                   R, K, R, K}},
        // Upside down: the rows above y = level from the top.
        {kUpsideDownEq, {3, 1, 6, 0}, {R, K, R, K, //
                                       R, K, R, K, //
                                       K, K, R, K, //
                                       K, K, R, K, //
                                       K, K, R, K}},
    };
    for (const Case& c : cases) {
        SoundWall wall(4, 5);
        // Starting from 99 shows that unlit pixels are really written with the back colour; on a
        // zeroed wall, black would also be the result of doing nothing.
        wall.fill(99);
        clsSoundToMatrix fx = wall.effect();
        fx.start("Wall", R, K, c.mode, 1);
        fx.recieveAudioData(fourColumnLevels(c.levels));
        EXPECT_THAT(wall.picture(), ElementsAreArray(c.picture)) << c.mode;
    }
}

TEST(SoundToMatrix, MultiColorEqColoursRowsByHeight)
{
    SoundWall wall(4, 6);
    clsSoundToMatrix fx = wall.effect();
    // Blue is the back colour because no height band uses it. Level 7 is needed to fill six rows,
    // since a level lights one row fewer than its number; level 2 therefore reaches the green
    // bottom row alone.
    fx.start("Wall", R, Bl, kMultiColorEq, 1); // the front colour is not used
    fx.recieveAudioData(fourColumnLevels({7, 2, 0, 0}));
    EXPECT_THAT(wall.picture(), ElementsAreArray({R, Bl, Bl, Bl, //
                                                  R, Bl, Bl, Bl, //
                                                  R, Bl, Bl, Bl, //
                                                  Y, Bl, Bl, Bl, //
                                                  Y, Bl, Bl, Bl, //
                                                  G, G, Bl, Bl}));
}

TEST(SoundToMatrix, LevelMeterLightsEveryColumnAlike)
{
    SoundWall wall(4, 5);
    clsSoundToMatrix fx = wall.effect();
    // Columns 1 and 2 are silent yet light as high as 3 and 4, because the height comes from the
    // average of the columns and not from each one.
    fx.start("Wall", G, K, kLevelMeter, 1);
    fx.recieveAudioData(fourColumnLevels({0, 0, 4, 4})); // average 2: a = 4, rows 1..3
    EXPECT_THAT(wall.picture(), ElementsAreArray({K, K, K, K, //
                                                  K, K, K, K, //
                                                  G, G, G, G, //
                                                  G, G, G, G, //
                                                  G, G, G, G}));
}

TEST(SoundToMatrix, ColorFlashScalesTheFrontColourWithinRange)
{
    // The front colour is scaled by a tenth of the average. At 3 the red part is 76.5, which
    // rounds to the even 76. At 20 the green part is 256 and is held at 255, so both parts end
    // equal.
    struct Case {
        std::vector<int32_t> levels;
        int32_t colour; // every pixel
    };
    const Case cases[] = {
        {{1, 1, 1, 2}, joinColor(99, 99, 99)},   // average 1: left as it was
        {{3, 3, 3, 3}, joinColor(76, 38, 0)},    // 255 x 0.3, 128 x 0.3
        {{20, 20, 20, 20}, joinColor(255, 255, 0)}, // x 2, held at 255
    };
    for (const Case& c : cases) {
        SoundWall wall(4, 2);
        wall.fill(99);
        clsSoundToMatrix fx = wall.effect();
        fx.start("Wall", joinColor(255, 128, 0), K, kColorFlash, 1);
        fx.recieveAudioData(fourColumnLevels(c.levels));
        EXPECT_THAT(wall.picture(), ::testing::Each(c.colour)) << c.levels[0];
        // The picture packs three levels into one number, so the channels are also checked one by
        // one for a level above 255.
        for (int32_t v : wall.show.dmxLevels)
            EXPECT_LE(v, 255);
    }
}

TEST(SoundToMatrix, RandomColorFlashKeepsItsColourUntilTheSeventeenthBlock)
{
    SoundWall wall(4, 2);
    wall.draws = {0.5}; // 0.5 x 7 + 1 = 4.5, rounded to 4: green
    clsSoundToMatrix fx = wall.effect();
    fx.start("Wall", R, K, kRandomColorFlash, 1);
    EXPECT_EQ(fx.frontColor(), 0); // the given colour is not taken
    fx.setFrontColor(R);
    EXPECT_EQ(fx.frontColor(), 0);
    // An average of 3 is enough to light the wall, as the colour flash cases show, so black here
    // comes from the front colour still being 0. An earlier draw would already show green.
    for (int32_t block = 1; block <= 16; ++block)
        fx.recieveAudioData(fourColumnLevels({3, 3, 3, 3}));
    EXPECT_THAT(wall.picture(), ::testing::Each(K));
    fx.recieveAudioData(fourColumnLevels({3, 3, 3, 3}));
    EXPECT_EQ(fx.frontColor(), G);
    EXPECT_THAT(wall.picture(), ::testing::Each(G));
}

TEST(SoundToMatrix, ColorFrequencyLightsWhereHalfTheLevelBeatsTheDraw)
{
    SoundWall wall(4, 3);
    // One draw per pixel in fixture order: a = round(draw x 2 + 1), 1..3.
    wall.draws = {0.0, 0.0, 0.0, 0.0, 1.0, 1.0, 1.0, 1.0, 0.5, 0.5, 0.5, 0.5};
    // The block takes twelve draws, one for each pixel in row order. A draw more or less per pixel
    // would shift the thresholds between the rows.
    clsSoundToMatrix fx = wall.effect();
    fx.start("Wall", R, K, kColorFrequency, 1);
    // The half must exceed a, not equal it: column 1 has 1 against 1 and stays dark. It also keeps
    // its fraction: column 2 has 1.5 against 1 and lights, which a whole-number half would not.
    fx.recieveAudioData(fourColumnLevels({2, 3, 5, 7})); // halves 1, 1.5, 2.5, 3.5
    EXPECT_THAT(wall.picture(), ElementsAreArray({K, R, R, R,   // a = 1
                                                  K, K, K, R,   // a = 3
                                                  K, K, R, R})); // a = 2
}

TEST(SoundToMatrix, PixelsOutsideTheColumnsAndUnknownMatricesAreLeftAlone)
{
    SoundWall wall(4, 2);
    // Fixture 9 follows the eight pixels of the wall and carries the same matrix name, so its
    // column is the one thing that keeps it out of the picture.
    wall.place(9, 1, 100, "Wall", 0, 1); // column 0: no level to follow
    wall.fill(99);
    clsSoundToMatrix fx = wall.effect();
    fx.start("Wall", R, K, kLevelMeter, 1);
    fx.recieveAudioData(fourColumnLevels({9, 9, 9, 9}));
    EXPECT_THAT(wall.picture(), ::testing::Each(R));
    EXPECT_EQ(wall.level(100), 99);

    // An unknown name still makes the effect active; it simply finds no pixels to draw on. The
    // wall is refilled below because the first effect has painted it red.
    clsSoundToMatrix none = wall.effect();
    none.start("Nowhere", R, K, kLevelMeter, 1);
    EXPECT_TRUE(none.isActive());
    wall.fill(99);
    none.recieveAudioData(fourColumnLevels({9, 9, 9, 9}));
    EXPECT_THAT(wall.show.dmxLevels, ::testing::Each(99));
}

TEST(SoundToMatrix, StoppingDarkensOnlyItsOwnUnheldPixels)
{
    SoundWall wall(2, 1);
    ShowState& show = wall.show;
    SmallPresetShow::typeIn(show, 2, "Head", {"pan", "tilt"}).findColorGoboDimmerChannels();
    SmallPresetShow::typeIn(show, 3, "Fogger", {"fog"}).findColorGoboDimmerChannels();
    wall.place(3, 2, 20, "", 0, 0);
    wall.place(4, 3, 30, "", 0, 0);
    wall.place(5, 1, 40, "Floor", 1, 1);
    // place() has flagged these two as matrix fixtures. Fixture 5 keeps its flag, so it differs
    // from the wall's pixels in the matrix name alone.
    show.fixtures[3].fixtureMatrixFlag.clear();
    show.fixtures[4].fixtureMatrixFlag.clear();
    clsSoundToMatrix fx = wall.effect();
    fx.start("Wall", R, K, kNormalEq, 1);
    // Filled after the start, so a zero found below can only come from stop().
    wall.fill(99);
    std::fill(show.channelValueText.begin(), show.channelValueText.end(), "99");
    show.channelOwner[4] = 3; // the second pixel's red belongs to playback 3
    fx.stop();
    EXPECT_FALSE(fx.isActive());
    // Channels 1 to 6. Holding works by channel, not by pixel: red of the second pixel stays at 99
    // while its green and blue go dark.
    EXPECT_THAT(std::vector<int32_t>(show.dmxLevels.begin() + 1, show.dmxLevels.begin() + 7),
                ElementsAreArray({0, 0, 0, 99, 0, 0}));
    EXPECT_EQ(show.channelValueText[1], "0");
    EXPECT_EQ(show.channelValueText[4], "99");
    EXPECT_EQ(show.channelValueText[20], "99");
    for (int32_t c : {20, 21, 30, 40, 41, 42, 7, 512})
        EXPECT_EQ(wall.level(c), 99) << c;
    // Stopped, blocks draw nothing; a second stop changes nothing.
    wall.fill(99);
    fx.recieveAudioData(fourColumnLevels({9, 9}));
    fx.stop();
    EXPECT_THAT(show.dmxLevels, ::testing::Each(99));
}

TEST(SoundMatrixStep, WritesAndReadsTheStepCommand)
{
    EXPECT_EQ(SoundMatrixStep({10, "Wall", 255, 0}).text(), "10,Wall,255,0");
    EXPECT_EQ(SoundMatrixStep({16, "Big Wall", 16777215, 65280}).text(), "16,Big Wall,16777215,65280");
    // The comma separates the fields, so a matrix name containing one cannot be written in a form
    // that reads back, and there is no text for it.
    EXPECT_EQ(SoundMatrixStep({10, "Wall,East", 255, 0}).text(), std::nullopt);

    // A front colour of 0 or below gives way to the playback number, and a missing back colour
    // becomes 0. So " 12 ,Wall,-5" on playback 3 reads as mode 12, front 3, back 0.
    struct Case {
        const char* text;
        int32_t playback;
        std::optional<SoundMatrixStep> step;
    };
    const Case cases[] = {
        {"10,Wall,255,0", 1, SoundMatrixStep{10, "Wall", 255, 0}},
        {"9,Wall,0,0", 9, SoundMatrixStep{9, "Wall", 9, 0}}, // no front colour: the playback's number
        {" 12 ,Wall,-5", 3, SoundMatrixStep{12, "Wall", 3, 0}},
        {"17,Wall,255,0", 1, SoundMatrixStep{17, "Wall", 255, 0}},
        {"8,Wall,255,0", 1, std::nullopt},
        {"x,Wall,255,0", 1, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto step = SoundMatrixStep::parse(c.text, c.playback);
        // An assertion rather than an expectation, because the comparisons below dereference both
        // values and need them to be present together.
        ASSERT_EQ(step.has_value(), c.step.has_value()) << c.text;
        if (!step)
            continue;
        EXPECT_EQ(step->mode, c.step->mode) << c.text;
        EXPECT_EQ(step->matrixName, c.step->matrixName) << c.text;
        EXPECT_EQ(step->frontColor, c.step->frontColor) << c.text;
        EXPECT_EQ(step->backColor, c.step->backColor) << c.text;
    }
}

} // namespace
} // namespace brillor::test
