// The scheduler of the running program over the demo show: the media players it reaches are
// the ones seated while they live, else none, which says once that a media row is not
// played; and the playback registry sees its schedule for as long as it lives.
#include "engine/triggers/SchedulerLinks.h"

#include "support/DemoShow.h"
#include "support/FakeDeskNeighbours.h"
#include "support/FakePressPort.h"

#include "engine/buttons/ButtonPages.h"
#include "engine/core/TickErrorLog.h"
#include "engine/effects/StrobeEngine.h"
#include "engine/mainwindow/RegistryPlaybackPeers.h"
#include "engine/programmer/DeskController.h"
#include "engine/remote/MidiInputs.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace brillor::test {
namespace {

// Copies each text, since a `string_view` need not outlive the call.
struct RecordingErrors final : TickErrorLog {
    std::vector<std::string> texts;
    void logError(std::string_view text) override { texts.emplace_back(text); }
};

struct NothingSelected final : StrobeSelection {
    bool isFixtureSelected(int32_t) const override { return false; }
};

// Its fixed answers (state 2, position 12.5, length 30) differ from the 1 and `nullopt` given when
// no players are seated, so an answer shows who gave it. Only play, pause and stop are recorded.
struct RecordingPlayers final : SchedulerMediaPlayers {
    std::vector<std::string> calls;
    int32_t playState(int32_t) const override { return 2; }
    void play(int32_t player, const std::string& file, bool) override
    {
        calls.push_back("play " + std::to_string(player) + " " + file);
    }
    void pause(int32_t player) override { calls.push_back("pause " + std::to_string(player)); }
    void resume(int32_t) override {}
    void stop(int32_t player) override { calls.push_back("stop " + std::to_string(player)); }
    double position(int32_t) const override { return 12.5; }
    void setPosition(int32_t, double) override {}
    std::optional<double> measure(int32_t, const std::string&) override { return 30.0; }
    void setVolume(int32_t) override {}
};

class SchedulerLinksTest : public ::testing::Test, protected DemoShow {
protected:
    // An `ASSERT` cannot stand in a constructor; here a show that fails to open skips the test
    // body. The members below, `links` included, are already built by then.
    void SetUp() override { ASSERT_EQ(open(), ""); }

    FakeDeskNeighbours neighbours;
    StageView stage{ctx.show, prompter};
    DeskController desk{ctx.show,   ctx.mainState, ctx.playbackOperations, ctx.presetEvents,
                        prompter,   neighbours,    neighbours,             neighbours.peers(stage)};
    FakePressPort press;
    ButtonPages pages{ctx.settings, nullptr, ctx.programFolder, ctx.show, ctx.playbackRegistry, prompter, press};
    RegistryPlaybackPeers playbackPeers{ctx.playbackRegistry};
    NothingSelected nothingSelected;
    StrobeEngine strobe{ctx.show, playbackPeers, nothingSelected};
    Seat<MidiInputs> midiInputs;
    RecordingErrors errors;
    // Declared last because it is built from the members above, and so destroyed first. The
    // pointer lets a test end the scheduler while the show lives on.
    std::unique_ptr<SchedulerLinks> links = std::make_unique<SchedulerLinks>(
        SchedulerLinksPeers{ctx, ctx.playbackRegistry, ctx.playbackOperations, pages, desk, strobe, midiInputs, errors,
                            [] { return SchedulerClock{}; }});
    // Goes through the engine's own pointer, so the tests take the path the engine takes. Not to
    // be called once `links` has been reset.
    SchedulerMediaPlayers& players() { return *links->model.engine.mediaPlayers; }
};

TEST_F(SchedulerLinksTest, MediaRowsReachTheSeatedPlayersAndOtherwiseNoneThatSayItOnce)
{
    players().play(1, "intro.mp4", true);
    // A second file, so that the single error checked below proves the message comes once, not
    // once for each file.
    players().play(2, "outro.mp4", true);
    EXPECT_EQ(players().playState(1), 1) << "stopped";
    EXPECT_EQ(players().measure(1, "intro.mp4"), std::nullopt);
    ASSERT_EQ(errors.texts.size(), 1u);
    EXPECT_NE(errors.texts[0].find("intro.mp4"), std::string::npos) << errors.texts[0];

    RecordingPlayers video;
    {
        // The seat lasts as long as this object, so it needs a name: an unnamed result would be
        // destroyed at once and unseat the players before the next line.
        const Subscription seated = links->players.take(video);
        players().play(2, "outro.mp4", false);
        players().pause(2);
        EXPECT_EQ(players().playState(2), 2);
        EXPECT_EQ(players().position(2), 12.5);
        EXPECT_EQ(players().measure(1, "intro.mp4"), std::optional<double>(30.0));
    }
    EXPECT_EQ(video.calls, (std::vector<std::string>{"play 2 outro.mp4", "pause 2"}));

    // `video` still exists but is no longer seated, so this stop must not reach it: its list stays
    // at two calls and the state reads 1, not its own 2.
    players().stop(2);
    EXPECT_EQ(players().playState(2), 1) << "the video output has gone";
    EXPECT_EQ(video.calls.size(), 2u);
}

TEST_F(SchedulerLinksTest, ThePlaybacksSeeTheScheduleWhileTheSchedulerLives)
{
    ASSERT_NE(ctx.playbackRegistry.schedule.get(), nullptr);
    EXPECT_FALSE(ctx.playbackRegistry.schedule.get()->scheduleRunning());
    // The registry belongs to the show's context and outlives the scheduler, so its entry has to
    // be cleared here; otherwise it would point at a destroyed object.
    links.reset();
    EXPECT_EQ(ctx.playbackRegistry.schedule.get(), nullptr);
}

} // namespace
} // namespace brillor::test
