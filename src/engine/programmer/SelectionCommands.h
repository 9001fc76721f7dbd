#pragma once
// The desk's selection commands in one place for the running program: the Fixture List's
// model, locate, listselect and the current playback's fixtures, solo and the Groups menu.
// Each window reaches the command it runs through here.

#include "engine/programmer/DeskSelection.h"
#include "engine/programmer/FixtureListModel.h"
#include "engine/programmer/FixtureLocate.h"
#include "engine/programmer/GroupsMenu.h"
#include "engine/programmer/SoloMode.h"
#include "engine/show/ShowContext.h"

namespace brillor {

struct SelectionCommands {
    SelectionCommands(ShowContext& context, StageView& stage, StageHooks& hooks)
        : locate(context.show), selection(context, stage, fixtureList, locate, hooks), solo(context, stage),
          groups(context, stage, hooks)
    {
    }

    FixtureListModel fixtureList;
    FixtureLocate locate;
    DeskSelection selection;
    SoloMode solo;
    GroupsMenu groups;
};

} // namespace brillor
