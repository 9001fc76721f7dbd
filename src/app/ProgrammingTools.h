#pragma once
// The programming tools on the menus in the running program: Tools ▸ "Palettes" and the
// presets it applies, the programming windows (the sequence wizard, the fixture properties,
// the patch list and the fixture clipboard), the desk's tools menu "Advanced", the fixture
// profile editor, the 3D visualizer and the preset windows.

#include "PresetToolsPort.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace brillor {

class ButtonPages;
class Context;
class DeskController;
class DeskWindows;
class DeskWing;
class HotKeys;
class MainWindowShowHooks;
class PaletteController;
class PalettesMenuWiring;
class PatchDialogs;
class TickErrorLog;
class PatchWindowsOnDesk;
class PlaybackControlViews;
class PresetWindows;
class ProfileEditorWindows;
class SaveSequenceWindows;
struct SelectionCommands;
class PaletteWindowsHooks;
class StageWindowsHooks;
class ProgrammerWindows;
class StageView;
class TopBar;
class VisualizerWindows;
class WindowFactories;
class WizardController;
class frmPlayBackManager;

struct ProgrammingToolsParts {
    Context& context;
    frmPlayBackManager& window;
    WindowFactories& windows;
    StageView& stage;
    StageWindowsHooks& stageHooks; // seats the fixture properties and the 3D view
    SelectionCommands& selection;
    PaletteController& palettes;
    MainWindowShowHooks& hooks;
    PatchWindowsOnDesk& patchWindows;
    PatchDialogs* patchDialogs;
    DeskController& desk;
    DeskWindows* deskWindows;
    HotKeys& hotKeys;
    TopBar& topBar;
    ButtonPages* buttonPages;
    SaveSequenceWindows* saveSequence;
    PlaybackControlViews* playbackViews;
    TickErrorLog& errors;                        // the error log
    std::function<void()> stopMetronome;           // the audio trigger's metronome stops
    std::filesystem::path placementStore;
    PaletteWindowsHooks& paletteHooks; // seats the preset windows
};

class ProgrammingTools final : public PresetToolsPort {
public:
    explicit ProgrammingTools(ProgrammingToolsParts parts);
    ~ProgrammingTools();
    ProgrammingTools(const ProgrammingTools&) = delete;
    ProgrammingTools& operator=(const ProgrammingTools&) = delete;

    PalettesMenuWiring& palettesMenu();
    ProfileEditorWindows& profileEditor();
    VisualizerWindows& visualizer();
    PresetWindows& presetWindows();
    // The preset windows until the teardown has closed them, then null.
    PresetWindows* presetWindowsIfOpen();
    // The sequence wizard while it is loaded, else null.
    std::function<WizardController*()> sequenceWizard() const;
    // The sequence wizard, the fixture properties window and the patch list.
    ProgrammerWindows& programmerWindows();
    // The preset windows unhook from the views, menus and hooks that go after them: the
    // program's teardown calls this first.
    void closePresetWindows();

    // The palettes menu, the preset windows while open and the visualizer, as the program
    // around them asks.
    void embedPresets(clsPalettePreset& events, int32_t playback) override;
    void showPresetData() override;
    bool addPresetShown() const override;
    void createPreset() override;
    void addPropertiesToCollection() override;
    void createPaletteFiles() override;
    void closeVisualizer() override;
    void openVisualizer() override;

private:
    struct Parts;
    std::unique_ptr<Parts> p_;
};

} // namespace brillor
