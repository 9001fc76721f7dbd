// Matrix frames into the steps of the current playback and back, over real playbacks.
#include "MatrixRig.h"

#include "engine/effects/MatrixFrameWriter.h"
#include "support/RunIfSet.h"
#include "engine/mainwindow/PlaybackOperations.h"

#include <gtest/gtest.h>

namespace brillor::test {

namespace {

// frames of the 8 x 4 wall, frame k pixel p coloured (k + 1, p, 2 p).
SharedMatrix wallFrames(int32_t frames)
{
    // Red sits in the lowest byte, so each part must stay below 256 or it would carry into the
    // next one. Frame 2, pixel 31 is 3 + 256 * 31 + 65536 * 62: a frame in the wrong step shows in
    // red, a misplaced pixel in green and blue.
    auto store = std::make_shared<ClsMatrix>();
    for (int32_t k = 0; k < frames; ++k) {
        auto frame = std::make_shared<ClsColours>();
        for (int32_t p = 0; p < 32; ++p)
            frame->SetColor(p, (k + 1) + 256 * p + 65536 * (2 * p));
        store->SetFrame(k, frame);
    }
    return store;
}

// MatrixRig is a base, so its steps exist before writer takes them; fadeSlider must stay declared
// above writer for the same reason. The constructor body then patches the wall, so each test
// starts with 32 pixels on channels 101 to 196.
struct WriterTest : ::testing::Test, MatrixRig {
    WriterTest() { wall(); }
    struct Slider final : FadeSliderPort {
        // One test assigns moved and the others leave it empty; calling an empty std::function
        // directly would throw.
        void setFadeTimeSlider(int32_t v) override { runIfSet(moved, v); }
        std::function<void(int32_t)> moved;
    } fadeSlider;
    MatrixFrameWriter writer{steps, fadeSlider};
};

} // namespace

// Frame k lands in step k + 1, which is why red equals the step number. The 25 steps prepared here
// must shrink to the 20 frames, while channel 197, one past the last blue at 101 + 3 * 31 + 2 =
// 196, has to survive.
TEST_F(WriterTest, TwentyFramesBecomeTwentyPlayingStepsOfTheMatrixChannelsOnly)
{
    // Channel 197 follows the wall; it already holds a value in every step.
    for (int32_t s = 1; s <= 25; ++s)
        context.playbackOperations.recieveChaserValueData(197, s, 77, 1);
    int32_t slider = -1;
    fadeSlider.moved = [&](int32_t v) { slider = v; };
    ASSERT_TRUE(writer.writeFramesToSteps(wallFrames(20).get(), "Wall", 8, false, 1, 42));
    EXPECT_EQ(context.playbackOperations.getMaxSteps(1), 20);
    EXPECT_TRUE(context.playbackOperations.getChaserFlag(1));
    EXPECT_EQ(slider, 42);
    for (int32_t s = 1; s <= 20; ++s) {
        for (int32_t p = 0; p < 32; ++p) {
            const int32_t red = 101 + 3 * p;
            ASSERT_EQ(value(1, red, s), s) << "step " << s << " pixel " << p;
            ASSERT_EQ(value(1, red + 1, s), p);
            ASSERT_EQ(value(1, red + 2, s), 2 * p);
        }
        EXPECT_EQ(value(1, 197, s), 77) << "the 97th channel keeps its value";
    }
}

// Step 3 is filled with 9 beforehand, so a 0 there proves that black was written and not merely
// that nothing was.
TEST_F(WriterTest, AShortFrameOrAMissingOneWritesBlack)
{
    auto store = wallFrames(2);
    auto shortFrame = std::make_shared<ClsColours>();
    shortFrame->SetColor(0, 0xFFFFFF);
    store->SetFrame(0, shortFrame);
    // Storing a null frame still grows the store to three slots, so step 3 is written and counted.
    store->SetFrame(2, nullptr);
    for (int32_t c = 101; c <= 196; ++c)
        context.playbackOperations.recieveChaserValueData(c, 3, 9, 1);
    ASSERT_TRUE(writer.writeFramesToSteps(store.get(), "Wall", 8, false, 1, 0));
    EXPECT_EQ(value(1, 101, 1), 255);
    EXPECT_EQ(value(1, 104, 1), 0) << "pixel 1 lies beyond the short frame";
    EXPECT_EQ(value(1, 196, 3), 0) << "a missing frame is black";
    EXPECT_EQ(context.playbackOperations.getMaxSteps(1), 3);
}

TEST_F(WriterTest, NoMatrixChosenWritesNoChannelButStillStartsThePlayback)
{
    ASSERT_TRUE(writer.writeFramesToSteps(wallFrames(3).get(), "Select Matrix Here", 8, false, 1, 0));
    for (int32_t c = 101; c <= 196; ++c)
        ASSERT_EQ(value(1, c, 1), 0) << c;
    // A level of 0 could also be a written black; the unset mark shows that the channel was not
    // taken into the sequence.
    EXPECT_EQ(playback(1).channelInSequence[101], 0);
    EXPECT_TRUE(context.playbackOperations.getChaserFlag(1));
}

// The fourth argument marks a refresh and the fifth is the label's step. The running playback
// ignores label 4, so its step is noted before the refresh and compared afterwards.
TEST_F(WriterTest, ARefreshLeavesARunningPlaybackWhereItIsAndBringsAStoppedOneToTheLabel)
{
    ASSERT_TRUE(writer.writeFramesToSteps(wallFrames(5).get(), "Wall", 8, false, 1, 0));
    ASSERT_TRUE(context.playbackOperations.getChaserFlag(1));
    const int32_t running = context.playbackOperations.returnCurrentStep(1);
    ASSERT_TRUE(writer.writeFramesToSteps(wallFrames(5).get(), "Wall", 8, true, 4, 0));
    EXPECT_EQ(context.playbackOperations.returnCurrentStep(1), running);

    context.playbackOperations.stopLoadedSequence(2);
    // The writer works on the current playback, so playback 2 is stopped first and then made
    // current to receive the frames.
    context.show.currentPlayback = 2;
    ASSERT_TRUE(writer.writeFramesToSteps(wallFrames(5).get(), "Wall", 8, true, 4, 0));
    EXPECT_FALSE(context.playbackOperations.getChaserFlag(2));
    EXPECT_EQ(context.playbackOperations.returnCurrentStep(2), 4);
}

TEST_F(WriterTest, ReadingBackGivesTheWrittenColoursAtTheMatrixCells)
{
    const auto written = wallFrames(6);
    ASSERT_TRUE(writer.writeFramesToSteps(written.get(), "Wall", 8, false, 1, 0));
    // The width has to match the one used for writing: a cell's index is (y - 1) * 8 + (x - 1), so
    // another width would put the colours at other indices.
    const SharedMatrix back = writer.transferFromPlayback("Wall", 8);
    ASSERT_EQ(back->Count(), 6);
    for (int32_t k = 0; k < 6; ++k)
        for (int32_t p = 0; p < 32; ++p)
            ASSERT_EQ(back->GetFrame(k)->GetColor(p), written->GetFrame(k)->GetColor(p)) << k << "/" << p;
}

TEST_F(WriterTest, AnEmptyPlaybackReadsBackAsAnEmptyStore)
{
    EXPECT_EQ(writer.transferFromPlayback("Wall", 8)->Count(), 0);
}

TEST_F(WriterTest, AHigherPriorityOwnerKeepsItsChannelAndSwitchesNothingMidWrite)
{
    // Playback 2 holds a sequence, owns the first pixel's red and has the higher priority.
    context.playbackOperations.recieveChaserValueData(150, 1, 5, 2);
    // Playback 2 is current while 101 is stored, so that it becomes the owner; playback 1 is made
    // current again before the write under test.
    context.show.currentPlayback = 2;
    context.playbackOperations.recieveChaserValueData(101, 1, 200, 2);
    playback(2).theSequenceFilename = "held.ASQ";
    context.playbackOperations.setPlaybackPriority(2, 9, false);
    context.show.currentPlayback = 1;
    playback(1).theSequenceFilename = "mine.ASQ";
    ASSERT_EQ(context.show.channelOwner[101], 2);

    ASSERT_TRUE(writer.writeFramesToSteps(wallFrames(3).get(), "Wall", 8, false, 1, 0));
    EXPECT_EQ(context.show.currentPlayback, 1);
    EXPECT_EQ(value(1, 101, 1), 0) << "refused by the priority rule";
    EXPECT_EQ(value(2, 101, 1), 200);
    // Channel 101 is left out because playback 2 holds 200 there, and step 2 is read because
    // channel 150 already holds 5 in step 1.
    for (int32_t c = 102; c <= 196; ++c)
        ASSERT_EQ(value(2, c, 2), 0) << "nothing spilled into playback 2 at channel " << c;
    // The last blue of the last frame, 2 * 31, shows that one refused channel does not end the
    // write.
    EXPECT_EQ(value(1, 196, 3), 62);
}

TEST_F(WriterTest, TooManyFramesOrAPixelOutsideTheShowIsRefusedBeforeAnythingIsWritten)
{
    auto many = std::make_shared<ClsMatrix>();
    // Slots count from 0, so filling slot kMaxMatrixFrames gives a store of one frame more than
    // the limit.
    many->SetFrame(kMaxMatrixFrames, std::make_shared<ClsColours>());
    EXPECT_FALSE(writer.writeFramesToSteps(many.get(), "Wall", 8, false, 1, 0));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find(kTooManyFrames), std::string::npos);
    EXPECT_EQ(context.playbackOperations.getMaxSteps(1), 0);

    add(Rgb, 511, "Wall", 1, 5); // blue at 513, beyond one universe
    EXPECT_FALSE(writer.writeFramesToSteps(wallFrames(2).get(), "Wall", 8, false, 1, 0));
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1], std::string(kPixelOutsideShow) + "513");
    // The wall's own pixels are valid and red would be 1 here, so a 0 shows that all pixels are
    // checked before the first store.
    EXPECT_EQ(value(1, 101, 1), 0);
}

// The extra pixel at (1, 5) has index 4 * 8 + 0 = 32, just behind the wall's 0 to 31, hence the
// colour at 32.
TEST_F(WriterTest, ATypeWithoutBlueGetsNoBlueWrittenOrRead)
{
    const int32_t f = add(RedGreen, 300, "Wall", 1, 5);
    (void)f;
    context.playbackOperations.recieveChaserValueData(302, 1, 33, 1);
    auto store = std::make_shared<ClsMatrix>();
    auto frame = std::make_shared<ClsColours>();
    frame->SetColor(32, 0xFFFFFF);
    store->SetFrame(0, frame);
    ASSERT_TRUE(writer.writeFramesToSteps(store.get(), "Wall", 8, false, 1, 0));
    EXPECT_EQ(value(1, 300, 1), 255);
    EXPECT_EQ(value(1, 301, 1), 255);
    EXPECT_EQ(value(1, 302, 1), 33) << "the channel after green is no blue of this type";
    // White comes back as 255 + 256 * 255, since a missing blue reads as 0 and not as the 33 on
    // channel 302.
    EXPECT_EQ(writer.transferFromPlayback("Wall", 8)->GetFrame(0)->GetColor(32), 0x00FFFF);
}

} // namespace brillor::test
