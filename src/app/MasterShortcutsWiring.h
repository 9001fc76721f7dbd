#pragma once
// The MASTER Shortcuts panel and the "Shortcuts Defined" key list in the running program:
// Tools ▸ "Master Sequence Shortcuts" shows the panel on top (and records [Windows]
// Shortcuts "True"), Help ▸ "Shortcuts Defined" the key list; smoke names
// "master-shortcuts" and "shortcuts-defined". The panel is a view over the core's MASTER
// shortcuts; clearing or loading a show hides it and reloads the buttons.

#include <filesystem>

#include "engine/core/Subscription.h"

#include <QPointer>

namespace brillor {

class Context;
class MainWindowShowHooks;
class MasterShortcutsModel;
class Shortcuts;
class ShortcutsDefined;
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
    Shortcuts* openShortcuts();
    ShortcutsDefined* openShortcutsDefined();
    MasterShortcutsModel& model() { return p_.model; }

private:
    MasterShortcutsParts p_;
    QPointer<Shortcuts> panel_;
    QPointer<ShortcutsDefined> keyList_;
    Subscription showClosing_;
    Subscription toolsEntry_;
};

} // namespace brillor
