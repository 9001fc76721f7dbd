#pragma once
// The fade kernel as it walked every channel of the show, 1..channels, kept beside the
// held-channel kernel as the reference it is checked against.

#include "engine/playback/ChannelClasses.h"
#include "engine/playback/FadeKernel.h"
#include "engine/playback/MasterScale.h"
#include "engine/show/ShowState.h"

#include <cstdint>

namespace brillor::test {

// The tables as the dense walk read them: every one by channel, the class bytes and the
// sequence's channels included.
struct DenseFadeKernelTables {
    const Flag* classes; // ChannelClasses bits, without the hold bit
    const Flag* spotlight;
    const Flag* marks;
    const int16_t* owner;
    int32_t* dmxLevels;
    int32_t* blindValues;
    int32_t* blindValueStamps;
    const Flag* inSequence;
    const Flag* fadeOutStacked;
    float* current;
    const float* increment;
    const int32_t* target;
};

// The state walks 1..channels.
struct DenseFadeKernelState {
    int32_t channels;
    int16_t playback;
    bool motion;                 // channels move (motion fade on and a next step to fade to)
    bool proportional;
    bool upActive, downActive;   // the delays are over
    bool upRunning, downRunning; // the fades are not complete yet
    float scale;
    int32_t loadStamp;
};

// Returns true when some fade value left the open range (-1, 256): that channel was not
// written, and the caller derives the increments again.
template <bool FadingOut, bool RecordBlind>
bool runDenseFadeKernel(const DenseFadeKernelTables& t, const DenseFadeKernelState& s)
{
    // Local copies: the compiler need not reload them after every store.
    const Flag* __restrict classes = t.classes;
    const Flag* __restrict spotlight = t.spotlight;
    const Flag* __restrict marks = t.marks;
    const int16_t* __restrict owner = t.owner;
    int32_t* __restrict dmx = t.dmxLevels;
    int32_t* __restrict blindValues = t.blindValues;
    int32_t* __restrict blindStamps = t.blindValueStamps;
    const Flag* __restrict inSequence = t.inSequence;
    const Flag* __restrict stacked = t.fadeOutStacked;
    float* __restrict current = t.current;
    const float* __restrict increments = t.increment;
    const int32_t* __restrict target = t.target;
    const int32_t channels = s.channels;
    const int16_t me = s.playback;
    const bool motion = s.motion;
    const bool proportional = s.proportional;
    // Faded: patched, not held, and a fade channel; under a proportional dimmer every
    // patched channel that is not held.
    const Flag mask = ChannelClasses::patched | ChannelClasses::held | (proportional ? 0 : ChannelClasses::fadeFlag);
    const Flag faded = ChannelClasses::patched | (proportional ? 0 : ChannelClasses::fadeFlag);
    // The phase of each direction, looked up by "falling" (a branch on it would be
    // mispredicted half the time): bit 1 the delay is over, bit 2 the fade still runs.
    const uint8_t phase[2] = {static_cast<uint8_t>((s.upActive ? 1 : 0) | (s.upRunning ? 2 : 0)),
                              static_cast<uint8_t>((s.downActive ? 1 : 0) | (s.downRunning ? 2 : 0))};
    const double scale = s.scale;
    const int32_t stamp = s.loadStamp;

    bool outOfRange = false;
    for (int32_t c = 1; c <= channels; ++c) {
        float value = current[c];
        bool complete = false; // a faded channel whose fade is over: it shows its target
        const Flag k = ChannelClasses::withHolds(classes[c], spotlight[c], marks[c]);
        if (motion && (k & mask) == faded) {
            // Direction, phase and range are selected, not branched on: a show mixes rising
            // and falling channels at random.
            const float increment = increments[c];
            const uint8_t p = phase[increment < 0.0f ? 1 : 0];
            const bool active = (p & 1) != 0;
            const bool running = (p & 2) != 0;
            const float moved = value + increment;
            const bool inRange = (moved > -1.0f) & (moved < 256.0f);
            const bool move = active & running;
            value = move ? moved : value;
            current[c] = value;
            complete = active && !running && target[c] >= 0;
            outOfRange |= move & !inRange;
            if (owner[c] == me && active && (!running || inRange)) {
                // While running: the moved value cut towards zero (as roundDown); once
                // complete: the target.
                const int32_t output = running ? static_cast<int32_t>(moved) : target[c];
                const bool scaled = (k & ChannelClasses::scaled) != 0 || proportional;
                if constexpr (FadingOut) {
                    // The fade-out starts from the live output, which already carries the
                    // scale; a target of -1 (nobody else shows the channel) is never written.
                    if (running ? (scaled || stacked[c] != 0) : output != -1)
                        dmx[c] = output;
                } else {
                    dmx[c] = scaled ? roundLevel(static_cast<double>(output) * scale) : output;
                }
            }
        }
        if constexpr (RecordBlind) {
            // What this playback shows, unscaled, for the channels of its sequence: its
            // fade value cut towards zero, or the target of a complete fade; the most
            // recently loaded playback's value stands.
            if (inSequence[c] != 0 && stamp >= blindStamps[c]) {
                blindValues[c] = complete ? target[c] : shownLevel(value);
                if (blindStamps[c] != stamp) // mostly equal: spare the store
                    blindStamps[c] = stamp;
            }
        }
    }
    return outOfRange;
}

} // namespace brillor
