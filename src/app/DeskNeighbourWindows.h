#pragma once
// What the programming desk's strip and its control-wing keys ask of the windows made by
// the modules (the desk's strip, the Save Sequence Button dialog and the clear question,
// the palette window and its tabs, the sequence buttons' wizards, the preset windows, the
// scheduler, the video output) through their seats, and of the models made over the desk
// (the button pages, the group submaster panel, the scheduler's model): while a window's seat is free, its
// calls do nothing and its questions answer false. The desk, the pages, the group
// submaster panel and the scheduler are made over the desk, so the core seats them here
// once they are.

#include "engine/core/Seat.h"
#include "engine/programmer/DeskController.h"
#include "engine/programmer/DeskWing.h"

namespace brillor {

class ButtonPages;
class DialogConfirm;
class GroupSubmasterPanelModel;
class PaletteController;
class SchedulerModel;
struct WindowSeats;

// The owners of what the desk reaches; each is made before the desk and outlives it.
struct DeskNeighbourPeers {
    DialogConfirm& confirm;
    PaletteController& palettes;
    WindowSeats& seats;              // the windows made by the modules
};

class DeskNeighbourWindows final : public DeskWindowsPort, public DeskClearAllPort, public DeskWingPort {
public:
    explicit DeskNeighbourWindows(DeskNeighbourPeers peers) : p_(peers) {}

    Seat<DeskController> desk;
    Seat<ButtonPages> pages;
    Seat<GroupSubmasterPanelModel> groupPanel; // CLEAR ALL resets its next and previous sequences
    Seat<SchedulerModel> scheduler;            // whether a relative-time schedule runs

    void SaveSeq_Click() override;
    void openClearQuestion() override;
    void openMultiWizard(const std::string& mode) override;
    void showPresetData() override;
    void refreshPaletteButtons() override;
    void updateDMXValueDisplay(bool force) override;
    void setPaletteLiveMode(bool live) override;
    void refreshCurrentlyPlaying() override;
    void refreshPageOnly() override;
    void setShapeStepRange(int32_t first, int32_t last) override;
    bool schedulerRelativeTime() override;
    void stopScheduler() override;

    void removeAllButtonCollections() override;
    void clearMedia() override;
    void resetSubmasterSequences() override;

    bool addPresetShown() const override;
    void createPreset() override;
    bool paletteFadersOpen() const override;
    void showActiveWheels(const std::string& wheels) override;
    bool saveSequenceEnabled() const override { return true; }
    bool saveDialogShown() const override;
    void setSaveDialogName(const std::string& name) override;
    void pressSaveDialogSave() override;
    int32_t currentPageButtonCount() const override;

private:
    DeskNeighbourPeers p_;
};

} // namespace brillor
