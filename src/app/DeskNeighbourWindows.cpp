#include "DeskNeighbourWindows.h"

#include "AudioTriggerWiring.h"
#include "ButtonPageWindows.h"
#include "FxToolWiring.h"
#include "GroupSubmasterWindows.h"
#include "JoystickTabWiring.h"
#include "MultiButtonWindows.h"
#include "PaletteFadersWiring.h"
#include "PaletteTabsWiring.h"
#include "PaletteWindowWiring.h"
#include "PaletteWingWiring.h"
#include "PreferencesWindows.h"
#include "PresetWindows.h"
#include "SaveSequenceWindows.h"
#include "SchedulerWiring.h"
#include "ShellFrame.h"
#include "TopBarWiring.h"

#include "engine/buttons/ButtonPages.h"
#include "engine/palettes/PaletteController.h"
#include "engine/programmer/DeskSelection.h"
#include "engine/programmer/SelectionCommands.h"
#include "engine/patch/StageView.h"
#include "engine/shell/TopBar.h"
#include "engine/show/DialogConfirm.h"
#include "ui/effects/ShapeGeneratorWin.h"
#include "ui/mainwindow/frmPlayBackManager.h"
#include "ui/palettes/frmAddPreset.h"
#include "ui/programmer/sequenceProperties.h"
#include "ui/programmer/Main.h"
#include "ui/show/DialogConfirmWindow.h"
#include "ui/triggers/VideoOutputWindow.h"

namespace brillor {

void DeskNeighbourWindows::selectCurrentChaserActiveFixtures()
{
    p_.selection.selection.selectCurrentChaserActiveFixtures();
}

void DeskNeighbourWindows::bringPlaybackForward(int32_t playback) { p_.window.bringPlaybackForward(playback); }

// The dialog opens with the strip's "FADETIME Overide" box and hands it back.
void DeskNeighbourWindows::SaveSeq_Click()
{
    if (!p_.saveSequence)
        return;
    SaveSequenceWindows& save = *p_.saveSequence;
    save.fadetimeOveride = p_.desk.useFadetime;
    save.SaveSeq_Click();
    p_.desk.useFadetime = save.fadetimeOveride;
    if (p_.programming)
        p_.programming->refreshFromModel();
}

void DeskNeighbourWindows::openClearQuestion()
{
    p_.confirm.openForClearPlayback();
    if (p_.confirmWindow)
        p_.confirmWindow->refresh();
}

void DeskNeighbourWindows::openMultiWizard(const std::string& mode)
{
    if (!p_.buttonWindows)
        return;
    if (MultiButtonWindows* multi = p_.buttonWindows->multiWindows())
        multi->openMultiWizard(mode);
}

void DeskNeighbourWindows::showPresetData()
{
    if (p_.presetWindows)
        p_.presetWindows->clkShowPresetData_Click();
}

void DeskNeighbourWindows::refreshPaletteButtons()
{
    if (p_.paletteWindow)
        p_.paletteWindow->refreshButtons();
}

// The desk's Stop shows the live levels at once on the Faders tab.
void DeskNeighbourWindows::updateDMXValueDisplay(bool force)
{
    if (p_.paletteFaders && p_.palettes.isTabActive(PaletteTabButton::Faders))
        p_.paletteFaders->faders().updateDMXValueDisplay(force);
}

void DeskNeighbourWindows::setPaletteLiveMode(bool live)
{
    if (p_.paletteTabs)
        p_.paletteTabs->live().setLiveMode(live);
}

void DeskNeighbourWindows::refreshCurrentlyPlaying()
{
    if (p_.buttonWindows)
        p_.buttonPages->refreshCurrentlyPlaying();
}

void DeskNeighbourWindows::refreshPageOnly()
{
    if (p_.buttonWindows)
        p_.buttonPages->model.refreshPageOnly();
}

// The desk's play sets the shape generator's step range; the open FX tool shows it.
void DeskNeighbourWindows::setShapeStepRange(int32_t first, int32_t last)
{
    if (p_.joystickTab)
        p_.joystickTab->shapes().setStepRange(first, last);
    if (p_.fxTool)
        if (ShapeGeneratorWin* tool = p_.fxTool->fxTool())
            tool->sync();
}

bool DeskNeighbourWindows::schedulerRelativeTime()
{
    return p_.scheduler && p_.scheduler->model().relativetimego();
}

void DeskNeighbourWindows::stopScheduler()
{
    if (p_.scheduler)
        p_.scheduler->stopSchedule();
}

// The desk's auto-follow lights the wing's auto-go key.
void DeskNeighbourWindows::switchWingButton(const std::string& name, bool on)
{
    if (p_.topBarWiring)
        p_.topBarWiring->layers().switchWingButton(name, on);
}

void DeskNeighbourWindows::removeAllButtonCollections()
{
    if (p_.buttonWindows)
        p_.buttonPages->removeAllButtonCollections();
}

void DeskNeighbourWindows::clearStageSelection() { clickEmptyStage(p_.stage); }

void DeskNeighbourWindows::stopBeatDetectorPoll()
{
    if (p_.audioTrigger)
        p_.audioTrigger->stopMetronome();
}

void DeskNeighbourWindows::clearMedia()
{
    if (!p_.preferences)
        return;
    p_.preferences->video().clearall();
    p_.preferences->videoOutput().players().stopAll();
}

void DeskNeighbourWindows::resetSubmasterSequences()
{
    if (p_.groupSubmasters)
        p_.groupSubmasters->panel().resetNextandPreviousSequence();
}

void DeskNeighbourWindows::unloadProgramWarning()
{
    if (p_.topBarWiring)
        p_.topBarWiring->programWarning().unload();
}

// Programming mode as the top bar shows it; until the bar is made, shown.
bool DeskNeighbourWindows::programmingMode() const { return !p_.shell || p_.topBar.programingMode; }

void DeskNeighbourWindows::switchToProgrammingMode()
{
    if (p_.shell)
        p_.topBar.programmingMode();
}

bool DeskNeighbourWindows::addPresetShown() const
{
    const frmAddPreset* add = p_.presetWindows ? p_.presetWindows->addPresetWindow() : nullptr;
    return add && add->isVisible();
}

void DeskNeighbourWindows::createPreset()
{
    if (frmAddPreset* add = p_.presetWindows ? p_.presetWindows->addPresetWindow() : nullptr)
        add->cmdCreatePreset_Click();
}

// The wing's fixture keys step the stage's selection.
void DeskNeighbourWindows::selectPreviousFixture()
{
    p_.stage.selectPreviousFixture();
    if (p_.stage.changed)
        p_.stage.changed();
}

void DeskNeighbourWindows::selectNextFixture()
{
    p_.stage.selectNextFixture();
    if (p_.stage.changed)
        p_.stage.changed();
}

bool DeskNeighbourWindows::paletteFadersOpen() const
{
    return p_.paletteFaders && p_.palettes.visible() && p_.palettes.isTabActive(PaletteTabButton::Faders);
}

void DeskNeighbourWindows::showActiveWheels(const std::string& wheels)
{
    if (!p_.paletteWing)
        return;
    std::string shown = wheels;
    p_.paletteWing->feedback().showActiveWheels(shown);
}

// The wing's save key names and saves the Save Sequence Button dialog once the first press
// has shown it.
bool DeskNeighbourWindows::saveDialogShown() const
{
    const sequenceProperties* dialog = p_.saveSequence ? p_.saveSequence->dialog() : nullptr;
    return dialog && dialog->isVisible();
}

void DeskNeighbourWindows::setSaveDialogName(const std::string& name)
{
    if (sequenceProperties* dialog = p_.saveSequence ? p_.saveSequence->dialog() : nullptr)
        dialog->controller().setNameText(name);
}

void DeskNeighbourWindows::pressSaveDialogSave()
{
    if (sequenceProperties* dialog = p_.saveSequence ? p_.saveSequence->dialog() : nullptr)
        dialog->saveButton_Click();
}

int32_t DeskNeighbourWindows::currentPageButtonCount() const
{
    return p_.buttonWindows ? p_.buttonPages->model.currentPageButtonCount() : 0;
}

} // namespace brillor
