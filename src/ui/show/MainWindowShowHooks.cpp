/*
 * Passes the calls a show makes on the main window to the objects that do the work: the peers, the
 * playback registry and operations, the stage view, the fixture analyses, the splash and the
 * window itself. It keeps no results of its own, so order and timing are up to the caller. The few
 * places that do more than forward are those that need a desk, which may be absent, and
 * refreshShortcuts().
 */
#include "ui/show/MainWindowShowHooks.h"

#include "engine/core/DiskSyncQueue.h"
#include "engine/effects/FogOutput.h"
#include "engine/palettes/PaletteController.h"
#include "engine/programmer/GroupsMenu.h"
#include "engine/show/TopBarService.h"

#include "engine/mainwindow/PlaybackOperations.h"
#include "engine/mainwindow/PlaybackRegistry.h"
#include "engine/patch/FixtureAnalyses.h"
#include "engine/patch/StageView.h"
#include "engine/show/SplashService.h"
#include "ui/mainwindow/frmPlayBackManager.h"

namespace brillor {

void MainWindowShowHooks::redimFoggers(int32_t channelCount) { peers_.fog.redimFoggers(channelCount); }
void MainWindowShowHooks::clearGroupsMenu() { peers_.groups.clear(); }
void MainWindowShowHooks::loadsyncmem() { peers_.groups.loadsyncmem(); }
void MainWindowShowHooks::makePalleteDirectories() { peers_.palettes.makePalleteDirectories(); }
void MainWindowShowHooks::finishPaletteFiles() { peers_.palettes.generatedFiles().finish(); }
// Goes straight to the palettes' colour tab; no button is pressed on the way.
void MainWindowShowHooks::cmdColor_Click() { peers_.palettes.openTab(PaletteTab::Color); }
void MainWindowShowHooks::finishDiskSyncs() { peers_.diskSyncs.finish(); }
void MainWindowShowHooks::cmdProgramingMode_Click() { peers_.topBar.programmingMode(); }
void MainWindowShowHooks::cmdPlaybackMode_Click() { peers_.topBar.playbackMode(); }
void MainWindowShowHooks::switchSoftwareMode() { peers_.topBar.switchSoftwareMode(); }

void MainWindowShowHooks::cmdCreateNew_Click()
{
    // With no desk seated the request is dropped silently. The pointer is fetched once, so the
    // test and the call use the same one.
    if (ShowDeskPort* seated = desk.get())
        seated->pressNewPlayback();
}

void MainWindowShowHooks::clearSequenceDetails()
{
    if (ShowDeskPort* seated = desk.get())
        seated->clearSequenceDetails();
}

void MainWindowShowHooks::showCurrentPlaybackName()
{
    // The caller gets no sign when there is no desk to show the name.
    if (ShowDeskPort* seated = desk.get())
        seated->showCurrentPlaybackName();
}

// Switches the window's output ticks; the simulation timer is a separate one, kept by the stage
// view.
void MainWindowShowHooks::setOutputTimer(bool on) { window_.setOutputTicksEnabled(on); }
void MainWindowShowHooks::reDimAllPlaybackControls() { registry_.reDimAllPlaybackControls(); }
void MainWindowShowHooks::resizeMyArrays() { registry_.resizeMyArrays(); }
bool MainWindowShowHooks::getChaserFlag(int32_t playback) { return operations_.getChaserFlag(playback); }
void MainWindowShowHooks::clearSequenceInChaser(int32_t playback) { operations_.clearSequenceInChaser(playback); }

// The three flags are all bool, so swapping two of them would still compile; keep the order the
// same as in the registry's function.
void MainWindowShowHooks::clkAddPlaybackControl(int32_t forceNumber, bool fromMain, bool makeVisible,
                                                bool livePlayback)
{
    registry_.clkAddPlaybackControl(forceNumber, fromMain, makeVisible, livePlayback);
}

void MainWindowShowHooks::hidePlayback(int32_t playback) { operations_.hidePlayback(playback); }
void MainWindowShowHooks::fixtureLayout(int32_t start, bool doNotFind)
{
    stage_.fixtureLayout(start, doNotFind);
}
void MainWindowShowHooks::setSimulationTimer(bool on) { stage_.setSimulationTimer(on); }
// The cleared fixtures are closed from the first one up: their tiles go with it.
void MainWindowShowHooks::closeFixtureIcon(int32_t fixture) { stage_.unloadIconsFrom(fixture); }
void MainWindowShowHooks::reopenStageView() { stage_.setFixturePosition(); }
// The four analyses that take a number work on that fixture; the three after them take none.
void MainWindowShowHooks::findPanandTilt(int32_t fixture) { analyses_.findPanandTilt(fixture); }
void MainWindowShowHooks::findIfBeamHasShutter(int32_t fixture) { analyses_.findIfBeamHasShutter(fixture); }
void MainWindowShowHooks::findifcolormixer(int32_t fixture) { analyses_.findifcolormixer(fixture); }
void MainWindowShowHooks::findlightclass(int32_t fixture) { analyses_.findlightclass(fixture); }
void MainWindowShowHooks::getFixtureDimmersandFoggers() { analyses_.getFixtureDimmersandFoggers(); }
void MainWindowShowHooks::findSyncChannels() { analyses_.findSyncChannels(); }
void MainWindowShowHooks::refreshLoadedFixtureTypes() { analyses_.refreshLoadedFixtureTypes(); }

// Loading texts go to the splash, while showStatusText() writes to the main window.
void MainWindowShowHooks::showLoadStatus(const std::string& text) { splash_.status(text); }
void MainWindowShowHooks::closeSplash() { splash_.closeSplash(); }
void MainWindowShowHooks::showStatusText(const std::string& text) { window_.showStatusText(text); }

void MainWindowShowHooks::refreshShortcuts(int32_t playback, bool allPlaybacks)
{
    // Playback 0 stands for all of them: (7, false) passes 7, while (7, true) passes 0 and ignores
    // the 7.
    operations_.refreshShortcuts(allPlaybacks ? 0 : playback);
}

} // namespace brillor
