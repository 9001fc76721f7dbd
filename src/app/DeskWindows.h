#pragma once
// The programming desk in the running program: its strip ("desk") docked under the
// playback windows, the one filter that hands every forwarding window's keys to the hot
// keys, what the playbacks and the show ask of the desk, the control wing's link to the
// desk and the MIDI chain, the desk's tools menu "Advanced" in the main window's menu bar,
// and what the desk and the playback windows ask of each other and of the save dialog.

#include "DeskStripView.h"
#include <filesystem>
#include <memory>

namespace brillor {

class Context;
class DeskController;
class DeskWing;
class HotKeyFilter;
class HotKeys;
class MIDIEngine;
class Main;
class MainWindowShowHooks;
class MidiDispatch;
class PlaybackControlViews;
class PrefrencesMenu;
class RegistryPlaybackHost;
class SaveSequenceWindows;
class StageView;
class TopBar;
class WindowFactories;
class frmPlayBackManager;

struct DeskWindowsParts {
    Context& context;
    frmPlayBackManager& window;
    WindowFactories& windows;
    DeskController& desk;
    HotKeys& hotKeys;
    MainWindowShowHooks& hooks;
    RegistryPlaybackHost& playbackHost;
    DeskWing& wing;
    MidiDispatch& midiDispatch;
    MIDIEngine& midi;
    StageView& stage;
    std::filesystem::path placementStore;
};

class DeskWindows final : public DeskStripView {
public:
    explicit DeskWindows(DeskWindowsParts parts);
    ~DeskWindows();
    DeskWindows(const DeskWindows&) = delete;
    DeskWindows& operator=(const DeskWindows&) = delete;

    // The desk's strip (owned by the main window).
    Main& strip();
    void refreshStrip() override;
    HotKeyFilter& keyFilter();
    // The desk's tools menu "Advanced", just before "Tools"; made once the Tools menu is
    // there. Null until then.
    void addAdvancedMenu(TopBar& topBar);
    PrefrencesMenu* advanced();
    // A playback window's keys reach the hot keys, its save and clear commands run the desk's.
    void wireToWindows(SaveSequenceWindows& saveSequence, PlaybackControlViews& playbackViews);

private:
    struct Parts;
    std::unique_ptr<Parts> p_;
};

} // namespace brillor
