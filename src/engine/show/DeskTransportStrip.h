#pragma once
// What the programmer desk's transport strip shows for the current playback, written by
// the playbacks and drawn by the desk: step label, Auto GO indicator, the lock of its
// buttons at priority 10, the command caption, the scene name and the five progress bars.

#include <array>
#include <cstdint>
#include <string>

namespace brillor {

struct DeskTransportStrip {
    std::string stepNumber = "0";
    int32_t stepNumberForeColour = 0;      // 0x00BBGGRR; green while playing
    int32_t cmdAutoFollowBackColour = 255; // 0 when the step waits for GO
    bool wingAutoGoLed = true;
    // BT_OFf, cmdCreateNew(1), cmdPause, cmdAutoFollow, cmdSaveChanges, StepFoward,
    // StepPrevious, bt_store, cmdRecordAndAddScene, cmdSceneList, cmdEdit,
    // cmdShowProperties, BTON: all enabled, or all disabled with "LOCKED" printed.
    bool buttonsEnabled = true;
    std::string lockedText;
    std::string cmdShowPropertiesCaption = "Command";
    std::string sceneName;
    int32_t cmdBlackOutBackColour = 0;
    // pBar 0 fade up, 1 fade down, 2 delay up, 3 delay down, 4 hold.
    std::array<int32_t, 5> pBarValue{};
    std::array<int32_t, 5> pBarMax{100, 100, 100, 100, 100};

    bool operator==(const DeskTransportStrip&) const = default;
};

} // namespace brillor
