/*
 * Carries out the popup's commands by handing them to the patch, group, solo, dialog and stage
 * parts, and builds the menu with itself as the receiver. Its own methods take the fixture from
 * the selection in the show context and read it when an item is clicked, not when the menu was
 * built. The programming tools and the profile editor sit in seats that may be free, so they are
 * looked up at each use and not kept. Menus and the installed factory refer back to this object,
 * which must therefore outlive them.
 */
#include "ui/patch/FixturePopupView.h"

#include "engine/core/BinaryIo.h"
#include "engine/core/ClsFixture.h"
#include "engine/editor/ProfileEditorPort.h"
#include "engine/patch/FixtureRemoval.h"
#include "engine/patch/GroupCommands.h"
#include "engine/patch/StageView.h"
#include "engine/programmer/FixtureClipboard.h"
#include "engine/programmer/SoloMode.h"
#include "engine/show/ShowContext.h"
#include "engine/show/UserMode.h"
#include "ui/core/WindowFactories.h"
#include "ui/patch/PatchDialogWindows.h"
#include "ui/patch/StageViewWindow.h"

#include <QMenu>

namespace brillor {

FixturePopupView::FixturePopupView(FixturePopupParts parts) : p_(parts) {}

void FixturePopupView::install(WindowFactories& windows)
{
    windows.add("fixture-popup", [this]() -> QWidget* {
        // The popup as a right press on the first tile opens it.
        ShowContext& ctx = p_.ctx;
        // Fixtures count from 1, so index 1 is the first tile, and a show without fixtures gives
        // no popup.
        if (ctx.show.fixtureCount < 1)
            return nullptr;
        p_.stage.selectIcon(1, true);
        // The selection is written by hand because popup() refuses a type of 0 or less and the
        // commands read the fixture and its start channel from here.
        ctx.mainState.selectedFixture = 1;
        ctx.mainState.selectedFixtureType = ctx.show.fixtures[1].fixtureType;
        ctx.desk.selectedFixtureStart = ctx.show.fixtures[1].fixtureStartChannel;
        QMenu* shown = popup(false);
        if (!shown)
            return nullptr;
        // popup() sets the menu to delete itself on close. That is turned off here so that the
        // returned pointer outlasts the closing; the stage window, as parent, still deletes the
        // menu in the end.
        shown->setAttribute(Qt::WA_DeleteOnClose, false);
        // QMenu::popup returns at once, unlike exec, so the factory can hand back a menu that is
        // already showing.
        shown->popup(p_.stageWindow.mapToGlobal(p_.stageWindow.rect().center()));
        return shown;
    });
}

QMenu* FixturePopupView::popup(bool matrixPixel)
{
    // The items only for a fixture the stage selected.
    if (p_.ctx.mainState.selectedFixtureType <= 0)
        return nullptr;
    // FixturePopupCommands is a private base, so this object can be passed as the commands only
    // from inside the class.
    QMenu* menu = buildFixturePopup(*this, matrixPixel, &p_.stageWindow);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    return menu;
}

void FixturePopupView::removefixture_Click() { p_.removal.removefixture_Click(); }
void FixturePopupView::ClkDeleteMatrix_Click() { p_.removal.ClkDeleteMatrix_Click(); }
bool FixturePopupView::soloTicked() { return p_.removal.soloTicked(); }
std::vector<std::string> FixturePopupView::layerItems() { return p_.removal.layerItems(); }
bool FixturePopupView::layerChecked(const std::string& caption) { return p_.removal.layerChecked(caption); }
void FixturePopupView::clkLayerList(const std::string& caption) { p_.removal.clkLayerList(caption); }
void FixturePopupView::creategroup_Click() { p_.groups.creategroup_Click(); }
void FixturePopupView::editexistgroup_Click() { p_.groups.editexistgroup_Click(); }
void FixturePopupView::savechagestogroup_Click() { p_.groups.savechagestogroup_Click(); }
void FixturePopupView::deletegroupclick_Click() { p_.groups.deletegroupclick_Click(); }

void FixturePopupView::clkeditFixtureproperties_Click()
{
    const int32_t fixture = p_.ctx.mainState.selectedFixture;
    // The seat is asked at the click, so tools that came or went while the menu was open are taken
    // into account.
    if (FixturePopupExtras* tools = popupExtras.get())
        tools->openFixtureProperties(fixture);
    else
        p_.dialogs.openStartChannelView(fixture);
}

void FixturePopupView::clkViewStrobeSettings_Click()
{
    p_.ctx.prompter.message("The strobe settings window is not available yet.");
}

void FixturePopupView::clkChangeTextBackColor_Click() { p_.stageWindow.changeTextBackground_Click(); }

void FixturePopupView::spotlightModeClick_Click() { p_.solo.spotlightModeClick_Click(); }

void FixturePopupView::clkViewProps_Click()
{
    ShowContext& ctx = p_.ctx;
    // selectedChannelOffset is always 0: the fixture's first channel.
    const int32_t channel = ctx.desk.selectedFixtureStart;
    // Checked before the dialog opens: a start channel the show does not accept ends in a message
    // and nothing else.
    if (!ctx.show.validChannel(channel)) {
        ctx.prompter.message(" Error in view Properties: no fixture is selected");
        return;
    }
    p_.dialogs.openChannelProperties(channel, true);
}

// Copy and Paste go to the programming tools' clipboard while they are up.
void FixturePopupView::onClipboard(void (FixtureClipboard::*command)())
{
    // The six copy and paste commands share this one test by passing a pointer to the clipboard's
    // member function, which is called on the clipboard the tools hold at that moment.
    if (FixturePopupExtras* tools = popupExtras.get())
        (tools->fixtureClipboard().*command)();
}

void FixturePopupView::copyfixturescene_Click() { onClipboard(&FixtureClipboard::copyfixturescene_Click); }
void FixturePopupView::copyfixturesequence_Click() { onClipboard(&FixtureClipboard::copyfixturesequence_Click); }
void FixturePopupView::pastefixturescene_Click() { onClipboard(&FixtureClipboard::pastefixturescene_Click); }
void FixturePopupView::pastefixscenewopanandtilt_Click() { onClipboard(&FixtureClipboard::pastefixscenewopanandtilt_Click); }
void FixturePopupView::pastefixturesequence_Click() { onClipboard(&FixtureClipboard::pastefixturesequence_Click); }
void FixturePopupView::pastefixseqwopanandtilt_Click() { onClipboard(&FixtureClipboard::pastefixseqwopanandtilt_Click); }

void FixturePopupView::renameFixture()
{
    // The notice carries no fixture, so a listener has to take it from the selection itself.
    // Without a selected type nothing is raised.
    if (p_.ctx.mainState.selectedFixtureType > 0)
        renameChosen.raise();
}

void FixturePopupView::editFixtureDefinition()
{
    ShowContext& ctx = p_.ctx;
    // Editing a patched type changes the show at once: barred where the top bar's Patch is.
    if (!userModeAllows(ctx.mainState.mode(), UserCommand::TopPatch))
        return;
    const int32_t type = ctx.mainState.selectedFixtureType;
    ShowState& show = ctx.show;
    // The order of the tests matters: the lower bound keeps a negative number out of the cast, and
    // the range is settled before the slot is read. With a table of 4 entries, types 1 to 3 pass,
    // and only if their slot is filled.
    if (type < 1 || type >= static_cast<int32_t>(show.fixtureTypes.size()) || !show.fixtureTypes[static_cast<std::size_t>(type)])
        return;
    const std::shared_ptr<ClsFixture>& cls = show.fixtureTypes[static_cast<std::size_t>(type)];
    // The profile found is thrown away; the call only shows whether the lookup by the trimmed name
    // succeeds. If it throws, the operator gets the reason and the editor is left untouched.
    try {
        (void)p_.stage.findFixtureProfile(trimBlanks(cls->Name));
    } catch (const std::exception& e) {
        ctx.prompter.message(std::string(" Error in Edit Fixture: ") + e.what());
        return;
    }
    // The editor shown, then bound to the patched type itself, not a copy.
    if (ProfileEditorPort* editor = p_.profileEditor.get())
        editor->bindEditor(cls);
}

} // namespace brillor
