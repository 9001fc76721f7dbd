#pragma once
// What the programming desk's strip and its control-wing keys ask of the windows around
// it, answered by the windows
// of the running program: the selection, the playback windows, the Save Sequence Button
// dialog and the clear question, the palette window and its tabs, the sequence buttons
// and their wizards, the shape generator, the scheduler, the top bar and what CLEAR ALL
// stops (the core's beat detector, media, submasters, program warning). A window made after the desk
// is looked up when the desk calls; while it is not made, its calls do nothing and its
// questions answer false.

#include "engine/programmer/DeskController.h"
#include "engine/programmer/DeskWing.h"

#include <memory>

namespace brillor {

class AudioTriggerModel;
class ButtonPageWindows;
class ButtonPages;
class DeskWindows;
class DialogConfirm;
class GroupSubmasterPanelModel;
class MasterPanels;
class PaletteController;
class PaletteWindows;
class PreferencesWindows;
class ProgrammingTools;
class SaveSequenceWindows;
class SequenceButtonWindows;
class ShellAndRemote;
class ShowLifeCycle;
class StageView;
class TopBar;
class TopBarWiring;
class frmPlayBackManager;
struct SelectionCommands;

// The modules that make the windows the desk reaches, each null until it is made.
struct DeskNeighbourModules {
    const std::unique_ptr<DeskWindows>& deskWindows;       // the desk's strip
    const std::unique_ptr<ShowLifeCycle>& show;            // the "Are You Sure?" window
    const std::unique_ptr<SaveSequenceWindows>& saveSequence;
    const std::unique_ptr<PreferencesWindows>& preferences; // the video output
    const std::unique_ptr<SequenceButtonWindows>& buttons; // the pages' window and its wizards
    const std::unique_ptr<ProgrammingTools>& tools;        // the preset windows
    const std::unique_ptr<PaletteWindows>& paletteWindows; // palette window, tabs, FX tool, wing
    const std::unique_ptr<MasterPanels>& masterPanels;     // the group submaster window
    const std::unique_ptr<ShellAndRemote>& shellAndRemote; // top bar, scheduler
};

// The owners of the windows the desk reaches; each reference outlives the desk.
struct DeskNeighbourPeers {
    frmPlayBackManager& window;
    StageView& stage;
    SelectionCommands& selection;
    DeskController& desk;
    DialogConfirm& confirm;
    PaletteController& palettes;
    TopBar& topBar;
    AudioTriggerModel& audioTrigger; // CLEAR ALL stops the metronome
    ButtonPages& buttonPages;
    GroupSubmasterPanelModel& groupPanel; // CLEAR ALL resets its next and previous sequences
    DeskNeighbourModules modules;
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
    TopBarWiring* topBarWiring() const;
    ButtonPageWindows* buttonWindows() const;

    DeskNeighbourPeers p_;
};

} // namespace brillor
