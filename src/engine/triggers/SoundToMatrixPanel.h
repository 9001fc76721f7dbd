#pragma once
// The matrix editor's Audio mode, the panel "Sound To Matrix": a pattern list ("Pick Audio
// Mode" until one is picked), front and back colour boxes, and "Preview Audio Matrix",
// which writes the sound-to-matrix step command into the current step of the current
// playback and plays it, so that the step starts the live effect. Picking a pattern or a
// colour stops the effect on the current playback; a colour also previews again.

#include "engine/core/Notice.h"
#include "engine/core/Prompter.h"

#include <cstdint>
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
    // The prompter tells the operator why a preview is refused and picks the colours.
    SoundToMatrixPanel(MatrixEditorModel& editor, EffectSteps& steps, Prompter& prompter)
        : editor_(editor), steps_(steps), prompter_(prompter)
    {
    }

    // The panel's state changed: redraw.
    Notice<> changed;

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
    void notify() const { changed.raise(); }
    // A message for the operator with an OK button.
    void tell(const std::string& text) const { prompter_.message(text); }

    MatrixEditorModel& editor_;
    EffectSteps& steps_;
    Prompter& prompter_;
    std::string caption_ = kPickAudioMode;
};

} // namespace brillor
