#pragma once

#include <functional>
// What loading, saving and clearing a show asks of the windows, answered by the main
// window, its playback registry and the splash; the fixture analyses run on the engine's
// patch over the stage's icons. The other windows answer through the calls the program
// sets here (an unset one changes nothing) and hear showClosing and the notices below.

#include "engine/core/Notice.h"
#include "engine/show/ShowHooks.h"

#include <functional>

namespace brillor {

class FixtureAnalyses;
class StageView;
class frmPlayBackManager;
class PlaybackOperations;
class PlaybackRegistry;
class SplashService;

class MainWindowShowHooks : public ShowHooks {
public:
    MainWindowShowHooks(frmPlayBackManager& window, PlaybackRegistry& registry, PlaybackOperations& operations,
                        SplashService& splash, FixtureAnalyses& analyses, StageView& stage)
        : window_(window), registry_(registry), operations_(operations), splash_(splash), analyses_(analyses),
          stage_(stage)
    {
    }

    void setOutputTimer(bool on) override;
    void reDimAllPlaybackControls() override;
    void resizeMyArrays() override;
    // The fog window's output list follows the channel count; unset: nothing.
    std::function<void(int32_t)> onRedimFoggers;
    void redimFoggers(int32_t channelCount) override
    {
        if (onRedimFoggers)
            onRedimFoggers(channelCount);
    }
    bool getChaserFlag(int32_t playback) override;
    void clearSequenceInChaser(int32_t playback) override;
    void refreshShortcuts(int32_t playback, bool allPlaybacks) override;
    void clkAddPlaybackControl(int32_t forceNumber, bool fromMain, bool makeVisible, bool livePlayback) override;
    void hidePlayback(int32_t playback) override;
    void refreshCurrentlyPlaying() override { currentlyPlayingRefresh.raise(); }

    void setSimulationTimer(bool on) override;
    void closeFixtureIcon(int32_t fixture) override;
    void closeFixtureList() override { fixtureListClose.raise(); }
    void loadFixtureList() override { fixtureListReload.raise(); }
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
    void clearGroupsMenu() override { call(onClearGroupsMenu); }
    void loadsyncmem() override { call(onLoadsyncmem); }
    void closeShowWindows() override { showClosing.raise(); }
    void StopServer() override { stopServer.raise(); }
    void updateWebInterface() override { webInterfaceUpdate.raise(); }
    // The web remote stops before a show loads and rebuilds (and starts) after it.
    Notice<> stopServer, webInterfaceUpdate;
    void loadPageButtons() override { pageButtonsReload.raise(); }
    void pressActivePageButton() override { activePageButtonPress.raise(); }
    void makePalleteDirectories() override { call(onMakePalleteDirectories); }
    // Regenerates the show's palettes, deleting the generated ones first.
    std::function<void()> onCreatePalletes;
    void createPalletes() override { call(onCreatePalletes); }
    // The palette window's Color tab, as the program that has it sets this.
    std::function<void()> onCmdColorClick;
    void cmdColor_Click() override { call(onCmdColorClick); }
    void cmdCreateNew_Click() override {}
    // The top bar's mode switches.
    std::function<void()> onProgramingMode, onPlaybackMode;
    void cmdProgramingMode_Click() override { call(onProgramingMode); }
    void cmdPlaybackMode_Click() override { call(onPlaybackMode); }
    // The tool windows the mode switch hides (the fog window among them).
    std::function<void()> onSwitchSoftwareMode;
    void switchSoftwareMode() override { call(onSwitchSoftwareMode); }
    // The desk's answers to the clear-sequence question; unset: nothing.
    std::function<void()> clearSequenceDetails_;
    std::function<void()> showCurrentPlaybackName_;
    void clearSequenceDetails() override
    {
        if (clearSequenceDetails_)
            clearSequenceDetails_();
    }
    void showCurrentPlaybackName() override
    {
        if (showCurrentPlaybackName_)
            showCurrentPlaybackName_();
    }
    void setStrobeFaderMinimums(int16_t, int16_t) override {}

    void showLoadStatus(const std::string& text) override;
    void closeSplash() override;
    void showStatusText(const std::string& text) override;

    // The Fixture List loads again or closes; the Stage windows hear these.
    Notice<> fixtureListReload, fixtureListClose;
    // The Groups menu, as the program that has it sets these.
    std::function<void()> onClearGroupsMenu, onLoadsyncmem;
    // Clearing or loading a show: every window that shows the old show closes or empties.
    Notice<> showClosing;
    // The 3D view unloads (its read-back stores the 3D places first).
    Notice<> visualizerClosing;
    // The palette folders of the current show, as the palette window makes them.
    std::function<void()> onMakePalleteDirectories;
    // The button pages: the tabs from the show's page folders, the selected page again and
    // the buttons' playing marks; the button pages' windows hear these.
    Notice<> pageButtonsReload, activePageButtonPress, currentlyPlayingRefresh;

private:
    static void call(const std::function<void()>& f)
    {
        if (f)
            f();
    }
    frmPlayBackManager& window_;
    PlaybackRegistry& registry_;
    PlaybackOperations& operations_;
    SplashService& splash_;
    FixtureAnalyses& analyses_;
    StageView& stage_;
};

} // namespace brillor
