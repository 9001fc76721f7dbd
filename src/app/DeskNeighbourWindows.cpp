/*
 * Hands the desk's and the control wing's requests on to whatever currently fills the matching
 * seat. Each seat is asked again at every call and its pointer tested, so a window or model may be
 * seated after the desk has begun to call. The palette requests differ: they go straight to the
 * palette controller or to its ports with no test, so those ports must be set before the desk uses
 * them.
 */
#include "DeskNeighbourWindows.h"

#include "ClearQuestionView.h"
#include "DeskStripView.h"
#include "MediaOutputPort.h"
#include "MultiWizardOpener.h"
#include "PresetToolsPort.h"
#include "SaveDialogPort.h"
#include "engine/triggers/ScheduleStepPort.h"
#include "WindowSeats.h"

#include "engine/buttons/ButtonPages.h"
#include "engine/buttons/GroupSubmasterPanelModel.h"
#include "engine/palettes/PaletteController.h"
#include "engine/triggers/SchedulerModel.h"
#include "engine/show/DialogConfirm.h"

namespace brillor {

// The dialog opens with the strip's "FADETIME Overide" box and hands it back.
void DeskNeighbourWindows::SaveSeq_Click()
{
    // Without a save dialog the whole click ends here, and the strip is not refreshed either.
    SaveDialogPort* save = p_.seats.saveDialog.get();
    if (!save)
        return;
    // The dialog is reached only when a desk is seated, because the box's state is both its
    // argument and the place for its answer.
    if (DeskController* seated = desk.get())
        seated->useFadetime = save->saveFromDesk(seated->useFadetime);
    // This comes after the assignment, so the strip is drawn from the value the dialog handed
    // back.
    if (DeskStripView* strip = p_.seats.deskStrip.get())
        strip->refreshStrip();
}

void DeskNeighbourWindows::openClearQuestion()
{
    // The question is prepared before the window is refreshed, so the window shows the new one.
    // With no window seated, the confirmation is still opened.
    p_.confirm.openForClearPlayback();
    if (ClearQuestionView* question = p_.seats.clearQuestion.get())
        question->refreshClearQuestion();
}

void DeskNeighbourWindows::openMultiWizard(const std::string& mode)
{
    if (MultiWizardOpener* wizard = p_.seats.multiWizard.get())
        wizard->openMultiWizard(mode);
}

void DeskNeighbourWindows::showPresetData()
{
    if (PresetToolsPort* presets = p_.seats.presets.get())
        presets->showPresetData();
}

void DeskNeighbourWindows::refreshPaletteButtons()
{
    p_.palettes.refreshButtons();
}

// The desk's Stop shows the live levels at once on the Faders tab.
void DeskNeighbourWindows::updateDMXValueDisplay(bool force)
{
    // On another tab the call is dropped, force or not. Only the active tab is tested here, not
    // whether the palette window is visible.
    if (p_.palettes.isTabActive(PaletteTabButton::Faders))
        p_.palettes.ports().faders->fadersFollow(force);
}

void DeskNeighbourWindows::setPaletteLiveMode(bool live)
{
    p_.palettes.ports().groupsLive->setLiveMode(live);
}

void DeskNeighbourWindows::refreshCurrentlyPlaying()
{
    if (ButtonPages* seated = pages.get())
        seated->refreshCurrentlyPlaying();
}

void DeskNeighbourWindows::refreshPageOnly()
{
    // This goes to the pages' model directly, while refreshCurrentlyPlaying goes through the pages
    // object itself.
    if (ButtonPages* seated = pages.get())
        seated->model.refreshPageOnly();
}

// The desk's play sets the shape generator's step range; the open FX tool shows it.
void DeskNeighbourWindows::setShapeStepRange(int32_t first, int32_t last)
{
    p_.palettes.ports().joystick->setShapeStepRange(first, last);
}

bool DeskNeighbourWindows::schedulerRelativeTime()
{
    SchedulerModel* seated = scheduler.get();
    return seated && seated->relativetimego();
}

// Stopping goes through the schedule seat kept with the windows, while schedulerRelativeTime asks
// the scheduler seat of this class. Filling one does not fill the other.
void DeskNeighbourWindows::stopScheduler()
{
    if (ScheduleStepPort* schedule = p_.seats.schedule.get())
        schedule->stopSchedule();
}

// This call, clearMedia and resetSubmasterSequences each test their own seat, so an empty one does
// not keep the others from working.
void DeskNeighbourWindows::removeAllButtonCollections()
{
    if (ButtonPages* seated = pages.get())
        seated->removeAllButtonCollections();
}

void DeskNeighbourWindows::clearMedia()
{
    if (MediaOutputPort* media = p_.seats.media.get())
        media->clearMedia();
}

void DeskNeighbourWindows::resetSubmasterSequences()
{
    if (GroupSubmasterPanelModel* seated = groupPanel.get())
        seated->resetNextandPreviousSequence();
}

bool DeskNeighbourWindows::addPresetShown() const
{
    const PresetToolsPort* presets = p_.seats.presets.get();
    return presets && presets->addPresetShown();
}

void DeskNeighbourWindows::createPreset()
{
    if (PresetToolsPort* presets = p_.seats.presets.get())
        presets->createPreset();
}

bool DeskNeighbourWindows::paletteFadersOpen() const
{
    // Both tests are needed, since the active tab alone does not tell whether the palette window
    // is on screen.
    return p_.palettes.visible() && p_.palettes.isTabActive(PaletteTabButton::Faders);
}

void DeskNeighbourWindows::showActiveWheels(const std::string& wheels)
{
    p_.palettes.ports().wingLights->showActiveWheels(wheels);
}

// The wing's save key names and saves the Save Sequence Button dialog once the first press
// has shown it.
bool DeskNeighbourWindows::saveDialogShown() const
{
    const SaveDialogPort* save = p_.seats.saveDialog.get();
    return save && save->saveDialogShown();
}

void DeskNeighbourWindows::setSaveDialogName(const std::string& name)
{
    if (SaveDialogPort* save = p_.seats.saveDialog.get())
        save->setSaveDialogName(name);
}

void DeskNeighbourWindows::pressSaveDialogSave()
{
    if (SaveDialogPort* save = p_.seats.saveDialog.get())
        save->pressSaveDialogSave();
}

int32_t DeskNeighbourWindows::currentPageButtonCount() const
{
    const ButtonPages* seated = pages.get();
    // Zero is the answer both for a page without buttons and for pages not seated yet, so a caller
    // cannot tell the two apart.
    return seated ? seated->model.currentPageButtonCount() : 0;
}

} // namespace brillor
