#include "engine/playback/FadeKernel.h"

#include "engine/core/Avx2Clones.h"

namespace brillor {

BRILLOR_AVX2_CLONES bool runSteadyFadeKernel(const FadeKernelTables& t, const FadeKernelState& s)
{
    constexpr int32_t kBlock = 256;
    // Per lane of the block: the index of its level in `levels` (the faded value cut
    // towards zero, plus 256 for a scaled channel) and whether to write it (a faded channel
    // inside the range).
    alignas(64) int32_t level[kBlock];
    alignas(64) int32_t write[kBlock];
    // Every level a faded channel can go out at: 0..255 as they are, then scaled.
    int32_t levels[512];
    const double scale = s.scale;
    for (int32_t v = 0; v < 256; ++v) {
        levels[v] = v;
        levels[256 + v] = roundLevel(static_cast<double>(v) * scale);
    }

    const int16_t* __restrict owner = t.owner;
    int32_t* __restrict dmx = t.dmxLevels;
    const int16_t me = s.playback;
    // Faded: patched and a fade channel; under a proportional dimmer every patched channel
    // (there are no holds). Scaled: the fade-out flag, or every channel under a
    // proportional dimmer.
    const int32_t fadeMask = s.proportional ? ChannelClasses::patched : ChannelClasses::patched | ChannelClasses::fadeFlag;
    const int32_t scaledMask = s.proportional ? 0 : ChannelClasses::scaled;
    const int32_t scaledAlways = s.proportional ? 256 : 0;

    constexpr int32_t kBits256 = std::bit_cast<int32_t>(256.0f);
    constexpr int32_t kBitsOne = std::bit_cast<int32_t>(1.0f);
    int32_t outOfRange = 0;
    for (int32_t first = 0; first < s.count; first += kBlock) {
        const int32_t n = s.count - first < kBlock ? s.count - first : kBlock;
        const uint8_t* __restrict flags = t.flags + first;
        float* __restrict current = t.current + first;
        const float* __restrict increments = t.increment + first;
        for (int32_t i = 0; i < n; ++i) {
            const int32_t lane = flags[i];
            const float value = current[i];
            const float moved = value + increments[i];
            const int32_t faded = (lane & fadeMask) == fadeMask ? 1 : 0;
            // moved > -1 and moved < 256, from the bits: a float compare may trap, so the
            // compiler would not vectorise the loop around it. Not a number is out of range
            // either way.
            const int32_t bits = std::bit_cast<int32_t>(moved);
            const int32_t inRange = (bits & 0x7fffffff) < (bits >= 0 ? kBits256 : kBitsOne) ? 1 : 0;
            // The value moves when faded; chosen by bits, which keeps a -0 as it was.
            const int32_t pick = -faded;
            const float kept = std::bit_cast<float>((bits & pick) | (std::bit_cast<int32_t>(value) & ~pick));
            current[i] = kept;
            outOfRange |= faded & (inRange ^ 1);
            // Cut towards zero (as roundDown); a value outside the range is never written,
            // and is not converted either.
            const int32_t output = static_cast<int32_t>(inRange != 0 ? moved : 0.0f);
            level[i] = output + (((lane & scaledMask) != 0 ? 256 : 0) | scaledAlways);
            write[i] = faded & inRange;
        }
        const int32_t* __restrict held = s.held + first;
        for (int32_t i = 0; i < n; ++i) {
            const int32_t c = held[i];
            if (write[i] != 0 && owner[c] == me)
                dmx[c] = levels[level[i]];
        }
    }
    return outOfRange != 0;
}

} // namespace brillor
