#pragma once
// The palette window's Faders tab and bottom row in the running program: the faders built
// for the stage's selection and following the live levels on the output tick, the property
// picker window below a fader, a click on a channel name opening its channel properties,
// the add-preset window ticking a moved channel, the mouse wheel, the control wing's and
// the desk's calls, and the four fixture commands. Smoke names "palette-faders" and
// "fader-properties".

#include "engine/palettes/FadersTab.h"
#include "engine/palettes/FixtureCommands.h"
#include "engine/palettes/PaletteWindowPorts.h"
#include "ui/palettes/PropertyPickerWindow.h"

#include <functional>
#include <memory>

namespace brillor {

class Context;
class DeskController;
class PaletteController;
class PaletteWindowView;
class PalettesMenuWiring;
class PatchDialogs;
class StageView;
class WindowFactories;
class frmAddPreset;

struct PaletteFadersParts {
    Context& ctx;
    PaletteController& model;
    PaletteWindowView& window;
    PalettesMenuWiring& presets;
    StageView& stage;
    DeskController& desk;
    PatchDialogs& patchDialogs;
    // The add-preset window while it exists.
    std::function<frmAddPreset*()> addPresetWindow;
};

class PaletteFadersWiring final : public PaletteFadersPort, public FadersWindowPort, public FixtureCommandsPort {
public:
    explicit PaletteFadersWiring(PaletteFadersParts parts);

    void install(WindowFactories& windows);
    FadersTab& faders() { return faders_; }
    FixtureCommands& commands() { return commands_; }
    // PaletteFadersPort.
    void readInFadersForCurrentFixture(bool noLoad) override;
    void fadersFollow(bool firstTime) override { faders_.updateDMXValueDisplay(firstTime); }
    void wheelToFaders(int32_t rotation) override { faders_.mouseWheel(rotation); }
    FadersTab* fadersTab() override { return &faders_; }
    FixtureCommands* fixtureCommands() override { return &commands_; }
    // FixtureCommandsPort: the palette window's undo point, the faders' mixer displays.
    void undoPoint() override;
    void updateColorMixerChannels() override;
    // FadersWindowPort: the palette window, the patch dialogs, the add-preset window, the stage.
    void fadersRebuilt() override;
    void fadersChanged() override;
    void showPicker(PropertyPicker& picker) override;
    void openChannelProperties(int32_t channel) override;
    void enableChannel(const std::string& channelName) override;
    void stageMouseUp() override;
    void pickerClosed() override;

private:
    PaletteFadersParts p_;
    FadersTab faders_;
    FixtureCommands commands_;
    PropertyPickerWindow picker_;
};

} // namespace brillor
