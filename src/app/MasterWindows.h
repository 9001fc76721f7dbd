#pragma once
// The masters in the running program: the "Grand Master" window from Tools > "Master
// Dimmer" (window name "grand-master"), whose model takes every playback's step levels
// from the start and acts on the desk's grand blackout.

#include "engine/buttons/GrandMasterModel.h"
#include "engine/show/ZelIni.h"

#include <QPointer>

#include <filesystem>

namespace brillor {

class Context;
class DeskController;
class HotKeyFilter;
class MasterFader;
class RegistryPlaybackHost;
class WindowFactories;
class frmPlayBackManager;

struct MasterWindowsParts {
    Context& ctx;
    frmPlayBackManager& window;
    DeskController& desk;
    RegistryPlaybackHost& playbackHost;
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

    GrandMasterModel& grandMaster() { return grandMaster_; }
    MasterFader* grandMasterWindow() const;

private:
    MasterWindowsParts p_;
    ZelIni ini_;
    GrandMasterModel grandMaster_;
    QPointer<MasterFader> fader_;
};

} // namespace brillor
