#pragma once
// The patch's windows in the running program: the patch dialog ("Patch Fixtures..." and
// "DMX Channel Configuration" on the main window's Fixture menu), the channel properties
// dialog, the fixture popup that a right press on a tile opens, the stage's command line,
// the removal and group commands.

#include "StageWindowsHooks.h"

#include "engine/buttons/SequenceDataMove.h"
#include "engine/core/Seat.h"
#include "engine/editor/ProfileEditorPort.h"
#include "engine/editor/ProfileLifecycle.h"
#include "engine/mainwindow/RegistryPlaybackPeers.h"
#include "engine/patch/FixtureCommandLine.h"
#include "engine/patch/FixtureRemoval.h"
#include "engine/patch/GroupCommands.h"
#include "ui/patch/FixturePopupView.h"
#include "ui/patch/PatchDialogWindows.h"

#include <QObject>

#include <functional>
#include <memory>

class QMainWindow;
class QMenu;

namespace brillor {

class Context;
class GroupsMenuView;
class PatchCommit;
class PatchWindowsOnDesk;
class ShowHooks;
class ShowLifeCycle;
class ShowManager;
struct SelectionCommands;
class StageView;
class StageViewWindow;
class WindowFactories;
class frmPlayBackManager;

struct PatchDialogsParts {
    Context& ctx;
    frmPlayBackManager& window;
    StageView& stage;
    StageViewWindow& stageWindow;
    PatchCommit& commit;
    PatchWindowsOnDesk& patchWindows;
    ShowManager& shows;
    ShowHooks& showHooks;
    // The desk's group picks, Groups menu and solo command.
    SelectionCommands& selection;
    GroupsMenuView& groupsView;
    // The name dialog every fixture rename opens.
    ShowLifeCycle& show;
    StageWindowsHooks& stageHooks; // the stage's hooks, where the dialogs seat the popup
};

class PatchDialogs : public QObject,
                     public PatchDialogPort,
                     private CommandLinePort,
                     private ChannelMapPort,
                     private NewWhatPort,
                     private SequenceMovePort,
                     private GroupsMenuPort,
                     private StagePopupPort {
public:
    explicit PatchDialogs(PatchDialogsParts parts);
    ~PatchDialogs() override;

    // The Fixture menu's items and the smoke names.
    void install(WindowFactories& windows);

    // "Patch Fixtures...": a .FIX file into the editor, then the dialog.
    void patchFixtures();
    // The dialog on the profile in the editor.
    NewWhat* openPatchDialog() { return dialogs_.openPatchDialog(); }
    // The channel properties dialog for a channel, modal from the menu.
    PROPTYPE* openChannelProperties(int32_t channel, bool modal) { return dialogs_.openChannelProperties(channel, modal); }
    // The stage's command line marks the fixtures its text names.
    void checkHighLight() override { line_.CheckHighLight(); }
    // The fixture popup, at the pointer; tests pick through popupChoice.
    void showFixturePopup(bool matrixPixel) override;
    std::function<void(QMenu&)> popupChoice;

    FixtureRemoval& removal() { return removal_; }
    GroupCommands& groups() { return groups_; }
    NewWhat* patchDialog() const { return dialogs_.patchDialog(); }
    PROPTYPE* propertiesDialog() const { return dialogs_.propertiesDialog(); }

    // The profile editor while it stands: shown before the patch dialog's smoke, going
    // through "Patch Fixtures...", unloaded by the dialog's Cancel and a done patch, and
    // bound to a patched fixture type. Free: the dialogs go on without it.
    Seat<ProfileEditorPort> profileEditor;

    // The profile editor's update: the dialog loaded unseen and its OK run at count "0".
    void updatePresentProfile() override;
    void refreshIcons() override;
    // Closes the patch dialog when it is open.
    void unloadPatchDialog() { dialogs_.closePatchDialog(); }

    // The popup's "Rename Fixture" and "Edit Fixture Definition", for the last selected fixture.
    void renameFixture() { popup_.renameFixture(); }
    void editFixtureDefinition() { popup_.editFixtureDefinition(); }

private:
    // NewWhatPort: the patch dialog's commit, the stage's view and the profile editor.
    PatchOutcome commitPatch(const PatchRequest& request) override;
    std::string currentFixtureLayer() override;
    void unloadProfileEditor() override;
    // The command line's group picks, live edits and stage keys.
    void selectgroup_Click(int32_t group) override;
    void adjustPlayBackValuesInRealTime(int32_t playback, int32_t channel, int32_t level) override;
    void updatePlaybacksColorMixers(int32_t playback) override;
    void stageKeyUp(int32_t keyCode) override;
    // The patch dialog's map: the output timer, the tables of a grown show and the move of a
    // re-patched fixture's values in the show's sequences.
    void stopOutputTimer() override;
    void startOutputTimer() override;
    void afterMoreUniverses(int32_t channelCount) override;
    void moveSequenceData(int32_t oldStart, int32_t newStart, int32_t oldEnd, int32_t newEnd,
                          int32_t universe) override;
    // The move's calls: the loaded playbacks follow it, the buttons' marks, the show's save
    // and its messages.
    void followLoaded(const std::vector<std::filesystem::path>& moved, int32_t oldChannel, int32_t newChannel,
                      int32_t count) override;
    void refreshCurrentlyPlaying() override;
    void saveConfiguration() override;
    void message(const std::string& text) override;
    // The Groups menu the group commands pop up and rebuild.
    bool showGroupsPopup() override;
    void loadsyncmem() override;
    void deleteMatrix() override { removal_.ClkDeleteMatrix_Click(); }

    PatchDialogsParts p_;
    RegistryPlaybackPeers peers_;
    FixtureCommandLine line_;
    FixtureRemoval removal_;
    GroupCommands groups_;
    PatchDialogWindows dialogs_;
    FixturePopupView popup_;
    Subscription stageSeat_;
    Subscription patchFixturesChosen_; // the Fixture menu's "Patch Fixtures..."
    Subscription renameChosen_;        // the popup's "Rename Fixture"

public:
    // The programming tools' commands on the fixture popup while they are up.
    Seat<FixturePopupExtras>& popupExtras = popup_.popupExtras;
};

} // namespace brillor
