#pragma once
// The per-channel work of one fade tick, over the channels a playback holds: move every
// faded channel by its increment (or to its target once its fade is complete), write the
// owned ones into the live levels. (The blind values a tick records are worked out after
// it, by recordShownLevels and recordCompletedFades below.) Written without calls and
// without branches on the channel's direction or owner, so a pass costs little more than
// reading its tables; channels outside the list are never touched. The playback's own
// values and each channel's class and sequence flags lie in its lanes (see HeldLanes),
// read in the order of the walk; of the show's tables the walk reads only what can change
// at any moment (holds, owners) and what it writes.

#include "engine/playback/ChannelClasses.h"
#include "engine/playback/HeldLanes.h"
#include "engine/playback/MasterScale.h"
#include "engine/show/ShowState.h"

#include <bit>
#include <cstdint>

namespace brillor {

struct FadeKernelTables {
    // Shared show tables.
    const Flag* spotlight;
    const Flag* marks;
    const int16_t* owner;
    int32_t* dmxLevels;
    // The playback's own table, by channel.
    const Flag* fadeOutStacked;
    // The playback's lanes, lane i being channel held[i].
    const uint8_t* flags; // ChannelClasses bits without the hold bit, HeldLanes::kInSequence
    float* current;
    const float* increment; // per tick: positive rising, negative falling
    const int32_t* target;  // the next step's values; null when there is none
};

struct FadeKernelState {
    const int32_t* held; // the channels to walk (the lanes' channels)
    int32_t count;
    int16_t playback;
    bool motion;                 // channels move (motion fade on and a next step to fade to)
    bool proportional;
    bool upActive, downActive;   // the delays are over
    bool upRunning, downRunning; // the fades are not complete yet
    float scale;
};

// A playback's tables and fade state for one pass of the kernel.
struct FadeKernelInputs {
    FadeKernelTables tables;
    FadeKernelState state;
};

// Returns true when some fade value left the open range (-1, 256): that channel was not
// written, and the caller derives the increments again.
template <bool FadingOut>
bool runFadeKernel(const FadeKernelTables& t, const FadeKernelState& s)
{
    // Local copies: the compiler need not reload them after every store.
    const uint8_t* __restrict flags = t.flags;
    const Flag* __restrict spotlight = t.spotlight;
    const Flag* __restrict marks = t.marks;
    const int16_t* __restrict owner = t.owner;
    int32_t* __restrict dmx = t.dmxLevels;
    const Flag* __restrict stacked = t.fadeOutStacked;
    float* __restrict current = t.current;
    const float* __restrict increments = t.increment;
    const int32_t* __restrict target = t.target;
    const int32_t* __restrict held = s.held;
    const int32_t count = s.count;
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

    // Kept in a register across the loop; an int, so setting it needs no byte store.
    unsigned outOfRange = 0;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t c = held[i];
        float value = current[i];
        const Flag lane = flags[i];
        const Flag k = ChannelClasses::withHolds(lane, spotlight[c], marks[c]);
        if (motion && (k & mask) == faded) {
            // Direction, phase and range are selected, not branched on: a show mixes rising
            // and falling channels at random.
            const float increment = increments[i];
            const uint8_t p = phase[increment < 0.0f ? 1 : 0];
            const bool active = (p & 1) != 0;
            const bool running = (p & 2) != 0;
            const float moved = value + increment;
            const bool inRange = (moved > -1.0f) & (moved < 256.0f);
            const bool move = active & running;
            value = move ? moved : value;
            current[i] = value;
            outOfRange |= static_cast<unsigned>(move & !inRange);
            if (owner[c] == me && active && (!running || inRange)) {
                // While running: the moved value cut towards zero (as roundDown); once
                // complete: the target.
                const int32_t output = running ? static_cast<int32_t>(moved) : target[i];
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
    }
    return outOfRange != 0;
}

// The kernel in its steady state, where a fade spends nearly all its ticks: motion on, both
// delays over and both fades running, no fade-out, and no channel of the show held (a
// spotlight or shutter hold, a live-edit mark). It gives exactly what runFadeKernel gives
// then, in two passes over each block of lanes: one over the lanes alone, which moves the
// values and works out each channel's level and blind value (no branches, so the compiler
// can vectorise it), and one that writes the levels into the show's table, reading only
// the owner there.
inline bool steadyFadeApplies(const FadeKernelState& s, bool fadingOut, bool holdsInShow)
{
    return !fadingOut && !holdsInShow && s.motion && s.upActive && s.downActive && s.upRunning && s.downRunning;
}

bool runSteadyFadeKernel(const FadeKernelTables& t, const FadeKernelState& s);

// The blind record of a tick: the level each lane shows once the tick is over, unscaled,
// whether the playback owns the channel or not. First every lane's fade value as the
// engine writes it (cut towards zero)...
inline void recordShownLevels(const float* current, int32_t* shown, int32_t count)
{
    for (int32_t i = 0; i < count; ++i)
        shown[i] = shownLevel(current[i]);
}

// ...then, after a fade tick that did not advance, each faded lane whose fade is complete
// shows its target, which the tick wrote, while its fade value stays one increment short
// of it (a target of -1, which a fade-out never writes, leaves the fade value). Only a
// tick on which one direction's fade is complete and the other's still runs or waits has
// such lanes.
inline void recordCompletedFades(const FadeKernelTables& t, const FadeKernelState& s, int32_t* shown)
{
    const bool upComplete = s.upActive && !s.upRunning;
    const bool downComplete = s.downActive && !s.downRunning;
    if (!s.motion || !(upComplete || downComplete))
        return;
    const Flag mask = ChannelClasses::patched | ChannelClasses::held | (s.proportional ? 0 : ChannelClasses::fadeFlag);
    const Flag faded = ChannelClasses::patched | (s.proportional ? 0 : ChannelClasses::fadeFlag);
    for (int32_t i = 0; i < s.count; ++i) {
        const int32_t c = s.held[i];
        const Flag k = ChannelClasses::withHolds(t.flags[i], t.spotlight[c], t.marks[c]);
        if ((k & mask) != faded || t.target[i] < 0)
            continue;
        // The direction as the kernel takes it: a lane without an increment counts as rising.
        if (t.increment[i] < 0.0f ? downComplete : upComplete)
            shown[i] = t.target[i];
    }
}

} // namespace brillor
