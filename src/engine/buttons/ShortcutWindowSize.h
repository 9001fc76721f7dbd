#pragma once
// The button window's two heights and the bottom tools, kept in zel.ini between runs:
// [expandShortcutWindow] and [HideBottomTools], key "value", "True" or "False". Only
// "True" (any case) reads as true. The user modes "User Only" and "Playback Only" change
// neither.

#include "engine/show/UserMode.h"

#include <cstdint>
#include <optional>

namespace brillor {

class ZelIni;

class ShortcutWindowSize {
public:
    static bool expanded(const ZelIni& settings);
    static bool bottomToolsHidden(const ZelIni& settings);
    // The height the window takes at load for a screen height in twips.
    static int32_t height(const ZelIni& settings, int32_t screenHeight);
    // A click on the size icon: the new height, stored; none in the user modes.
    static std::optional<int32_t> cmdSizeUpDown_Click(const ZelIni& settings, UserMode mode, int32_t currentHeight,
                                                      int32_t screenHeight);
    // A click on the bottom-tools icon: whether the tools are hidden now, stored; none in
    // the user modes.
    static std::optional<bool> cmdShowHideBottom_Click(const ZelIni& settings, UserMode mode, bool hiddenNow);
};

} // namespace brillor
