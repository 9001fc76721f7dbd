#pragma once
// The palette window ("Control Palette") as a model: which of its sixteen tabs is open, the
// preset buttons of an open property tab for the selection of the moment, the outlines and
// texts over them, the places the operator dragged them to, the colour picker, and the
// layouts of the tab bar and the bottom button row. The window is a view over it; every
// other window reaches it through PaletteWindowService, the output tick through
// PaletteFollower. It keeps the window's preset engine object.
//
// The tabs whose content other parts of the program bring (groups, faders, joystick, live,
// effects, media, the encoder wheels, the wing's lights and preset presses) are reached
// through the ports of PalettePeers; every change of the model is told through `changed`.

#include "engine/core/Notice.h"
#include "engine/core/TickErrorLog.h"
#include "engine/mainwindow/MouseWheelTarget.h"
#include "engine/mainwindow/PlaybackRegistry.h"
#include "engine/mainwindow/ShownStepFollowerPort.h"
#include "engine/output/PaletteFollower.h"
#include "engine/palettes/ColorPicker.h"
#include "engine/palettes/FileList.h"
#include "engine/palettes/PaletteFileRun.h"
#include "engine/palettes/PaletteTabs.h"
#include "engine/palettes/PaletteWindowPorts.h"
#include "engine/palettes/PresetButton.h"
#include "engine/palettes/PresetOutlines.h"
#include "engine/show/PaletteWindowService.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brillor {

class DeskPresetEvents;
class FadersTab;
class FixtureCommands;
class MidiNoteOutput;
class PlaybackOperations;
class ShowContext;
class clsPalettePreset;

struct PaletteServices {
    ShowContext& ctx;
    DeskPresetEvents& desk;
    // The playbacks: the current one's recorded events and step, undo points, live names.
    // Null: nothing is outlined and no undo point is made.
    PlaybackOperations* playbacks = nullptr;
    PalettePeers ports;
    // The control wing's LEDs; null: none.
    MidiNoteOutput* wing = nullptr;
};

// The picture of the colour picker as painted: its size in pixels and the colour
// (0x00BBGGRR) of a pixel; -1 outside it.
struct PickerPicture {
    int32_t width = 0;
    int32_t height = 0;
    std::function<int32_t(int32_t, int32_t)> pixelAt;
};

class PaletteController : public PaletteWindowService,
                          public PaletteFollower,
                          public MouseWheelTarget,
                          public ShownStepFollowerPort,
                          public PaletteLiveModePort,
                          private TickErrorLog {
public:
    // Designed sizes (twips).
    static constexpr int32_t kInitHeight = 495;
    static constexpr int32_t kEncoderWheelHeight = 1035;
    static constexpr int32_t kReleaseSelectedColour = 4194304;
    static constexpr int32_t kParkedPosition = 45000;

    explicit PaletteController(PaletteServices services);
    ~PaletteController() override;

    // What it reaches, for the program to complete once the parts exist.
    PaletteServices& services() { return s_; }
    PalettePeers& ports() { return s_.ports; }
    // The playbacks ask the LIVE! tab's live mode; off while the tab is not there.
    bool paletteLiveMode() const override { return s_.ports.groupsLive->liveMode(); }
    void setWing(MidiNoteOutput* wing) { s_.wing = outlines_.wing = wing; }

    // PaletteWindowService.
    void showPalettes() override;
    std::string activePaletteType() const override { return activePaletteType_; }
    void openTab(PaletteTab tab) override;
    bool movementsTabActive() const override { return isTabActive(PaletteTabButton::Movements); }
    // PaletteFollower: the faders and the joystick follow the live levels on their tabs only.
    void updateDMXValueDisplay(bool firstTime) override;
    void loadAllSelectedFixturePositions(bool loadTheIcons) override;
    // The movement-shape controls of the Joystick tab.
    void setShapeSpeed(int32_t speed) override { s_.ports.joystick->setShapeSpeed(speed); }
    void loadShapeDataFromPreset(const clsEvent& event) override { s_.ports.joystick->loadShapeDataFromPreset(event); }
    // The output tick's calls, counted.
    int64_t followUps = 0;

    // The window's life. Load places nothing itself (see loadPlacement); it takes the size,
    // applies the captions recorded in presets.ini and opens the Color tab.
    void load(int32_t width, int32_t height);
    void unload();
    bool loaded() const { return loaded_; }
    void setVisible(bool visible) { visible_ = visible; }
    bool visible() const { return visible_; }
    void resize(int32_t width, int32_t height);
    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    // Where Load puts the window: right under the top bar, the left half of the screen
    // (less 0.5 %), half its height.
    static TwipRect loadPlacement(int32_t screenWidth, int32_t screenHeight, int32_t topBarBottom);
    // Closing stores the placement unless the window is parked off screen.
    static bool storesPlacementOnClose(int32_t left, int32_t top);

    // Tab state: exactly one tab is active once the window loaded.
    bool isTabActive(PaletteTabButton tab) const { return active_ == tab; }
    std::optional<PaletteTabButton> activeTab() const { return active_; }
    int32_t themeColor(PaletteTabButton tab) const { return isTabActive(tab) ? kTabActiveColour : kTabInactiveColour; }
    const std::string& tabCaption(PaletteTabButton tab) const { return captions_[static_cast<std::size_t>(tab)]; }
    std::string getpaletteCurrentlyActive() const { return activePaletteType_; }
    // A tab button's Click. A click also ends a preset-button move.
    void clickTab(PaletteTabButton tab);
    void cmdColor_Click() { clickTab(PaletteTabButton::Color); }
    void cmdGobo_Click() { clickTab(PaletteTabButton::Gobo); }
    void cmdPosition_Click() { clickTab(PaletteTabButton::Position); }

    // Layouts for the window's present size.
    TwipRect tabButtonRect(PaletteTabButton tab) const;
    struct BottomRow {
        TwipRect init, release, undo, lampOn, lampOff;
        int32_t wheelTop = 0;           // the first encoder wheel, right above the row
        int32_t wheelBackgroundTop = 0; // nothing is printed from here down
    };
    BottomRow bottomRow() const;
    int32_t releaseColour() const { return releaseColour_; }
    const std::string& undoCaption() const { return undoCaption_; }

    // The open tab again for the present selection and playback; nothing while hidden.
    void refreshButtons();
    void refreshwheels();
    int32_t getLastSelectedFixture() const;

    // The open property tab's buttons (0 is Create New) and what is printed over them.
    const std::map<int32_t, PresetButton>& buttons() const { return buttons_; }
    const std::vector<std::string>& presetChannelNames() const { return presetChannelNames_; }
    const std::vector<PrintedText>& printedTexts() const { return printed_; }
    void readInPalettePresets();
    void drawPresetLabels();
    // The Groups tab's buttons from the show's group names, when that tab is open.
    void readInGroups();
    // The Groups tab's frames again from the Groups menu's check marks.
    void highlightSelectedGroups();
    // The buttons another tab brings (the live playbacks, the effect libraries, media).
    void setTabButtons(std::map<int32_t, PresetButton> buttons);
    void updateCurrentActivePalettePreset();
    // The same after a playback moved to another step, which the output tick asks on every
    // step of every running playback: the window hears of it only when an outline changed.
    void followShownStep() override;
    // The window is disabled while a read runs.
    bool enabled() const { return enabled_; }
    // The Init button drawn pressed while the wing holds its key.
    bool initPressed() const { return initPressed_; }
    void setInitPressed(bool pressed)
    {
        if (initPressed_ == pressed)
            return;
        initPressed_ = pressed;
        notify();
    }
    FileList flbPaleteHolder;

    // Moving a preset button: start on a button, follow the pointer (twips over the window),
    // drop with the next left press on the window.
    int32_t movingPresetIndex() const { return movingPresetIndex_; }
    void startPresetMove(int32_t index);
    void windowMouseMove(float x, float y);
    void windowMouseDown(int32_t button);
    // Asks a new caption for a tab button and records it in presets.ini.
    void renameTab(PaletteTabButton tab);
    // Asks, then forgets the open tab's saved positions and shows it again.
    void resetPresetPositions();

    // The colour picker and its mouse.
    ColorPicker picker;
    const ColorPicker::Layout& pickerLayout() const { return pickerLayout_; }
    bool pickerVisible() const { return pickerVisible_; }
    void btnChangeColorMode_Click();
    void CheckColor(double& x, double& y, const PickerPicture& picture);
    void pctColorPalette_MouseDown(int32_t button, double x, double y, const PickerPicture& picture);
    void pctColorPalette_MouseMove(int32_t button, double x, double y, const PickerPicture& picture);
    void pctColorPalette_MouseUp(double x, double y, const PickerPicture& picture);
    void pctColorPalette_DblClick();

    // The window's preset engine object, created on first use.
    clsPalettePreset& myPaletteCls();
    // The palette folders of the current show.
    void makePalleteDirectories();
    // The presets of the current show after fixture `removed` goes; each preset file that
    // cannot be fixed is reported.
    void fixPresetsForFixtureRemove(int32_t removed);

    // Every change of the model: the window redraws, the Joystick tab shows or hides.
    Notice<> changed;

    // The generated palettes a patch drew, written between output ticks; the open tab's
    // buttons read the set again once it is whole.
    PaletteFileRun& generatedFiles() { return generatedFiles_; }

    // The mouse wheel over the window: the Faders tab's active fader, else the encoder wheel
    // or slider under the last hovered point (the window answers whether one took it),
    // else the caption says "Form Scroll Up" or "Form Scroll Down".
    void mouseWheel(int32_t keys, int32_t rotation, int32_t x, int32_t y) override;
    // The Faders tab's faders and the bottom row's fixture commands; null until the program
    // makes them.
    FadersTab* fadersTab() const { return s_.ports.faders->fadersTab(); }
    FixtureCommands* commands() const { return s_.ports.faders->fixtureCommands(); }
    const std::string& caption() const { return caption_; }
    // An undo point of the current playback; the undo button shows the count.
    void undoPoint();
    // What a press changes on the window: a frame's colour, the undo count on "UNDO", a
    // pending move of a preset button ended.
    void setFrameColour(int32_t index, int32_t colour);
    void setFrameWidth(int32_t index, int32_t width);
    // What the window prints replaced (the wing's fader numbers on the Faders tab).
    void setPrintedTexts(std::vector<PrintedText> texts) { printed_ = std::move(texts); }
    void setUndoCount(int32_t count) { undoCaption_ = "UNDO:" + std::to_string(count); }
    void endPresetMove();

private:
    void openPropertyTab(PaletteTabButton tab, bool retried);
    void openMatrixTab();
    void resetTabButtons();
    void outlineRecordedPresets();
    void unloadTabControls();
    void enablePresetButtons(bool enabled);
    void notify();
    void log(const std::string& text) const;
    // TickErrorLog: the outlines' and the tab reader's failures go to app.log.
    void logError(std::string_view text) override;
    std::filesystem::path showPaletteFolder() const;
    bool anySelected() const;

    PaletteServices s_;
    std::unique_ptr<clsPalettePreset> myPaletteCls_;
    PresetOutlines outlines_{static_cast<TickErrorLog&>(*this)};
    bool loaded_ = false;
    bool visible_ = false;
    bool enabled_ = true;
    bool initPressed_ = false;
    int32_t width_ = 0;
    int32_t height_ = 0;
    std::optional<PaletteTabButton> active_;
    std::string activePaletteType_;
    std::array<std::string, 16> captions_;
    std::map<int32_t, PresetButton> buttons_;
    std::vector<std::string> presetChannelNames_{"", ""};
    std::vector<PrintedText> printed_;
    int32_t releaseColour_ = kTabInactiveColour;
    std::string undoCaption_ = "UNDO";
    int32_t movingPresetIndex_ = 0;
    ColorPicker::Layout pickerLayout_;
    bool pickerVisible_ = false;
    std::string caption_ = "Control Palette";
    PaletteFileRun generatedFiles_;
    Subscription generatedFilesSeat_;
};

} // namespace brillor
