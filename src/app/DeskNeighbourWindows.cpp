#include "DeskNeighbourWindows.h"

#include "AudioTriggerModel.h"
#include "ButtonPageWindows.h"
#include "DeskWindows.h"
#include "MasterPanels.h"
#include "PaletteWindows.h"
#include "ProgrammingTools.h"
#include "SequenceButtonWindows.h"
#include "ShellAndRemote.h"
#include "ShowLifeCycle.h"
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
    if (!p_.modules.saveSequence)
        return;
    SaveSequenceWindows& save = *p_.modules.saveSequence;
    save.fadetimeOveride = p_.desk.useFadetime;
    save.SaveSeq_Click();
    p_.desk.useFadetime = save.fadetimeOveride;
    if (p_.modules.deskWindows)
        p_.modules.deskWindows->strip().refreshFromModel();
}

void DeskNeighbourWindows::openClearQuestion()
{
    p_.confirm.openForClearPlayback();
    if (DialogConfirmWindow* window = p_.modules.show ? p_.modules.show->confirmWindow() : nullptr)
        window->refresh();
}

void DeskNeighbourWindows::openMultiWizard(const std::string& mode)
{
    ButtonPageWindows* windows = buttonWindows();
    if (!windows)
        return;
    if (MultiButtonWindows* multi = windows->multiWindows())
        multi->openMultiWizard(mode);
}

void DeskNeighbourWindows::showPresetData()
{
    if (PresetWindows* presets = p_.modules.tools ? p_.modules.tools->presetWindowsIfOpen() : nullptr)
        presets->clkShowPresetData_Click();
}

void DeskNeighbourWindows::refreshPaletteButtons()
{
    if (p_.modules.paletteWindows)
        p_.modules.paletteWindows->paletteWindow().refreshButtons();
}

// The desk's Stop shows the live levels at once on the Faders tab.
void DeskNeighbourWindows::updateDMXValueDisplay(bool force)
{
    if (p_.modules.paletteWindows && p_.palettes.isTabActive(PaletteTabButton::Faders))
        p_.modules.paletteWindows->paletteFaders().faders().updateDMXValueDisplay(force);
}

void DeskNeighbourWindows::setPaletteLiveMode(bool live)
{
    if (p_.modules.paletteWindows)
        p_.modules.paletteWindows->paletteTabs().live().setLiveMode(live);
}

void DeskNeighbourWindows::refreshCurrentlyPlaying()
{
    if (buttonWindows())
        p_.buttonPages.refreshCurrentlyPlaying();
}

void DeskNeighbourWindows::refreshPageOnly()
{
    if (buttonWindows())
        p_.buttonPages.model.refreshPageOnly();
}

// The desk's play sets the shape generator's step range; the open FX tool shows it.
void DeskNeighbourWindows::setShapeStepRange(int32_t first, int32_t last)
{
    if (!p_.modules.paletteWindows)
        return;
    PaletteWindows& palette = *p_.modules.paletteWindows;
    palette.joystickTab().shapes().setStepRange(first, last);
    if (ShapeGeneratorWin* tool = palette.fxTool().fxTool())
        tool->sync();
}

bool DeskNeighbourWindows::schedulerRelativeTime()
{
    return p_.modules.shellAndRemote && p_.modules.shellAndRemote->scheduler().model().relativetimego();
}

void DeskNeighbourWindows::stopScheduler()
{
    if (p_.modules.shellAndRemote)
        p_.modules.shellAndRemote->scheduler().stopSchedule();
}

// The desk's auto-follow lights the wing's auto-go key.
void DeskNeighbourWindows::switchWingButton(const std::string& name, bool on)
{
    if (TopBarWiring* topBar = topBarWiring())
        topBar->layers().switchWingButton(name, on);
}

void DeskNeighbourWindows::removeAllButtonCollections()
{
    if (buttonWindows())
        p_.buttonPages.removeAllButtonCollections();
}

void DeskNeighbourWindows::clearStageSelection() { clickEmptyStage(p_.stage); }

void DeskNeighbourWindows::stopBeatDetectorPoll() { p_.audioTrigger.stopMetronome(); }

void DeskNeighbourWindows::clearMedia()
{
    if (!p_.modules.preferences)
        return;
    p_.modules.preferences->video().clearall();
    p_.modules.preferences->videoOutput().players().stopAll();
}

void DeskNeighbourWindows::resetSubmasterSequences()
{
    p_.groupPanel.resetNextandPreviousSequence();
}

void DeskNeighbourWindows::unloadProgramWarning()
{
    if (TopBarWiring* topBar = topBarWiring())
        topBar->programWarning().unload();
}

// Programming mode as the top bar shows it; until the bar is made, shown.
bool DeskNeighbourWindows::programmingMode() const { return !p_.modules.shellAndRemote || p_.topBar.programingMode; }

void DeskNeighbourWindows::switchToProgrammingMode()
{
    if (p_.modules.shellAndRemote)
        p_.topBar.programmingMode();
}

bool DeskNeighbourWindows::addPresetShown() const
{
    PresetWindows* presets = p_.modules.tools ? p_.modules.tools->presetWindowsIfOpen() : nullptr;
    const frmAddPreset* add = presets ? presets->addPresetWindow() : nullptr;
    return add && add->isVisible();
}

void DeskNeighbourWindows::createPreset()
{
    PresetWindows* presets = p_.modules.tools ? p_.modules.tools->presetWindowsIfOpen() : nullptr;
    if (frmAddPreset* add = presets ? presets->addPresetWindow() : nullptr)
        add->cmdCreatePreset_Click();
}

// The wing's fixture keys step the stage's selection.
void DeskNeighbourWindows::selectPreviousFixture()
{
    p_.stage.selectPreviousFixture();
    p_.stage.changed.raise();
}

void DeskNeighbourWindows::selectNextFixture()
{
    p_.stage.selectNextFixture();
    p_.stage.changed.raise();
}

bool DeskNeighbourWindows::paletteFadersOpen() const
{
    return p_.modules.paletteWindows && p_.palettes.visible() && p_.palettes.isTabActive(PaletteTabButton::Faders);
}

void DeskNeighbourWindows::showActiveWheels(const std::string& wheels)
{
    if (!p_.modules.paletteWindows)
        return;
    std::string shown = wheels;
    p_.modules.paletteWindows->paletteWing().feedback().showActiveWheels(shown);
}

// The wing's save key names and saves the Save Sequence Button dialog once the first press
// has shown it.
bool DeskNeighbourWindows::saveDialogShown() const
{
    const sequenceProperties* dialog = p_.modules.saveSequence ? p_.modules.saveSequence->dialog() : nullptr;
    return dialog && dialog->isVisible();
}

void DeskNeighbourWindows::setSaveDialogName(const std::string& name)
{
    if (sequenceProperties* dialog = p_.modules.saveSequence ? p_.modules.saveSequence->dialog() : nullptr)
        dialog->controller().setNameText(name);
}

void DeskNeighbourWindows::pressSaveDialogSave()
{
    if (sequenceProperties* dialog = p_.modules.saveSequence ? p_.modules.saveSequence->dialog() : nullptr)
        dialog->saveButton_Click();
}

int32_t DeskNeighbourWindows::currentPageButtonCount() const
{
    return buttonWindows() ? p_.buttonPages.model.currentPageButtonCount() : 0;
}

TopBarWiring* DeskNeighbourWindows::topBarWiring() const
{
    return p_.modules.shellAndRemote ? p_.modules.shellAndRemote->topBarWiring() : nullptr;
}

ButtonPageWindows* DeskNeighbourWindows::buttonWindows() const
{
    return p_.modules.buttons ? &p_.modules.buttons->buttonWindows() : nullptr;
}

} // namespace brillor
