#pragma once
// The palette window "Control Palette" in the running program and everything on it: the
// show's palette set (made by New Show, Clear Show and every patch; its presets follow a
// fixture removal), the Joystick tab with the shape generator, the Faders tab, the presses,
// menus and encoder wheels, the Groups and LIVE! tabs, colour waves and the RGB chase,
// the Advanced FX Tool with the main window's "Shapes" menu, the M FX, RGB FX, Matrix and
// Media tabs, the matrix editor, sound to matrix, and the control wing on the palette.

#include "PaletteWindowsHooks.h"

#include <filesystem>
#include <functional>
#include <memory>

namespace brillor {

class ColourEffectsWiring;
class Context;
class DeskController;
class FxToolWiring;
class GroupsMenuView;
class HotKeyFilter;
class HotKeys;
class JoystickTabWiring;
class MIDIEngine;
class MainWindowShowHooks;
class MatrixEditorWiring;
class MidiDispatch;
class PaletteAdjustWiring;
class PaletteController;
class PaletteEffectTabsWiring;
class PaletteFadersWiring;
class PaletteTabsWiring;
class PaletteWindowView;
class PaletteWingWiring;
class PalettesMenuWiring;
class PatchDialogs;
class PatchWindowsOnDesk;
class PreferencesWindows;
class ProgrammingTools;
class PrefrencesMenu;
class ProgrammingModePort;
class StageWindowsHooks;
class RegistryPlaybackHost;
class SaveSequenceWindows;
struct SelectionCommands;
class ShapeLibraryModel;
class SoundMatrixWiring;
class StageView;
class StageWindows;
class Trash;
class WindowFactories;
class WizardController;
class frmPlayBackManager;

struct PaletteWindowsParts {
    Context& context;
    frmPlayBackManager& window;
    WindowFactories& windows;
    PaletteController& palettes;
    PalettesMenuWiring* palettesMenu;
    StageView& stage;
    StageWindows* stageWindows;
    SelectionCommands& selection;
    GroupsMenuView& groupsView;
    PatchWindowsOnDesk& patchWindows;
    PatchDialogs* patchDialogs;
    DeskController& desk;
    ProgrammingModePort& programmingMode; // the control wing enters it
    HotKeys& hotKeys;
    HotKeyFilter* keyFilter;
    MidiDispatch& midiDispatch;
    MIDIEngine* midi;
    RegistryPlaybackHost& playbackHost;
    ProgrammingTools* tools; // the preset windows
    SaveSequenceWindows* saveSequence;
    PreferencesWindows* preferences;
    PrefrencesMenu* advanced;
    ShapeLibraryModel& shapes;
    Trash& trash;
    std::filesystem::path placementStore;
    // The sequence wizard while it is loaded, else null.
    std::function<WizardController*()> sequenceWizard;
    // The palette model's and the stage's hooks, where the module seats its parts.
    PaletteWindowsHooks& paletteHooks;
    StageWindowsHooks& stageHooks;
};

// Its parts sit in the palette model's seats while it stands.
class PaletteWindows final {
public:
    explicit PaletteWindows(PaletteWindowsParts parts);
    ~PaletteWindows();
    PaletteWindows(const PaletteWindows&) = delete;
    PaletteWindows& operator=(const PaletteWindows&) = delete;

    PaletteWindowView& paletteWindow();
    PaletteFadersWiring& paletteFaders();
    PaletteAdjustWiring& paletteAdjust();
    JoystickTabWiring& joystickTab();
    PaletteTabsWiring& paletteTabs();
    ColourEffectsWiring& colourEffects();
    FxToolWiring& fxTool();
    PaletteEffectTabsWiring& paletteEffectTabs();
    MatrixEditorWiring& matrixEditor();
    SoundMatrixWiring& soundMatrix();
    PaletteWingWiring& paletteWing();
    // False once it has begun to go: from then on its parts answer no calls.
    bool up() const { return p_ != nullptr; }

private:
    struct Parts;
    std::unique_ptr<Parts> p_;
};

} // namespace brillor
