#include "PaletteWindows.h"

#include "ColourEffectsWiring.h"
#include "FxToolWiring.h"
#include "JoystickTabWiring.h"
#include "MatrixEditorWiring.h"
#include "PaletteAdjustWiring.h"
#include "PaletteEffectTabsWiring.h"
#include "PaletteFadersWiring.h"
#include "PaletteTabsWiring.h"
#include "PaletteWindowWiring.h"
#include "PaletteWingWiring.h"
#include "PalettesMenuWiring.h"
#include "PatchDialogs.h"
#include "PreferencesWindows.h"
#include "PresetWindows.h"
#include "ProgrammingTools.h"
#include "SaveSequenceWindows.h"
#include "ShapeGeneratorWiring.h"
#include "SoundMatrixWiring.h"
#include "StageWindows.h"
#include "StageWindowsHooks.h"

#include "engine/Context.h"
#include "engine/effects/ShapeLibraryModel.h"
#include "engine/mainwindow/RegistryPlaybackHost.h"
#include "engine/palettes/PaletteController.h"
#include "engine/programmer/DeskController.h"
#include "engine/programmer/SelectionCommands.h"
#include "io/remote/MIDIEngine.h"
#include "ui/mainwindow/frmPlayBackManager.h"
#include "ui/palettes/PaletteWheelsView.h"
#include "ui/patch/PatchWindowsOnDesk.h"
#include "ui/programmer/HotKeyFilter.h"
#include "ui/programmer/PrefrencesMenu.h"
#include "ui/show/MainWindowShowHooks.h"

#include <QMenuBar>

#include <vector>

namespace brillor {

// It answers the stage's calls on the palette window, its wheels, the FX tool and the
// matrix addressing from its seat.
struct PaletteWindows::Parts : PaletteWindowsParts, StagePalettePort {
    explicit Parts(PaletteWindowsParts parts) : PaletteWindowsParts(std::move(parts)) {}
    std::unique_ptr<PaletteWindowWiring> paletteWindow;
    // Goes before the palette window its faders live in.
    std::unique_ptr<PaletteFadersWiring> paletteFaders;
    std::unique_ptr<PaletteAdjustWiring> paletteAdjust;
    std::unique_ptr<JoystickTabWiring> joystickTab;
    std::unique_ptr<PaletteTabsWiring> paletteTabs;
    // Over the shape generator of the Joystick tab and the faders' picker.
    std::unique_ptr<ColourEffectsWiring> colourEffects;
    std::unique_ptr<FxToolWiring> fxTool;
    std::unique_ptr<PaletteEffectTabsWiring> paletteEffectTabs;
    // The matrix editor and addressing; after the tabs that reach them.
    std::unique_ptr<MatrixEditorWiring> matrixEditor;
    // The editor's seat in the Matrix tab, freed before the editor goes.
    Subscription matrixEditorSeat;
    // The playbacks' sound effects and the editor's Audio panel; after the editor.
    std::unique_ptr<SoundMatrixWiring> soundMatrix;
    std::unique_ptr<PaletteWingWiring> paletteWing;
    // Freed first: the model, the playbacks and the stage reach no part once the parts begin
    // to go.
    std::vector<Subscription> partSeats;
    Subscription stageSeat;

    void refreshButtons() override { palettes.refreshButtons(); }
    // The palette window outlines the presets of the step, then its wheels show the stepped
    // fixture's values.
    void selectionStepped() override
    {
        paletteWindow->selectionStepped();
        paletteAdjust->wheelsView().selectionStepped();
    }
    void refreshShape(int32_t listSelected) override { fxTool->refreshShape(listSelected); }
    void editMatrix(const std::string& matrixName) override { matrixEditor->openAddressing(matrixName); }
};

PaletteWindows::PaletteWindows(PaletteWindowsParts parts) : p_(std::make_unique<Parts>(std::move(parts)))
{
    Parts& p = *p_;
    Context& ctx = p.context;
    // The palette window "Control Palette", shown by start-up.
    p.palettes.setWing(p.midi);
    p.paletteWindow = std::make_unique<PaletteWindowWiring>(PaletteWindowParts{
        ctx, p.window, *p.window.mdiArea(), p.palettes, p.stage, *p.keyFilter,
        [&p] { return p.stageWindows->stageWindow(); }, p.placementStore});
    p.paletteWindow->install(p.windows);
    p.joystickTab = std::make_unique<JoystickTabWiring>(ctx, p.palettes, p.paletteWindow->view(), p.stage, p.desk);
    p.joystickTab->install(p.windows);
    // The palette window's Faders tab, property picker and fixture commands.
    p.paletteFaders = std::make_unique<PaletteFadersWiring>(PaletteFadersParts{
        ctx, p.palettes, p.paletteWindow->view(), *p.palettesMenu, p.stage, p.desk, *p.patchDialogs,
        [&p] {
            PresetWindows* presetWindows = p.tools->presetWindowsIfOpen();
            return presetWindows ? presetWindows->addPresetWindow() : nullptr;
        }});
    p.paletteFaders->install(p.windows);
    // Presses, menus, the fine-adjust slider and the encoder wheels of the palette window.
    p.paletteAdjust = std::make_unique<PaletteAdjustWiring>(PaletteAdjustParts{
        ctx, p.palettes, p.paletteWindow->view(), *p.palettesMenu, p.tools->presetWindows(), *p.saveSequence, p.stage,
        p.selection.groups, p.groupsView, p.desk, p.trash, p.windows, &p.preferences->video(), p.sequenceWizard});
    p.paletteAdjust->install(p.windows);
    // The palette window's Groups and LIVE! tabs, and live mode.
    p.paletteTabs = std::make_unique<PaletteTabsWiring>(PaletteTabsParts{
        ctx, p.window, p.palettes, p.paletteWindow->view(), *p.paletteAdjust, p.stage, p.selection.groups, p.desk,
        [&p] { return p.stageWindows->stageWindow(); }});
    p.paletteTabs->install(p.windows);
    // Colour waves, the RGB chase and its editor (the palette's RgbEditorService), Channel FX.
    p.colourEffects = std::make_unique<ColourEffectsWiring>(ctx, p.palettes, p.joystickTab->shapes(), *p.paletteFaders,
                                                            p.stage);
    p.colourEffects->install(p.windows);
    // The Advanced FX Tool, the shape files and the main window's "Shapes" menu.
    p.fxTool = std::make_unique<FxToolWiring>(FxToolParts{ctx, p.joystickTab->shapes(), *p.colourEffects, p.shapes,
                                                          p.palettes, p.stage, p.desk, p.hotKeys,
                                                          p.groupsView});
    p.fxTool->install(p.windows);
    p.fxTool->addShapesMenu(*p.window.menuBar(), p.advanced);
    // The M FX, RGB FX, Matrix and Media tabs.
    p.paletteEffectTabs = std::make_unique<PaletteEffectTabsWiring>(PaletteEffectTabsParts{
        ctx, p.window, p.palettes, p.paletteWindow->view(), *p.paletteAdjust, p.stage, p.desk, *p.joystickTab,
        p.preferences->video(), p.colourEffects->rgbEditorService(), p.windows,
        [&p] { return static_cast<int32_t>(p.playbackHost.grandMaster()); }});
    p.paletteEffectTabs->install(p.windows);
    p.matrixEditor = std::make_unique<MatrixEditorWiring>(MatrixEditorParts{
        ctx, p.joystickTab->shapes().steps(), p.desk, p.stage, *p.saveSequence, p.window});
    p.matrixEditor->install(p.windows);
    p.matrixEditorSeat = p.paletteEffectTabs->matrixEditor.take(*p.matrixEditor);
    p.soundMatrix = std::make_unique<SoundMatrixWiring>(
        SoundMatrixWiringParts{ctx, *p.matrixEditor, p.joystickTab->shapes().steps()});
    p.soundMatrix->install(p.windows);
    // The control wing on the palette window.
    p.paletteWing = std::make_unique<PaletteWingWiring>(PaletteWingWiringParts{
        ctx, p.palettes, p.paletteWindow->view(), *p.paletteAdjust, *p.joystickTab, p.stage, p.programmingMode, p.midiDispatch,
        p.midi, p.trash, nullptr});
    p.paletteWing->install(p.windows);
    PalettePeers& peers = p.palettes.ports();
    p.partSeats.push_back(peers.window.take(p.paletteWindow->view()));
    p.partSeats.push_back(peers.wheels.take(p.paletteAdjust->wheelsView()));
    p.partSeats.push_back(peers.wingLights.take(*p.paletteWing));
    p.partSeats.push_back(peers.faders.take(*p.paletteFaders));
    p.partSeats.push_back(peers.joystick.take(*p.joystickTab));
    p.partSeats.push_back(peers.groupsLive.take(*p.paletteTabs));
    p.partSeats.push_back(peers.effectTabs.take(*p.paletteEffectTabs));
    p.stageSeat = p.stageHooks.palette.take(p);
}

// The parts go in the reverse order they were made, after the module has stopped
// answering for them: reset() empties p_ before it destroys them.
PaletteWindows::~PaletteWindows() { p_.reset(); }

PaletteWindowView& PaletteWindows::paletteWindow() { return p_->paletteWindow->view(); }
PaletteFadersWiring& PaletteWindows::paletteFaders() { return *p_->paletteFaders; }
PaletteAdjustWiring& PaletteWindows::paletteAdjust() { return *p_->paletteAdjust; }
JoystickTabWiring& PaletteWindows::joystickTab() { return *p_->joystickTab; }
PaletteTabsWiring& PaletteWindows::paletteTabs() { return *p_->paletteTabs; }
ColourEffectsWiring& PaletteWindows::colourEffects() { return *p_->colourEffects; }
FxToolWiring& PaletteWindows::fxTool() { return *p_->fxTool; }
PaletteEffectTabsWiring& PaletteWindows::paletteEffectTabs() { return *p_->paletteEffectTabs; }
MatrixEditorWiring& PaletteWindows::matrixEditor() { return *p_->matrixEditor; }
SoundMatrixWiring& PaletteWindows::soundMatrix() { return *p_->soundMatrix; }
PaletteWingWiring& PaletteWindows::paletteWing() { return *p_->paletteWing; }

} // namespace brillor
