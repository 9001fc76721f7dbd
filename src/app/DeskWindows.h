#pragma once
// The programming desk in the running program: its strip ("desk") docked under the
// playback windows, the one filter that hands every forwarding window's keys to the hot
// keys, what the playbacks and the show ask of the desk, the control wing's link to the
// desk and the MIDI chain, the desk's tools menu "Advanced" in the main window's menu bar,
// and what the desk and the playback windows ask of each other and of the save dialog.

#include "DeskStripView.h"

#include "engine/core/Subscription.h"
#include "ui/programmer/DeskColumn.h"

#include <filesystem>

namespace brillor {

class DeskWing;
class MIDIEngine;
class MidiDispatch;
class PlaybackControlViews;
class SaveSequenceWindows;

struct DeskWindowsParts {
    Context& context;
    frmPlayBackManager& window;
    WindowFactories& windows;
    DeskController& desk;
    HotKeys& hotKeys;
    MainWindowShowHooks& hooks;
    DeskWing& wing;
    MidiDispatch& midiDispatch;
    MIDIEngine& midi;
    std::filesystem::path placementStore;
};

class DeskWindows final : public DeskStripView {
public:
    explicit DeskWindows(DeskWindowsParts parts);
    ~DeskWindows() override;
    DeskWindows(const DeskWindows&) = delete;
    DeskWindows& operator=(const DeskWindows&) = delete;

    // The desk's strip (owned by the main window).
    Main& strip() { return column_.strip(); }
    void refreshStrip() override;
    HotKeyFilter& keyFilter() { return column_.keyFilter(); }
    // The desk's tools menu "Advanced", just before "Tools"; made once the Tools menu is
    // there. Null until then.
    void addAdvancedMenu(TopBar& topBar) { column_.addAdvancedMenu(topBar); }
    PrefrencesMenu* advanced() { return column_.advanced(); }
    // A playback window's keys reach the hot keys, its save and clear commands run the desk's.
    void wireToWindows(SaveSequenceWindows& saveSequence, PlaybackControlViews& playbackViews);

private:
    DeskWindowsParts p_;
    DeskColumn column_;
    Subscription saveChanges_;
};

} // namespace brillor
