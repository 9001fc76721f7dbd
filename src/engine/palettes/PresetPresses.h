#pragma once
// Pressing a button of the palette window. What a press does is a pure table: (tab, label
// or picture, index, mouse button, shift) gives the calls in their order; run() carries
// them out against the window's model, the playbacks and the preset engine. A press on a
// property preset's label records an undo point, opens the fine-adjust slider under it and
// (left button) applies the preset live with white and amber, naming the live playback
// after it; other buttons pop the tab's menu. The window's "UNDO" button steps back.
//
// A press acts on the file its button was read from (the menus and deletes too), so a
// preset whose stored name differs from its file name still applies itself.

#include "engine/palettes/PaletteTabs.h"
#include "engine/playback/clsMinMax.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace brillor {

class OffsetEditor;
class PaletteController;

// The pop-up menus of the palette window.
enum class PaletteMenu { None, Preset, Groups, Shapes, Rgb, Video, Tab, FixtureList, GroupSelect };

enum class PresetPressSource { Label, Picture };

enum class PresetPressAction {
    CreateNew,          // the tab's create-new action
    AddUndo,            // an undo point of the current playback, counted on "UNDO"
    FrameWhite,
    FrameYellow,
    SelectGroup,        // the group of the button (adding with shift)
    WizardDone,         // the sequence wizard's last page
    WizardDoneIfActive, // the same while the wizard runs
    PresetOffsetEditor, // the fine-adjust slider under the label
    ShapeOffsetEditor,  // the step-shift box over the shape
    Alias,              // the live playback named (text, kind below)
    ExecutePreset,      // flag: with white and amber
    PressRecordLive,
    RunShape,           // flag: appended after the existing steps
    RunRgb,
    MediaLabel,
    MediaPicture,
    ClearLive,
    MediaMenuTarget, // the menus' file becomes the media file
    PopMenu,
};

// Which text names the live playback.
enum class AliasText { None, Tag, Caption, Shapes, Rgb };

struct PressStep {
    PresetPressAction action;
    PaletteMenu menu = PaletteMenu::None;
    bool flag = false;
    AliasText alias = AliasText::None;
    std::string kind; // the live playback's kind ("shape", "rgb-fx"; empty: the palette type)
    bool operator==(const PressStep&) const = default;
};

// What a press asks of the windows around the palette window.
class PresetPressPort {
public:
    virtual ~PresetPressPort() = default;
    virtual void popMenu(PaletteMenu menu, int32_t index) = 0;
    // The create-new button of a property, Groups, RGB FX or Joystick tab.
    virtual void createNew(PaletteTabButton tab) = 0;
    virtual void selectGroup(int32_t group, bool add) = 0;
    // The sequence wizard: whether it is running, and told a press is done.
    virtual bool wizardActive() const = 0;
    virtual void wizardDone() = 0;
    virtual void tell(const std::string& message) = 0;
    // The range a preset can be fine-adjusted in on the selection; name takes the engine's
    // file-name form.
    virtual std::optional<clsMinMax> mouseWheelProperties(std::string& name) = 0;
};

class PresetPresses {
public:
    // The calls a press makes, in order. A press from the control wing pops no menu.
    static std::vector<PressStep> plan(PaletteTabButton tab, PresetPressSource source, int32_t index, int32_t button,
                                       int32_t shift, bool fromWing = false);

    // What the table reaches beyond the window's model (the effect, media and LIVE! tabs'
    // presses go through the model's ports).
    PresetPresses(PaletteController& palettes, OffsetEditor& editor, PresetPressPort& port)
        : palettes_(palettes), editor_(editor), port_(port)
    {
    }

    // The mouse on a button (1 left, 2 right, 4 middle; shift 0 when none held).
    void labelPress(int32_t index, int32_t button, int32_t shift, bool fromWing = false);
    void picturePress(int32_t index, int32_t button, int32_t shift, bool fromWing = false);
    // A left press from the control wing: what it would tell the operator goes to `log`
    // instead (the wing's notes arrive inside the output tick, where no message box may open).
    using Log = std::function<void(const std::string&)>;
    void wingPress(int32_t index, bool picture, const Log& log);
    void labelRelease(int32_t index, int32_t button);
    void pictureRelease(int32_t index, int32_t button);
    // Either, by what the button shows.
    void press(int32_t index, int32_t button, int32_t shift);
    void release(int32_t index, int32_t button);
    // "UNDO": the current playback back to its last undo point, its channels' live levels
    // with it; answers the points left.
    int32_t undoClick();
    // The step-shift box over a shape changed: the shape file takes the value, the shape is
    // written into the current playback again and the sequence wizard moves on. A value
    // the file cannot take is refused with its message, and nothing else happens.
    void stepShiftChange(int32_t value);

    // The target of the menus: the button last pressed and its file.
    int32_t menuPresetIndex() const { return menuPresetIndex_; }
    const std::filesystem::path& menuPresetFile() const { return menuPresetFile_; }
    // The name the preset engine takes for the button: its file's base name.
    std::string presetNameOf(int32_t index) const;
    std::filesystem::path presetFileOf(int32_t index) const;

private:
    void run(const std::vector<PressStep>& steps, PresetPressSource source, int32_t index, int32_t shift);
    void afterRelease(bool wheels, bool assign);
    // The live playback named after a press (live mode on), made the current one.
    void nameLivePlayback(const std::string& text, const std::string& kind);
    // The create-new button of a tab: the LIVE! switch, the effect and media tabs' own, else
    // the window's.
    void createNew(PaletteTabButton tab);
    void tell(const std::string& message);

    PaletteController& palettes_;
    OffsetEditor& editor_;
    PresetPressPort& port_;
    // During a wing press: where its messages go.
    const Log* wingLog_ = nullptr;
    int32_t menuPresetIndex_ = 0;
    std::filesystem::path menuPresetFile_;
};

} // namespace brillor
