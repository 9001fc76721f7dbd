#pragma once
// The windows of the running program, added to the registry of windows by name: the main
// window, About, the DMX timing window, the DMX input, record and output windows (also on
// the main window's Tools menu) and the playback windows.

#include "engine/core/Subscription.h"
#include "engine/show/ProgramVersion.h"

#include <vector>

namespace brillor {

class Context;
struct StepCommandPeers;
class WindowFactories;
class frmPlayBackManager;

// The DMX input window's events reach the submaster faders and the MASTER Shortcuts panel
// through inputNeighbours. Answers the tokens of its entries in the Tools menu.
[[nodiscard]] std::vector<Subscription> addProgramWindows(WindowFactories& windows, frmPlayBackManager& mainWindow,
                                                          Context& ctx, const ProgramVersion& version,
                                                          const StepCommandPeers& inputNeighbours);

} // namespace brillor
