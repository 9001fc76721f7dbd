/*
 * Ties the palette window's presses, menus, offset editor and encoder wheels to the windows and
 * controllers that carry out their requests. The engine objects call back through the two port
 * interfaces, and each port method passes the call on to a preset window, the groups, the stage,
 * the wizard or the prompter. Everything they share sits in one Parts object, whose member order
 * fixes construction and teardown. A slider step takes a shorter way: a subscription applies the
 * preset directly.
 */
#include "PaletteAdjustWiring.h"

#include "PalettesMenuWiring.h"
#include "PresetWindows.h"
#include "SaveSequenceWindows.h"

#include "engine/Context.h"
#include "engine/palettes/EncoderWheels.h"
#include "engine/palettes/OffsetEditor.h"
#include "engine/palettes/PaletteController.h"
#include "engine/palettes/PaletteMenus.h"
#include "engine/palettes/PresetApplier.h"
#include "engine/palettes/PresetPresses.h"
#include "engine/patch/GroupCommands.h"
#include "engine/patch/StageView.h"
#include "engine/programmer/DeskController.h"
#include "engine/programmer/DeskSelection.h"
#include "engine/programmer/GroupsMenu.h"
#include "engine/programmer/WizardController.h"
#include "engine/show/clsPalettePreset.h"
#include "ui/core/WindowFactories.h"
#include "ui/palettes/PaletteWheelsView.h"
#include "ui/palettes/PaletteWindowView.h"
#include "ui/palettes/frmAddPreset.h"
#include "ui/palettes/frmPalettes.h"

#include <algorithm>
#include <cctype>

namespace brillor {

struct PaletteAdjustWiring::Parts {
    // The owner is passed on while its p_ is still empty, because this constructor runs inside the
    // make_unique that fills it. The presses and menus may keep the reference, but a port method
    // called from their constructors would go through a null p_.
    Parts(PaletteAdjustParts given, PaletteAdjustWiring& owner)
        : p(given),
          wheels(EncoderWheelServices{p.ctx.show, p.presets.services().live, &p.ctx.playbackOperations, p.video}),
          presses(p.model, editor, owner), menus(p.model, presses, owner, p.trash),
          view(p.model, p.window, wheels, editor, presses, menus, p.groupsView)
    {
    }

    // Members are built in this order and destroyed in reverse. p comes first because the others
    // are built from it, and view comes after the wheels, editor, presses and menus it is given.
    // The subscription is last, so it is dropped before the editor that raises the event.
    PaletteAdjustParts p;
    EncoderWheels wheels;
    OffsetEditor editor;
    PresetPresses presses;
    PaletteMenus menus;
    PaletteWheelsView view;
    Subscription sliderStepped;
};

PaletteAdjustWiring::PaletteAdjustWiring(PaletteAdjustParts parts) : p_(std::make_unique<Parts>(parts, *this))
{
    Parts& s = *p_;
    // The slider's steps apply the preset with its value.
    s.sliderStepped = s.editor.stepped.subscribe([&s](const std::string& name, int32_t value) {
        // The event's name is const, so executePreset gets a local copy.
        std::string preset = name;
        s.p.presets.executePreset(preset, value, false);
    });
}

void PaletteAdjustWiring::popMenu(PaletteMenu menu, int32_t index) { p_->view.popMenu(menu, index); }

void PaletteAdjustWiring::createNew(PaletteTabButton tab) { p_->menus.createNew(tab); }

// With Shift the group adds to the selection.
void PaletteAdjustWiring::selectGroup(int32_t group, bool add)
{
    Parts& s = *p_;
    // The group click has no parameter for adding, so the Shift state carries it. It is cleared
    // afterwards so that later clicks are not taken as Shift clicks.
    s.p.ctx.mainState.shiftButton = add;
    s.p.groups.selectgroup_Click(group);
    s.p.ctx.mainState.shiftButton = false;
}

// No wizard is made for these calls: one the operator has not opened has no page to move.
bool PaletteAdjustWiring::wizardActive() const
{
    // The getter itself may be unset, and a set one may return null; both count as no active
    // wizard.
    WizardController* wizard = p_->p.sequenceWizard ? p_->p.sequenceWizard() : nullptr;
    return wizard && wizard->wizardActive;
}

void PaletteAdjustWiring::wizardDone()
{
    // State 8 goes to whichever wizard is loaded, without a look at wizardActive; with none loaded
    // nothing happens.
    if (WizardController* wizard = p_->p.sequenceWizard ? p_->p.sequenceWizard() : nullptr)
        wizard->recieveStateChange(8);
}

void PaletteAdjustWiring::tell(const std::string& message) { p_->p.ctx.prompter.message(message); }

std::optional<clsMinMax> PaletteAdjustWiring::mouseWheelProperties(std::string& name)
{
    // The applier is made for this one call, from the model's current palette. The name is passed
    // on by reference, so the caller's string can be changed.
    return PresetApplier(p_->p.model.myPaletteCls(), p_->p.presets.services()).mouseWheelProperties(name);
}

void PaletteAdjustWiring::addPreset(const std::string& type, int32_t presetButtons)
{
    p_->p.presetWindows.clkAddPreset_Click(type, presetButtons);
}

void PaletteAdjustWiring::updatePreset(const std::string& type, const std::string& preset)
{
    p_->p.presetWindows.clkPresetCurrentLook_Click(type, preset);
}

void PaletteAdjustWiring::editRepresentation(const std::string& type, const std::string& preset)
{
    // Opens the same window as updatePreset, but keeps the returned pointer to tick a channel in
    // it.
    frmAddPreset* w = p_->p.presetWindows.clkPresetCurrentLook_Click(type, preset);
    // The palette's own channel ticked, whatever the preset stores.
    std::string channel = type;
    // Channel names are matched in lower case here, so type "Gobo" becomes "gobo". The unsigned
    // char parameter matters: tolower is undefined for negative values, which a plain char can
    // hold for non-ASCII bytes.
    std::transform(channel.begin(), channel.end(), channel.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (w)
        w->checkPresetChkIfFound(channel);
}

void PaletteAdjustWiring::regenerate() { p_->p.presetWindows.clkCreatePalettesFiles_Click(); }
void PaletteAdjustWiring::updateSequences() { p_->p.presetWindows.updateSequences(); }
void PaletteAdjustWiring::saveSequence(int32_t playback) { p_->p.saveSequence.open(playback); }
void PaletteAdjustWiring::deleteGroup(int32_t group) { p_->p.groups.deleteAGroup(group); }
void PaletteAdjustWiring::renameGroup(int32_t group) { p_->p.groups.renameAGroup(group); }

void PaletteAdjustWiring::createGroup()
{
    Parts& s = *p_;
    // Creating a group pops nothing up; the Groups menu is rebuilt after it.
    struct Menu final : GroupsMenuPort {
        explicit Menu(Parts& parts) : s(parts) {}
        bool showGroupsPopup() override { return false; }
        void loadsyncmem() override { s.p.groups.loadsyncmem(); }
        Parts& s;
    } menu(s);
    // The menu is declared before the commands that refer to it, so it outlives them; both end
    // with this call.
    GroupCommands commands(s.p.ctx.show, s.p.ctx.mainState, s.p.stage, s.p.ctx.prompter, menu);
    commands.creategroup_Click();
}

void PaletteAdjustWiring::openTool(const std::string& name) { p_->p.windows.open(name); }

void PaletteAdjustWiring::selectFixtureAlone(int32_t fixture)
{
    StageView& stage = p_->p.stage;
    // The old selection is cleared first, so a fixture of 0 or less leaves nothing selected. The
    // mouse release follows in both cases, so the stage finishes the change as it would a click.
    clickEmptyStage(stage);
    if (fixture > 0)
        stage.selectIcon(fixture, true);
    stage.Form_MouseUp(1, 0, 0, 0);
}

// Defined here, where Parts is complete, because unique_ptr needs the full type to delete it.
PaletteAdjustWiring::~PaletteAdjustWiring() = default;

void PaletteAdjustWiring::install(WindowFactories& windows)
{
    // The demo's moving head alone on the Gobo tab, its first shown preset pressed: the
    // slider under it, the wheels with the Gobo roles.
    windows.add("palette-adjust", [this]() -> QWidget* {
        Parts& s = *p_;
        clickEmptyStage(s.p.stage);
        // With fewer than 9 fixtures there is no icon 9 to pick, and the tab opens with an empty
        // selection.
        if (s.p.ctx.show.fixtureCount >= 9)
            s.p.stage.selectIcon(9, true);
        frmPalettes* w = s.p.window.showPalettes();
        s.p.model.clickTab(PaletteTabButton::Gobo);
        for (const auto& [i, b] : s.p.model.buttons())
            if (i > 0 && b.shown) {
                // Press and release go together as one full click. The loop ends right after them,
                // so its iterator is not used again should the press change the buttons.
                s.presses.labelPress(i, 1, 0);
                s.presses.labelRelease(i, 1);
                break;
            }
        // Comes after the press, so the window is brought up to date with what the press did to
        // the model.
        w->sync();
        return w->parentWidget();
    });
}

EncoderWheels& PaletteAdjustWiring::wheels() { return p_->wheels; }
OffsetEditor& PaletteAdjustWiring::editor() { return p_->editor; }
PresetPresses& PaletteAdjustWiring::presses() { return p_->presses; }
PaletteMenus& PaletteAdjustWiring::menus() { return p_->menus; }
PaletteWheelsView& PaletteAdjustWiring::wheelsView() { return p_->view; }
PaletteAdjustViews* PaletteAdjustWiring::views() const { return p_->view.views(); }

} // namespace brillor
