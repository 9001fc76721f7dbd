#pragma once
// The programming desk's transport strip as a model: every control acts on the current
// playback through PlaybackOperations, and the strip's own state (toggle buttons and
// their colours, captions, sliders, the scene list and playback selector) lives here for
// the view to draw. The recording and scene commands of the strip are here too. Calls
// into other windows go through DeskWindowsPort and DeskClearAllPort; the models around
// it answer their own calls through DeskPeers.

#include "engine/programmer/FixtureClipboard.h"
#include "engine/programmer/GrandBlackoutPort.h"
#include "engine/programmer/PlaybackFixturesSelection.h"
#include "engine/programmer/ProgramWarningCloser.h"
#include "engine/programmer/WingLightsPort.h"
#include "engine/programmer/MetronomePort.h"
#include "engine/mainwindow/PlaybackDeskPort.h"
#include "engine/mainwindow/PlaybackFrontPort.h"
#include "engine/mainwindow/PlaybackOperations.h"
#include "engine/playback/PlaybackControls.h"
#include "engine/show/DeskPresetEvents.h"
#include "engine/show/ShowDeskPort.h"
#include "engine/show/MainState.h"
#include "engine/show/ShowState.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace brillor {

class Prompter;
class StageView;

// Windows colour numbers of the strip's buttons.
inline constexpr int32_t kDeskWhite = 16777215;
inline constexpr int32_t kDeskRed = 255;
inline constexpr int32_t kDeskBlack = 0;
inline constexpr int32_t kDeskDarkGrey = 4210752;
inline constexpr int32_t kDeskGreen = 49152;
inline constexpr int32_t kDeskOrange = 33023; // RGB(255, 128, 0)
inline constexpr int32_t kDeskBlue = 16711680;

// The windows around the strip that its commands reach.
class DeskWindowsPort {
public:
    virtual ~DeskWindowsPort() = default;
    // The desk's Save Sequence command (opens the Save Sequence Button dialog).
    virtual void SaveSeq_Click() = 0;
    // The clear-sequence question ("Are You Sure?") for the current playback.
    virtual void openClearQuestion() = 0;
    // The multi-button wizard opened in the given mode.
    virtual void openMultiWizard(const std::string& mode) = 0;
    // The Edit menu's "Show Embeded Preset Data".
    virtual void showPresetData() = 0;
    // Palette window: redraw the open tab, faders to the live levels, live mode.
    virtual void refreshPaletteButtons() = 0;
    virtual void updateDMXValueDisplay(bool force) = 0;
    virtual void setPaletteLiveMode(bool live) = 0;
    // Sequence buttons: the playing marks and the page shown.
    virtual void refreshCurrentlyPlaying() = 0;
    virtual void refreshPageOnly() = 0;
    // The shape generator's step range (1 .. step count of the current playback).
    virtual void setShapeStepRange(int32_t first, int32_t last) = 0;
    // The scheduler runs a relative-time schedule; its Stop button.
    virtual bool schedulerRelativeTime() = 0;
    virtual void stopScheduler() = 0;
};

// What CLEAR ALL empties or stops around the playbacks it clears.
class DeskClearAllPort {
public:
    virtual ~DeskClearAllPort() = default;
    // The sequence buttons forget the cleared playbacks' collections.
    virtual void removeAllButtonCollections() = 0;
    virtual void clearMedia() = 0;
    virtual void resetSubmasterSequences() = 0;
};

// The models the desk reaches directly; each is made before the desk and outlives it.
struct DeskPeers {
    StageView& stage;                      // CLEAR ALL clears its selection
    PlaybackFixturesSelection& selection;  // a chosen playback's fixtures become the selection
    PlaybackFrontPort& playbackWindows;    // the chosen playback's window comes in front
    WingLightsPort& wingLights;            // auto-follow lights the wing's auto-go key
    ProgramWarningCloser& programWarning;    // CLEAR ALL takes the warning away
    MetronomePort& metronome;              // CLEAR ALL stops it
};

// One item of a drop-down button: caption and the number it stands for (a playback
// number in the selector, a step number in the scene list).
struct DeskListItem {
    std::string caption;
    int32_t number = 0;
    bool operator==(const DeskListItem&) const = default;
};

// The strip's buttons with the pressed look; mouse down, click and mouse up reach them
// through DeskController::mouseDown, click and mouseUp, whether from the mouse, a hot key
// or the control wing (which press with the left button, no modifiers).
enum class DeskButton : int32_t {
    BTON,
    BT_OFf,
    cmdPause,
    StepFoward,
    StepPrevious,
    bt_store,
    cmdRecordAndAddScene,
    cmdSaveChanges,
    cmdCreateNew0,
    cmdCreateNew1,
    cmdCreateNew2,
    Count
};
inline constexpr std::size_t kDeskButtonCount = static_cast<std::size_t>(DeskButton::Count);

// The step label's font size: 8 points when the step before the colon is above 999.
int32_t stepNumberFontSize(const std::string& stepText);

class DeskController : public DeskStepPort, public PlaybackDeskPort, public GrandBlackoutPort, public ShowDeskPort {
public:
    DeskController(ShowState& show, MainState& main, PlaybackOperations& operations, DeskPresetEvents& events,
                   Prompter& prompter, DeskWindowsPort& windows, DeskClearAllPort& clearAll, DeskPeers peers);
    ~DeskController();
    DeskController(const DeskController&) = delete;
    DeskController& operator=(const DeskController&) = delete;

    // --- Strip state for the view ---
    std::string cmdAllPlaybacksCaption = "1";
    bool lockDown = false;
    int32_t lockColour = kDeskDarkGrey;
    bool blackoutDown = false;
    int32_t blackoutColour = kDeskWhite;
    std::string blindCaption = "Blind Off:";
    int32_t blindColour = kDeskWhite;
    std::string reverseCaption = "Forward";
    // PAUSE is red while the playback its press paused stands paused and is the current one;
    // else it has the look of the desk's other buttons. The pause ends when that playback
    // runs again (by any press), stops, or holds another sequence or none (a load, CLEAR ALL,
    // the show's close).
    int32_t pauseColour();
    int32_t snapshotColour = kDeskDarkGrey;
    std::string saveChangesCaption = "Save Sequence As Button";
    std::string stopToolTip = "Stop Current Playback";
    int32_t fadeSlider = 0; // 0..kFadeSliderMax, as the playback's own slider
    static constexpr int32_t kFadeSliderMax = kFadeTimeFullScale;
    bool useFadetime = false; // "FADETIME Overide"
    bool fadeScenes = true;   // "  Fade Scenes"
    int32_t dimmer = 100;
    std::string dimmerCaption = "Playback Dimmer";
    int32_t dimmerGrey = 250;
    int32_t blackoutLabelForeColour = kDeskWhite;
    // True while the scene-name box is being typed in: hot keys stay off.
    bool editingSceneName = false;
    // The text of the scene-name box.
    std::string sceneNameBox;

    // --- The pressed buttons ---
    // Mouse down: the pressed look (and Stop); click: the button's action; mouse up: the
    // look back (and Play).
    void mouseDown(DeskButton b, int32_t button = 1, int32_t shift = 0);
    void click(DeskButton b);
    void mouseUp(DeskButton b, int32_t button = 1, int32_t shift = 0);
    bool pressed(DeskButton b) const { return pressed_[static_cast<std::size_t>(b)]; }
    int32_t buttonTheme(DeskButton b) const { return theme_[static_cast<std::size_t>(b)]; }
    // "Save Sequence As Button" takes clicks only while enabled (not while locked).
    bool saveEnabled() const { return main_.deskStrip.buttonsEnabled; }

    // --- Caption and display ---
    // The caption of the current playback; also sets the lock, blackout, blind and reverse
    // buttons from it.
    std::string returnSequenceNameForCurrentChaser();
    // The caption goes onto the playback button.
    void refreshCaption() { cmdAllPlaybacksCaption = returnSequenceNameForCurrentChaser(); }
    // What a show's load and clear ask of the desk.
    void clearSequenceDetails() override { clearQuestionConfirmed(); }
    void showCurrentPlaybackName() override { refreshCaption(); }
    void pressNewPlayback() override { cmdCreateNew_Click(0); }

    // --- Transport ---
    void play(int32_t n, bool start);
    void BTON_MouseUp();
    void BT_OFf_MouseDown(int32_t button);
    void stopchase(int32_t button, bool fromChase);
    // Lock mode: only mouse button 1 with Shift alone.
    void cmdAllPlaybacks_MouseDown(int32_t button, int32_t shift);
    void cmdPause_Click();
    void StepFoward_Click() override;
    void StepPrevious_Click() override;
    void cmdReverse_Click();
    void cmdAutoFollow_MouseUp();
    void cmdBlind_MouseDown(int32_t button);
    void cmdBlackOut_MouseUp();
    void cmdShowProperties_Click();

    // --- Lists ---
    // The visible playback windows in list order: window caption and playback number.
    std::vector<DeskListItem> playbackSelectorItems();
    void choosePlayback(int32_t playbackNumber);
    // Steps 1..count of the current playback: trimmed name followed by the number with its
    // sign blank; the number is the step.
    std::vector<DeskListItem> sceneListItems() const;
    void chooseScene(int32_t step);
    void updateLoadedPlaybackCollection();

    // --- Boxes and sliders ---
    // Text typed into time box index (0..5): taken into the box's value (what recording and
    // Play read) when the boxes accept it, a time of 0..1000 s or, in box 5, a step number;
    // otherwise the box keeps the value it had before the typing. Returns whether it was
    // taken.
    bool txtfadeTime_Change(int32_t index, const std::string& text);
    // The typing in a time box ended (Enter, or the box was left): false when the box does
    // not take the text, which then stores nothing; the box shows its value again and
    // tellNotANumber tells the operator.
    bool txtfadeTime_Entered(int32_t index, const std::string& text);
    void tellNotANumber();
    void txtSequenceDetails_Change(const std::string& text);
    // The engine's scene name into the box, unless the operator is typing in it.
    void updateSequenceDetails(const std::string& text);
    void sldrFadetime_MouseDown();
    void sldrFadetime_MouseUp() { main_.mouseDownOnFade = false; }
    void sldrFadetime_Change(int32_t value);
    void setFadeTimeSlider(int32_t value);
    void chkUseFadetime_Click(bool ticked);
    void chkFade_Click(bool ticked);
    // The operator moved the dimmer; dimmerChanged when code moved it.
    void sldrDimmer_Scroll(int32_t value);
    void sldrDimmer_Change(int32_t value);

    // --- What the playbacks tell the strip ---
    void setDeskDimmer(int32_t percent) override { sldrDimmer_Change(percent); }
    void showDeskStep(std::string_view text) override { main_.deskStrip.stepNumber = std::string(text); }
    void reapplyDeskFadeTime() override { sldrFadetime_Change(fadeSlider); }
    // A playback window's Clear on the current playback: the desk's stop releases that
    // playback's channels (record marks off, sent again) without stopping anything else.
    void playbackClearPressed(int32_t playbackNumber) override;

    // --- Recording and scene commands ---
    void bt_store_Click();
    void cmdRecordAndAddScene_Click();
    void autoRecord();
    void cmdSaveChanges_Click();
    void cmdUpdateCurrentSequence_Click();
    // 0 NEW Playback, 1 Clear Current PB, 2 CLEAR ALL.
    void cmdCreateNew_Click(int32_t index);
    void clearsequence_Click();
    // The clear question was answered OK: the desk's preset events go with the sequence.
    void clearQuestionConfirmed();
    void cmdSaveMulti_Click();
    void cmdBPM_MouseDown(int32_t button);
    void cmdBPM_MouseUp() { snapshotColour = kDeskDarkGrey; }
    void lblBlackout_Click();
    void lblBlackout_MouseMove() { blackoutLabelForeColour = kDeskBlue; }
    bool returnGrandBlackoutState() const { return main_.grandBlackout; }
    // The grand master's blackout is the desk's.
    bool blackoutOn() const override { return returnGrandBlackoutState(); }
    void toggleBlackout() override { lblBlackout_Click(); }
    // Edit menu.
    void copyscene_Click() { ops_.copyscene(show_.currentPlayback); }
    void pastescene_Click() { ops_.pastescene(show_.currentPlayback); }
    void insertscene_Click() { ops_.insertscene(show_.currentPlayback, false); }
    void clkInsertBlackoutScene_Click() { ops_.insertscene(show_.currentPlayback, true); }
    void removescene_Click() { ops_.deleteScene(show_.currentPlayback); }
    void clkShowPresetData_Click();

    // The pressed look of skinned buttons: one saved colour for the whole program.
    int32_t changeButtonColor(int32_t themeColour);
    int32_t changeButtonColorBack() const { return static_cast<int32_t>(main_.savedButtonColor); }

    ShowState& show() { return show_; }
    MainState& mainState() { return main_; }
    const MainState& mainState() const { return main_; }
    PlaybackOperations& operations() { return ops_; }
    DeskWindowsPort& windows() { return windows_; }

private:
    void captureLiveLookInCurrentChaser();
    // The playback the desk's PAUSE paused, with the sequence it held then.
    struct Paused {
        int32_t playback = 0;
        std::string file;
    };
    std::optional<Paused> paused_;
    // Playback 1 and every visible playback toggled from the given state, each window once.
    void blackOutAll(bool stateBefore);

    std::array<bool, kDeskButtonCount> pressed_{};
    // Per time box, its value when the operator began typing in it; none while not typing.
    std::array<std::optional<std::string>, 6> typingFrom_{};
    std::array<int32_t, kDeskButtonCount> theme_{};

    ShowState& show_;
    MainState& main_;
    PlaybackOperations& ops_;
    DeskPresetEvents& events_;
    Prompter& prompter_;
    DeskWindowsPort& windows_;
    DeskClearAllPort& clearAll_;
    DeskPeers peers_;
    Subscription motionFade_;
};

} // namespace brillor
