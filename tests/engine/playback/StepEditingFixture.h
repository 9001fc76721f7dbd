#pragma once
// Two universes with a 16-channel moving head (channels 1..16) and an RGB par in the second
// universe (513..516), two playbacks (1 at priority 5, 2 at priority 8), the desk's time
// boxes and peers over the two playbacks.

#include "PlaybackTestSupport.h"
#include "engine/playback/StepRecording.h"
#include "engine/programmer/PlaybackListPeers.h"

#include <array>
#include <memory>
#include <string>

namespace brillor::test {

struct ActivePalette : PaletteWindowService {
    std::string type;
    void showPalettes() override {}
    std::string activePaletteType() const override { return type; }
};

class StepEditingFixture : public PlaybackFixture {
protected:
    // Moving head roles; the dimmer (3) follows the master.
    static constexpr int32_t pan = 1, tilt = 2, dimmer = 3, red = 4, green = 5, blue = 6, gobo = 7;
    // The par in universe 2.
    static constexpr int32_t parRed = 513, parGreen = 514, parBlue = 515, parDimmer = 516;

    StepEditingFixture() : PlaybackFixture(2) {}

    void SetUp() override
    {
        PlaybackFixture::SetUp();
        const std::array<const char*, 16> head = {"pan", "tilt", "dimmer", "red", "green", "blue", "gobo",
                                                  "shutter", "prism", "focus", "zoom", "iris", "frost",
                                                  "pan fine", "tilt fine", "strobe rate"};
        for (int32_t c = 1; c <= 16; ++c)
            patch(c, head[static_cast<std::size_t>(c - 1)], true, c == dimmer);
        patch(parRed, "red");
        patch(parGreen, "green");
        patch(parBlue, "blue");
        patch(parDimmer, "dimmer", true, true);
        auto& s = context.show;
        s.fixtureCount = 2;
        s.fixtures[1].fixturePanChannel = pan;
        s.fixtures[1].fixtureTiltChannel = tilt;
        s.fixtures[1].fixtureStartChannel = 1;
        s.fixtures[2].fixtureStartChannel = parRed;

        a = makePlayback(1, 5);
        b = makePlayback(2, 8);
        peers = std::make_unique<PlaybackListPeers>(context.show, std::vector<Playback*>{a.get(), b.get()});
        context.mainState.txtfadeTime = {"1.5", "2", "0.5", "0.25", "3", "0"};
        context.presetEvents.palettes = &palette;
        s.currentPlayback = 1;
    }

    // The playback takes the channel with this live level.
    void live(Playback& p, int32_t c, int32_t level)
    {
        context.show.channelOwner[c] = static_cast<int16_t>(p.myPlaybackNumber);
        context.show.dmxLevels[c] = level;
    }

    // n steps: channel c of step s holds 10 * s + c % 10 for the listed channels, and every
    // per-step table a value of its own that tells the step.
    void numberedSteps(Playback& p, int32_t n, std::initializer_list<int32_t> channels)
    {
        std::vector<std::map<int32_t, int32_t>> steps(static_cast<std::size_t>(n));
        for (int32_t s = 1; s <= n; ++s)
            for (int32_t c : channels)
                steps[static_cast<std::size_t>(s - 1)][c] = 10 * s + c % 10;
        loadSteps(p, steps);
        for (int32_t s = 1; s <= n; ++s) {
            const auto i = static_cast<std::size_t>(s);
            p.sceneNames[i] = "Look " + std::to_string(s);
            p.stepCommands[i] = "0," + std::to_string(s) + ",0,";
            p.fadeUpTimes[i] = static_cast<float>(s);
            p.fadeDownTimes[i] = static_cast<float>(s) + 0.5f;
            p.originalFadeUpTimes[i] = static_cast<float>(s) + 0.25f;
            p.originalFadeDownTimes[i] = static_cast<float>(s) + 0.75f;
            p.delayUpTimes[i] = static_cast<float>(s) / 10;
            p.delayDownTimes[i] = static_cast<float>(s) / 20;
            p.followTimes[i] = static_cast<float>(s) * 2;
            p.stepFadeTime[i] = static_cast<float>(s) * 3;
            p.nextScene[i] = 0;
            p.waitForGo[i] = s % 2;
        }
    }

    // Every per-step entry of a step, for comparing whole steps.
    struct StepImage {
        std::vector<int32_t> values;
        std::string name, command;
        std::array<float, 8> times;
        int32_t next;
        int32_t wait;
        bool operator==(const StepImage&) const = default;
    };
    StepImage image(Playback& p, int32_t s)
    {
        const auto i = static_cast<std::size_t>(s);
        StepImage img;
        img.values.clear();
        for (int32_t c = 1; c < p.stepRowLength(); ++c)
            img.values.push_back(p.stepValue(c, s));
        img.name = p.sceneNames[i];
        img.command = p.stepCommands[i];
        img.times = {p.fadeUpTimes[i],  p.fadeDownTimes[i], p.originalFadeUpTimes[i], p.originalFadeDownTimes[i],
                     p.delayUpTimes[i], p.delayDownTimes[i], p.followTimes[i],          p.stepFadeTime[i]};
        img.next = p.nextScene[i];
        img.wait = p.waitForGo[i];
        return img;
    }

    std::unique_ptr<Playback> a, b;
    std::unique_ptr<PlaybackListPeers> peers;
    ActivePalette palette;
};

} // namespace brillor::test
