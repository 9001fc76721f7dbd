#pragma once
// What start-up asks of the stage view and the fixture list.

#include <filesystem>

namespace brillor {

class StageViewService {
public:
    virtual ~StageViewService() = default;
    virtual void setBackgroundPicture(const std::filesystem::path& picture) = 0;
    virtual void clearBackgroundPicture() = 0;
    virtual void setSimulationTimer(bool on) = 0;
    // Loads the fixture list and the stage view, not yet shown.
    virtual void loadWindows() = 0;
    // Lays out the fixture icons from fixture `start`.
    virtual void layoutFixtures(int start) = 0;
    // Finds every fixture's dimmer, fog and haze channels.
    virtual void findDimmersAndFoggers() = 0;
    virtual void showStageView() = 0;
};

} // namespace brillor
