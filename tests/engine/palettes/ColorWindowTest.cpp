// The colour window: the gradient's corners, the mix kind of a fixture, and the writes into
// the last selected fixture's RGB or CMY channels (none for kind 0 or a refused channel).
#include "engine/palettes/ColorWindow.h"

#include "engine/playback/PlaybackPeers.h"
#include "engine/show/ShowContext.h"
#include "support/ScriptedPrompter.h"
#include "support/SmallPresetShow.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace brillor::test {
namespace {

int32_t rgb(int32_t r, int32_t g, int32_t b) { return r | (g << 8) | (b << 16); }

TEST(ColorWindowTest, GradientCornersAndOutside)
{
    struct Case {
        int32_t column, row, colour;
    };
    for (const Case& c : {Case{0, 0, rgb(0, 0, 0)}, Case{64, 0, rgb(255, 0, 0)}, Case{191, 128, rgb(3, 255, 255)},
                          Case{255, 128, rgb(0, 3, 255)}, Case{128, 64, rgb(255, 255, 128)}, Case{256, 0, -1},
                          Case{0, 129, -1}, Case{-1, 0, -1}})
        EXPECT_EQ(ColorWindow::gradientAt(c.column, c.row), c.colour) << c.column << "," << c.row;
}

class ColorWindowWrites : public ::testing::Test {
protected:
    ColorWindowWrites()
    {
        ShowState& show = ctx.show;
        show.channelCount = 64;
        show.redimForMoreUniverses(64);
        patch(1, 1, "RGB Par", {"dimmer", "red", "green", "blue"}, 1);
        patch(2, 2, "CMY Wash", {"cyan", "magenta", "yellow", "dimmer"}, 11);
        patch(3, 3, "Generic Dimmer", {"dimmer"}, 21);
        show.fixtureCount = 3;
        show.currentPlayback = 4;
    }
    void patch(int f, int slot, const std::string& name, const std::vector<std::string>& roles, int32_t start)
    {
        SmallPresetShow::typeIn(ctx.show, slot, name, roles);
        PlacedFixture& placed = ctx.show.fixtures[static_cast<std::size_t>(f)];
        placed.fixtureType = static_cast<int16_t>(slot);
        placed.fixtureStartChannel = start;
        for (std::size_t k = 0; k < roles.size(); ++k)
            ctx.show.channelFunction[static_cast<std::size_t>(start) + k] = roles[k];
    }
    void selectLast(int f)
    {
        ctx.mainState.selectedFixtureType = ctx.show.fixtures[static_cast<std::size_t>(f)].fixtureType;
        ctx.desk.selectedFixtureStart = ctx.show.fixtures[static_cast<std::size_t>(f)].fixtureStartChannel;
    }
    int32_t level(int32_t c) const { return ctx.show.dmxLevels[static_cast<std::size_t>(c)]; }

    TempDir dir;
    ScriptedPrompter prompter;
    ShowContext ctx{dir.path(), prompter};
};

TEST_F(ColorWindowWrites, MixKindFollowsTheFixturesChannels)
{
    EXPECT_EQ(ColorWindow::mixKindOf(ctx, 1), 1);
    EXPECT_EQ(ColorWindow::mixKindOf(ctx, 2), 2);
    EXPECT_EQ(ColorWindow::mixKindOf(ctx, 3), 0);
    EXPECT_EQ(ColorWindow::mixKindOf(ctx, 0), 0);
    EXPECT_EQ(ColorWindow::mixKindOf(ctx, 99), 0);
}

TEST_F(ColorWindowWrites, KindOneWritesRgbAndTheBoxes)
{
    selectLast(1);
    ColorWindow w(ctx);
    w.colorPickMixKind = ColorWindow::mixKindOf(ctx, 1);
    w.pick(rgb(10, 20, 30));
    EXPECT_EQ(level(2), 10);
    EXPECT_EQ(level(3), 20);
    EXPECT_EQ(level(4), 30);
    EXPECT_EQ(level(1), 0) << "the dimmer is no colour channel";
    EXPECT_EQ(ctx.show.channelOwner[2], 4);
    EXPECT_EQ(ctx.show.channelValueText[3], std::to_string(rgb(10, 20, 30)));
    EXPECT_EQ(w.redText(), "10");
    EXPECT_EQ(w.greenText(), "20");
    EXPECT_EQ(w.blueText(), "30");
}

TEST_F(ColorWindowWrites, KindTwoWrites255MinusEachComponent)
{
    selectLast(2);
    ColorWindow w(ctx);
    w.colorPickMixKind = 2;
    EXPECT_EQ(w.label1(), "CYAN");
    w.pick(rgb(10, 20, 30));
    EXPECT_EQ(level(11), 245);
    EXPECT_EQ(level(12), 235);
    EXPECT_EQ(level(13), 225);
    EXPECT_EQ(level(14), 0);
    EXPECT_EQ(w.redText(), "0") << "the boxes show RGB writes only";
}

TEST_F(ColorWindowWrites, KindZeroOrARefusedChannelWritesNothing)
{
    selectLast(1);
    ColorWindow none(ctx);
    none.pick(rgb(10, 20, 30));
    EXPECT_EQ(none.pickedGreen(), 20);
    for (int32_t c = 1; c <= 4; ++c)
        EXPECT_EQ(level(c), 0);
    EXPECT_EQ(none.redText(), "0");

    // The current playback may take every channel but 3.
    struct Gate final : PlaybackPeers {
        bool checkPriorities(int32_t c, bool) override { return c != 3; }
        bool getChaserFlag(int32_t) const override { return false; }
        StepTimes giveMeFadeTimes(int32_t, int32_t) const override { return {}; }
        SceneClipboardSource clipboardSource() override { throw std::logic_error("no clipboard"); }
    } gate;
    ColorWindow gated(ctx, &gate);
    gated.colorPickMixKind = 1;
    gated.pick(rgb(10, 20, 30));
    EXPECT_EQ(level(2), 10);
    EXPECT_EQ(level(3), 0);
}

} // namespace
} // namespace brillor::test
