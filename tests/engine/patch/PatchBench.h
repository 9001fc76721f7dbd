#pragma once
// A show with the patch's engine around it for tests: the stage view model with its tiles
// and analyses, the commit with its windows, and helpers that place fixtures by hand (as a
// loaded show holds them) or through the editor and the commit (as an operator does).

#include "engine/core/ClsFixture.h"
#include "engine/patch/PatchCommit.h"
#include "engine/patch/StagePatchWindows.h"
#include "engine/patch/StageView.h"
#include "engine/show/ShowContext.h"
#include "support/FakePatchNeighbours.h"
#include "support/ScriptedPrompter.h"
#include "support/ShippedProfiles.h"
#include "support/TempDir.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace brillor::test {

struct PatchBench {
    explicit PatchBench(int universes = 1)
    {
        ctx.show.channelCount = universes * kChannelsPerUniverse;
        ctx.show.redimForMoreUniverses(ctx.show.channelCount);
        // Saves made at once and saves queued for their own turn alike.
        program.saveConfiguration_ = [this] { ++saves; };
        program.saveConfigurationSoon_ = [this] { ++saves; };
        stage.simulationTimer = true;
    }

    // The profile open in the editor: its name, channel count and role words.
    void editProfile(const std::string& name, const std::vector<std::string>& roles)
    {
        ctx.editorProfile.fields.name = name;
        ctx.editorProfile.fields.channelCount = std::to_string(roles.size());
        ctx.editorProfile.fields.roleNames = roles;
        ctx.editorProfile.setProfile(std::make_shared<ClsFixture>());
        ctx.editorProfile.windowShown = true;
    }

    // A profile of the shipped generic library, loaded into the editor for patching as the
    // operator loads it ("Generic Moving Head 16bit", ...).
    void editShippedProfile(const std::string& name) { test::editShippedProfile(ctx, name); }

    PatchOutcome patch(const std::string& start, const std::string& count,
                       const std::function<void(PatchRequest&)>& tweak = {})
    {
        PatchRequest r;
        r.startText = start;
        r.countText = count;
        if (tweak)
            tweak(r);
        return commit.commit(r);
    }

    // A fixture as a loaded show holds it: its type slot (by name), its channels and its
    // name; nothing derived. Answers the fixture number.
    int32_t place(const std::string& name, const std::string& typeName, int32_t start,
                  const std::vector<std::string>& roles)
    {
        ShowState& s = ctx.show;
        int slot = 0;
        for (int t = 1; t <= s.fixtureTypeCount; ++t)
            if (s.fixtureTypeSlot(t).Name == typeName)
                slot = t;
        if (slot == 0) {
            slot = ++s.fixtureTypeCount;
            ClsFixture& type = s.fixtureTypeSlot(slot);
            type.Name = typeName;
            type.taken = true;
            type.ChannelsUsed = static_cast<int16_t>(roles.size());
            for (std::size_t k = 0; k < roles.size(); ++k)
                type.setChannel_prop(static_cast<int>(k) + 1, roles[k]);
        }
        for (std::size_t k = 0; k < roles.size(); ++k) {
            const auto c = static_cast<std::size_t>(start) + k;
            s.channelFunction[c] = roles[k];
            s.channelFixtureType[c] = typeName;
            s.channelFixtureName[c] = k == 0 ? name : std::string();
        }
        const int32_t f = ++s.fixtureCount;
        s.fixtures[static_cast<std::size_t>(f)].fixtureNames = name;
        return f;
    }

    // What start-up does: every icon laid out (named and analysed), then the dimmers.
    void layOutAll()
    {
        ctx.show.layoutFixtureCount = ctx.show.fixtureCount;
        stage.layoutFixtures(1);
        stage.findDimmersAndFoggers();
    }

    PlacedFixture& fixture(int32_t f) { return ctx.show.fixtures[static_cast<std::size_t>(f)]; }

    TempDir dir;
    ScriptedPrompter prompter;
    ShowContext ctx{dir.path(), prompter};
    StageView stage{ctx.show, prompter};
    FakePatchNeighbours program;
    StagePatchWindows windows{stage, program};
    PatchCommit commit{ctx, stage, stage.analyses(), windows};
    int saves = 0;
};

} // namespace brillor::test
