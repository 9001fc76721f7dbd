#pragma once
// The masters in the running program: the grand master and the playback submasters (the
// active playback's column lit when its window is activated), the group submaster panel
// with its MIDI assignments through the page shortcuts, and the MASTER Shortcuts panel with
// its key list over the core's MASTER shortcuts; "Show Embedded Preset Data" of a button and a MASTER shortcut's right
// press reach the preset-data window.

#include <filesystem>
#include <memory>

namespace brillor {

class ButtonPageWindows;
class ButtonPages;
class Context;
class GrandMasterModel;
class GroupSubmasterLinks;
class GroupSubmasterWindows;
class HotKeyFilter;
class MainWindowShowHooks;
class MasterShortcutsModel;
class MasterShortcutsWiring;
class MasterWindows;
class PlaybackControlViews;
class PlaybackSubmasterPanel;
class ShortcutWiring;
class WindowFactories;
class frmPlayBackManager;

struct MasterPanelsParts {
    Context& context;
    frmPlayBackManager& window;
    WindowFactories& windows;
    GrandMasterModel& grandMaster;
    PlaybackSubmasterPanel& playbackSubmasters;
    ButtonPages& buttonPages;
    MasterShortcutsModel& masterShortcutsModel; // the core's; the panel is a view over it
    GroupSubmasterLinks& groupSubmasterModels;   // the core's; the panel is a view over them
    ButtonPageWindows* buttonWindows;
    ShortcutWiring* shortcuts;
    MainWindowShowHooks& hooks;
    HotKeyFilter* keyFilter;
    PlaybackControlViews* playbackViews;
    std::filesystem::path placementStore;
};

class MasterPanels {
public:
    explicit MasterPanels(MasterPanelsParts parts);
    ~MasterPanels();
    MasterPanels(const MasterPanels&) = delete;
    MasterPanels& operator=(const MasterPanels&) = delete;

    MasterWindows& masters();
    GroupSubmasterWindows& groupSubmasters();
    MasterShortcutsWiring& masterShortcuts();

private:
    struct Parts;
    std::unique_ptr<Parts> p_;
};

} // namespace brillor
