// The program's beat detector: what its first load meets goes to a box, or to the log when
// a sound step inside the output tick made the load, and only once a run; every call that
// may move the detector's switches tells the timers.
#include "engine/triggers/AudioTriggerModel.h"

#include "FakeAudioInput.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"

#include "engine/core/TickErrorLog.h"
#include "engine/mainwindow/PlaybackOperations.h"
#include "engine/mainwindow/PlaybackRegistry.h"
#include "engine/show/ShowState.h"
#include "engine/show/ZelIni.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace brillor {
namespace {

struct RecordingLog : TickErrorLog {
    std::vector<std::string> lines;
    void logError(std::string_view text) override { lines.emplace_back(text); }
};

struct Detection {
    test::TempDir dir;
    ZelIni ini{dir / "zel.ini"};
    ShowState show;
    test::ScriptedPrompter prompter;
    PlaybackRegistry registry{show, dir.path(), prompter};
    PlaybackOperations operations{registry};
    RecordingLog log;
    test::FakeAudioInput input;
    AudioTriggerModel model{ini, registry, operations, prompter, log, &input};
    int switches = 0;
    Subscription heard = model.switched.subscribe([this] { ++switches; });
};

struct FirstLoad {
    const char* made;
    std::function<void(AudioTriggerModel&)> call;
    bool inBox;
};

TEST(AudioTriggerModel, TheFirstLoadTellsWhatItMeetsInABoxUnlessInsideTheTick)
{
    const std::vector<FirstLoad> cases = {
        {"the window opening", [](AudioTriggerModel& m) { m.load(); }, true},
        {"a tap", [](AudioTriggerModel& m) { m.tap(1000); }, true},
        {"a sound step inside the output tick", [](AudioTriggerModel& m) { m.startForMatrix(); }, false},
    };
    for (const FirstLoad& c : cases) {
        SCOPED_TRACE(c.made);
        Detection d;
        d.input.listFailure = "no card";
        c.call(d.model);
        const std::string told = "Could Not Inititalize Sound Cardno card";
        if (c.inBox) {
            ASSERT_EQ(d.prompter.asked.size(), 1u);
            EXPECT_EQ(d.prompter.asked[0].text, told);
            EXPECT_TRUE(d.log.lines.empty());
        } else {
            EXPECT_TRUE(d.prompter.asked.empty());
            EXPECT_EQ(d.log.lines, std::vector<std::string>{told});
        }
        // Loaded once a run: the next call meets the same fault without telling it again.
        d.model.load();
        d.model.tap(2000);
        d.model.startForMatrix();
        EXPECT_EQ(d.prompter.asked.size() + d.log.lines.size(), 1u);
    }
}

TEST(AudioTriggerModel, EveryCallThatMovesTheSwitchesTellsTheTimers)
{
    Detection d;
    d.model.tap(1000);
    EXPECT_TRUE(d.model.detector().metronomeOn);
    EXPECT_EQ(d.switches, 1);
    d.model.metronomeTick();
    EXPECT_EQ(d.switches, 2);
    d.model.stopMetronome();
    EXPECT_FALSE(d.model.detector().metronomeOn);
    EXPECT_EQ(d.switches, 3);
    d.model.startForMatrix();
    EXPECT_EQ(d.switches, 4);
    d.model.captureTick(1100);
    EXPECT_EQ(d.switches, 5);
    // Loading alone moves nothing.
    d.model.load();
    EXPECT_EQ(d.switches, 5);
}

} // namespace
} // namespace brillor
