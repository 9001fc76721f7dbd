#pragma once
// The fixture popup over the stage, for the fixture the stage selected: removing, renaming,
// the profile, the solo mode, the layers and the groups act on the patch's own commands;
// "View/Edit Start Channel" and Copy and Paste go to the programming tools while they are
// up. Smoke name "fixture-popup": the popup as a right press on the first tile opens it.

#include "engine/core/Notice.h"
#include "engine/core/Seat.h"
#include "ui/patch/FixturePopup.h"

#include <cstdint>
#include <memory>

class QMenu;

namespace brillor {

class FixtureClipboard;
class FixtureRemoval;
class GroupCommands;
class PatchDialogWindows;
class ProfileEditorPort;
class ShowContext;
class SoloMode;
class StageView;
class StageViewWindow;
class WindowFactories;

// What the programming tools add to the fixture popup: their properties window on
// "View/Edit Start Channel", and the fixture clipboard's copy and paste.
class FixturePopupExtras {
public:
    virtual ~FixturePopupExtras() = default;
    virtual void openFixtureProperties(int32_t fixture) = 0;
    virtual FixtureClipboard& fixtureClipboard() = 0;
};

struct FixturePopupParts {
    ShowContext& ctx;
    StageView& stage;
    StageViewWindow& stageWindow;
    FixtureRemoval& removal;
    GroupCommands& groups;
    SoloMode& solo;
    PatchDialogWindows& dialogs; // the start-channel view and the channel properties
    // The profile editor while it stands; free: "Edit Fixture Definition" binds nothing.
    const Seat<ProfileEditorPort>& profileEditor;
};

class FixturePopupView final : private FixturePopupCommands {
public:
    explicit FixturePopupView(FixturePopupParts parts);

    void install(WindowFactories& windows);

    // The popup for the fixture the stage selected, parented to the stage window and
    // deleted on close; null when no fixture is selected.
    QMenu* popup(bool matrixPixel);
    // The programming tools' commands on the popup while they are up; without them "View/Edit
    // Start Channel" opens the patch dialog's start-channel view and Copy and Paste do nothing.
    Seat<FixturePopupExtras> popupExtras;
    // "Rename Fixture" for a selected fixture: the show's name dialog opens.
    Notice<> renameChosen;

    // "Rename Fixture" and "Edit Fixture Definition", for the last selected fixture.
    void renameFixture();
    void editFixtureDefinition();

private:
    void removefixture_Click() override;
    void ClkDeleteMatrix_Click() override;
    void renamefixture_Click() override { renameFixture(); }
    void clkeditFixtureproperties_Click() override;
    void clkEditFixtureDefinition_Click() override { editFixtureDefinition(); }
    void clkViewStrobeSettings_Click() override;
    void clkChangeTextBackColor_Click() override;
    void spotlightModeClick_Click() override;
    bool soloTicked() override;
    void clkViewProps_Click() override;
    std::vector<std::string> layerItems() override;
    bool layerChecked(const std::string& caption) override;
    void clkLayerList(const std::string& caption) override;
    void creategroup_Click() override;
    void editexistgroup_Click() override;
    void savechagestogroup_Click() override;
    void deletegroupclick_Click() override;
    void copyfixturescene_Click() override;
    void copyfixturesequence_Click() override;
    void pastefixturescene_Click() override;
    void pastefixscenewopanandtilt_Click() override;
    void pastefixturesequence_Click() override;
    void pastefixseqwopanandtilt_Click() override;
    void onClipboard(void (FixtureClipboard::*command)());

    FixturePopupParts p_;
};

} // namespace brillor
