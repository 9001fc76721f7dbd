/*
 * Runs a playback's sound-to-matrix effect through the pointer in its controls, which stays null
 * until startAudioMatrix has the program port make the effect. Without an effect the status is
 * false and feeding, stopping and releasing do nothing.
 */
#include "engine/playback/PlaybackSoundMatrix.h"

namespace brillor {

namespace {

inline constexpr const char* kNoSoundMatrix = "Sound to matrix is not available: step command ignored";

} // namespace

void startAudioMatrix(Playback& p, const std::string& matrixName, int32_t frontColor, int32_t backColor,
                      int32_t themode)
{
    PlaybackContext& context = p.context();
    std::unique_ptr<SoundMatrixEffect>& fx = p.controls.soundToMatrix;
    if (!fx && context.program)
        fx = context.program->makeSoundMatrixEffect();
    if (!fx) {
        p.host().logEngineError(kNoSoundMatrix);
        return;
    }
    fx->start(matrixName, frontColor, backColor, themode, p.myPlaybackNumber);
    // The effect has started by now, so a capture error is only logged and does not undo the
    // start.
    const std::string failed = context.program ? context.program->startForMatrix() : std::string(kNoSoundInputForMatrix);
    if (!failed.empty())
        p.host().logEngineError(failed);
}

bool returnAudioToMatrixStatus(const Playback& p) { return p.controls.soundToMatrix && p.controls.soundToMatrix->isActive(); }

void recieveAudioData(Playback& p, const std::vector<float>& theAudioData)
{
    if (returnAudioToMatrixStatus(p))
        p.controls.soundToMatrix->recieveAudioData(theAudioData);
}

void stopActiveSoundToMatrix(Playback& p)
{
    if (p.controls.soundToMatrix)
        p.controls.soundToMatrix->stop();
}

// The object stays in the playback's controls, so a later start uses it again.
void releaseSoundToMatrix(Playback& p)
{
    if (p.controls.soundToMatrix)
        p.controls.soundToMatrix->release();
}

} // namespace brillor
