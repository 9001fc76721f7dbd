#pragma once
// What a playback window's controls hold beyond the engine's own members: the tap tempo,
// the BPM label, the BlackOut button's colour and the sound-to-matrix effect's settings.

#include "engine/playback/clsBpmTimer.h"

#include <cstdint>
#include <optional>
#include <string>

namespace brillor {

inline constexpr int32_t kFadeTimeFullScale = 5000; // the master fade-time slider's top
inline constexpr int32_t kColourBlack = 0x000000;
inline constexpr int32_t kColourWhite = 0xFFFFFF;

// The sound-to-matrix effect of one playback: which matrix it drives, how, and whether it
// runs. Rendering comes with the pixel matrix tools; until then blocks are only counted.
struct SoundToMatrixState {
    std::string myMatixName;
    int32_t mode = 0;
    int32_t frontColor = 0;
    int32_t backColor = 0;
    int32_t playback = 0;
    bool isActive = false;
    int64_t audioBlocks = 0;
};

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
    SoundToMatrixState soundToMatrix;
    // The audio input for matrix effects was asked to start.
    bool audioInputForMatrix = false;
};

} // namespace brillor
