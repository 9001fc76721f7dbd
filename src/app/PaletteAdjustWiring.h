#pragma once
// Presses, menus, the fine-adjust editor and the encoder wheels of the palette window in
// the running program: a press on a preset button applies it with an undo point, "UNDO"
// steps back, the buttons, tabs and background pop their menus, the slider re-applies a
// preset within its range, and the wheels turn the selected fixtures' channels by role.
// Smoke name "palette-adjust".

#include "engine/palettes/PaletteMenus.h"
#include "engine/palettes/PaletteWindowPorts.h"

#include <functional>
#include <memory>

namespace brillor {

class Context;
class DeskController;
class EncoderWheels;
class GroupsMenu;
class GroupsMenuView;
class OffsetEditor;
class PaletteAdjustViews;
class PaletteController;
class PaletteMenus;
class PaletteWheelsView;
class PaletteWindowView;
class PalettesMenuWiring;
class PresetPresses;
class PresetWindows;
class SaveSequenceWindows;
class StageView;
class Trash;
class VideoWindowService;
class WindowFactories;
class WizardController;

struct PaletteAdjustParts {
    Context& ctx;
    PaletteController& model;
    PaletteWindowView& window;
    PalettesMenuWiring& presets;
    PresetWindows& presetWindows;
    SaveSequenceWindows& saveSequence;
    StageView& stage;
    GroupsMenu& groups;
    GroupsMenuView& groupsView;
    DeskController& desk;
    Trash& trash;
    WindowFactories& windows;
    // The media output window; null: the Media tab's wheels adjust nothing.
    VideoWindowService* video = nullptr;
    // The sequence wizard while it is loaded, else null (or unset): an applied shape or RGB
    // macro moves it on to its last page.
    std::function<WizardController*()> sequenceWizard;
};

class PaletteAdjustWiring final : public PaletteMenuPort, public PresetPressPort {
public:
    explicit PaletteAdjustWiring(PaletteAdjustParts parts);
    ~PaletteAdjustWiring() override;

    void install(WindowFactories& windows);

    EncoderWheels& wheels();
    OffsetEditor& editor();
    PresetPresses& presses();
    PaletteMenus& menus();
    // The wheels, the slider and the menus over the window; the views of the loaded window.
    PaletteWheelsView& wheelsView();
    PaletteAdjustViews* views() const;
    // PaletteMenuPort: the preset windows, the groups, the tool windows and the stage.
    void addPreset(const std::string& type, int32_t presetButtons) override;
    void updatePreset(const std::string& type, const std::string& preset) override;
    void editRepresentation(const std::string& type, const std::string& preset) override;
    void regenerate() override;
    void updateSequences() override;
    void saveSequence(int32_t playback) override;
    void deleteGroup(int32_t group) override;
    void renameGroup(int32_t group) override;
    void createGroup() override;
    void openTool(const std::string& name) override;
    void selectFixtureAlone(int32_t fixture) override;
    // PresetPressPort: the menus, the groups, the sequence wizard, the prompter, the presets.
    void popMenu(PaletteMenu menu, int32_t index) override;
    void createNew(PaletteTabButton tab) override;
    void selectGroup(int32_t group, bool add) override;
    bool wizardActive() const override;
    void wizardDone() override;
    void tell(const std::string& message) override;
    std::optional<clsMinMax> mouseWheelProperties(std::string& name) override;

private:
    struct Parts;
    std::unique_ptr<Parts> p_;
};

} // namespace brillor
