#pragma once
// What loading, saving and clearing a show asks of the windows, answered by the main
// window, its playback registry and the splash; the fixture analyses run on the engine's
// patch over the stage's icons. The models around them answer for themselves (the groups
// menu, the palettes, the disk's flushes, the fog output, the top bar's modes, the desk)
// and the other windows hear the show's life (ShowState::life) and the notices below.

#include "engine/core/Notice.h"
#include "engine/show/ShowHooks.h"
#include "engine/core/Seat.h"
#include "engine/show/ShowDeskPort.h"
#include "ui/show/ShowPalettesPort.h"

namespace brillor {

class DiskSyncQueue;
class FixtureAnalyses;
class FogOutput;
class GroupsMenu;
class PaletteController;
class TopBarService;
class StageView;
class frmPlayBackManager;
class PlaybackOperations;
class PlaybackRegistry;
class SplashService;

// The models around the main window a show's load, save and clear reaches; each outlives
// the hooks.
struct ShowWindowsPeers {
    GroupsMenu& groups;
    PaletteController& palettes;
    ShowPalettesPort& paletteWindows;
    DiskSyncQueue& diskSyncs;
    FogOutput& fog;
    TopBarService& topBar;
};

class MainWindowShowHooks : public ShowHooks {
public:
    MainWindowShowHooks(frmPlayBackManager& window, PlaybackRegistry& registry, PlaybackOperations& operations,
                        SplashService& splash, FixtureAnalyses& analyses, StageView& stage, ShowWindowsPeers peers)
        : window_(window), registry_(registry), operations_(operations), splash_(splash), analyses_(analyses),
          stage_(stage), peers_(peers)
    {
    }

    // The desk is made over the show, so it sits here once it is; while the seat is free a
    // load's calls to it do nothing.
    Seat<ShowDeskPort> desk;

    void setOutputTimer(bool on) override;
    void reDimAllPlaybackControls() override;
    void resizeMyArrays() override;
    void redimFoggers(int32_t channelCount) override;
    bool getChaserFlag(int32_t playback) override;
    void clearSequenceInChaser(int32_t playback) override;
    void refreshShortcuts(int32_t playback, bool allPlaybacks) override;
    void clkAddPlaybackControl(int32_t forceNumber, bool fromMain, bool makeVisible, bool livePlayback) override;
    void hidePlayback(int32_t playback) override;
    void refreshCurrentlyPlaying() override { currentlyPlayingRefresh.raise(); }

    void setSimulationTimer(bool on) override;
    void closeFixtureIcon(int32_t fixture) override;
    void closeFixtureList() override { fixtureListClose.raise(); }
    void fixtureLayout(int32_t start, bool doNotFind) override;
    void reopenStageView() override;
    void findPanandTilt(int32_t fixture) override;
    void findIfBeamHasShutter(int32_t fixture) override;
    void findifcolormixer(int32_t fixture) override;
    void findlightclass(int32_t fixture) override;
    void getFixtureDimmersandFoggers() override;
    void findSyncChannels() override;
    void refreshLoadedFixtureTypes() override;

    void closeVisualizer() override { visualizerClosing.raise(); }
    void clearGroupsMenu() override;
    void loadsyncmem() override;
    void StopServer() override { stopServer.raise(); }
    void updateWebInterface() override { webInterfaceUpdate.raise(); }
    // The web remote stops before a show loads and rebuilds (and starts) after it.
    Notice<> stopServer, webInterfaceUpdate;
    void loadPageButtons() override { pageButtonsReload.raise(); }
    void pressActivePageButton() override { activePageButtonPress.raise(); }
    void makePalleteDirectories() override;
    void createPalletes() override { peers_.paletteWindows.createPalettes(); }
    void finishPaletteFiles() override;
    void finishDiskSyncs() override;
    void cmdColor_Click() override;
    void cmdCreateNew_Click() override;
    void cmdProgramingMode_Click() override;
    void cmdPlaybackMode_Click() override;
    void switchSoftwareMode() override;
    void clearSequenceDetails() override;
    void showCurrentPlaybackName() override;
    void setStrobeFaderMinimums(int16_t, int16_t) override {}

    void showLoadStatus(const std::string& text) override;
    void closeSplash() override;
    void showStatusText(const std::string& text) override;

    // The Fixture List closes; the Stage windows hear it (they hear the show's
    // fixturesListed to load it again).
    Notice<> fixtureListClose;
    // The 3D view unloads (its read-back stores the 3D places first).
    Notice<> visualizerClosing;
    // The button pages: the tabs from the show's page folders, the selected page again and
    // the buttons' playing marks; the button pages' windows hear these.
    Notice<> pageButtonsReload, activePageButtonPress, currentlyPlayingRefresh;

private:
    frmPlayBackManager& window_;
    PlaybackRegistry& registry_;
    PlaybackOperations& operations_;
    SplashService& splash_;
    FixtureAnalyses& analyses_;
    StageView& stage_;
    ShowWindowsPeers peers_;
};

} // namespace brillor
