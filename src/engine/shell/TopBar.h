#pragma once
// The top bar's state: which screen is shown, the mode, layer and page buttons with their
// colours, the clock, the bar's height. It answers the calls the rest of the program makes
// on the top bar (start-up, user mode, the output tick's clock, the MIDI inputs); the mode
// switches themselves are ModeSwitches', which it hands those calls to. The window draws
// this state and reports clicks.

#include "engine/core/Notice.h"
#include "engine/core/Seat.h"
#include "engine/output/TopBarClock.h"
#include "engine/patch/LayerButtonsPort.h"
#include "engine/programmer/ProgramWarningCloser.h"
#include "engine/programmer/ProgrammingModePort.h"
#include "engine/programmer/WingLightsPort.h"
#include "engine/shell/ShellLayout.h"
#include "engine/shell/TopBarButtonsPort.h"
#include "engine/show/PreferencesServices.h"
#include "engine/show/TopBarService.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace brillor {

class MidiInputs;

class DualMode;
class ModeSwitches;

class TopBar : public TopBarService,
               public TopBarClock,
               public MidiInputService,
               public LayerButtonsPort,
               public ProgrammingModePort,
               public WingLightsPort,
               public ProgramWarningCloser {
public:
    static constexpr int32_t kShownColour = 0x404000;    // red, green, blue 0, 64, 64
    static constexpr int32_t kOtherModeColour = 0x808080; // 128, 128, 128
    static constexpr int32_t kLayerColour = 0xC0C0C0;     // 192, 192, 192
    static constexpr int kLayerButtons = 21;
    static constexpr int kViewButtons = 10; // views with a button when programming starts

    struct LayerButton {
        std::string caption;
        bool visible = false;
        int32_t colour = kLayerColour;
    };

    TopBar();

    // Lays the bar out for the screen (twips), console mode taking 0.14 of its height.
    void load(double screenWidth, double screenHeight, bool console);
    const BarGeometry& geometry() const { return bar_; }
    // The bar's height in twips; the windows placed under it read it.
    double barHeight() const { return bar_.height; }
    bool console() const { return console_; }

    // The switches that act for the mode buttons; the dual-view test.
    void attach(ModeSwitches* switches, DualMode* dual)
    {
        switches_ = switches;
        dual_ = dual;
    }

    // --- State the switches write and the window draws.
    bool programingMode = false;
    int32_t currentLayerIndex = 0;
    std::array<LayerButton, kLayerButtons> layers;
    int32_t playbackModeColour = kOtherModeColour;
    int32_t programmingModeColour = kOtherModeColour;
    bool playbackButtonEnabled = true;
    bool programmingButtonEnabled = true;
    bool pageButtonsVisible = false;
    // The page buttons stand in the top row (dual view).
    bool pageButtonsTopRow = false;
    bool blackoutVisible = true;
    // The sequence window is laid out on the second monitor.
    bool dualViewMode = false;
    double barWidth = 0;

    // Every layer button silver; with a name, the first button from 1 on with that caption
    // (exact) dark teal. Button 0 is never matched by name.
    void changeButtonColors(const std::string& layer) override;
    // Hides layer buttons 1 to 20; button 0 keeps its state.
    void unloadLayers();
    // The shown layer buttons: those before the first hidden one (at least 1).
    int32_t shownLayers() const;

    // --- Clock.
    // The time of day as hour (0 to 23) and minute; null: the clock is left as it is.
    std::function<std::pair<int, int>()> timeOfDay;
    void showTime() override;
    void showTime(int hour, int minute);
    const std::string& clockText() const { return clockText_; }
    bool clockVisible() const { return clockVisible_; }
    int64_t clockWrites() const { return clockWrites_; }

    // The window redraws after each change of state.
    Notice<> changed;
    void notify() { changed.raise(); }

    // --- TopBarService.
    bool dualMode() override;
    void programmingMode() override;
    void playbackMode() override;
    void switchSoftwareMode() override;
    bool controlWingConnected() override;
    void setProgrammingModeEnabled(bool enabled) override;

    // Each switch once its bar state is set: the sequence-button window is shown and laid
    // out by playback mode, hidden by programming mode unless dual view holds it.
    Notice<> programmingModeEntered, playbackModeEntered;

    // The command row's buttons the hot keys and the stage press, while the row stands.
    Seat<TopBarButtonsPort> buttons;
    // The stage's warning and view buttons go to the command row while it stands.
    void showProgramWarning() override;
    void refreshCurrentLayer() override;
    // The desk's wing lights and its CLEAR ALL reach the command row too.
    void switchWingButton(const std::string& name, bool on) override;
    void unloadProgramWarning() override;
    // The wing keys that program enter programming mode on their own.
    bool inProgrammingMode() const override { return programingMode; }
    void switchToProgrammingMode() override { programmingMode(); }

    // --- MIDI inputs.
    // The inputs the top bar opens and closes, while the MIDI module is up.
    Seat<MidiInputs> midiInputs;
    // Lists the input devices in place of midiInputs (a test's list); null: midiInputs'.
    std::function<std::vector<std::string>()> midiInDevices;
    std::vector<std::string> getMidiInDevices() override;
    void closeMIDI() override;
    void initMidi() override;

private:
    BarGeometry bar_;
    bool console_ = false;
    std::string clockText_;
    bool clockVisible_ = false;
    int64_t clockWrites_ = 0;
    ModeSwitches* switches_ = nullptr;
    DualMode* dual_ = nullptr;
};

} // namespace brillor
