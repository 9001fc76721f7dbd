#pragma once
// The patch commit: places N fixtures of the profile open in the profile editor on
// consecutive channels of the show, registers the profile as a fixture type, gives the
// channels their option defaults, the fixtures their names, stage positions and matrix
// cells, makes the automatic groups, rebuilds the icons and analyses, regenerates the
// palettes and saves the show. With the count "0" it only updates the patched type of the
// profile's name.
//
// Everything is checked and every question asked before the show is touched: a refusal,
// an error or a Cancel changes and saves nothing, and the stage simulation and the
// Progress window are back as they were.
//
// In the running program the files the windows write while the patch runs (their
// placements, as the fixture list closes and opens again) are written whole and renamed
// into place at once, but their flushes wait on the syncing thread (leaveFlushesTo): the
// press does not hold the output while the disk catches up. A flush that fails is logged.

#include "engine/core/DiskSyncQueue.h"
#include "engine/patch/FixtureAnalyses.h"
#include "engine/patch/PatchRequest.h"
#include "engine/patch/PatchWindows.h"
#include "engine/patch/StageIcons.h"
#include "engine/show/ShowContext.h"

namespace brillor {

class PatchCommit final : private DiskSyncQueue::Report {
public:
    PatchCommit(ShowContext& context, StageIcons& icons, FixtureAnalyses& analyses, PatchWindows& windows)
        : ctx_(context), icons_(icons), analyses_(analyses), windows_(windows)
    {
    }
    // From now on the patch's files are flushed by syncs; until then, at once.
    void leaveFlushesTo(DiskSyncQueue& syncs) { syncs_ = &syncs; }

    PatchOutcome commit(const PatchRequest& request);

private:
    struct Plan;
    // Checks the request and asks the operator's questions; fills the plan. False: refused
    // (the outcome holds the last message).
    bool prepare(const PatchRequest& request, Plan& plan, PatchOutcome& outcome);
    bool prepareMatrixView(Plan& plan, PatchOutcome& outcome);
    bool chooseTypeSlot(Plan& plan, PatchOutcome& outcome);
    void updateTypeOnly(const Plan& plan);
    void placeFixtures(const PatchRequest& request, const Plan& plan);
    void createGroups(const Plan& plan);
    void finish(const Plan& plan);
    void say(PatchOutcome& outcome, const std::string& text);
    void syncFailed(const std::string& text) override;

    ShowContext& ctx_;
    StageIcons& icons_;
    FixtureAnalyses& analyses_;
    PatchWindows& windows_;
    DiskSyncQueue* syncs_ = nullptr;
};

} // namespace brillor
