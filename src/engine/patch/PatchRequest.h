#pragma once
// What the patch dialog hands the patch commit: where and how many, the matrix boxes, the
// view, the channel option boxes and the automatic groups. The profile comes from the
// profile editor.

#include "engine/patch/ChannelDefaults.h"

#include <cstdint>
#include <string>

namespace brillor {

inline constexpr const char* kMatrixNamePrompt = "Enter Matrix Name Here";

struct PatchRequest {
    int32_t universeIndex = 0;        // 0 = universe 1
    std::string startText = "1";      // start channel within the universe
    std::string countText = "1";      // fixtures to add; "0" updates the patched type only
    bool matrix = false;
    std::string widthText = "1";      // matrix width
    std::string matrixName = kMatrixNamePrompt;
    std::string view;                 // the view to patch into ("" = "View 1")
    ChannelOptions options;
    bool autoGroups = true;           // "Auto Create Fixture Groups"
};

enum class PatchResult {
    Patched,  // fixtures placed (and the show saved)
    Updated,  // the patched type updated from the editor (and the show saved)
    Refused,  // nothing changed, nothing saved; the dialog stays open
};

struct PatchOutcome {
    PatchResult result = PatchResult::Refused;
    // The last message shown to the operator (empty when none, as after a Cancel).
    std::string message;
    bool ok() const { return result != PatchResult::Refused; }
};

} // namespace brillor
