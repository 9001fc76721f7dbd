#pragma once
// What a playback window's controls hold beyond the engine's own members: the tap tempo,
// the BPM label, the BlackOut button's colour and the sound-to-matrix effect.

#include "engine/playback/SoundMatrixEffect.h"
#include "engine/playback/clsBpmTimer.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace brillor {

inline constexpr int32_t kFadeTimeFullScale = 5000; // the master fade-time slider's top
inline constexpr int32_t kColourBlack = 0x000000;
inline constexpr int32_t kColourWhite = 0xFFFFFF;

struct PlaybackControls {
    std::optional<clsBpmTimer> bpmTimer; // created on the first use
    clsBpmTimer& tapTempo()
    {
        if (!bpmTimer)
            bpmTimer.emplace();
        return *bpmTimer;
    }
    std::string lblBPM;
    // Black while the shutters are open, white while blacked out.
    int32_t cmdBlackOutBackColour = kColourBlack;
    // The sound-to-matrix effect, made on the first step that starts one.
    std::unique_ptr<SoundMatrixEffect> soundToMatrix;
};

} // namespace brillor
