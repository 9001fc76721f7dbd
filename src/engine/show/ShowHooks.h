#pragma once
// What loading, saving and clearing a show asks of the windows and subsystems around the
// show state: the output and simulation timers, the playback registry, the stage view and
// its fixture analyses, the button pages, palettes, web server and top bar. The main
// window implements it; tests record the calls. What holds state of the show itself
// (playbacks, stored button states, the timeline, the show's windows) hears the show's
// close and rename in ShowState::life instead.

#include <cstdint>
#include <string>

namespace brillor {

class ShowHooks {
public:
    virtual ~ShowHooks() = default;

    // Main window and playback registry.
    virtual void setOutputTimer(bool on) = 0;                 // HiResTimer1
    virtual void reDimAllPlaybackControls() = 0;              // unload every playback window
    virtual void resizeMyArrays() = 0;                        // step tables of every playback window
    virtual void redimFoggers(int32_t channelCount) = 0;      // the fog window's output list
    virtual bool getChaserFlag(int32_t playback) = 0;         // the playback runs
    virtual void clearSequenceInChaser(int32_t playback) = 0;
    virtual void refreshShortcuts(int32_t playback, bool allPlaybacks) = 0;
    virtual void clkAddPlaybackControl(int32_t forceNumber, bool fromMain, bool makeVisible, bool livePlayback) = 0;
    virtual void hidePlayback(int32_t playback) = 0;
    virtual void refreshCurrentlyPlaying() = 0;               // re-mark the running sequence buttons

    // Stage view, fixture list and the fixture analyses of the patch.
    virtual void setSimulationTimer(bool on) = 0;             // Simulation_timer of the stage view
    virtual void closeFixtureIcon(int32_t fixture) = 0;
    virtual void closeFixtureList() = 0;
    virtual void fixtureLayout(int32_t start, bool doNotFind) = 0; // lays out layoutFixtureCount icons
    virtual void reopenStageView() = 0;                       // close the stage view and show it again
    virtual void findPanandTilt(int32_t fixture) = 0;
    virtual void findIfBeamHasShutter(int32_t fixture) = 0;
    virtual void findifcolormixer(int32_t fixture) = 0;
    virtual void findlightclass(int32_t fixture) = 0;
    virtual void getFixtureDimmersandFoggers() = 0;
    virtual void findSyncChannels() = 0;
    virtual void refreshLoadedFixtureTypes() = 0;

    // Other windows.
    virtual void closeVisualizer() = 0;                       // the 3D view
    virtual void clearGroupsMenu() = 0;                       // drop the Groups menu's items
    virtual void loadsyncmem() = 0;                           // rebuild the Groups menu from groupNames
    virtual void StopServer() = 0;                            // web server
    virtual void updateWebInterface() = 0;                    // rebuild web pages, restart when enabled
    virtual void loadPageButtons() = 0;                       // page tabs from the show's page folders
    virtual void pressActivePageButton() = 0;
    virtual void makePalleteDirectories() = 0;                // palette folders of the current show
    virtual void createPalletes() = 0;                        // delete the show's generated palettes, generate them anew
    virtual void finishPaletteFiles() = 0;                    // write the generated palettes still pending
    virtual void finishDiskSyncs() = 0;                       // wait for the flushes saves left to the disk
    virtual void cmdColor_Click() = 0;                        // palette window's colour tab
    virtual void cmdCreateNew_Click() = 0;                    // programming window's "NEW Playback"
    virtual void cmdProgramingMode_Click() = 0;               // top bar to programming mode
    virtual void cmdPlaybackMode_Click() = 0;                 // top bar to playback mode
    virtual void switchSoftwareMode() = 0;                    // the edition's panels and skin
    virtual void clearSequenceDetails() = 0;                  // programming window's txtSequenceDetails
    virtual void showCurrentPlaybackName() = 0;               // caption of cmdAllPlaybacks
    // Lower limits of the strobe window's Rate and Intensity faders.
    virtual void setStrobeFaderMinimums(int16_t rate, int16_t intensity) = 0;

    // Status texts.
    virtual void showLoadStatus(const std::string& text) = 0; // splash status label
    virtual void closeSplash() = 0;
    virtual void showStatusText(const std::string& text) = 0; // caption or top-bar status line
};

} // namespace brillor
