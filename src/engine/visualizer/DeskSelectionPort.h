#pragma once
// The 3D layout editing's view of the desk: the stage view and the Fixture List.

#include "engine/visualizer/SelectionPort.h"

namespace brillor {

class FixtureListModel;
class StageView;

class DeskSelectionPort final : public SelectionPort {
public:
    DeskSelectionPort(StageView& stage, FixtureListModel& list) : stage_(stage), list_(list) {}

    void clearStage() override;
    void markStage(int32_t fixture) override;
    int32_t returnSelectCount() const override;
    void placeStageIcons() override;
    int32_t listRowCount() const override;
    std::string listRowText(int32_t row) const override;
    bool isListRowSelected(int32_t row) const override;

private:
    StageView& stage_;
    FixtureListModel& list_;
};

} // namespace brillor
