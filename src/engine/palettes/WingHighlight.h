#pragma once
// The control wing's highlight over the preset buttons of a tab: the first button from
// index 1 up whose frame is yellow, shown or not. Other outlines in yellow (the Groups
// tab's selected groups) move it too. The finders answer 0 for none.

#include "engine/palettes/PresetButton.h"

#include <cstdint>
#include <map>

namespace brillor {

class PaletteActions;

namespace WingHighlight {

inline constexpr int32_t kHighlightWidth = 4;
inline constexpr int32_t kNormalWidth = 3;

// Shown: a button past create-new whose frame has border style 1.
bool isShown(int32_t index, const PresetButton& button);

int32_t getHighlightedPreset(const std::map<int32_t, PresetButton>& buttons);
// The first shown button after the highlighted one (from 1 with none highlighted).
int32_t getNextPreset(const std::map<int32_t, PresetButton>& buttons);
int32_t returnFirst(const std::map<int32_t, PresetButton>& buttons);
int32_t returnLast(const std::map<int32_t, PresetButton>& buttons);
// The shown button before the highlighted one; 0 with none highlighted or at button 1.
int32_t getLast(const std::map<int32_t, PresetButton>& buttons);

// Every frame grey and thin, then the target's yellow and thick.
void clearHighLights(PaletteActions& actions);
void moveNextHighLight(PaletteActions& actions);
void movePreviousHighLight(PaletteActions& actions);

} // namespace WingHighlight

} // namespace brillor
