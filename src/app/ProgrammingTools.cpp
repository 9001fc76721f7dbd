/*
 * Makes the programming windows in the order they depend on each other, then passes the program's
 * calls on to them. One heap object holds both the parts handed in and the windows made from them,
 * and it sits in the stage's and the palette hooks' seats, so calls from there reach the same
 * windows. The preset windows can be closed ahead of the rest; most calls that need them therefore
 * test for them first and do nothing once they are gone.
 */
#include "ProgrammingTools.h"

#include "DeskWindows.h"
#include "PaletteWindowsHooks.h"
#include "PalettesMenuWiring.h"
#include "PresetWindows.h"
#include "ProfileEditorWindows.h"
#include "ProgrammerWindows.h"
#include "SaveSequenceWindows.h"
#include "StageWindowsHooks.h"
#include "VisualizerWindows.h"

#include "engine/Context.h"
#include "engine/buttons/ButtonPages.h"
#include "engine/patch/StageView.h"
#include "engine/shell/TopBar.h"
#include "engine/programmer/DeskController.h"
#include "engine/programmer/SelectionCommands.h"
#include "engine/palettes/PaletteController.h"
#include "engine/palettes/PaletteGenerator.h"
#include "engine/palettes/PaletteProperties.h"
#include "ui/mainwindow/frmPlayBackManager.h"
#include "ui/palettes/frmAddPreset.h"
#include "ui/patch/PatchWindowsOnDesk.h"
#include "ui/programmer/Main.h"
#include "ui/programmer/PrefrencesMenu.h"

namespace brillor {

// It answers the stage's calls on the fixture properties and the 3D view, and the palette
// model's on the preset windows (until the teardown has closed them), from its seats.
struct ProgrammingTools::Parts : ProgrammingToolsParts, StageToolsPort, PalettePresetWindowsPort {
    // The handed-in parts become the base, so the code below reaches them and the windows made
    // here through the same object.
    explicit Parts(ProgrammingToolsParts parts) : ProgrammingToolsParts(std::move(parts)) {}
    // Destruction runs upwards from the last member: the programmer windows go first, then the
    // visualizer, the preset windows and the profile editor. The palettes menu goes last because
    // the preset windows refer to it.
    std::unique_ptr<PalettesMenuWiring> palettesMenu;
    std::unique_ptr<ProfileEditorWindows> profileEditor;
    std::unique_ptr<PresetWindows> presetWindows;
    std::unique_ptr<VisualizerWindows> visualizer;
    // The sequence wizard, the fixture properties window and the patch list.
    std::shared_ptr<ProgrammerWindows> programmerWindows;
    // Declared last so that the seats are given up first, before the windows that the overrides
    // below call into are destroyed.
    Subscription stageSeat;
    Subscription presetsSeat;

    void editFixtureProperties(int32_t fixture) override { programmerWindows->openFixtureProperties(fixture); }
    void updateSelectedFixture3d(int32_t fixture) override { visualizer->updateSelectedFixture(fixture); }
    void createPalettes() override
    {
        if (presetWindows)
            presetWindows->createPalettes();
    }
    void regeneratePalettes() override
    {
        if (presetWindows)
            presetWindows->regenerateMissingPalettes();
    }
    void executePreset(std::string& name, int32_t overRideValue, bool addWhiteAmber) override
    {
        // Goes through the palettes menu, not the preset windows, so it still works after those
        // have been closed.
        palettesMenu->executePreset(name, overRideValue, addWhiteAmber);
    }
};

ProgrammingTools::ProgrammingTools(ProgrammingToolsParts parts) : p_(std::make_unique<Parts>(std::move(parts)))
{
    Parts& p = *p_;
    Context& ctx = p.context;
    p.palettesMenu = std::make_unique<PalettesMenuWiring>(ctx, p.window, p.stage, p.desk, p.palettes);
    p.palettesMenu->install(p.windows);
    // The callbacks hold a reference to the heap object, not to the constructor's argument, so
    // they stay valid after this constructor returns and look up the parts when called.
    p.programmerWindows = addProgrammerWindows(p.windows, p.window, ctx, p.stage,
                         ProgrammerLinks{p.topBar, p.palettes, p.selection.selection, p.selection.fixtureList, *p.patchDialogs,
                                         p.desk,
                                         [&p](int32_t playback) { p.saveSequence->open(playback); },
                                         [&p] { p.buttonPages->setFlashButton({}); },
                                         [&p] { p.stopMetronome(); }});
    p.deskWindows->addAdvancedMenu(p.topBar);
    // Asked for only after the Advanced menu has been added. It must not be null, since the
    // profile editor and the visualizer take it by reference.
    PrefrencesMenu* advanced = p.deskWindows->advanced();
    // The fixture profile editor, on the Fixture menu and in front of every patch.
    p.profileEditor = std::make_unique<ProfileEditorWindows>(ctx, p.window, *p.patchDialogs, *advanced);
    p.profileEditor->install(p.windows);
    p.visualizer = std::make_unique<VisualizerWindows>(VisualizerWindowsParts{
        ctx, p.window, *advanced, p.hooks, p.patchWindows, p.placementStore, p.errors, &p.stage,
        &p.selection.fixtureList, &p.hotKeys, &p.window.outputTicked});
    p.visualizer->install(p.windows);
    p.presetWindows = std::make_unique<PresetWindows>(PresetWindowsParts{
        ctx, p.window, p.stage, p.palettes, *p.palettesMenu, *p.saveSequence, advanced, p.playbackViews,
        &p.deskWindows->strip(), p.placementStore, p.buttonPages});
    p.presetWindows->install(p.windows);
    // The seats are taken last: from here the stage may ask for the fixture properties or the 3D
    // view, and those overrides use their windows without testing for null.
    p.stageSeat = p.stageHooks.tools.take(p);
    p.presetsSeat = p.paletteHooks.presets.take(p);
}

// Defined here, where Parts is a complete type, because the unique pointer needs that to delete
// it.
ProgrammingTools::~ProgrammingTools() = default;

PalettesMenuWiring& ProgrammingTools::palettesMenu() { return *p_->palettesMenu; }
ProfileEditorWindows& ProgrammingTools::profileEditor() { return *p_->profileEditor; }
VisualizerWindows& ProgrammingTools::visualizer() { return *p_->visualizer; }
// Only for use before closePresetWindows, as there is no test for null; presetWindowsIfOpen
// answers null after that.
PresetWindows& ProgrammingTools::presetWindows() { return *p_->presetWindows; }
std::function<WizardController*()> ProgrammingTools::sequenceWizard() const
{
    // Asks anew at each call, so the answer follows whether the wizard's window is loaded. It
    // refers to the parts and must not be called once they are gone.
    return [&p = *p_] { return p.programmerWindows->sequenceWizard(); };
}
ProgrammerWindows& ProgrammingTools::programmerWindows() { return *p_->programmerWindows; }
PresetWindows* ProgrammingTools::presetWindowsIfOpen() { return p_->presetWindows.get(); }
// Leaves the palette hooks' seat taken: later requests to create or regenerate palettes still
// arrive and do nothing.
void ProgrammingTools::closePresetWindows() { p_->presetWindows.reset(); }

void ProgrammingTools::embedPresets(clsPalettePreset& events, int32_t playback)
{
    p_->palettesMenu->embedPresets(events, playback);
}

void ProgrammingTools::showPresetData()
{
    if (p_->presetWindows)
        p_->presetWindows->clkShowPresetData_Click();
}

bool ProgrammingTools::addPresetShown() const
{
    // False in three cases: the preset windows are closed, there is no add window, or it exists
    // but is hidden.
    const frmAddPreset* add = p_->presetWindows ? p_->presetWindows->addPresetWindow() : nullptr;
    return add && add->isVisible();
}

void ProgrammingTools::createPreset()
{
    // Unlike addPresetShown, this does not ask whether the window is visible; an add window that
    // exists but is hidden is pressed all the same.
    if (frmAddPreset* add = p_->presetWindows ? p_->presetWindows->addPresetWindow() : nullptr)
        add->cmdCreatePreset_Click();
}

void ProgrammingTools::addPropertiesToCollection()
{
    // The namespace is needed to reach the free function, which this member's name hides.
    if (p_->presetWindows)
        brillor::addPropertiesToCollection(p_->presetWindows->preset(), p_->context.show);
}

void ProgrammingTools::createPaletteFiles()
{
    if (!p_->presetWindows)
        return;
    // Drawn now from the patched show, written between the next output ticks.
    std::vector<PaletteFileRun::File> files;
    // Fills the list by reference; the whole list is then moved into the palettes' file run, which
    // owns it from there. Without preset windows nothing is drawn and no run is started.
    drawPaletteFiles(p_->presetWindows->preset(), p_->context, files);
    p_->palettes.generatedFiles().start(std::move(files));
}

void ProgrammingTools::closeVisualizer() { p_->visualizer->close(); }
void ProgrammingTools::openVisualizer() { p_->visualizer->open(); }

} // namespace brillor
