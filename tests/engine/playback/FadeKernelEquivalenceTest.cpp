// The held-channel fade kernel against the kernel that walked every channel: on random
// tables, for every mode (fading out or not, recording blind values or not, proportional
// dimmer, each phase of the delays and fades), walking the held channels gives the same
// tables as walking them all. Channels off the list are those a playback leaves alone:
// not in its sequence, not owned by it, at 0 with no increment.
#include "DenseFadeKernel.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <iterator>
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
                                     dense.downRunning, dense.scale};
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
        const FadeKernelTables lanes{a.spotlight.data(), a.marks.data(),       a.owner.data(),    a.dmx.data(),
                                     a.stacked.data(),   laneFlags.data(),     laneCurrent.data(), laneIncrement.data(),
                                     laneTarget.data()};
        bool outA = false;
        bool outB = false;
        if (fadingOut) {
            outA = runFadeKernel<true>(lanes, listed);
            outB = recordBlind ? test::runDenseFadeKernel<true, true>(b.view(), dense)
                               : test::runDenseFadeKernel<true, false>(b.view(), dense);
        } else {
            outA = runFadeKernel<false>(lanes, listed);
            outB = recordBlind ? test::runDenseFadeKernel<false, true>(b.view(), dense)
                               : test::runDenseFadeKernel<false, false>(b.view(), dense);
        }
        // The blind record is worked out from the lanes after the tick.
        if (recordBlind) {
            std::vector<int32_t> shown(held.size());
            recordShownLevels(laneCurrent.data(), shown.data(), static_cast<int32_t>(held.size()));
            recordCompletedFades(lanes, listed, shown.data());
            handInBlindValues(shown.data(), laneFlags.data(), held.data(), held.size(), dense.loadStamp, a.blind,
                              a.stamps);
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

// The steady kernel (motion on, both delays over and both fades running, no fade-out, no
// holds) against the general kernel in that state: the same levels and fade values to the
// bit, over more lanes than one block and with values outside the
// level range, -0 and not-a-number among them.
TEST(FadeKernelEquivalence, TheSteadyKernelGivesWhatTheKernelGives)
{
    constexpr int32_t kChannels = 1500;
    constexpr int16_t kMe = 2;
    const float oddValues[] = {-0.0f, 0.0f, -0.999f, -1.0f, 255.999f, 256.0f, 300.0f, -5.0f, std::nanf("")};
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        std::mt19937 random(seed);
        auto chance = [&](int percent) { return static_cast<int>(random() % 100) < percent; };
        const auto n = static_cast<std::size_t>(kChannels) + 1;
        std::vector<Flag> none(n, 0), stacked(n, 0);
        std::vector<int16_t> owner(n, 0);
        std::vector<int32_t> dmx(n);
        std::vector<int32_t> held, target;
        std::vector<float> current, increment;
        std::vector<uint8_t> flags;
        for (std::size_t c = 1; c < n; ++c) {
            dmx[c] = static_cast<int32_t>(random() % 256);
            owner[c] = static_cast<int16_t>(chance(70) ? kMe : random() % 4);
            if (!chance(60))
                continue;
            held.push_back(static_cast<int32_t>(c));
            flags.push_back(static_cast<uint8_t>((random() % 16 & ~ChannelClasses::held) | (chance(70) ? HeldLanes::kInSequence : 0)));
            target.push_back(static_cast<int32_t>(random() % 256));
            current.push_back(chance(5) ? oddValues[random() % std::size(oddValues)]
                                        : static_cast<float>(random() % 25600) / 100.0f);
            increment.push_back(chance(5) ? oddValues[random() % std::size(oddValues)]
                                          : static_cast<float>(static_cast<int32_t>(random() % 2001) - 1000) / 100.0f);
        }
        const FadeKernelState state{held.data(), static_cast<int32_t>(held.size()), kMe, true, chance(20), true, true, true, true,
                                    static_cast<float>(random() % 101) / 100.0f};
        ASSERT_TRUE(steadyFadeApplies(state, false, false));
        auto dmxB = dmx;
        auto currentB = current;
        const FadeKernelTables general{none.data(), none.data(),   owner.data(),     dmx.data(),   stacked.data(),
                                       flags.data(), current.data(), increment.data(), target.data()};
        const FadeKernelTables steady{none.data(), none.data(),    owner.data(),     dmxB.data(),  stacked.data(),
                                      flags.data(), currentB.data(), increment.data(), target.data()};
        const bool outA = runFadeKernel<false>(general, state);
        const bool outB = runSteadyFadeKernel(steady, state);
        ASSERT_EQ(outA, outB) << "seed " << seed;
        for (std::size_t c = 1; c < n; ++c)
            ASSERT_EQ(dmx[c], dmxB[c]) << "seed " << seed << ", channel " << c << ": live level";
        for (std::size_t k = 0; k < current.size(); ++k)
            ASSERT_EQ(std::bit_cast<uint32_t>(current[k]), std::bit_cast<uint32_t>(currentB[k]))
                << "seed " << seed << ", lane " << k << ": fade value";
    }
}

// The steady kernel is not the one for a tick that fades out, waits in a delay, ends a
// fade, stands still or meets a hold anywhere in the show.
TEST(FadeKernelEquivalence, TheSteadyKernelIsOnlyForTheSteadyState)
{
    const FadeKernelState steady{nullptr, 0, 1, true, false, true, true, true, true, 1.0f};
    EXPECT_TRUE(steadyFadeApplies(steady, false, false));
    EXPECT_FALSE(steadyFadeApplies(steady, true, false));
    EXPECT_FALSE(steadyFadeApplies(steady, false, true));
    for (int k = 0; k < 5; ++k) {
        FadeKernelState s = steady;
        bool* off[] = {&s.motion, &s.upActive, &s.downActive, &s.upRunning, &s.downRunning};
        *off[k] = false;
        EXPECT_FALSE(steadyFadeApplies(s, false, false)) << k;
    }
}

} // namespace
} // namespace brillor
