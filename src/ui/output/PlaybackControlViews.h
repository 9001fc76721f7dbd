#pragma once
// The main window shows each playback of the engine in its playback window view.

namespace brillor {

class frmPlayBackManager;

// Registry windows over engine playbacks get a frmPlayBackControl, redrawn after each tick.
void usePlaybackControlViews(frmPlayBackManager& window);

} // namespace brillor
