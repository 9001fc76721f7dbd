/*
 * Stores a keyed time as box text first, because the playback is then told to take its times from
 * the desk, and a chasing playback has them spread over its steps. A box outside the array changes
 * nothing.
 */
#include "engine/programmer/KeyedFadeTime.h"

#include "engine/core/TypedNumbers.h"
#include "engine/core/VbNumbers.h"
#include "engine/mainwindow/PlaybackOperations.h"
#include "engine/show/MainState.h"

#include <string>

namespace brillor {

void keyFadeTime(MainState& main, PlaybackOperations& operations, int32_t currentPlayback, int32_t box, double value)
{
    if (box < 0 || box >= static_cast<int32_t>(main.txtfadeTime.size()))
        return;
    // In box 5, 2.5 becomes "2" and 3.5 becomes "4".
    const std::string text = box == 5 ? std::to_string(roundHalfEven(value)) : typedTimeText(value);
    main.txtfadeTime[static_cast<std::size_t>(box)] = text;
    if (box == 0)
        main.txtfadeTime[1] = text;
    operations.SendMefadeTimeFromMain(currentPlayback, false);
    if (operations.getChaserFlag(currentPlayback)) {
        operations.setAllStepsFadeTime(currentPlayback, box);
        if (box == 0)
            operations.setAllStepsFadeTime(currentPlayback, 1);
    }
}

} // namespace brillor
