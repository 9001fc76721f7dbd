/*
 * Builds a sound step command from the picked pattern, the editor's matrix and two colours, writes
 * it into the current playback and starts it. The caption is the only record of the picked
 * pattern; code() derives the number from it on each call. Picking a pattern just stops the effect
 * and changes the caption, while picking a colour goes on to a preview. The preview makes its
 * refusals first, so a refused one leaves the playback's steps untouched.
 */
#include "engine/triggers/SoundToMatrixPanel.h"

#include "engine/effects/EffectSteps.h"
#include "engine/effects/MatrixEditorModel.h"
#include "engine/mainwindow/PlaybackOperations.h"
#include "engine/triggers/SoundMatrixStep.h"

#include <algorithm>

namespace brillor {

const std::vector<std::string>& SoundToMatrixPanel::entries()
{
    static const std::vector<std::string> list(std::begin(kSoundMatrixModes), std::end(kSoundMatrixModes));
    return list;
}

int32_t SoundToMatrixPanel::code() const
{
    const auto& list = entries();
    // "Level Meter" is at index 7 and gives 16; the initial caption is not in the list and gives
    // 0.
    const auto at = std::find(list.begin(), list.end(), caption_);
    return at == list.end() ? 0 : static_cast<int32_t>(at - list.begin()) + kFirstSoundMatrixMode;
}

void SoundToMatrixPanel::stopOnCurrent() { steps_.playbacks().stopAudioMatrix(steps_.current()); }

void SoundToMatrixPanel::pick(int32_t index)
{
    const auto& list = entries();
    if (index < 0 || index >= static_cast<int32_t>(list.size()))
        return;
    stopOnCurrent();
    // The step is written by the next preview only.
    caption_ = list[static_cast<std::size_t>(index)];
    notify();
}

void SoundToMatrixPanel::pickColour(bool front)
{
    stopOnCurrent();
    int32_t& box = front ? frontColor : backColor;
    if (const auto chosen = prompter_.chooseColour("Color", box))
        box = *chosen;
    // Raised here because a refused preview returns without raising changed itself.
    notify();
    cmdPreviewSoundToMatrix();
}

std::optional<std::string> SoundToMatrixPanel::stepText() const
{
    if (code() == 0 || editor_.caption() == kSelectMatrixHere)
        return std::nullopt;
    return SoundMatrixStep{code(), editor_.caption(), frontColor, backColor}.text();
}

bool SoundToMatrixPanel::cmdPreviewSoundToMatrix()
{
    if (code() == 0) {
        tell(kPickAudioMode);
        return false;
    }
    if (editor_.caption() == kSelectMatrixHere) {
        tell(kPickMatrixFirst);
        return false;
    }
    // The two cases above are already excluded, so no text here means a comma in the name.
    const std::optional<std::string> text = stepText();
    if (!text) {
        tell(kMatrixNameWithComma + std::string("\"") + editor_.caption() + "\".");
        return false;
    }
    PlaybackOperations& playbacks = steps_.playbacks();
    const int32_t playback = steps_.current();
    if (playbacks.getMaxSteps(playback) < 1)
        playbacks.pressRecord(playback, true);
    // Before the first GO the current step is 0: the command goes into step 1.
    playbacks.setSceneStringLong(playback, *text, std::max(playbacks.returnCurrentStep(playback), 1));
    playbacks.updateDisplayData(playback);
    playbacks.SendMefadeTimeFromMain(playback, false);
    editor_.cmdPlay();
    notify();
    return true;
}

} // namespace brillor
