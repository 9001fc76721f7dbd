#pragma once
// A scheduler over fakes: the grid, an engine whose actions write what they did into a
// list, two media players whose states and positions the test sets, and a clock.

#include "engine/triggers/ScheduleGridModel.h"
#include "engine/triggers/SchedulerEngine.h"
#include "support/FakeSchedulerActions.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace brillor::test {

struct FakePlayers final : SchedulerMediaPlayers {
    // Indexed directly by player number, so only 0 to 2 are in range. `stop` sets 1, `pause` 2 and
    // `play` 3.
    int32_t state[3] = {0, 1, 1};
    double pos[3] = {0, 0, 0};
    // Must point at a list before the first recorded call; the rig's constructor sees to it.
    std::vector<std::string>* calls = nullptr;
    int32_t playState(int32_t p) const override { return state[p]; }
    void play(int32_t p, const std::string& file, bool) override
    {
        state[p] = 3;
        calls->push_back("play " + std::to_string(p) + " " + file);
    }
    void pause(int32_t p) override
    {
        // Only a playing player becomes paused; a stopped one keeps state 1, though the call is
        // still recorded.
        if (state[p] == 3)
            state[p] = 2;
        calls->push_back("pause player " + std::to_string(p));
    }
    void resume(int32_t p) override
    {
        state[p] = 3;
        calls->push_back("resume player " + std::to_string(p));
    }
    // Leaves no entry in the list, so a test of stopping has to look at `state`.
    void stop(int32_t p) override { state[p] = 1; }
    double position(int32_t p) const override { return pos[p]; }
    void setPosition(int32_t p, double s) override
    {
        pos[p] = s;
        // The cast cuts the fraction in the text only: 12.9 is recorded as 12 while `pos` keeps
        // 12.9.
        calls->push_back("position " + std::to_string(p) + " " + std::to_string(static_cast<int>(s)));
    }
    std::optional<double> measure(int32_t p, const std::string&) override
    {
        calls->push_back("measure " + std::to_string(p));
        return length;
    }
    void setVolume(int32_t level) override { calls->push_back("volume " + std::to_string(level)); }
    std::optional<double> length;
};

class SchedulerRig : public ::testing::Test {
protected:
    SchedulerRig()
    {
        players.calls = &calls;
        engine.sequencesFolder = home.path();
        engine.mediaPlayers = &players;
        actions.pressSequenceButton_ = [this](const std::string& name) { calls.push_back("press " + name); };
        actions.runMulti_ = [this](const std::filesystem::path& f) { calls.push_back("multi " + f.filename().string()); };
        actions.currentPlayback_ = [this] { return current; };
        actions.setCurrentPlayback_ = [this](int32_t p) { current = p; };
        // Records the playback current at the moment of the call, which shows whether the engine
        // selected the right one first.
        actions.stopchase_ = [this] { calls.push_back("stopchase " + std::to_string(current)); };
        actions.pauseAllChasers_ = [this] { calls.push_back("pause all chasers"); };
        actions.playbackCount_ = [] { return 10; };
        // Playbacks 2 and 9 run a chase each; setPause toggles one's pause.
        actions.chaserRunning_ = [this](int32_t p) { return (p == 2 || p == 9) && !paused.contains(p); };
        // The name stays while the chase is paused, so a paused playback can be told from an empty
        // one.
        actions.loadedSequence_ = [](int32_t p) { return p == 2 || p == 9 ? "chase " + std::to_string(p) : ""; };
        actions.setPause_ = [this](int32_t p) {
            // `erase` returns 1 if the playback was paused, which ends the pause; 0 means it was
            // not, so it is inserted.
            if (!paused.erase(p))
                paused.insert(p);
            calls.push_back("setPause " + std::to_string(p));
        };
        actions.stopLoadedSequence_ = [this](int32_t p) { calls.push_back("stop " + std::to_string(p)); };
        actions.setTimerStatus_ = [this](int32_t p) { calls.push_back("timer " + std::to_string(p)); };
        actions.blackOut_ = [this](int32_t p, bool b) { calls.push_back((b ? "black " : "restore ") + std::to_string(p)); };
        actions.strobeAllDown_ = [this] { calls.push_back("strobe down"); };
        actions.strobeAllUp_ = [this] { calls.push_back("strobe up"); };
        actions.log_ = [this](const std::string& t) { logged.push_back(t); };
        touch("Demo/Page 2/Colour Chase.asq");
        touch("Demo/Page 2/Dimmer Fade.asq");
        touch("Demo/Page 2/Pan Tilt Sweep.asq");
        touch("Demo/Page 2/Both.mul");
    }

    void touch(const std::string& relative)
    {
        const auto file = home.path() / relative;
        // An `ofstream` creates no folders, so without this the file would silently not be
        // written.
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << "x";
    }

    // Rows of (event type, event to execute, trigger, start), more cells by setCell.
    void rows(std::initializer_list<std::array<const char*, 4>> list)
    {
        std::vector<ScheduleRowRecord> records;
        for (const auto& r : list) {
            ScheduleRowRecord rec;
            rec.eventType = r[0];
            rec.eventToExecute = r[1];
            rec.trigger = r[2];
            rec.start = r[3];
            records.push_back(rec);
        }
        // The first entry of the list lands on row 1, because row 0 is the header.
        grid.setRows(records);
    }

    // The time of day does not follow `ms`: ticks that vary only `ms` all stay at noon, 43200 s.
    SchedulerClock at(int64_t ms, int32_t secondsOfDay = 12 * 3600, int32_t weekday = 2) const
    {
        return SchedulerClock{ms, secondsOfDay, weekday};
    }

    // The calls made by one tick.
    std::vector<std::string> tickAt(int64_t ms, int32_t secondsOfDay = 12 * 3600, int32_t weekday = 2)
    {
        // Drops what the set-up and earlier ticks recorded.
        calls.clear();
        engine.tick(at(ms, secondsOfDay, weekday));
        return calls;
    }

    TempDir home;
    std::vector<std::string> calls, logged;
    int32_t current = 3;
    std::set<int32_t> paused;
    FakePlayers players;
    ScheduleGridModel grid;
    FakeSchedulerActions actions;
    // Built from `grid` and `actions`, so it has to stay declared after both.
    SchedulerEngine engine{grid, actions};
};

using Calls = std::vector<std::string>;

} // namespace brillor::test
