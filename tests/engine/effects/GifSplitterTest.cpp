// Animated GIFs made with giflib, cut into one GIF per frame on their bytes, decoded and
// stretched over the matrix.
#include "engine/effects/GifSplitter.h"

#include "support/TempDir.h"
#include "support/TestPictures.h"

#include <gtest/gtest.h>

namespace brillor::test {
namespace {

constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kWhite = 0xFFFFFF;
// Padded to eight entries with black, so the colour table ends in 00.
const std::vector<uint32_t> kPalette{0x000000, kRed, kGreen, kBlue, 0x000000};

std::vector<GifFrameSpec> solidFrames(int count, bool controlExtensions = true)
{
    std::vector<GifFrameSpec> frames;
    for (int i = 0; i < count; ++i) {
        GifFrameSpec f;
        f.width = 4;
        f.height = 2;
        f.indices = {static_cast<uint8_t>(1 + i)};
        f.controlExtension = controlExtensions;
        frames.push_back(f);
    }
    return frames;
}

// Header, screen descriptor and a global table of `entries` colours, then the 21 of the
// first extension: what every frame file starts with.
std::size_t headerSize(int entries) { return 6 + 7 + 3 * static_cast<std::size_t>(entries) + 1; }

TEST(GifSplitter, EveryControlExtensionAfterATerminatorStartsAFrame)
{
    // The colour table ends in 00, so the first extension is found too.
    const std::vector<uint32_t>& palette = kPalette;
    for (int n = 1; n <= 3; ++n) {
        const std::string file = makeGif(4, 2, palette, solidFrames(n));
        const std::vector<std::string> frames = splitGifBytes(file);
        ASSERT_EQ(static_cast<int>(frames.size()), n);
        const std::string header = file.substr(0, headerSize(8));
        std::string joined = header;
        TestPictureDecoder decoder;
        for (int k = 0; k < n; ++k) {
            const std::string& frame = frames[static_cast<std::size_t>(k)];
            ASSERT_EQ(frame.substr(0, header.size()), header) << k;
            const std::string piece = frame.substr(header.size());
            EXPECT_EQ(piece.substr(0, 2), std::string("\xF9\x04", 2)) << k;
            joined += piece;
            const std::optional<DibBuffer> picture = decoder.decode(frame);
            ASSERT_TRUE(picture) << k;
            EXPECT_EQ(picture->colour(3, 1), colourNumber(palette[static_cast<std::size_t>(1 + k)])) << k;
        }
        // The pieces follow one another and stop short of the file's last two bytes.
        EXPECT_EQ(joined, file.substr(0, file.size() - 2)) << n;
    }
}

TEST(GifSplitter, AnExtensionNotAfterATerminatorIsMissedAndTheHeaderRunsOn)
{
    // The table ends in white (FF), so the first extension directly after it is not found:
    // the header holds the first image and the frame files are one fewer.
    const std::vector<uint32_t> palette{kRed, kGreen, kBlue, kWhite};
    std::vector<GifFrameSpec> specs = solidFrames(3);
    specs[0].indices = {0};
    const std::string file = makeGif(4, 2, palette, specs);
    const std::vector<std::string> frames = splitGifBytes(file);
    ASSERT_EQ(frames.size(), 2u);
    TestPictureDecoder decoder;
    const std::optional<DibBuffer> first = decoder.decode(frames[0]);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->colour(0, 0), colourNumber(kRed)); // the first image, inside the header
}

TEST(GifSplitter, AFileWithoutExtensionsIsOneFrameWithoutItsLastTwoBytes)
{
    const std::string file = makeGif(4, 2, {0x000000, kGreen}, solidFrames(1, false));
    const std::vector<std::string> frames = splitGifBytes(file);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0], file.substr(0, file.size() - 2));
    EXPECT_TRUE(splitGifBytes("").empty());
}

TEST(GifFrames, SplittingHoldsEveryFrameAndAVanishedFileKeepsTheLastAnimation)
{
    TempDir dir;
    writeFileBytes(dir / "three.gif", makeGif(4, 2, kPalette, solidFrames(3)));
    writeFileBytes(dir / "one.gif", makeGif(4, 2, {0x000000, kBlue}, solidFrames(1, false)));
    TestPictureDecoder decoder;
    GifFrames gif;

    EXPECT_EQ(gif.splitAnimatedGif(dir / "three.gif", decoder), "");
    ASSERT_EQ(gif.frames().size(), 3u);
    EXPECT_EQ(gif.countText(), 2);
    EXPECT_EQ(gif.frames()[2].colour(0, 0), colourNumber(kBlue));

    for (const std::filesystem::path& missing : {dir / "gone.gif", std::filesystem::path(), dir.path()}) {
        EXPECT_EQ(gif.splitAnimatedGif(missing, decoder), kGifFileNotFound) << missing;
        EXPECT_EQ(gif.frames().size(), 3u);
    }

    EXPECT_EQ(gif.splitAnimatedGif(dir / "one.gif", decoder), "");
    ASSERT_EQ(gif.frames().size(), 1u);
    EXPECT_EQ(gif.countText(), 0);
}

TEST(GifFrames, EachFrameIsStretchedOverTheMatrixOnTheBackground)
{
    // Frame 1: red over the whole screen. Frame 2: a 2 x 1 green patch at (2, 1), the rest of
    // the screen transparent. Frame 3: blue with its left half transparent by index.
    std::vector<GifFrameSpec> specs(3);
    specs[0] = {0, 0, 4, 2, {1}, true, -1};
    specs[1] = {2, 1, 2, 1, {2}, true, -1};
    specs[2] = {0, 0, 4, 2, {0, 0, 3, 3, 0, 0, 3, 3}, true, 0};
    const std::string file = makeGif(4, 2, kPalette, specs);
    TestPictureDecoder decoder;
    std::vector<DibBuffer> frames;
    for (const std::string& piece : splitGifBytes(file))
        frames.push_back(*decoder.decode(piece));
    ASSERT_EQ(frames.size(), 3u);

    constexpr int32_t background = 0x123456;
    const SharedMatrix m = gifFramesToMatrix(frames, background, 8, 4);
    ASSERT_EQ(m->Count(), 3);
    EXPECT_EQ(m->Width(), 8);
    EXPECT_EQ(m->Height(), 4);
    auto at = [&](int32_t f, int32_t x, int32_t y) { return m->GetFrame(f)->GetColor(y * 8 + x); };
    const struct {
        int32_t frame, x, y, colour;
    } cells[] = {
        {0, 0, 0, colourNumber(kRed)},   {0, 7, 3, colourNumber(kRed)},  {1, 0, 0, background},
        {1, 4, 2, colourNumber(kGreen)}, {1, 7, 3, colourNumber(kGreen)}, {1, 3, 3, background},
        {2, 0, 1, background},           {2, 3, 2, background},          {2, 4, 0, colourNumber(kBlue)},
    };
    for (const auto& c : cells)
        EXPECT_EQ(at(c.frame, c.x, c.y), c.colour) << c.frame << ":" << c.x << "," << c.y;
}

} // namespace
} // namespace brillor::test
