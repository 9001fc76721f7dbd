#pragma once
// Solo ("SOLO/Spotlight Mode" of the stage's fixture popup): every channel of the selected
// fixture is taken out of the playbacks' hands, so the operator runs it by hand while the
// sequences go on with the rest of the rig; the command again gives the channels back.
// The hold is spotlightChannel with chaserRecordMarks, which the playback engine honours.
// It belongs to the show whose fixtures it holds: the show's close lets go of every channel
// still held, so the next show's playbacks run its fixtures.

#include "engine/core/Subscription.h"

#include <cstdint>
#include <set>

namespace brillor {

class ShowContext;
class StageView;

class SoloMode {
public:
    SoloMode(ShowContext& context, StageView& stage);

    // Holds every channel of the selected fixture unless all of them are held already, in
    // which case it releases them; the menu's check mark and the tile's solo marking follow.
    // Nothing happens without a selected fixture type or with a type of no channels.
    void spotlightModeClick_Click();

    // Whether every channel of the selected fixture is held: the check mark the popup shows
    // when it opens.
    bool selectedFixtureHeld() const;

    // The check mark of the popup's "SOLO/Spotlight Mode" item.
    bool spotlightModeChecked = false;

private:
    // The selected fixture's channels; false when there is no valid selection.
    bool selectedRange(int32_t& first, int32_t& last) const;
    // Gives back every channel the solo holds, as the command's release does.
    void releaseAll();

    ShowContext& context_;
    StageView& stage_;
    // The channels held by this command, so that the close releases them and nothing else.
    std::set<int32_t> held_;
    Subscription showReleasing_;
};

} // namespace brillor
