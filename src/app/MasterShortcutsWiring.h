#pragma once
// The MASTER Shortcuts panel and the "Shortcuts Defined" key list in the running program:
// Tools ▸ "Master Sequence Shortcuts" shows the panel on top (and records [Windows]
// Shortcuts "True"), Help ▸ "Shortcuts Defined" the key list; smoke names
// "master-shortcuts" and "shortcuts-defined". A DMX-input event's "Sequence Shortcut"
// presses the panel's button; a binding whose file is gone is removed through the desk's
// removepath_Click.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Subscription.h"
#include "engine/programmer/DeskSequenceCommands.h"
#include "engine/remote/MasterShortcutsModel.h"

#include <QPointer>

namespace brillor {

class ButtonPages;
class Context;
class DeskController;
class HotKeys;
class MainWindowShowHooks;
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

class MasterShortcutsWiring : private MasterShortcutsPort, private ShortcutRemovalPort {
public:
    explicit MasterShortcutsWiring(MasterShortcutsParts parts);
    ~MasterShortcutsWiring();

    void install(WindowFactories& windows);
    // Shows the panel above the other windows.
    Shortcuts* openShortcuts();
    ShortcutsDefined* openShortcutsDefined();
    MasterShortcutsModel& model() { return *model_; }

private:
    bool schedulerRelativeTime() const override;
    void stopScheduler() override;
    void log(const std::string& text) override;
    void removepath(int32_t button) override;
    // ShortcutRemovalPort: the removed slot's playback panel and the show's save.
    void refreshShortcuts(int32_t playback) override;
    void saveConfiguration() override;
    int32_t loadSequence(const std::string& tooltip) override;
    bool isRunning(const std::string& tooltip) const override;
    void checkForActivePlaybacks(int32_t playback, const std::string& tooltip) override;
    void setPresetDataFile(const std::string& tooltip) override;
    void keyShortcuts(int32_t keyCode, int32_t shift) override;

    MasterShortcutsParts p_;
    std::unique_ptr<MasterShortcutsModel> model_;
    QPointer<Shortcuts> panel_;
    QPointer<ShortcutsDefined> keyList_;
    Subscription showClosing_;
    Subscription toolsEntry_;
};

} // namespace brillor
