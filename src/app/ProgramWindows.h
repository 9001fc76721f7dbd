#pragma once
// The windows of the running program, added to the registry of windows by name: the main
// window, About, the DMX timing window, the DMX input, record and output windows (also on
// the main window's Tools menu) and the playback windows.

#include "engine/show/ProgramVersion.h"

namespace brillor {

class Context;
class WindowFactories;
class frmPlayBackManager;

void addProgramWindows(WindowFactories& windows, frmPlayBackManager& mainWindow, Context& ctx,
                       const ProgramVersion& version);

} // namespace brillor
