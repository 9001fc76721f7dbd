#pragma once
// The masters' windows in the running program, views over the models the core makes: the
// "Grand Master" window from Tools > "Master Dimmer" (window name "grand-master"), whose
// model scales the fixtures' intensity on every output tick while it stands below 100 and
// acts on the desk's grand blackout; the "Playback Sub-Master Panel" from Tools >
// "Playback Submasters" (window name "playback-submasters"), its columns built as the
// playback windows are made, its faders also moved by DMX input events.

#include "engine/buttons/GrandMasterModel.h"
#include "engine/buttons/PlaybackSubmasterPanel.h"
#include "engine/core/Subscription.h"
#include "ui/buttons/GrandMasterWindow.h"
#include "ui/buttons/PlaybackSubmastersWindow.h"

#include <filesystem>

namespace brillor {

class Context;
class HotKeyFilter;
class WindowFactories;
class frmPlayBackManager;

struct MasterWindowsParts {
    Context& ctx;
    frmPlayBackManager& window;
    GrandMasterModel& grandMaster;
    PlaybackSubmasterPanel& submasters;
    HotKeyFilter& keys;
    std::filesystem::path placementStore;
};

class MasterWindows {
public:
    explicit MasterWindows(MasterWindowsParts parts);
    ~MasterWindows();
    MasterWindows(const MasterWindows&) = delete;
    MasterWindows& operator=(const MasterWindows&) = delete;

    void install(WindowFactories& windows);
    // Shows the Grand Master above the other windows, made on first use.
    MasterFader* openGrandMaster() { return grandMasterWindow_.open(); }
    GrandMasterModel& grandMaster() { return p_.grandMaster; }
    MasterFader* grandMasterWindow() const { return grandMasterWindow_.window(); }
    // Shows the Playback Sub-Master Panel above the other windows, made on first use.
    Submaster* openPlaybackSubmasters() { return submastersWindow_.open(); }
    PlaybackSubmasterPanel& playbackSubmasters() { return p_.submasters; }
    Submaster* playbackSubmastersWindow() const { return submastersWindow_.window(); }

private:
    MasterWindowsParts p_;
    GrandMasterWindow grandMasterWindow_;
    PlaybackSubmastersWindow submastersWindow_;
    Subscription grandMasterEntry_; // Tools' "Master Dimmer"
    Subscription submastersEntry_;  // Tools' "Playback Submasters"
};

} // namespace brillor
