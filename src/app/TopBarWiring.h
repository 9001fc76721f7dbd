#pragma once
// The top bar's commands in the running program: the command row and its pop-up menus,
// the blackout (also the Delete key) and Master Pause (also the Pause key), the page
// buttons, the view buttons' menu, the control wing's view and auto-go LEDs, and the
// calls of the stage view and the patch that select the current view again. The menu
// bar's Help and Fixture menus share the bar's entries.

#include "engine/core/Subscription.h"
#include "engine/shell/ProgramWarning.h"
#include "engine/shell/TopBarButtonsPort.h"
#include "engine/shell/TopBarCommands.h"
#include "engine/shell/ViewLayers.h"
#include "engine/show/ProgramVersion.h"
#include "ui/mainwindow/PlaybackControlViews.h"
#include "ui/shell/ProgramWarningView.h"
#include "ui/shell/TimeKeyPad.h"

#include <functional>
#include <memory>

class QMenu;

namespace brillor {

class TopBar;

class ButtonPages;
class ButtonPageWindows;
class Context;
class DeskController;
class DialogConfirm;
class DialogConfirmWindow;
class GroupSubmasterWindows;
class Main;
class MidiNoteOutput;
class PatchDialogs;
class PlaybackControlViews;
class frmKeyPad;
class frmProgramWarning;
class frmPalettes;
class PaletteController;
class PreferencesWindows;
class ShellFrame;
class ShowManager;
class StageView;
class UpdateAndFeedbackWindows;
class WindowFactories;
class frmPlayBackManager;

struct TopBarWiringParts {
    Context& ctx;
    frmPlayBackManager& window;
    ShellFrame& shell;
    ProgramVersion version;
    ShowManager& shows;
    DialogConfirm& confirm;
    DialogConfirmWindow* confirmWindow;
    DeskController& desk;
    Main& programming;
    PaletteController& palettes;
    ButtonPages& pages;
    ButtonPageWindows& pageWindows;
    GroupSubmasterWindows& groupSubmasters;
    StageView& stage;
    PatchDialogs& patchDialogs;
    PreferencesWindows& preferences;
    UpdateAndFeedbackWindows& updates;
    MidiNoteOutput& wing;
    PlaybackControlViews& playbackViews;
    WindowFactories& windows;
    QMenu* tools; // the desk's "Advanced" menu
    std::function<void()> closeProgram;
    std::function<frmPalettes*()> paletteWindow; // null while not built
    TopBar& topBar; // seats the buttons the hot keys and the stage press
};

// It answers the bar's commands (TopBarCommandPort), the program warning's needs
// (ProgramWarningPort) and the view buttons' (ViewLayersPort) itself over the windows in
// its parts.
class TopBarWiring final : private TopBarCommandPort,
                           private TopBarButtonsPort,
                           private ProgramWarningPort,
                           private ViewLayersPort {
public:
    explicit TopBarWiring(TopBarWiringParts parts);
    ~TopBarWiring();
    TopBarWiring(const TopBarWiring&) = delete;
    TopBarWiring& operator=(const TopBarWiring&) = delete;

    TopBarCommands& commands() { return commands_; }
    ViewLayers& layers() { return layers_; }
    // The "Enter Time" keypad of the desk's time boxes and the playback windows' step
    // grids; null until first opened.
    frmKeyPad* keyPad() const { return keyPad_.window(); }
    ProgramWarning& programWarning() { return warning_; }
    // The bar over the desk while it is shown, else null.
    frmProgramWarning* programWarningView() const;

private:
    // TopBarCommandPort.
    void closeProgram() override;
    void popup(TopBarPopup which) override;
    void paletteColourTab() override;
    void newShow() override;
    void loadShow() override;
    void saveShow() override;
    void visualizer() override;
    void backup() override;
    void preferences() override;
    std::string showFile() const override;
    void statusText(const std::string& text) override;
    void grandBlackout() override;
    void panelBlackoutLook(bool on) override;
    void clearAll() override;
    void releasePage() override;
    void addButtonGroup() override;
    void resetPage() override;
    void buttonMode() override;
    void buttonWizard() override;
    void masterPause() override;
    std::string buttonModeCaption() const override;
    void patchFixture() override;
    void editFixture() override;
    void createProfile() override;
    void feedback() override;
    void credits() override;
    void checkForUpdate() override;
    bool openUrl(const std::string& url) override;
    std::string website() const override;
    std::string localHelp() const override;
    // TopBarButtonsPort.
    void pressBlackout() override;
    void pressMasterPause() override;
    void showProgramWarning() override;
    void unloadProgramWarning() override { warning_.unload(); }
    void refreshCurrentLayer() override;
    void switchWingButton(const std::string& name, bool on) override { layers_.switchWingButton(name, on); }
    // ViewLayersPort.
    std::string currentFixtureLayer() const override;
    void popupLayerMenu() override;
    // ProgramWarningPort.
    std::string currentSequenceFile() const override;
    std::string currentCaption() const override;
    void newPlayback() override;
    void setCurrentBlind() override;
    void warningShownChanged() override;
    // A page button's action on the page shown, which then redraws.
    void onPage(void (*action)(TopBarWiringParts&));

    void addSmokeNames();

    TopBarWiringParts p_;
    TopBarCommands commands_;
    ViewLayers layers_;
    ProgramWarning warning_{*this};
    ProgramWarningView warningView_;
    Subscription panelBlackout_;
    // The group button's caption follows the pages' group mode.
    Subscription groupMode_;
    // The warning speaks of programming: leaving for the Playback screen closes it.
    Subscription playbackMode_;
    TimeKeyPad keyPad_;
    Subscription buttonsSeat_; // in the top bar's model, for the hot keys and the stage
};

} // namespace brillor
