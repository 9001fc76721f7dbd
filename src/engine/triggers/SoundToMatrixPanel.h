#pragma once
// The matrix editor's Audio mode, the panel "Sound To Matrix": a pattern list ("Pick Audio
// Mode" until one is picked), front and back colour boxes, and "Preview Audio Matrix",
// which writes the sound-to-matrix step command into the current step of the current
// playback and plays it, so that the step starts the live effect. Picking a pattern or a
// colour stops the effect on the current playback; a colour also previews again.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace brillor {

class EffectSteps;
class MatrixEditorModel;

inline constexpr const char* kPickAudioMode = "Pick Audio Mode";
inline constexpr const char* kPickMatrixFirst = "Select a matrix first";
inline constexpr const char* kMatrixNameWithComma =
    "A matrix name with a comma cannot go into a sound step command: rename the matrix ";

class SoundToMatrixPanel {
public:
    SoundToMatrixPanel(MatrixEditorModel& editor, EffectSteps& steps) : editor_(editor), steps_(steps) {}

    struct Hooks {
        // A message for the operator with an OK button.
        std::function<void(const std::string&)> message;
        // A colour dialog from a preset colour; none when cancelled.
        std::function<std::optional<int32_t>(int32_t)> askColour;
        // The panel's state changed: redraw.
        std::function<void()> changed;
    };
    Hooks hooks;

    // The pattern entries in code order; the caption shows the one picked.
    static const std::vector<std::string>& entries();
    const std::string& caption() const { return caption_; }
    // The code of the caption's entry (9..16); 0 while none is picked.
    int32_t code() const;
    int32_t frontColor = 255;
    int32_t backColor = 0;

    // An entry of the list (0-based) picked.
    void pick(int32_t index);
    // pctFrontColor or pctBackColor clicked: the dialog, then a preview.
    void pickColour(bool front);
    // "Preview Audio Matrix": false when refused (the operator was told, nothing written).
    bool cmdPreviewSoundToMatrix();
    // The step command the preview would write; none while refused.
    std::optional<std::string> stepText() const;

private:
    void stopOnCurrent();
    void notify() const
    {
        if (hooks.changed)
            hooks.changed();
    }
    void tell(const std::string& text) const
    {
        if (hooks.message)
            hooks.message(text);
    }

    MatrixEditorModel& editor_;
    EffectSteps& steps_;
    std::string caption_ = kPickAudioMode;
};

} // namespace brillor
