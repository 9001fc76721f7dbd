#pragma once
// What the palette window's model asks of the program around it, answered by the modules
// of the running program: the stage's selection, the presets menu and the preset windows,
// and the palette window's own parts (the window, the wheels, the wing's lights, the
// Faders, Joystick, Groups, LIVE!, effect and media tabs). The model is made before those
// modules: each is looked up when the model calls; while it is not made (or once it has
// begun to go), its calls do nothing and its questions answer false.

#include "engine/mainwindow/PlaybackRegistry.h"
#include "engine/palettes/PaletteWindowPorts.h"

#include <memory>

namespace brillor {

class PaletteWindows;
class ProgrammingTools;
class StageView;
class TopBar;

// The modules the palette window's model reaches, each null until it is made.
struct PaletteWindowsModules {
    const std::unique_ptr<ProgrammingTools>& tools;        // the presets menu, the preset windows
    const std::unique_ptr<PaletteWindows>& paletteWindows; // the palette window and its tabs
};

class PaletteWindowsHooks final : public PaletteWindowPort,
                                  public PalettePresetsPort,
                                  public PaletteWheelsPort,
                                  public PaletteWingLightsPort,
                                  public PaletteFadersPort,
                                  public JoystickTabPort,
                                  public GroupsLiveTabsPort,
                                  public PaletteEffectTabsPort,
                                  public PaletteLiveModePort {
public:
    // The top bar answers whether the program is in programming mode.
    PaletteWindowsHooks(StageView& stage, const TopBar& topBar, PaletteWindowsModules modules)
        : stage_(stage), topBar_(topBar), modules_(modules)
    {
    }

    PalettePeers peers() { return PalettePeers{*this, *this, *this, *this, *this, *this, *this, *this}; }

    // The show's and the patch windows' calls into the palette window and the preset
    // windows: the Color tab opened, the open tab's buttons shown again, a new show's
    // palettes generated; and whether the palette's presets feed live playbacks.
    void openColourTab();
    void refreshButtons();
    void createPalettes();
    bool liveMode() const;
    // PaletteLiveModePort.
    bool paletteLiveMode() const override { return liveMode(); }

    // PaletteWindowPort.
    void showWindow() override;
    bool wheelToControls(int32_t keys, int32_t rotation) override;
    std::optional<int32_t> askColour(int32_t initial) override;
    // PalettePresetsPort. The window outlines the presets of the current step only in
    // programming mode.
    bool isSelected(int32_t fixture) const override;
    void executePreset(std::string& name, int32_t overRideValue, bool addWhiteAmber) override;
    bool programmingMode() const override;
    void regeneratePalettes() override;
    // PaletteWheelsPort.
    void hideOffsetEditor() override;
    void assignEncoderWheelChannels() override;
    void setWheelValuesFromValuemem() override;
    void showEncoderWheels(bool shown) override;
    // PaletteWingLightsPort.
    void turnMidiDisplay(int32_t note) override;
    void showActiveWheels(const std::string& mode) override;
    void wingFaderBankLit() override;
    void numberWingFaders() override;
    // PaletteFadersPort.
    void readInFadersForCurrentFixture(bool noLoad) override;
    void fadersFollow(bool firstTime) override;
    void wheelToFaders(int32_t rotation) override;
    FadersTab* fadersTab() override;
    FixtureCommands* fixtureCommands() override;
    // JoystickTabPort.
    void openJoystickTab() override;
    void joystickFollow(bool loadTheIcons) override;
    void setShapeSpeed(int32_t speed) override;
    void loadShapeDataFromPreset(const clsEvent& event) override;
    // GroupsLiveTabsPort.
    bool groupChecked(int32_t group) const override;
    void setGroupCommand() override;
    void readInLivePlaybacks() override;
    void pressLiveSwitch() override;
    void clearLivePreset(int32_t index) override;
    // PaletteEffectTabsPort.
    void readInShapeShortcuts() override;
    void readInRGBEffects() override;
    std::string rgbProfileName(int32_t index) const override;
    void openRgbProfile(const std::filesystem::path& profile) override;
    void openMediaTab() override;
    void runShapeShortcut(int32_t index, bool append) override;
    void runRGBEffect(int32_t index) override;
    void mediaPress(int32_t index, bool picture) override;
    std::filesystem::path shapeFile(int32_t index) const override;
    std::filesystem::path mediaFile(int32_t index) const override;
    void openMovementEffectTool() override;
    void copyInMediaFiles() override;
    void openMatrixEditor() override;
    void hideMatrixEditor() override;

private:
    // The palette window's module while it is up, else null.
    PaletteWindows* windows() const;

    StageView& stage_;
    const TopBar& topBar_;
    PaletteWindowsModules modules_;
};

} // namespace brillor
