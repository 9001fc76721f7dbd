#pragma once
// The sequence wizard's page machine: it leads the operator through building a chase on a
// free playback with the palette window (group, lights on, colour, gobo, fade time, shape
// or RGB macro), shows the result, optionally adds a media file and switches crossfading,
// and hands over to the Save Sequence Button dialog. The looks themselves are made by the
// palette window and the tools; the wizard only sequences pages and chooses the playback.

#include "engine/core/Notice.h"
#include "engine/core/Prompter.h"
#include "engine/mainwindow/PlaybackOperations.h"
#include "engine/show/MainState.h"
#include "engine/show/PaletteWindowService.h"
#include "engine/show/ShowState.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace brillor {

// What the wizard asks of the windows around it besides the palette window.
class SequenceWizardPort {
public:
    virtual ~SequenceWizardPort() = default;
    // The fixture's stage icon is selected.
    virtual bool isSelected(int32_t fixture) const = 0;
    // Lights-on on the selection.
    virtual void turnOnLights(bool forceCenter) = 0;
    // The Save Sequence Button dialog for the playback the wizard built.
    virtual void showSaveSequenceButton(int32_t playback) = 0;
    // The button page places the new button.
    virtual void setFlashButton() = 0;
    // The wizard window closes.
    virtual void unload() = 0;
    // The audio trigger's metronome stops.
    virtual void stopMetronome() = 0;
};

struct WizardServices {
    ShowState& show;
    MainState& main;
    PlaybackOperations& playbacks;
    Prompter& prompter;
    // Its tabs, whether the movements tab is open, and its shape speed (0..100).
    PaletteWindowService& palette;
    SequenceWizardPort& windows;
    std::filesystem::path programFolder;
};

class WizardController {
public:
    static constexpr int32_t kSliderMaximum = 5000; // the playbacks' fade-time slider: 3 seconds
    static const char* const kWelcome;
    static const char* const kMediaTitle;

    explicit WizardController(WizardServices services) : s_(std::move(services)) {}

    // The window is loaded: the welcome page.
    void load();
    void cmdNext_Click();
    void cmdBack_Click();
    // The palette window moves the wizard on (8 after a shape or an RGB macro).
    void recieveStateChange(int32_t TheNewState);
    void cmdFadeScenes_Click();
    void cmdAddVideoFile_Click();
    // The fade slider (0..kSliderMaximum).
    void sliderChange(int32_t value);
    void sliderScroll(int32_t value);
    void sliderMouseDown() { s_.main.mouseDownOnFade = true; }
    void sliderMouseUp() { s_.main.mouseDownOnFade = false; }
    void unloaded() { wizardActive = false; }

    // The fade slider, its two labels and its backing shown or hidden together (the view
    // redraws them with the page).
    void showFadeControls() { fadeControlsVisible = true; }
    void hideFadeControls() { fadeControlsVisible = false; }
    // Whether a selected placed fixture has a pan channel / is an RGB fixture.
    bool selectionHasPanTilt() const { return selectionHas(false); }
    bool selectionHasRgbFixture() const { return selectionHas(true); }
    // The palette window's tab commands the pages use.
    void cmdGroups_Click() { openTab(PaletteTab::Groups); }
    void cmdUser_Click() { openTab(PaletteTab::Faders); }
    void cmdColor_Click() { openTab(PaletteTab::Color); }
    void cmdGobo_Click() { openTab(PaletteTab::Gobo); }
    void cmdMovements_Click() { openTab(PaletteTab::Movements); }
    void cmdRGB_Click() { openTab(PaletteTab::Rgb); }

    // "0.00 Seconds" and "<n>BPM" of a slider value.
    static std::string fadeTimeText(int32_t value);
    static std::string bpmText(int32_t value);

    // The view's state.
    int32_t wizardPage = 0;
    bool wizardActive = false;
    std::string instructions;
    std::string nextCaption = "Next";
    std::string backCaption = "Back";
    bool mediaButtonsVisible = false; // "Add Media File To Sequence" and "Fade Scenes"
    bool fadeControlsVisible = false;
    bool mediaLabelVisible = false;
    std::string mediaFileName;
    bool fadeScenesRed = true;
    int32_t sliderValue = 0;
    std::string fadeTimeLabel = "1:00 Seconds";
    std::string bpmLabel = "120 BPM";
    // Raised on every change: the view redraws from the state above.
    Notice<> changed;

private:
    void showWizardPage();
    void pickWizardPlayback();
    bool selectionHas(bool rgb) const;
    void recordWhenEmpty();
    void openTab(PaletteTab tab);
    void notify()
    {
        changed.raise();
    }

    WizardServices s_;
};

} // namespace brillor
