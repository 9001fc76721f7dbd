// A time entered on the keypad for one of the desk's time boxes, on the demo show with the
// real playbacks: what the boxes hold and what a running chase takes.
#include "support/DemoShow.h"

#include "engine/mainwindow/PlaybackWindowAdapter.h"
#include "engine/playback/SequenceFile.h"
#include "engine/programmer/KeyedFadeTime.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace brillor::test {
namespace {

class KeyedFadeTimeTest : public ::testing::Test, protected DemoShow {
protected:
    void SetUp() override { ASSERT_EQ(open(), ""); }
    void key(int32_t box, double value)
    {
        keyFadeTime(ctx.mainState, ctx.playbackOperations, ctx.show.currentPlayback, box, value);
    }
};

TEST_F(KeyedFadeTimeTest, FillsItsBoxAndFadeUpAlsoFadeDown)
{
    struct Case {
        int32_t box;
        double value;
        std::array<std::string, 6> boxes;
    };
    const Case cases[] = {
        {0, 2.35, {"2.35", "2.35", "0", "0", "0", "0"}}, // fade up also sets fade down
        {1, 1.5, {"0", "1.5", "0", "0", "0", "0"}},
        {5, 2.5, {"0", "0", "0", "0", "0", "2"}}, // the step box takes a whole number, halves to even
        {5, 3.5, {"0", "0", "0", "0", "0", "4"}},
        {6, 3.0, {"0", "0", "0", "0", "0", "0"}}, // no such box
    };
    for (const Case& c : cases) {
        ctx.mainState.txtfadeTime = {"0", "0", "0", "0", "0", "0"};
        key(c.box, c.value);
        EXPECT_EQ(ctx.mainState.txtfadeTime, c.boxes) << "box " << c.box;
    }
}

TEST_F(KeyedFadeTimeTest, FadeUpGoesOnEveryStepOfARunningChase)
{
    int32_t doc = 1;
    const std::filesystem::path file = SequenceFile::pageFolder(dir.path(), "Demo", "Page 1") / "Dimmer Fade.ASQ";
    ctx.playbackRegistry.loadSequenceInDoc(doc, file.string(), true, kCrossFadeKeep, 100);
    ctx.playbackOperations.showPlayback(1);
    if (!ctx.playbackOperations.getChaserFlag(1))
        ctx.playbackRegistry.playLoadedSequence(1, false, false, false);
    ASSERT_TRUE(ctx.playbackOperations.getChaserFlag(1));
    ctx.show.currentPlayback = 1;
    key(0, 2.35);
    const Playback& p = dynamic_cast<PlaybackWindowAdapter&>(*ctx.playbackRegistry.first(1)).playback();
    ASSERT_GE(p.stepCount, 1);
    for (int32_t step = 1; step <= p.stepCount; ++step) {
        EXPECT_FLOAT_EQ(p.fadeUpTimes[static_cast<std::size_t>(step)], 2.35f) << "step " << step;
        EXPECT_FLOAT_EQ(p.fadeDownTimes[static_cast<std::size_t>(step)], 2.35f) << "step " << step;
    }
}

} // namespace
} // namespace brillor::test
