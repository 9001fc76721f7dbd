/*
 * Feeds PCM of known values into the assembler and checks the 512-sample blocks at 11025 Hz that
 * come out. Each test sets the format first, pushes interleaved frames in one call, then takes the
 * finished block. Channels are averaged, and so are the input samples that fall on one output
 * sample. Samples short of a full block give no block.
 */
#include "io/triggers/AudioBlockAssembler.h"

#include <gtest/gtest.h>

#include <vector>

namespace brillor {
namespace {

TEST(AudioBlockAssembler, MixesAndDecimatesTo11025Hz)
{
    // 48,000 frames at 48000 Hz become 11,025 samples: 21 blocks of 512 (10,752) and a rest that
    // is not counted. 2047 frames at 44100 Hz lack one sample of the 512th group of four, so no
    // block completes.
    const struct {
        int32_t rate;
        int32_t channels;
        size_t frames;
        int64_t blocks; // completed 512-sample blocks
    } cases[] = {
        {11025, 1, 512, 1},   {11025, 1, 511, 0},    {44100, 1, 2048, 1}, {44100, 1, 2047, 0},
        {48000, 2, 48000, 21}, // 11,025 output samples
        {22050, 1, 11025, 10},
    };
    for (const auto& c : cases) {
        AudioBlockAssembler a;
        a.setFormat(c.rate, c.channels);
        // Left 1000, right 3000 (mono: 1000).
        std::vector<int16_t> pcm(c.frames * static_cast<size_t>(c.channels));
        for (size_t i = 0; i < pcm.size(); ++i)
            pcm[i] = (c.channels == 2 && i % 2 == 1) ? 3000 : 1000;
        a.push(pcm.data(), c.frames);
        EXPECT_EQ(a.blocksCompleted(), c.blocks) << c.rate << "/" << c.channels << " " << c.frames;
        const std::optional<AudioBlock> block = a.take();
        ASSERT_EQ(block.has_value(), c.blocks > 0);
        if (block) {
            EXPECT_EQ((*block)[100], c.channels == 2 ? 2000 : 1000);
        }
        EXPECT_FALSE(a.take().has_value()); // a block is handed out once
    }
}

TEST(AudioBlockAssembler, AveragesTheSamplesOfEachOutputSample)
{
    AudioBlockAssembler a;
    a.setFormat(44100, 1);
    // 0, 400, 800, 1200 repeated: each output sample is their mean, 600.
    std::vector<int16_t> pcm(2048);
    for (size_t i = 0; i < pcm.size(); ++i)
        pcm[i] = static_cast<int16_t>(400 * (i % 4));
    a.push(pcm.data(), 2048);
    const std::optional<AudioBlock> block = a.take();
    ASSERT_TRUE(block);
    for (int16_t s : *block)
        ASSERT_EQ(s, 600);
}

TEST(AudioBlockAssembler, FloatSamplesScaleTo16Bits)
{
    AudioBlockAssembler a;
    a.setFormat(11025, 2);
    std::vector<float> pcm(1024);
    // The 1.5 lies above full scale on purpose: limiting each channel before mixing would give
    // 0.75, not 32767.
    for (size_t i = 0; i < pcm.size(); ++i)
        pcm[i] = i % 2 == 0 ? 0.5f : 1.5f; // mixed: 1.0 (full scale)
    a.pushFloat(pcm.data(), 512);
    const std::optional<AudioBlock> block = a.take();
    ASSERT_TRUE(block);
    EXPECT_EQ((*block)[0], 32767);
}

TEST(AudioBlockAssembler, KeepsOnlyTheBlockCompletedLast)
{
    AudioBlockAssembler a;
    a.setFormat(11025, 1);
    std::vector<int16_t> pcm(1024);
    // One push completes two blocks, the first all 1, the second all 2; both are counted, but the
    // later one replaces the one not yet taken.
    for (size_t i = 0; i < pcm.size(); ++i)
        pcm[i] = i < 512 ? 1 : 2;
    a.push(pcm.data(), 1024);
    EXPECT_EQ(a.blocksCompleted(), 2);
    const std::optional<AudioBlock> block = a.take();
    ASSERT_TRUE(block);
    EXPECT_EQ((*block)[0], 2);
}

} // namespace
} // namespace brillor
