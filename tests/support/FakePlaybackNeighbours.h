#pragma once
// The windows around the playbacks, for tests that run playbacks without them: a full
// grand master, a 33 ms output timer, a stopped tap clock, 120 BPM, no shape being edited,
// and every notification taken and dropped. A test sets the answer or hears the
// notification it is about.

#include "engine/mainwindow/PlaybackRegistry.h"
#include "engine/mainwindow/RegistryPlaybackHost.h"

#include <cstdint>
#include <functional>
#include <string_view>

namespace brillor::test {

struct FakePlaybackNeighbours final : GrandMasterLevelPort,
                                      OutputIntervalPort,
                                      PlaybackDeskPort,
                                      FadeOutBarsPort,
                                      ShownStepFollowerPort,
                                      BeatTempoPort,
                                      PlaybackNeighboursPort {
    std::function<int16_t()> grandMasterLevel = [] { return int16_t{100}; };
    std::function<int32_t()> outputIntervalMs = [] { return 33; };
    std::function<void(std::string_view)> fadeOutFinished = [](std::string_view) {};
    std::function<void()> deskFadeTimeAgain = [] {};

    // Every port above, for a host made over these neighbours.
    PlaybackHostPeers peers()
    {
        return PlaybackHostPeers{*this, *this, *this, *this, *this, *this, *this, [] { return int64_t{0}; }};
    }

    int16_t grandMasterPercent() const override { return grandMasterLevel(); }
    int32_t outputInterval() const override { return outputIntervalMs(); }
    void setOutputInterval(int) override {}
    float getBpm() const override { return 120.0f; }
    bool shapeEditing() const override { return false; }
    void setDeskDimmer(int32_t) override {}
    void showDeskStep(std::string_view) override {}
    void reapplyDeskFadeTime() override { deskFadeTimeAgain(); }
    void turnOffWingIndicators() override {}
    void playbackClearPressed(int32_t) override {}
    void followShownStep() override {}
    void fadeOutProgress(std::string_view, int32_t) override {}
    void fadeOutEnded(std::string_view sequenceFile) override { fadeOutFinished(sequenceFile); }
    void mediaLevel(std::string_view, int32_t) override {}
    void mediaFadeDone(std::string_view) override {}
};

// A registry's playback host over its own fake neighbours, for tests that hold the host as
// one member.
struct FakeNeighbourHost {
    explicit FakeNeighbourHost(PlaybackRegistry& registry) : host(registry, neighbours.peers()) {}
    FakePlaybackNeighbours neighbours;
    RegistryPlaybackHost host;
};

} // namespace brillor::test
