#pragma once
// Lights-on: makes the selected fixtures visible in the current playback. Shutters open,
// dimmers full, pan and tilt centred, colour-mixing channels full and the profile's "init"
// and "allon" values applied. Each value goes to the live levels, the channel is taken for
// the current playback and (except unforced centring) the value goes into its steps.

#include "engine/core/TickErrorLog.h"
#include "engine/mainwindow/PlaybackOperations.h"
#include "engine/playback/ChannelPriority.h"
#include "engine/show/ShowState.h"

#include <cstdint>
#include <functional>
#include <string>

namespace brillor {

struct LightsOnServices {
    ShowState& show;
    // The owners' priorities for the channel priority check (switching allowed).
    const PlaybackPriorityQuery& priorities;
    PlaybackOperations& playbacks;
    // The fixtures this run lights: those whose stage icon is selected.
    std::function<bool(int32_t fixture)> isSelected;
    // app.log; a failure ends the routine with one line.
    TickErrorLog& log;
};

// forceCenter: centre pan and tilt even when a playback holds them, and write the centre
// into the current playback's steps; otherwise only free pan and tilt are centred, live.
void turnOnLights(LightsOnServices& services, bool forceCenter);

} // namespace brillor
