#pragma once
// A playback's sound-to-matrix effect: started by a step command (codes above 8), fed the
// spectrum blocks of the sound input while it runs, stopped by the editor and released
// when the playback is emptied.

#include "engine/playback/Playback.h"

#include <cstdint>
#include <string>
#include <vector>

namespace brillor {

// Starts the effect (made on first use) and asks for sound capture; what goes wrong is
// logged, since a step command runs inside the output tick.
void startAudioMatrix(Playback& p, const std::string& matrixName, int32_t frontColor, int32_t backColor,
                      int32_t themode);
bool returnAudioToMatrixStatus(const Playback& p);
// One spectrum block (1025 entries) for a running effect.
void recieveAudioData(Playback& p, const std::vector<float>& theAudioData);
void stopActiveSoundToMatrix(Playback& p);
// The playback was emptied: the effect stops and forgets its matrix.
void releaseSoundToMatrix(Playback& p);

} // namespace brillor
