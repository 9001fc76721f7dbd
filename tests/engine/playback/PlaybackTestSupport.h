#pragma once
// A show of one or more universes, a host that records what the playback tells it, and
// helpers that load steps straight into a playback (the file loader is not needed here).

#include "engine/Context.h"
#include "engine/playback/Playback.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace brillor::test {

class FakePlaybackHost : public PlaybackHost {
public:
    int16_t grand = 100;
    int32_t interval = 50;
    std::map<int32_t, int32_t> priorities;
    int32_t firstVisible = 1;
    float beatDetectorBpm = 120.0f;

    std::vector<std::string> commands;
    std::vector<std::string> logs;
    std::vector<int32_t> hidden;
    std::vector<int32_t> deskDimmer;
    std::vector<std::pair<std::string, int32_t>> mediaLevels;
    std::vector<int32_t> fadeOutPercents;
    int32_t fadeOutEnds = 0;
    // What a step command does to the rest of the program, when a test needs it to.
    std::function<void(std::string_view)> onStepCommand;

    int16_t grandMaster() const override { return grand; }
    int32_t outputIntervalMs() const override { return interval; }
    int32_t priorityOfPlayback(int32_t n) const override
    {
        auto it = priorities.find(n);
        return it == priorities.end() ? 0 : it->second;
    }
    int32_t firstVisiblePlayback() const override { return firstVisible; }
    float getBpm() const override { return beatDetectorBpm; }
    void setDeskDimmer(int32_t percent) override { deskDimmer.push_back(percent); }
    void runStepCommand(int32_t, std::string_view command, std::string_view) override
    {
        commands.emplace_back(command);
        if (onStepCommand)
            onStepCommand(command);
    }
    void fadeOutProgress(std::string_view, int32_t percent) override { fadeOutPercents.push_back(percent); }
    void fadeOutEnded(std::string_view) override { ++fadeOutEnds; }
    void mediaLevel(std::string_view file, int32_t level) override { mediaLevels.emplace_back(file, level); }
    void hidePlayback(int32_t n) override { hidden.push_back(n); }
    void logEngineError(std::string_view text) override { logs.emplace_back(text); }
};

// Step timing in seconds.
struct StepTiming {
    float fadeUp = 0, fadeDown = 0, delayUp = 0, delayDown = 0, follow = 0;
};

class PlaybackFixture : public ::testing::Test {
protected:
    explicit PlaybackFixture(int universes = 1) : universes_(universes) {}

    void SetUp() override
    {
        context.show.redimForMoreUniverses(512 * universes_);
    }

    // Patches a channel with a role; fade = crossfades, fadeOut = scaled by the master.
    void patch(int32_t c, const std::string& role, bool fade = true, bool fadeOut = false)
    {
        auto& s = context.show;
        s.raisePatchChanged(); // as the patch code does
        s.channelFunction[c] = role;
        s.fadeChannel[c] = fade ? 1 : 0;
        s.fadeOutChannel[c] = fadeOut ? 1 : 0;
    }

    std::unique_ptr<Playback> makePlayback(int32_t number, int32_t priority = 5)
    {
        auto p = std::make_unique<Playback>(context.playbackContext, host);
        p->setMyPlayBackNumber(number);
        p->playbackPriority = priority;
        host.priorities[number] = priority;
        return p;
    }

    // Loads steps[s - 1][channel] into the playback and claims every channel named in
    // them (the way a load with free channels would).
    void loadSteps(Playback& p, const std::vector<std::map<int32_t, int32_t>>& steps,
                   const std::vector<StepTiming>& times = {})
    {
        p.setMaxSequenceSteps(static_cast<int32_t>(steps.size()));
        for (std::size_t s = 0; s < steps.size(); ++s) {
            const auto step = static_cast<int32_t>(s + 1);
            for (auto [c, v] : steps[s]) {
                p.setStepValue(c, step, v);
                p.channelInSequence[c] = 1;
                context.show.channelOwner[c] = static_cast<int16_t>(p.myPlaybackNumber);
            }
            const StepTiming t = s < times.size() ? times[s] : StepTiming{};
            p.fadeUpTimes[step] = p.originalFadeUpTimes[step] = t.fadeUp;
            p.fadeDownTimes[step] = p.originalFadeDownTimes[step] = t.fadeDown;
            p.delayUpTimes[step] = t.delayUp;
            p.delayDownTimes[step] = t.delayDown;
            p.followTimes[step] = t.follow;
        }
    }

    // Cuts to step 1 and runs, as GO from a cleared playback does.
    void start(Playback& p)
    {
        p.currentStep = 0;
        p.advanceStep(false);
        p.fadeUpCount = p.fadeDownCount = p.delayUpCount = p.delayDownCount = 0;
        p.isRunning = true;
    }

    int32_t level(int32_t c) const { return context.show.dmxLevels[c]; }

    ScriptedPrompter prompter;
    // A folder of its own: tests run side by side, and the settings file (zel.ini) lies
    // in the program folder.
    TempDir programFolder_;
    Context context{programFolder_.path(), prompter};
    FakePlaybackHost host;

private:
    int universes_;
};

} // namespace brillor::test
