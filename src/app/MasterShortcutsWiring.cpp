/*
 * Connects the MASTER Shortcuts panel and its key list to the menus and to the window factories.
 * Menu entries and factory names reach the same open calls, so both ways of opening behave alike.
 */
#include "MasterShortcutsWiring.h"

#include "engine/Context.h"
#include "ui/core/WindowFactories.h"
#include "ui/mainwindow/frmPlayBackManager.h"
#include "ui/remote/Shortcuts.h"
#include "ui/remote/ShortcutsDefined.h"
#include "ui/show/MainWindowShowHooks.h"
#include "ui/show/ShowMenus.h"

namespace brillor {

// windows_ is built from p_, not from the moved-from parts, so p_ must stay declared first.
MasterShortcutsWiring::MasterShortcutsWiring(MasterShortcutsParts parts)
    : p_(std::move(parts)), windows_(p_.model, p_.ctx.settings, p_.ctx.programFolder, p_.placementStore, p_.window,
                                     p_.ctx.show.life.closing)
{
}

MasterShortcutsWiring::~MasterShortcutsWiring() = default;

void MasterShortcutsWiring::install(WindowFactories& windows)
{
    toolsEntry_ = fillToolsEntry(p_.window, "clkMasterShortcuts", [this] { openShortcuts(); });
    windows_.addHelpEntry(*p_.window.menuBar());
    windows.add("master-shortcuts", [this] { return openShortcuts(); });
    windows.add("shortcuts-defined", [this] { return openShortcutsDefined(); });
}

} // namespace brillor
