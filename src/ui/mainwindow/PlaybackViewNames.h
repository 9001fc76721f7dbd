#pragma once
// The playback windows by name: "playback1" to "playback8" show that playback in the main
// window; "playback" presses the show's first MASTER shortcut sequence (the demo's colour
// chase) on playback 1's panel, as the operator would, and shows the playback it runs on as
// the active playback window.

namespace brillor {

class Context;
class WindowFactories;
class frmPlayBackManager;

void addPlaybackViewNames(WindowFactories& windows, frmPlayBackManager& mainWindow, Context& ctx);

} // namespace brillor
