#pragma once
// The MASTER shortcuts of the running program: the model of the 511
// buttons, and what it asks of the program (the scheduler through the desk, the app log,
// the playbacks its presses load and recolour, the preset-data window of the pages, the
// desk's hot keys, and the removal of a binding whose file is gone, which saves the show).
// The DMX-input events, the pages' freed buttons and the playback windows' presses reach
// it directly; the MASTER Shortcuts panel is a view over it.

#include "engine/programmer/DeskSequenceCommands.h"
#include "engine/remote/MasterShortcutsModel.h"

#include <string>

namespace brillor {

class ButtonPages;
class DeskController;
class HotKeys;
class PlaybackOperations;
class PlaybackRegistry;
class ShowContext;
class ShowManager;
class Trash;

struct MasterShortcutsPeers {
    ShowContext& show;
    PlaybackRegistry& playbacks;
    PlaybackOperations& operations;
    ButtonPages& pages;
    HotKeys& hotKeys;
    DeskController& desk;
    ShowManager& shows;
    Trash& trash;
};

class MasterShortcutsLinks final : private MasterShortcutsPort, private ShortcutRemovalPort {
public:
    explicit MasterShortcutsLinks(MasterShortcutsPeers peers);
    MasterShortcutsLinks(const MasterShortcutsLinks&) = delete;
    MasterShortcutsLinks& operator=(const MasterShortcutsLinks&) = delete;

private:
    MasterShortcutsPeers p_;

public:
    MasterShortcutsModel model;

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
};

} // namespace brillor
