#pragma once
// Palette generation and the two preset windows in the running program: the palettes are
// generated on every patch, removal and New Show; Tools ▸ "Palettes" gains the add and
// update commands per palette, the regeneration of palettes and of the assigned sequences,
// and the preset-data list; "Create Preset From Current Look." answers the wing's note 42;
// the preset-data window opens from the desk's Edit menu, the Advanced dispatcher and a
// shortcut button's menu. Smoke names "add-preset" and "preset-data".

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

class QWidget;

namespace brillor {

class AddPresetModel;
class ButtonPages;
class Context;
class clsPalettePreset;
class PaletteController;
class PalettesMenuWiring;
class PlaybackControlViews;
class PrefrencesMenu;
class PresetDataModel;
class SequencePresetView;
class SaveSequenceWindows;
class StageView;
class WindowFactories;
class frmAddPreset;
class frmPlayBackManager;
class frmShowPresetData;

struct PresetWindowsParts {
    Context& ctx;
    frmPlayBackManager& window;
    StageView& stage;
    PaletteController& palettes;
    PalettesMenuWiring& palettesMenu;
    SaveSequenceWindows& saveSequence;
    PrefrencesMenu* advanced = nullptr;
    PlaybackControlViews* views = nullptr;
    // The programming desk's window, under which the preset-data window stands.
    QWidget* programming = nullptr;
    std::filesystem::path placementStore;
    // The pages: "Show Embedded Preset Data" of a button and a MASTER shortcut's right press
    // reach the preset-data window through their seat while the window stands.
    ButtonPages* pages = nullptr;
};

class PresetWindows {
public:
    explicit PresetWindows(PresetWindowsParts parts);
    ~PresetWindows();

    void install(WindowFactories& windows);

    // Tools ▸ Palettes ▸ <type> ▸ "Add Preset on Current Palette From CURRENT Look", with the
    // number of preset buttons of that page (its presets and the create button).
    frmAddPreset* clkAddPreset_Click(const std::string& type, int32_t presetButtons);
    // ▸ "Update / Save Preset USING Current Look" ▸ <preset>.
    frmAddPreset* clkPresetCurrentLook_Click(const std::string& type, const std::string& preset);
    // "Re-Generate Palette Files…": the question, then the regeneration by its answer.
    void clkCreatePalettesFiles_Click();
    // A new show: the generated palettes made anew.
    void createPalettes();
    // The palette window's Color tab on a show whose palette folders are missing: the
    // categories built and the generated preset files written.
    void regenerateMissingPalettes();
    // "Re-Create all assigned Sequences With updated Palete Preset information".
    int32_t updateSequences();
    // The desk's Edit ▸ "Show Embeded Preset Data": the live view when it has events.
    frmShowPresetData* clkShowPresetData_Click();
    // "Show Preset Data List": shows or hides the live view.
    void clkShowPresetDataList_Click();
    // A sequence button's "Show Embedded Preset Data" (the entry relative to Sequences).
    frmShowPresetData* clkViewPresetData_Click(const std::string& entry);

    // The palette window's preset object the windows write with.
    clsPalettePreset& preset();
    AddPresetModel& addModel();
    PresetDataModel& dataModel();
    // The preset-data window as the button pages and the MASTER Shortcuts panel reach it.
    SequencePresetView& sequenceView();
    frmAddPreset* addPresetWindow() const;
    frmShowPresetData* presetDataWindow() const;

private:
    struct Parts;
    // Shared so that the hooks it fills in the desk's and the playbacks' menus can see
    // whether it is still up.
    std::shared_ptr<Parts> p_;
};

} // namespace brillor
