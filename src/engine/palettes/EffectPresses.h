#pragma once
// What a press on a button of the M FX, RGB FX and Media tabs does to the current playback.
// An RGB profile goes through the RGB chase editor. A shape file is written into the steps
// for the selected fixtures (appended with Shift), the playback fades into its step and
// plays, and an "m-fx" event named "@<shape>" records it even with nothing selected. A media
// file goes onto a layer of the video output window and its "Start & Load Media" step
// command into the playback's step: the label press into the preset layer at full
// opacity, the picture press into the loaded sequence's layer at the grand master.

#include <cstdint>
#include <filesystem>
#include <string>

namespace brillor {

class PaletteController;
class PlaybackOperations;
class RgbEditorService;
class ShapeControls;
class ShapeGeneratorService;
class ShowContext;
class VideoWindowService;

// What the presses ask of the stage, the desk, the encoder wheels and the operator.
class EffectPressPort {
public:
    virtual ~EffectPressPort() = default;
    virtual bool isSelected(int32_t fixture) const = 0;
    // The desk's play of a playback, from the chaser.
    virtual void play(int32_t playback) = 0;
    // The grand master, 0 to 100.
    virtual int32_t grandMaster() const = 0;
    // The media layer's settings, the encoder wheels' values joined by ":".
    virtual std::string mediaSettings() const = 0;
    // The step shift the pressed shape's file holds.
    virtual int32_t stepShift() const = 0;
    // A failure told to the operator.
    virtual void tell(const std::string& message) = 0;
};

struct EffectPressServices {
    ShowContext& ctx;
    PlaybackOperations& playbacks;
    ShapeGeneratorService& shapes;
    RgbEditorService& rgb;
    // The joystick tab's shape controls (step shift, sizes, the shape list's caption); null:
    // none to fill.
    ShapeControls* shapeControls = nullptr;
    // The video output window; null: no layer is loaded.
    VideoWindowService* video = nullptr;
};

class EffectPresses {
public:
    EffectPresses(PaletteController& palettes, EffectPressServices services, EffectPressPort& port)
        : palettes_(palettes), s_(std::move(services)), port_(port), rgb_(&s_.rgb)
    {
    }
    EffectPressServices& services() { return s_; }
    // The RGB chase editor the presses go through, once the program has it.
    void setRgbEditor(RgbEditorService& rgb) { rgb_ = &rgb; }

    // The profile of RGB button index applied to the current playback; nothing for index 0.
    void runRGBEffect(int32_t index);
    // The shape of M FX button index written into the current playback.
    void runShapeShortcut(int32_t index, bool append);
    // A left press on Media button index: on its label or on its picture.
    void mediaPress(int32_t index, bool picture);

    // The text of the selected fixtures' numbers, each followed by a comma ("1,4,7,").
    std::string selectedFixtureList() const;
    // The media file as a step command stores it, under the Palettes folder
    // ("Demo\Misc3\A1-Stage.jpg"); empty for a button without one.
    std::string storedMediaFile(int32_t index) const;
    // "8,<file>,100,<settings>": start and load the media file.
    static std::string mediaStepCommand(const std::string& storedFile, const std::string& settings);
    // The grand master's percentage as a layer's opacity, 0 to 255 (halves to even).
    static int32_t grandMasterOpacity(int32_t percent);

private:
    void writeStepCommand(const std::string& command, bool chaseFirst);

    PaletteController& palettes_;
    EffectPressServices s_;
    EffectPressPort& port_;
    RgbEditorService* rgb_;
};

} // namespace brillor
