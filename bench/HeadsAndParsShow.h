#pragma once
// The show the shape benches draw on: `heads` moving heads (pan, pan fine, tilt, tilt fine,
// dimmer, shutter, colours) and `others` pars (dimmer, red, green, blue, effects), 16
// channels each, spread evenly over the show's channels so that the playback holds channels
// across every universe; each channel lit and owned by the given playback.
#include "engine/show/ShowState.h"
#include "support/SmallPresetShow.h"

#include <cstdint>
#include <string>
#include <vector>

namespace brillor::bench {

struct HeadsAndParsShow {
    static constexpr std::size_t kChannels = 16;

    // Answers the heads' pan and tilt channels, in fixture order. With `fineChannels` the
    // heads' fine channels are patched too.
    static std::vector<int32_t> place(ShowState& show, int32_t heads, int32_t others, int16_t owner, bool fineChannels)
    {
        std::vector<std::string> headRoles{"pan", "panfine", "tilt", "tiltfine", "dimmer", "shutter"};
        while (headRoles.size() < kChannels)
            headRoles.push_back("color");
        test::SmallPresetShow::typeIn(show, 1, "Spot", headRoles).findColorGoboDimmerChannels();
        std::vector<std::string> parRoles{"dimmer", "red", "green", "blue"};
        while (parRoles.size() < kChannels)
            parRoles.push_back("effect");
        test::SmallPresetShow::typeIn(show, 2, "Par", parRoles).findColorGoboDimmerChannels();

        std::vector<int32_t> panTilt;
        show.fixtures.resize(static_cast<std::size_t>(heads + others + 1));
        const int32_t stride = show.channelCount / (heads + others);
        for (int32_t f = 1; f <= heads + others; ++f) {
            const int16_t type = f <= heads ? 1 : 2;
            const int32_t start = (f - 1) * stride + 1;
            PlacedFixture& p = show.fixtures[static_cast<std::size_t>(f)];
            p.fixtureType = type;
            p.fixtureStartChannel = start;
            const ClsFixture& t = show.fixtureTypeSlot(type);
            for (int k = 1; k <= t.ChannelsUsed; ++k) {
                const auto c = static_cast<std::size_t>(start + k - 1);
                show.channelFunction[c] = t.Channel_prop(k);
                show.dmxLevels[c] = 100;
                show.channelOwner[c] = owner;
            }
            auto abs = [start](int32_t role) { return role > 0 ? start + role - 1 : 0; };
            p.fixturePanChannel = abs(t.panChannel);
            p.fixtureTiltChannel = abs(t.tiltChannel);
            if (fineChannels) {
                p.fixturePanFineChannel = abs(t.panFineChannel);
                p.fixtureTiltFineChannel = abs(t.tiltFineChannel);
            }
            if (type == 1) {
                panTilt.push_back(p.fixturePanChannel);
                panTilt.push_back(p.fixtureTiltChannel);
            }
        }
        show.fixtureCount = heads + others;
        return panTilt;
    }
};

} // namespace brillor::bench
