#pragma once
// What the palette window's model asks of the program around it: the stage's selection,
// the top bar's mode, and, through seats, the preset windows and the palette window's own
// parts (the window, the wheels, the wing's lights, the Faders, Joystick, Groups, LIVE!,
// effect and media tabs). The model is made before the modules that show them, which sit
// in their seats while they stand; while a seat is free its calls do nothing and its
// questions answer false.

#include "engine/core/Seat.h"
#include "engine/mainwindow/PlaybackRegistry.h"
#include "engine/palettes/PaletteWindowPorts.h"
#include "ui/show/ShowPalettesPort.h"

namespace brillor {

class JoystickTabWiring;
class PaletteAdjustWiring;
class PaletteEffectTabsWiring;
class PaletteFadersWiring;
class PaletteTabsWiring;
class PaletteWindowWiring;
class PaletteWingWiring;
class StageView;
class TopBar;

// The preset windows: the palettes a new show generates, the presets a palette applies.
class PalettePresetWindowsPort {
public:
    virtual ~PalettePresetWindowsPort() = default;
    virtual void createPalettes() = 0;
    virtual void regeneratePalettes() = 0;
    virtual void executePreset(std::string& name, int32_t overRideValue, bool addWhiteAmber) = 0;
};

// The palette window's parts while its module stands.
class PaletteWindowsPort {
public:
    virtual ~PaletteWindowsPort() = default;
    virtual PaletteWindowWiring& paletteWindow() = 0;
    virtual PaletteFadersWiring& paletteFaders() = 0;
    virtual PaletteAdjustWiring& paletteAdjust() = 0;
    virtual JoystickTabWiring& joystickTab() = 0;
    virtual PaletteTabsWiring& paletteTabs() = 0;
    virtual PaletteEffectTabsWiring& paletteEffectTabs() = 0;
    virtual PaletteWingWiring& paletteWing() = 0;
};

class PaletteWindowsHooks final : public PaletteWindowPort,
                                  public PalettePresetsPort,
                                  public PaletteWheelsPort,
                                  public PaletteWingLightsPort,
                                  public PaletteFadersPort,
                                  public JoystickTabPort,
                                  public GroupsLiveTabsPort,
                                  public PaletteEffectTabsPort,
                                  public PaletteLiveModePort,
                                  public ShowPalettesPort {
public:
    // The top bar answers whether the program is in programming mode.
    PaletteWindowsHooks(StageView& stage, const TopBar& topBar) : stage_(stage), topBar_(topBar) {}

    Seat<PalettePresetWindowsPort> presets;
    Seat<PaletteWindowsPort> windows;

    PalettePeers peers() { return PalettePeers{*this, *this, *this, *this, *this, *this, *this, *this}; }

    // The show's and the patch windows' calls into the palette window and the preset
    // windows: the Color tab opened, the open tab's buttons shown again, a new show's
    // palettes generated; and whether the palette's presets feed live playbacks.
    void openColourTab() override;
    void refreshButtons();
    void createPalettes() override;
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
    PaletteWindowsPort* parts() const { return windows.get(); }

    StageView& stage_;
    const TopBar& topBar_;
};

} // namespace brillor
