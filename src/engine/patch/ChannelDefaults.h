#pragma once
// The option flags a newly patched channel takes from its role word and the patch's
// option boxes: crossfading for pan and tilt, colour and dimmer channels, inverted pan or
// tilt, the strobe tables from the profile's strobe ranges, and the VEZ-odiva flag with
// its limits. And the scene intervals every patch gives the whole show again.

#include "engine/core/ClsFixture.h"
#include "engine/show/ShowState.h"

#include <cstdint>
#include <string>

namespace brillor {

// The patch's option boxes, in their starting states.
struct ChannelOptions {
    bool fadePanTilt = true;      // "Fade  Pan and Tilt"
    bool fadeColour = true;       // "Fade  CMY and RGB Channels"
    bool fadeDimmer = true;       // "Fade  Dimmer Channels"
    bool inverseTilt = false;     // "Inverse Tilt"
    bool inversePan = false;      // "Inverse Pan"
    bool vezOdivaAll = true;      // "Apply VEZ-odiva to all channels"
};

// Puts the option tables of channel ch back to the values of a cleared channel, so a new
// channel carries nothing of a fixture that was patched there before.
void resetChannelOptions(ShowState& show, int32_t ch);

// Channel i (from 1) of the profile, with the trimmed role word role, fires a strobe rule:
// it is a "strobe intensity" or "strobe rate" channel, or a "shutter" with a strobe range.
bool firesStrobeRule(const std::string& role, int i, const ClsFixture& profile);

// Applies the rules to channel ch, channel i (from 1) of the profile, whose trimmed role
// word is role. profileStrobes: some channel of the profile fires a strobe rule; then its
// "dimmer" channels become strobe intensity channels, on every fixture of the patch alike,
// wherever the dimmer stands in the profile.
void applyChannelDefaults(ShowState& show, int32_t ch, const std::string& role, int i, const ClsFixture& profile,
                          const ChannelOptions& options, bool profileStrobes);

// Scene interval of every channel: 1 for "pan" and "tilt" (trimmed), 5 for all others.
void resetSceneIntervals(ShowState& show);

} // namespace brillor
