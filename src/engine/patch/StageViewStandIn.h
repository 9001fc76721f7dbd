#pragma once
// Stands in for the stage view and the fixture list until they exist. It keeps what the
// patch needs of the icons: the name each holds and whether it is shown; an icon shown in
// the current view lies at its fixture's stored position. Laying out icons names them and
// runs the fixtures' analyses, so start-up and every rebuild derive the patch as the real
// stage view will. The background picture chosen is kept so it can be shown later.

#include "engine/patch/FixtureAnalyses.h"
#include "engine/patch/StageIcons.h"
#include "engine/show/StageViewService.h"

#include <string>
#include <vector>

namespace brillor {

class StageViewStandIn : public StageViewService, public StageIcons {
public:
    StageViewStandIn(ShowState& show, Prompter& prompter) : show_(show), analyses_(show, *this, prompter) {}

    // Start-up's calls.
    void setBackgroundPicture(const std::filesystem::path& picture) override { backgroundPicture = picture; }
    void clearBackgroundPicture() override { backgroundPicture.clear(); }
    void setSimulationTimer(bool on) override { simulationTimer = on; }
    void loadWindows() override {}
    void layoutFixtures(int start) override;
    void findDimmersAndFoggers() override { analyses_.getFixtureDimmersandFoggers(); }
    void showStageView() override {}

    // The icons.
    int32_t iconCount() const override { return static_cast<int32_t>(icons_.size()) - 1; }
    std::string myFixtureName(int32_t fixture) const override;
    void setFixtureName(int32_t fixture, const std::string& name) override;
    void setIconVisible(int32_t fixture, bool visible) override;
    std::optional<StageTile> visibleTile(int32_t fixture) const override;
    // The current view is a pixel matrix.
    bool isCurrentLayerMatrix() const;

    // The analyses over the show and these icons.
    FixtureAnalyses& analyses() { return analyses_; }

    std::filesystem::path backgroundPicture;
    bool simulationTimer = false;
    std::string currentView = "View 1";
    int32_t width = 15360; // twips

private:
    struct Icon {
        std::string name;
        bool visible = false;
    };
    ShowState& show_;
    FixtureAnalyses analyses_;
    std::vector<Icon> icons_{1}; // index 0 unused
};

} // namespace brillor
