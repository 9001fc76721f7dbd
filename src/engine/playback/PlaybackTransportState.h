#pragma once
// What the transport strip of a playback remembers beyond the engine's own members: which
// trigger option is selected (held beside autoGo, so a disagreement can be reported), and
// the Next Scene entries that running backwards replaced, so running forwards again gives
// them back.

#include <cstdint>
#include <string>
#include <vector>

namespace brillor {

// The three options of the trigger row, in the order they are shown.
enum class TriggerOption : int32_t { AutoTrigger = 0, PlayTrigger = 1, Audio = 2 };

struct PlaybackTransportState {
    TriggerOption selectedOption = TriggerOption::AutoTrigger;
    bool reversed = false;
    // Next Scene of steps 0..stepCount as they were before running backwards.
    std::vector<int32_t> nextSceneBeforeReverse;
    std::string reversedFile; // the sequence they belong to

};

} // namespace brillor
