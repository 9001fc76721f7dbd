/*
 * Provides one object that can fill the seven replaceable seats of PalettePeers, so the palette
 * window's model can call its peers before their windows are made. Commands return without effect,
 * and queries return false, null, nullopt or an empty path. The object holds no state, so nothing
 * sent to it is remembered: liveMode() stays false after setLiveMode(true). The presets' port is
 * not covered and has to come from the caller.
 */
#pragma once

#include "engine/palettes/PaletteWindowPorts.h"

namespace brillor {

// The palette window's peers while their windows are not there: every call does nothing and
// every question answers no (no colour, no file, no faders).
class PalettePeersStandIn final : public PaletteWindowPort,
                                  public PaletteWheelsPort,
                                  public PaletteWingLightsPort,
                                  public PaletteFadersPort,
                                  public JoystickTabPort,
                                  public GroupsLiveTabsPort,
                                  public PaletteEffectTabsPort {
public:
    // The seats over it, with the presets' peer that stands for the model's life.
    PalettePeers peers(PalettePresetsPort& presets)
    {
        // The initialisers follow the member order of PalettePeers: window, presets, then the six
        // other seats, where each *this binds as the port of its seat. The seats and the presets
        // reference point at objects owned elsewhere, so this object and presets must outlive the
        // result.
        return PalettePeers{*this, presets, *this, *this, *this, *this, *this, *this};
    }

    void showWindow() override {}
    bool wheelToControls(int32_t, int32_t) override { return false; }
    // Reads to the caller as a cancelled colour dialog.
    std::optional<int32_t> askColour(int32_t) override { return std::nullopt; }
    void hideOffsetEditor() override {}
    void assignEncoderWheelChannels() override {}
    void setWheelValuesFromValuemem() override {}
    void showEncoderWheels(bool) override {}
    void turnMidiDisplay(int32_t) override {}
    void showActiveWheels(const std::string&) override {}
    void wingFaderBankLit() override {}
    void numberWingFaders() override {}
    void readInFadersForCurrentFixture(bool) override {}
    void fadersFollow(bool) override {}
    void wheelToFaders(int32_t) override {}
    // Null is a permitted answer of the port, so callers have to test the pointer before using it.
    FadersTab* fadersTab() override { return nullptr; }
    FixtureCommands* fixtureCommands() override { return nullptr; }
    void openJoystickTab() override {}
    void joystickFollow(bool) override {}
    void setShapeSpeed(int32_t) override {}
    void loadShapeDataFromPreset(const clsEvent&) override {}
    void setShapeStepRange(int32_t, int32_t) override {}
    bool shapeEditing() const override { return false; }
    bool groupChecked(int32_t) const override { return false; }
    void setGroupCommand() override {}
    void readInLivePlaybacks() override {}
    void pressLiveSwitch() override {}
    void clearLivePreset(int32_t) override {}
    void setLiveMode(bool) override {}
    bool liveMode() const override { return false; }
    void readInShapeShortcuts() override {}
    void readInRGBEffects() override {}
    std::filesystem::path rgbProfileFile(int32_t) const override { return {}; }
    void openRgbProfile(const std::filesystem::path&) override {}
    void openMediaTab() override {}
    void runShapeShortcut(int32_t, bool) override {}
    void runRGBEffect(int32_t) override {}
    void mediaPress(int32_t, bool) override {}
    std::filesystem::path shapeFile(int32_t) const override { return {}; }
    std::filesystem::path mediaFile(int32_t) const override { return {}; }
    void openMovementEffectTool() override {}
    void copyInMediaFiles() override {}
    void openMatrixEditor() override {}
    void hideMatrixEditor() override {}
};

} // namespace brillor
