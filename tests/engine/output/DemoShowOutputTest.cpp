// The demo show end to end without a window: the show file loads, a sequence starts by
// playback number, the output tick runs on a fake clock, and the live levels reach the
// frame that the USB interface and Art-Net are sent.
#include "support/DemoShow.h"
#include "support/OutputFakes.h"

#include "engine/mainwindow/PlaybackWindowAdapter.h"
#include "engine/mainwindow/RegistryPlaybackHost.h"
#include "engine/playback/SequenceFile.h"
#include "engine/Context.h"
#include "engine/show/ManagedShowStore.h"
#include "engine/show/ProgramFolder.h"
#include "engine/mainwindow/RegistryFileDropTargets.h"
#include "engine/show/RecordingShowHooks.h"
#include "engine/show/ShowManager.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>

namespace brillor::test {
namespace {

using ::testing::IsEmpty;

class DemoShowOutputTest : public ::testing::Test, protected DemoShow {
protected:
    void SetUp() override
    {
        ASSERT_EQ(open(), "");
        outputs.usb.push_back(std::make_unique<FakeUsb>(log, 1));
        outputs.artNet = &artNet;
        ctx.outputLoop.setOutputs(&outputs);
    }
    // Ticks every 50 ms up to the time given (ms since the start).
    void runUntil(int64_t ms)
    {
        for (; now_ <= ms; now_ += 50)
            ctx.outputLoop.tick(now_);
    }
    const std::array<int32_t, kDmxFrameSize>& lastUsbFrame() const { return outputs.usb[0]->frames.back(); }

    std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
    FakeArtNet artNet{log};
    FakeOutputs outputs;
    int64_t now_ = 0;
};

TEST_F(DemoShowOutputTest, DimmerFadeRunsByNumberIntoTheFrame)
{
    const auto file = SequenceFile::pageFolder(dir.path(), "Demo", "Page 1") / "Dimmer Fade.ASQ";
    const SequenceData data = SequenceFile::read(file);
    ASSERT_EQ(data.stepCount(), 3);

    int32_t doc = 0; // the first free playback
    EXPECT_EQ(ctx.playbackRegistry.loadSequenceInDoc(doc, file.string(), false, kCrossFadeFromFile, 100), 1);
    EXPECT_THAT(prompter.messages(), IsEmpty());
    EXPECT_TRUE(ctx.playbackOperations.getChaserFlag(1));
    EXPECT_EQ(ctx.playbackRegistry.window(1).windowCaption(), "Dimmer Fade  ( Playback1)'" +
                                                                 ctx.show.extras.playbackNames[1] + "'");

    // Fading in from the current output (all dark): on the way up, in the frame as it goes.
    runUntil(1000);
    EXPECT_GT(ctx.show.dmxLevels[1], 0);
    EXPECT_LT(ctx.show.dmxLevels[1], 255);
    EXPECT_EQ(lastUsbFrame()[0], ctx.show.dmxLevels[1]);

    // At rest in step 1, then in step 2 after its fade: the file's levels, live and sent.
    const auto expectStep = [&](int32_t step) {
        EXPECT_EQ(ctx.playbackOperations.returnCurrentStep(1), step);
        for (int32_t c = 1; c <= 4; ++c) {
            const int32_t level = data.universes[0].level(step, c);
            EXPECT_EQ(ctx.show.dmxLevels[c], level) << "step " << step << " channel " << c;
            EXPECT_EQ(ctx.show.channelOwner[c], 1) << c;
            EXPECT_EQ(lastUsbFrame()[static_cast<std::size_t>(c - 1)], level) << c;
            EXPECT_EQ(artNet.frames.back()[static_cast<std::size_t>(c - 1)], level) << c;
        }
        EXPECT_EQ(ctx.show.dmxLevels[11], 0); // a par: not in this sequence
        EXPECT_EQ(ctx.show.channelOwner[11], 0);
    };
    runUntil(2500);
    expectStep(1);
    runUntil(10000);
    expectStep(2);
    EXPECT_EQ(outputs.usb[0]->frames.size(), artNet.frames.size()); // one frame per tick each
    EXPECT_EQ(static_cast<int64_t>(outputs.usb[0]->frames.size()), 10000 / 50 + 1);
}

} // namespace
} // namespace brillor::test

namespace brillor::test {
namespace {

TEST_F(DemoShowOutputTest, DroppedSequenceLoadsIntoTheCurrentPlaybackAndRuns)
{
    ctx.show.currentPlayback = 3;
    RegistryFileDropTargets targets(ctx, ctx.playbackRegistry);
    const auto file = SequenceFile::pageFolder(dir.path(), "Demo", "Page 1") / "Dimmer Fade.ASQ";
    handleFileDrop(ctx, {file}, targets);

    EXPECT_THAT(prompter.messages(), IsEmpty());
    EXPECT_TRUE(ctx.playbackOperations.getChaserFlag(3));
    EXPECT_FALSE(ctx.playbackOperations.getChaserFlag(1));
    runUntil(3000);
    EXPECT_GT(ctx.show.dmxLevels[1], 0);
    EXPECT_EQ(ctx.show.channelOwner[1], 3);
}

TEST_F(DemoShowOutputTest, TwoSequencesDroppedOnAPlaybackRunSideBySideAndOtherFilesAreTold)
{
    ctx.show.currentPlayback = 1;
    RegistryFileDropTargets targets(ctx, ctx.playbackRegistry);
    const auto page = SequenceFile::pageFolder(dir.path(), "Demo", "Page 1");
    const auto notes = dir / "notes.txt";
    handleFileDrop(ctx, {page / "Dimmer Fade.ASQ", dir / "Configurations" / "demo.acf", notes,
                         page / "Colour Chase.ASQ"},
                   targets, 4);

    // The first on the playback it was dropped on, the second on the first free one.
    EXPECT_TRUE(ctx.playbackOperations.getChaserFlag(4));
    EXPECT_TRUE(ctx.playbackOperations.getChaserFlag(1));
    int32_t number = 0;
    EXPECT_THAT(ctx.playbackOperations.getCurrentSequence(4, number), ::testing::HasSubstr("Dimmer Fade.ASQ"));
    EXPECT_THAT(ctx.playbackOperations.getCurrentSequence(1, number), ::testing::HasSubstr("Colour Chase.ASQ"));
    EXPECT_FALSE(ctx.playbackOperations.getChaserFlag(2));
    EXPECT_THAT(prompter.messages(),
                ::testing::ElementsAre(" Not Suported Yet", std::string(kDropUnknownMessage) + "notes.txt"));
}

} // namespace
} // namespace brillor::test
