#pragma once
// The MASTER Shortcuts panel and the "Shortcuts Defined" key list in the running program:
// Tools ▸ "Master Sequence Shortcuts" shows the panel on top, Help ▸ "Shortcuts Defined"
// the key list; smoke names "master-shortcuts" and "shortcuts-defined". The panel is a view
// over the core's MASTER shortcuts.

#include "engine/core/Subscription.h"
#include "ui/remote/MasterShortcutsWindows.h"

#include <filesystem>

namespace brillor {

class Context;
class MainWindowShowHooks;
class MasterShortcutsModel;
class WindowFactories;
class frmPlayBackManager;

struct MasterShortcutsParts {
    Context& ctx;
    frmPlayBackManager& window;
    MasterShortcutsModel& model;
    MainWindowShowHooks& hooks;
    std::filesystem::path placementStore;
};

class MasterShortcutsWiring {
public:
    explicit MasterShortcutsWiring(MasterShortcutsParts parts);
    ~MasterShortcutsWiring();

    void install(WindowFactories& windows);
    // Shows the panel above the other windows.
    Shortcuts* openShortcuts() { return windows_.openPanel(); }
    ShortcutsDefined* openShortcutsDefined() { return windows_.openKeyList(); }
    MasterShortcutsModel& model() { return p_.model; }

private:
    MasterShortcutsParts p_;
    MasterShortcutsWindows windows_;
    Subscription toolsEntry_;
};

} // namespace brillor
