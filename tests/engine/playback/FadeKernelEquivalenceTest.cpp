// The held-channel fade kernel against the kernel that walked every channel: on random
// tables, for every mode (fading out or not, recording blind values or not, proportional
// dimmer, each phase of the delays and fades), walking the held channels gives the same
// tables as walking them all. Channels off the list are those a playback leaves alone:
// not in its sequence, not owned by it, at 0 with no increment.
#include "DenseFadeKernel.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace brillor {
namespace {

struct KernelTables {
    std::vector<Flag> classes, spotlight, marks, inSequence, stacked;
    std::vector<int16_t> owner;
    std::vector<int32_t> dmx, blind, stamps, target;
    std::vector<float> current, increment;

    test::DenseFadeKernelTables view()
    {
        return {classes.data(), spotlight.data(), marks.data(), owner.data(), dmx.data(), blind.data(), stamps.data(), inSequence.data(),
                stacked.data(),  current.data(), increment.data(), target.data()};
    }
};

TEST(FadeKernelEquivalence, TheHeldChannelsGiveWhatTheDenseWalkGives)
{
    constexpr int32_t kChannels = 700;
    constexpr int16_t kMe = 3;
    for (uint32_t seed = 1; seed <= 400; ++seed) {
        std::mt19937 random(seed);
        auto chance = [&](int percent) { return static_cast<int>(random() % 100) < percent; };
        KernelTables a;
        const auto n = static_cast<std::size_t>(kChannels) + 1;
        a.classes.assign(n, 0);
        a.spotlight.assign(n, 0);
        a.marks.assign(n, 0);
        a.inSequence.assign(n, 0);
        a.stacked.assign(n, 0);
        a.owner.assign(n, 0);
        a.dmx.assign(n, 0);
        a.blind.assign(n, 0);
        a.stamps.assign(n, 0);
        a.target.assign(n, 0);
        a.current.assign(n, 0.0f);
        a.increment.assign(n, 0.0f);
        std::vector<int32_t> held;
        for (std::size_t c = 1; c < n; ++c) {
            a.classes[c] = static_cast<Flag>(random() % 16 & ~ChannelClasses::held);
            a.spotlight[c] = chance(8) ? 1 : 0;
            a.marks[c] = chance(8) ? 1 : 0;
            a.dmx[c] = static_cast<int32_t>(random() % 256);
            a.blind[c] = static_cast<int32_t>(random() % 256);
            a.stamps[c] = static_cast<int32_t>(random() % 8);
            a.owner[c] = static_cast<int16_t>(random() % 3 == 0 ? kMe : random() % 6);
            if (a.owner[c] == kMe || chance(40)) {
                // A held channel: anything goes, out-of-range fade values included.
                a.inSequence[c] = chance(70) ? 1 : 0;
                a.stacked[c] = chance(50) ? 1 : 0;
                a.target[c] = chance(10) ? -1 : static_cast<int32_t>(random() % 256);
                a.current[c] = chance(3) ? 300.0f : static_cast<float>(random() % 25600) / 100.0f;
                a.increment[c] = static_cast<float>(static_cast<int32_t>(random() % 2001) - 1000) / 100.0f;
                if (chance(10))
                    a.increment[c] = 0.0f;
                held.push_back(static_cast<int32_t>(c));
            }
        }
        const bool fadingOut = chance(30);
        const bool recordBlind = chance(70);
        const test::DenseFadeKernelState dense{kChannels,  kMe,       chance(90), chance(20), chance(80), chance(80),
                                         chance(70), chance(70), static_cast<float>(random() % 101) / 100.0f,
                                         static_cast<int32_t>(random() % 8)};
        const FadeKernelState listed{held.data(),   static_cast<int32_t>(held.size()), dense.playback, dense.motion,
                                     dense.proportional, dense.upActive, dense.downActive, dense.upRunning,
                                     dense.downRunning, dense.scale, dense.loadStamp};
        KernelTables b = a;
        // The held walk reads the playback's values and each channel's class and sequence
        // flags from its lanes, lane k being held[k].
        std::vector<float> laneCurrent, laneIncrement;
        std::vector<int32_t> laneTarget;
        std::vector<uint8_t> laneFlags;
        for (const int32_t c : held) {
            const auto i = static_cast<std::size_t>(c);
            laneCurrent.push_back(a.current[i]);
            laneIncrement.push_back(a.increment[i]);
            laneTarget.push_back(a.target[i]);
            laneFlags.push_back(static_cast<uint8_t>(a.classes[i] | (a.inSequence[i] != 0 ? HeldLanes::kInSequence : 0)));
        }
        const FadeKernelTables lanes{a.spotlight.data(), a.marks.data(),   a.owner.data(),     a.dmx.data(),
                                     a.blind.data(),     a.stamps.data(),  a.stacked.data(),   laneFlags.data(),
                                     laneCurrent.data(), laneIncrement.data(), laneTarget.data()};
        bool outA = false;
        bool outB = false;
        if (fadingOut) {
            outA = recordBlind ? runFadeKernel<true, true>(lanes, listed) : runFadeKernel<true, false>(lanes, listed);
            outB = recordBlind ? test::runDenseFadeKernel<true, true>(b.view(), dense)
                               : test::runDenseFadeKernel<true, false>(b.view(), dense);
        } else {
            outA = recordBlind ? runFadeKernel<false, true>(lanes, listed) : runFadeKernel<false, false>(lanes, listed);
            outB = recordBlind ? test::runDenseFadeKernel<false, true>(b.view(), dense)
                               : test::runDenseFadeKernel<false, false>(b.view(), dense);
        }
        for (std::size_t k = 0; k < held.size(); ++k)
            a.current[static_cast<std::size_t>(held[k])] = laneCurrent[k];
        ASSERT_EQ(outA, outB) << "seed " << seed;
        for (std::size_t c = 1; c < n; ++c) {
            ASSERT_EQ(a.dmx[c], b.dmx[c]) << "seed " << seed << ", channel " << c << ": live level";
            ASSERT_EQ(a.blind[c], b.blind[c]) << "seed " << seed << ", channel " << c << ": blind value";
            ASSERT_EQ(a.stamps[c], b.stamps[c]) << "seed " << seed << ", channel " << c << ": blind stamp";
            ASSERT_EQ(a.current[c], b.current[c]) << "seed " << seed << ", channel " << c << ": fade value";
        }
    }
}

} // namespace
} // namespace brillor
