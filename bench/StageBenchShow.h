#pragma once
// The large show of the stage benchmarks: 64 universes, 1,000 fixtures of a 32-channel type
// (dimmer, colour, gobo, shutter, pan, tilt and more), 40 tiles a row, laid out and
// simulated once. changeLevels writes a new level into the first four channels of the
// first n fixtures, as a running sequence would.
#include "engine/core/SilentPrompter.h"
#include "engine/patch/StageView.h"
#include "engine/show/ShowContext.h"

#include <string>
#include <vector>

namespace brillor::bench {

constexpr int32_t kUniverses = 64;
constexpr int32_t kFixtures = 1000;
constexpr int32_t kWidth = 32;

struct StageShow {
    SilentPrompter prompter;
    ShowContext ctx{"/nonexistent-brillor-bench", prompter};
    StageView stage{ctx.show, prompter};

    StageShow()
    {
        ShowState& s = ctx.show;
        s.channelCount = kUniverses * kChannelsPerUniverse;
        s.redimForMoreUniverses(s.channelCount);
        ClsFixture& type = s.fixtureTypeSlot(1);
        type.Name = "Bench Spot";
        type.taken = true;
        type.ChannelsUsed = kWidth;
        std::vector<std::string> roles{"dimmer", "color", "gobo", "shutter", "pan", "tilt"};
        while (static_cast<int32_t>(roles.size()) < kWidth)
            roles.push_back("other" + std::to_string(roles.size()));
        for (int k = 0; k < kWidth; ++k)
            type.setChannel_prop(k + 1, roles[static_cast<std::size_t>(k)]);
        // Eight colour and eight gobo ranges.
        for (int b = 1; b <= 8; ++b) {
            type.setProperties(b, 3, std::to_string(b * 1000));
            type.setFrom(b, 3, static_cast<int16_t>((b - 1) * 32));
            type.setToo(b, 3, static_cast<int16_t>(b * 32 - 1));
            type.setProperties(b, 4, "gobo" + std::to_string(b) + ".bmp");
            type.setFrom(b, 4, static_cast<int16_t>((b - 1) * 32));
            type.setToo(b, 4, static_cast<int16_t>(b * 32 - 1));
        }
        s.fixtureTypeCount = 1;
        for (int32_t f = 1; f <= kFixtures; ++f) {
            const int32_t start = 1 + (f - 1) * kWidth;
            for (int32_t k = 0; k < kWidth; ++k) {
                const auto c = static_cast<std::size_t>(start + k);
                s.channelFunction[c] = roles[static_cast<std::size_t>(k)];
                s.channelFixtureType[c] = type.Name;
                s.channelFixtureName[c] = k == 0 ? "Spot " + std::to_string(f) : std::string();
            }
            PlacedFixture& p = s.fixtures[static_cast<std::size_t>(f)];
            p.fixtureNames = "Spot " + std::to_string(f);
            p.fixtureIconLeft = 100 + ((f - 1) % 40) * 2000;
            p.fixtureIconTop = ((f - 1) / 40) * 1200;
        }
        s.fixtureCount = kFixtures;
        s.layoutFixtureCount = kFixtures;
        stage.layoutFixtures(1);
        stage.simulationTimer = true;
        stage.simulationTick();
    }
};

inline void changeLevels(StageShow& show, int32_t fixtures, int32_t value)
{
    auto& levels = show.ctx.show.dmxLevels;
    for (int32_t f = 1; f <= fixtures; ++f) {
        const auto start = static_cast<std::size_t>(1 + (f - 1) * kWidth);
        for (std::size_t k = 0; k < 4; ++k)
            levels[start + k] = value;
    }
}

} // namespace brillor::bench
