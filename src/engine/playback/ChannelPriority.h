#pragma once
// The question every live control of the desk asks before it writes a channel: may the
// current playback take this channel from the playback that owns it now? On the way the
// check makes the owner the current playback (when the current one holds a sequence), so
// that the operator's next changes go into the playback that already drives the channel.

#include "engine/show/MainState.h"
#include "engine/show/ShowState.h"

#include <cstdint>

namespace brillor {

// What the check needs to know of the playbacks, by number.
class PlaybackPriorityQuery {
public:
    virtual ~PlaybackPriorityQuery() = default;
    // The priority of the playback carrying the number (1..10); 0 when none carries it.
    virtual int32_t reportPlayBackPriority(int32_t playbackNumber) const = 0;
    // The playback holds a sequence that is not fading out to be cleared.
    virtual bool holdsSequence(int32_t playbackNumber) const = 0;
};

// True when the current playback's priority is at least that of the channel's owner.
// Unless DontSwitchPlaybacks, an owner other than the current playback becomes the current
// playback when the current one holds a sequence, whatever the answer. A channel outside
// 1..channelCount is refused and switches nothing.
bool checkPriorities(ShowState& show, const PlaybackPriorityQuery& playbacks, int32_t theChannel,
                     bool DontSwitchPlaybacks);

// The control wing's wheels adjust the fade time instead of moving pan and tilt.
inline bool mainHasPanTiltWheels(const MainState& main) { return main.wingFadeTimeAdjust; }

} // namespace brillor
