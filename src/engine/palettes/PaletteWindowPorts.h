#pragma once
// What the palette window's model asks of the program around it, one port per peer: the
// window that shows it, the presets it applies to the stage's selection, the encoder wheels
// and the fine-adjust slider, the control wing's lights, and the parts that bring the
// content of the tabs that are not preset pages (faders, joystick, groups and live, the
// effect and media tabs).

#include "engine/core/StandInSeat.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace brillor {

class FadersTab;
class FixtureCommands;
class clsEvent;

class PaletteWindowPort {
public:
    virtual ~PaletteWindowPort() = default;
    // Shows the window, making it when needed.
    virtual void showWindow() = 0;
    // The mouse wheel to the encoder wheel or slider under the last hovered point; whether
    // one took it.
    virtual bool wheelToControls(int32_t keys, int32_t rotation) = 0;
    // The colour dialog: a colour number from the initial one; none when cancelled.
    virtual std::optional<int32_t> askColour(int32_t initial) = 0;
};

class PalettePresetsPort {
public:
    virtual ~PalettePresetsPort() = default;
    // Whether fixture n is selected on the stage.
    virtual bool isSelected(int32_t fixture) const = 0;
    // Applies a preset (a colour number's text for a colour) to the selection live.
    virtual void executePreset(std::string& name, int32_t overRideValue, bool addWhiteAmber) = 0;
    // Whether the presets of the current step are outlined: while programming.
    virtual bool programmingMode() const = 0;
    // Builds the palette categories and writes the generated preset files of the show.
    virtual void regeneratePalettes() = 0;
};

class PaletteWheelsPort {
public:
    virtual ~PaletteWheelsPort() = default;
    // The fine-adjust slider and the step-shift box are put away (a tab opens).
    virtual void hideOffsetEditor() = 0;
    virtual void assignEncoderWheelChannels() = 0;
    virtual void setWheelValuesFromValuemem() = 0;
    virtual void showEncoderWheels(bool shown) = 0;
};

class PaletteWingLightsPort {
public:
    virtual ~PaletteWingLightsPort() = default;
    // The wing's tab light.
    virtual void turnMidiDisplay(int32_t note) = 0;
    // The wing's wheel-area lights for a mode ("palettes", "joystick"; empty: out).
    virtual void showActiveWheels(const std::string& mode) = 0;
    // The Faders tab opening on the wing: its bank key lit, then the faders numbered.
    virtual void wingFaderBankLit() = 0;
    virtual void numberWingFaders() = 0;
};

class PaletteFadersPort {
public:
    virtual ~PaletteFadersPort() = default;
    // The faders built for the selection (in place: the fixture stepped).
    virtual void readInFadersForCurrentFixture(bool noLoad) = 0;
    // The faders follow the live levels.
    virtual void fadersFollow(bool firstTime) = 0;
    // The mouse wheel to the active fader.
    virtual void wheelToFaders(int32_t rotation) = 0;
    // The faders and the bottom row's fixture commands; null while they are not made.
    virtual FadersTab* fadersTab() = 0;
    virtual FixtureCommands* fixtureCommands() = 0;
};

class JoystickTabPort {
public:
    virtual ~JoystickTabPort() = default;
    virtual void openJoystickTab() = 0;
    // The pad follows the selected fixtures' positions.
    virtual void joystickFollow(bool loadTheIcons) = 0;
    // The movement-shape controls.
    virtual void setShapeSpeed(int32_t speed) = 0;
    virtual void loadShapeDataFromPreset(const clsEvent& event) = 0;
    // The desk's play gives the shape generator the step range of the running steps.
    virtual void setShapeStepRange(int32_t first, int32_t last) = 0;
    // A shape being sized or re-centred on the pad, which a fade from the current look keeps.
    virtual bool shapeEditing() const = 0;
};

class GroupsLiveTabsPort {
public:
    virtual ~GroupsLiveTabsPort() = default;
    // Whether the Groups menu checks a group.
    virtual bool groupChecked(int32_t group) const = 0;
    // The stage's command line made ready for a group number.
    virtual void setGroupCommand() = 0;
    // The LIVE! tab's buttons from the live playbacks; its switch (button 0) pressed; a live
    // playback's button cleared.
    virtual void readInLivePlaybacks() = 0;
    virtual void pressLiveSwitch() = 0;
    virtual void clearLivePreset(int32_t index) = 0;
    // Live mode, which the desk switches and the playbacks ask.
    virtual void setLiveMode(bool live) = 0;
    virtual bool liveMode() const = 0;
};

class PaletteEffectTabsPort {
public:
    virtual ~PaletteEffectTabsPort() = default;
    // The M FX and RGB FX tabs' library buttons, the Media tab opened on the show's media.
    virtual void readInShapeShortcuts() = 0;
    virtual void readInRGBEffects() = 0;
    // The profile file of a button on the RGB FX tab (empty for none); an RGB profile opened
    // in its editor.
    virtual std::filesystem::path rgbProfileFile(int32_t index) const = 0;
    virtual void openRgbProfile(const std::filesystem::path& profile) = 0;
    virtual void openMediaTab() = 0;
    // Their presses: a shape run (appended to the running ones), an RGB effect run, a media
    // button's label or picture; the files behind a shape and a media button.
    virtual void runShapeShortcut(int32_t index, bool append) = 0;
    virtual void runRGBEffect(int32_t index) = 0;
    virtual void mediaPress(int32_t index, bool picture) = 0;
    virtual std::filesystem::path shapeFile(int32_t index) const = 0;
    virtual std::filesystem::path mediaFile(int32_t index) const = 0;
    // The create-new button of the M FX tab (the movement-effect tool) and of the Media tab
    // (media files copied in).
    virtual void openMovementEffectTool() = 0;
    virtual void copyInMediaFiles() = 0;
    // The matrix editor opened on the stage's current layer above the other windows, and
    // hidden again when a tab clears its buttons.
    virtual void openMatrixEditor() = 0;
    virtual void hideMatrixEditor() = 0;
};

// The peers the palette window's model reaches. The presets' peer stands for the model's
// life; the others are windows made after the model, which sit in their seats while they
// stand; a free seat's calls go to the stand-in it was made with.
struct PalettePeers {
    StandInSeat<PaletteWindowPort> window;
    PalettePresetsPort& presets;
    StandInSeat<PaletteWheelsPort> wheels;
    StandInSeat<PaletteWingLightsPort> wingLights;
    StandInSeat<PaletteFadersPort> faders;
    StandInSeat<JoystickTabPort> joystick;
    StandInSeat<GroupsLiveTabsPort> groupsLive;
    StandInSeat<PaletteEffectTabsPort> effectTabs;
};

} // namespace brillor
