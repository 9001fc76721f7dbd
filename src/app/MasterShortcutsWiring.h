#pragma once
// The MASTER Shortcuts panel and the "Shortcuts Defined" key list in the running program:
// Tools ▸ "Master Sequence Shortcuts" shows the panel on top (and records [Windows]
// Shortcuts "True"), Help ▸ "Shortcuts Defined" the key list; smoke names
// "master-shortcuts" and "shortcuts-defined". A DMX-input event's "Sequence Shortcut"
// presses the panel's button; a binding whose file is gone is removed through the desk's
// removepath_Click.

#include <filesystem>
#include <memory>

#include "engine/core/Subscription.h"

#include <QPointer>

namespace brillor {

class ButtonPages;
class Context;
class DeskController;
class HotKeys;
class MainWindowShowHooks;
class MasterShortcutsModel;
class Prompter;
class SequencePresetView;
class RegistryStepCommandHost;
class Shortcuts;
class ShortcutsDefined;
class ShowManager;
class Trash;
class WindowFactories;
class frmPlayBackManager;

struct MasterShortcutsParts {
    Context& ctx;
    frmPlayBackManager& window;
    ButtonPages& pages;
    MainWindowShowHooks& hooks;
    RegistryStepCommandHost& stepCommands;
    HotKeys& hotKeys;
    DeskController& desk;
    ShowManager& shows;
    Trash& trash;
    Prompter& prompter;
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
    MasterShortcutsModel& model() { return *model_; }
    // The preset-data window a right press on a button names its sequence to; null: none.
    void setPresetView(SequencePresetView* view);

private:
    MasterShortcutsParts p_;
    std::unique_ptr<MasterShortcutsModel> model_;
    QPointer<Shortcuts> panel_;
    QPointer<ShortcutsDefined> keyList_;
    Subscription showClosing_;
};

} // namespace brillor
