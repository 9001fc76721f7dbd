/*
 * Builds one object that owns the fixture clipboard, the sequence wizard, the fixture properties
 * window and the patch list, and that also answers what the wizard and the patch list ask. Their
 * calls come back to it and go on to the stage, the desk's selection, the patch dialogs or the
 * callbacks in its links. The fixture properties window asks through a small object of its own
 * that refers back to the same parts. The registry's closures and the caller share ownership,
 * while the context, the stage and whatever the links refer to must outlive them all.
 */
#include "ProgrammerWindows.h"

#include "PatchDialogs.h"

#include "engine/Context.h"
#include "engine/core/AppLog.h"
#include "engine/mainwindow/RegistryPlaybackPeers.h"
#include "engine/show/TopBarService.h"
#include "engine/patch/StageView.h"
#include "engine/programmer/DeskSelection.h"
#include "engine/programmer/FixtureClipboard.h"
#include "engine/programmer/LightsOn.h"
#include "ui/core/WindowFactories.h"
#include "ui/mainwindow/frmPlayBackManager.h"
#include "ui/output/AppLogTickErrors.h"
#include "ui/patch/FixturePropertiesWindow.h"
#include "ui/patch/PatchListWindow.h"
#include "ui/programmer/SequenceWizardWindow.h"
#include "ui/patch/frmPatchDetails.h"
#include "ui/programmer/frmSequenceWizard.h"

#include <QMenuBar>

#include <memory>

namespace brillor {

namespace {

// Declared ahead because the links below hold a reference to it; their methods are defined after
// the full type, whose members they use.
struct ProgrammerParts;

// What the Fixture Properties window asks: the stage laid out again, the patch dialogs'
// rename, profile and start-channel view, the top bar's programming mode and the error log.
struct PropertiesLinks final : FixturePropertiesPort {
    explicit PropertiesLinks(ProgrammerParts& parts) : parts(parts) {}
    ProgrammerParts& parts;
    void fixture_layout(int32_t first) override;
    void renamefixture_Click() override;
    void clkEditFixtureDefinition_Click() override;
    void moveInPatchDialog(int32_t start, int32_t end, int32_t universe) override;
    void programmingMode() override;
    void log(const std::string& text) override;
};

struct ProgrammerParts final : ProgrammerWindows, SequenceWizardPort, PatchListPort, FixturePopupExtras {
    // Inside this list "links" is the parameter, not the member. The windows receive *this while
    // the object is still being built.
    ProgrammerParts(QWidget& mainWindow, Context& ctx, StageView& stage, const ProgrammerLinks& links)
        : ctx(ctx), stage(stage), links(links), peers(ctx.playbackRegistry),
          clipboard(FixtureClipboardServices{ctx.show, ctx.mainState, ctx.desk, ctx.playbackOperations, peers,
                                             ctx.presetEvents, ctx.prompter, links.deskSteps}),
          wizard(WizardServices{ctx.show, ctx.mainState, ctx.playbackOperations, ctx.prompter, links.palettes, *this,
                                ctx.programFolder},
                 links.topBar, mainWindow),
          properties(FixturePropertiesServices{ctx.show, ctx.prompter, propertiesLinks}, links.fixtureList, stage,
                     mainWindow),
          patchList(PatchListServices{ctx.show, ctx.prompter, *this}, ctx.programFolder, mainWindow)
    {
    }
    // The wizard, the patch list and the properties links were handed references to this very
    // object, so a copy's members would still call the original.
    ProgrammerParts(const ProgrammerParts&) = delete;
    ProgrammerParts& operator=(const ProgrammerParts&) = delete;
    Context& ctx;
    StageView& stage;
    // A copy of the struct: its references still name the caller's objects and its callbacks are
    // copied, so the caller may pass a temporary.
    ProgrammerLinks links;
    RegistryPlaybackPeers peers;
    FixtureClipboard clipboard;
    // Must stay declared before the properties window, as peers must before the clipboard: members
    // are built in declaration order, and each is handed to the later one.
    PropertiesLinks propertiesLinks{*this};
    SequenceWizardWindow wizard;
    FixturePropertiesWindow properties;
    PatchListWindow patchList;
    // In the patch dialogs' fixture popup while these parts live.
    Subscription popupSeat;

    WizardController* sequenceWizard() const override { return wizard.controller(); }
    void openFixtureProperties(int32_t fixture) override { properties.open(fixture); }
    FixtureClipboard& fixtureClipboard() override { return clipboard; }

    // The patch list's row selects its fixture on the desk; its Delete removes it.
    void listselect(bool listMouse, int32_t row) override { links.selection.listselect(listMouse, row); }
    void removefixture_Click() override { links.patchDialogs.removal().removefixture_Click(); }

    // The sequence wizard's windows.
    bool isSelected(int32_t fixture) const override { return stage.isSelected(fixture); }
    void turnOnLights(bool forceCenter) override;
    void showSaveSequenceButton(int32_t playback) override { links.showSaveSequenceButton(playback); }
    void setFlashButton() override { links.setFlashButton(); }
    void stopMetronome() override { links.stopMetronome(); }
    // After the click that finished it.
    void unload() override { wizard.closeSoon(); }
};

void PropertiesLinks::fixture_layout(int32_t first)
{
    // The layout count is brought level with the fixture count first, so the layout and the
    // listeners of both signals that follow find it up to date.
    ShowState& show = parts.ctx.show;
    show.layoutFixtureCount = show.fixtureCount;
    parts.stage.fixtureLayout(first, false);
    parts.stage.changed.raise();
    // The Fixture List's rows show the names by number.
    show.fixturesListed.raise();
}

void PropertiesLinks::renamefixture_Click() { parts.links.patchDialogs.renameFixture(); }
void PropertiesLinks::clkEditFixtureDefinition_Click() { parts.links.patchDialogs.editFixtureDefinition(); }

// The patch dialog's start-channel view: the fixture is moved by dragging its start.
void PropertiesLinks::moveInPatchDialog(int32_t start, int32_t end, int32_t universe)
{
    PatchDialogs& patchDialogs = parts.links.patchDialogs;
    // A patch dialog that already exists is used again; otherwise one is opened. If that answers
    // null, the request ends here and nothing is moved.
    NewWhat* dialog = patchDialogs.patchDialog() ? patchDialogs.patchDialog() : patchDialogs.openPatchDialog();
    if (!dialog)
        return;
    // The view is set up before the dialog is shown, and raising it brings forward a dialog that
    // was open behind other windows.
    dialog->showStartChannelView(start, end, universe);
    dialog->show();
    dialog->raise();
}

void PropertiesLinks::programmingMode() { parts.links.topBar.programmingMode(); }
void PropertiesLinks::log(const std::string& text) { writeAppLog(parts.ctx.appLog(), text); }

void ProgrammerParts::turnOnLights(bool forceCenter)
{
    // The log and the services made over it live only for this call, so nothing may keep them
    // after the lights are on.
    AppLogTickErrors log(ctx.appLog());
    LightsOnServices lights{ctx.show, peers, ctx.playbackOperations,
                            [this](int32_t fixture) { return stage.isSelected(fixture); }, log};
    // The namespace is spelled out because the member function of the same name would otherwise
    // hide the free one.
    brillor::turnOnLights(lights, forceCenter);
}

} // namespace

std::shared_ptr<ProgrammerWindows> addProgrammerWindows(WindowFactories& windows, frmPlayBackManager& mainWindow,
                                                        Context& ctx, StageView& stage, const ProgrammerLinks& links)
{
    auto parts = std::make_shared<ProgrammerParts>(mainWindow, ctx, stage, links);
    windows.add("sequence-wizard", [parts]() -> QWidget* { return parts->wizard.open(); });
    // Holds a plain reference, unlike its neighbours: the parts live on through the shared
    // pointers in the other two entries and the one returned to the caller.
    windows.add("fixture-properties", [&ctx, &p = *parts]() -> QWidget* {
        // The fixture selected last; the first fixture when none is.
        const int32_t selected = ctx.mainState.selectedFixture;
        // The selection is read at each opening, not when the entry is added. Any number below 1
        // counts as no selection: 7 opens fixture 7, while 0 opens fixture 1.
        return p.properties.open(selected >= 1 ? selected : 1);
    });
    windows.add("patch-list", [parts]() -> QWidget* { return parts->patchList.open(); });

    // The stage's fixture popup: "View/Edit Start Channel" opens this window, and the
    // clipboard's six commands.
    parts->popupSeat = links.patchDialogs.popupExtras.take(*parts);

    parts->properties.addStartChannelEntry(*mainWindow.menuBar(), ctx.mainState);
    return parts;
}

} // namespace brillor
