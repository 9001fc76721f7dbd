#pragma once
// What the programming desk's strip and its control-wing keys ask of the windows around
// it, answered by the windows
// of the running program: the selection, the playback windows, the Save Sequence Button
// dialog and the clear question, the palette window and its tabs, the sequence buttons
// and their wizards, the shape generator, the scheduler, the top bar and what CLEAR ALL
// stops (beat detector, media, submasters, program warning). A window made after the desk
// is looked up when the desk calls; while it is not made, its calls do nothing and its
// questions answer false.

#include "engine/programmer/DeskController.h"
#include "engine/programmer/DeskWing.h"

#include <memory>

namespace brillor {

class AudioTriggerWiring;
class ButtonPageWindows;
class ButtonPages;
class DialogConfirm;
class DialogConfirmWindow;
class FxToolWiring;
class GroupSubmasterWindows;
class JoystickTabWiring;
class Main;
class PaletteController;
class PaletteFadersWiring;
class PaletteTabsWiring;
class PaletteWindowWiring;
class PaletteWingWiring;
class PreferencesWindows;
class PresetWindows;
class SaveSequenceWindows;
class SchedulerWiring;
class ShellFrame;
class StageView;
class TopBar;
class TopBarWiring;
class frmPlayBackManager;
struct SelectionCommands;

// The owners of the windows the desk reaches; each reference outlives the desk.
struct DeskNeighbourPeers {
    frmPlayBackManager& window;
    StageView& stage;
    SelectionCommands& selection;
    DeskController& desk;
    Main* const& programming;
    DialogConfirm& confirm;
    DialogConfirmWindow* const& confirmWindow;
    PaletteController& palettes;
    TopBar& topBar;
    const std::unique_ptr<ButtonPages>& buttonPages;
    const std::unique_ptr<ButtonPageWindows>& buttonWindows;
    const std::unique_ptr<SaveSequenceWindows>& saveSequence;
    const std::unique_ptr<PresetWindows>& presetWindows;
    const std::unique_ptr<PreferencesWindows>& preferences;
    const std::unique_ptr<PaletteWindowWiring>& paletteWindow;
    const std::unique_ptr<PaletteFadersWiring>& paletteFaders;
    const std::unique_ptr<PaletteTabsWiring>& paletteTabs;
    const std::unique_ptr<JoystickTabWiring>& joystickTab;
    const std::unique_ptr<FxToolWiring>& fxTool;
    const std::unique_ptr<SchedulerWiring>& scheduler;
    const std::unique_ptr<AudioTriggerWiring>& audioTrigger;
    const std::unique_ptr<GroupSubmasterWindows>& groupSubmasters;
    const std::unique_ptr<TopBarWiring>& topBarWiring;
    const std::unique_ptr<ShellFrame>& shell;
    const std::unique_ptr<PaletteWingWiring>& paletteWing;
};

class DeskNeighbourWindows final : public DeskWindowsPort, public DeskClearAllPort, public DeskWingPort {
public:
    explicit DeskNeighbourWindows(DeskNeighbourPeers peers) : p_(peers) {}

    void selectCurrentChaserActiveFixtures() override;
    void bringPlaybackForward(int32_t playback) override;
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
    void switchWingButton(const std::string& name, bool on) override;

    void removeAllButtonCollections() override;
    void clearStageSelection() override;
    void stopBeatDetectorPoll() override;
    void clearMedia() override;
    void resetSubmasterSequences() override;
    void unloadProgramWarning() override;

    bool programmingMode() const override;
    void switchToProgrammingMode() override;
    bool addPresetShown() const override;
    void createPreset() override;
    void selectPreviousFixture() override;
    void selectNextFixture() override;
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
