/*
 * Offers the two master windows by factory name and by Tools entry. Both routes end in the same
 * open call, so a window reached either way is the same one.
 */
#include "MasterWindows.h"

#include "engine/Context.h"
#include "ui/buttons/MasterFader.h"
#include "ui/buttons/Submaster.h"
#include "ui/core/WindowFactories.h"
#include "ui/mainwindow/frmPlayBackManager.h"
#include "ui/show/ShowMenus.h"

namespace brillor {

// Members initialise in declaration order: p_ takes the parts first, and both windows then read
// from it.
MasterWindows::MasterWindows(MasterWindowsParts parts)
    : p_(std::move(parts)),
      grandMasterWindow_(p_.grandMaster, p_.ctx.zelIni(), p_.ctx.prompter, p_.window, p_.keys, p_.placementStore),
      submastersWindow_(p_.submasters, p_.window, p_.keys, p_.placementStore)
{
}

MasterWindows::~MasterWindows() = default;

void MasterWindows::install(WindowFactories& windows)
{
    // The explicit QWidget* return type converts the derived pointer, which needs the full
    // MasterFader type.
    windows.add("grand-master", [this]() -> QWidget* { return openGrandMaster(); });
    // Until a tool bar holds its "Master Dimmer" button.
    grandMasterEntry_ = fillToolsEntry(p_.window, "lblMaster", [this] { openGrandMaster(); });
    windows.add("playback-submasters", [this]() -> QWidget* { return openPlaybackSubmasters(); });
    submastersEntry_ = fillToolsEntry(p_.window, "mnuPlaybackSubmasters", [this] { openPlaybackSubmasters(); });
}

} // namespace brillor
