#pragma once
// The masters' windows in the running program, views over the models the core makes: the "Grand Master" window from Tools > "Master
// Dimmer" (window name "grand-master"), whose model scales the fixtures' intensity on
// every output tick while it stands below 100 and acts on the desk's grand blackout; the "Playback Sub-Master Panel"
// from Tools > "Playback Submasters" (window name "playback-submasters"), its columns
// built as the playback windows are made, its faders also moved by DMX input events.

#include "engine/buttons/GrandMasterModel.h"
#include "engine/core/Subscription.h"
#include "engine/buttons/PlaybackSubmasterPanel.h"
#include "engine/show/ZelIni.h"

#include <QPointer>

#include <filesystem>

namespace brillor {

class Context;
class HotKeyFilter;
class MasterFader;
class Submaster;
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
    MasterFader* openGrandMaster();

    GrandMasterModel& grandMaster() { return p_.grandMaster; }
    MasterFader* grandMasterWindow() const;
    // Shows the Playback Sub-Master Panel above the other windows, made on first use.
    Submaster* openPlaybackSubmasters();
    PlaybackSubmasterPanel& playbackSubmasters() { return p_.submasters; }
    Submaster* playbackSubmastersWindow() const;

private:
    MasterWindowsParts p_;
    ZelIni ini_;
    QPointer<MasterFader> fader_;
    Subscription submastersChanged_;
    Subscription grandMasterEntry_; // Tools' "Master Dimmer"
    Subscription submastersEntry_;  // Tools' "Playback Submasters"
    QPointer<Submaster> submasterWindow_;
    Subscription faderClosing_, submastersHidden_; // the windows' places stored
};

} // namespace brillor
