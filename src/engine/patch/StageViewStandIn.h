#pragma once
// Stands in for the stage view and the fixture list until they exist: start-up's calls
// change nothing. The background picture chosen is kept so it can be shown later.

#include "engine/show/StageViewService.h"

namespace brillor {

class StageViewStandIn : public StageViewService {
public:
    void setBackgroundPicture(const std::filesystem::path& picture) override { backgroundPicture = picture; }
    void clearBackgroundPicture() override { backgroundPicture.clear(); }
    void setSimulationTimer(bool on) override { simulationTimer = on; }
    void loadWindows() override {}
    void layoutFixtures(int) override {}
    void findDimmersAndFoggers() override {}
    void showStageView() override {}

    std::filesystem::path backgroundPicture;
    bool simulationTimer = false;
};

} // namespace brillor
