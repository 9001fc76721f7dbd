#pragma once
// Carrying a selection made outside the stage view onto its tiles: a palette fixture
// button or a patch-list row (listselect), and the fixtures the current playback owns
// (selectCurrentChaserActiveFixtures). Both leave the stage as its own mouse selection
// would: the tiles, the Fixture List's rows and the selection globals agree.

#include "engine/programmer/PlaybackFixturesSelection.h"

#include <cstdint>
#include <string>

namespace brillor {

class FixtureListModel;
class FixtureLocate;
class Prompter;
class ShowContext;
class StageHooks;
class StageView;

// A left click on the empty stage at its top-left corner: every tile is deselected.
void clickEmptyStage(StageView& stage);
// Switches the stage to the view that shows the fixture, when it shows another.
void showViewOf(StageView& stage, int32_t fixture);

class DeskSelection : public PlaybackFixturesSelection {
public:
    DeskSelection(ShowContext& context, StageView& stage, FixtureListModel& list, FixtureLocate& locate,
                  StageHooks& hooks)
        : context_(context), stage_(stage), list_(list), locate_(locate), hooks_(hooks)
    {
    }

    // listmouse false does nothing. overrideFixture: a 0-based Fixture List row to select
    // first, negative for none. The selection globals end on the lowest selected fixture;
    // in locate mode every selected fixture is located in turn, the lowest one last.
    void listselect(bool listmouse, int32_t overrideFixture);

    // Selects the fixtures whose channels the current playback owns and shows the view of
    // the last one found. The stage's playback warning stays quiet meanwhile.
    void selectCurrentChaserActiveFixtures() override;

private:
    ShowContext& context_;
    StageView& stage_;
    FixtureListModel& list_;
    FixtureLocate& locate_;
    StageHooks& hooks_;
};

} // namespace brillor
