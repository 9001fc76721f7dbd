// A sequence file loaded into a playback and run on a fake clock: the live levels tick by
// tick.
#include "PlaybackTestSupport.h"

#include "engine/playback/PlaybackTransport.h"
#include "engine/playback/SequenceFile.h"
#include "engine/playback/SequenceLoading.h"
#include "engine/show/clsPalettePreset.h"
#include "support/FakePlaybackProgramPort.h"
#include "support/TempDir.h"

using namespace brillor;
using namespace brillor::test;

namespace {

class SequenceEndToEnd : public PlaybackFixture {
protected:
    SequenceEndToEnd() : PlaybackFixture(2) {}
    TempDir dir;
};

TEST_F(SequenceEndToEnd, LoadGoAndFadeAcrossTwoUniverses)
{
    patch(1, "dimmer");
    patch(600, "red");
    SequenceData d;
    d.resize(2, 3);
    d.universes[0].level(2, 1) = 200;
    d.universes[1].level(1, 600 - 512) = 255;
    d.universes[1].level(2, 600 - 512) = 55;
    d.universes[0].mask[0] = 255;
    d.universes[1].mask[600 - 512 - 1] = 255;
    d.steps[0].fadeUpTime = 1.0f;   // 20 ticks at 50 ms
    d.steps[0].fadeDownTime = 0.5f; // 10 ticks
    d.steps[1].waitForGo = true;
    d.triggerModeText = "1";
    const auto file = dir / "run.ASQ";
    ASSERT_EQ(SequenceFile::write(file, d), "");

    auto p = makePlayback(1);
    ASSERT_TRUE(loadSeqenceIntoMemory(*p, file, 0).loaded);
    cmdGo_Click(*p);
    p->tick(); // the fade from the live look is instantaneous: step 1 shows
    ASSERT_EQ(p->currentStep, 1);
    EXPECT_EQ(level(1), 0);
    EXPECT_EQ(level(600), 255);

    for (int t = 1; t <= 5; ++t)
        p->tick();
    EXPECT_EQ(level(1), 50);    // rising 10 per tick
    EXPECT_EQ(level(600), 155); // falling 20 per tick
    for (int t = 6; t <= 10; ++t)
        p->tick();
    EXPECT_EQ(level(600), 55); // its fade is complete
    EXPECT_EQ(level(1), 100);
    for (int t = 11; t <= 19; ++t)
        p->tick();
    EXPECT_EQ(p->currentStep, 1);
    EXPECT_EQ(level(1), 190);
    p->tick(); // tick 20: the last fade completes and the step advances
    EXPECT_EQ(p->currentStep, 2);
    EXPECT_EQ(level(1), 200);
    EXPECT_FALSE(p->isRunning); // step 2 waits for GO
    p->tick();
    EXPECT_EQ(p->currentStep, 2);
}

TEST_F(SequenceEndToEnd, ShippedDemoSequenceRuns)
{
    for (int c = 1; c <= 4; ++c)
        patch(c, "dimmer");
    auto p = makePlayback(2);
    const auto file = SequenceFile::pageFolder(BRILLOR_SHARE_DIR, "Demo", "Page 1") / "Dimmer Fade.ASQ";
    ASSERT_TRUE(loadSeqenceIntoMemory(*p, file, 0).loaded);
    EXPECT_EQ(getTriggerType(*p), 1);
    cmdGo_Click(*p);
    p->tick();
    for (int c = 1; c <= 4; ++c)
        EXPECT_EQ(level(c), 255) << c;
    // Hold 2 s, then 3 s down towards "Half": after 3.5 s in all, every dimmer is on its way.
    for (int t = 0; t < 70; ++t)
        p->tick();
    EXPECT_EQ(p->currentStep, 1);
    EXPECT_LT(level(1), 255);
    EXPECT_GT(level(1), 160);
    for (int t = 0; t < 30; ++t)
        p->tick();
    EXPECT_EQ(p->currentStep, 2);
    EXPECT_EQ(level(1), 160);
    EXPECT_EQ(level(2), 40);
}

} // namespace

TEST_F(SequenceEndToEnd, LoadHandsThePresetEventsToTheEmbeddingPort)
{
    patch(1, "dimmer");
    SequenceData d;
    d.resize(1, 1);
    d.triggerModeText = "1";
    const auto file = dir / "embed.ASQ";
    ASSERT_EQ(SequenceFile::write(file, d), "");
    std::vector<std::pair<clsPalettePreset*, int32_t>> calls;
    FakePlaybackProgramPort program;
    program.onEmbedPresets = [&](clsPalettePreset& events, int32_t playback) { calls.emplace_back(&events, playback); };
    context.playbackContext.program = &program;
    auto p = makePlayback(3);
    ASSERT_TRUE(loadSeqenceIntoMemory(*p, file, 0).loaded);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].first, &p->eventPresetCls());
    EXPECT_EQ(calls[0].second, 3);
    context.playbackContext.program = nullptr;
}
