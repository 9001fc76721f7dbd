#include "engine/visualizer/DeskSelectionPort.h"

#include "engine/patch/StageView.h"
#include "engine/programmer/FixtureListModel.h"

namespace brillor {

void DeskSelectionPort::clearStage()
{
    // The press alone, where clickEmptyStage presses: without the release the stage does
    // not hand its (empty) selection back to the 3D view.
    const double at = stage_.hitTestIcon(0, 0) > 0 ? -1.0e7 : 0.0;
    stage_.Form_MouseDown(1, 0, at, at);
}

void DeskSelectionPort::markStage(int32_t fixture)
{
    if (fixture < 1 || fixture > stage_.iconCount())
        return;
    stage_.selectIcon(fixture, true);
    stage_.icon(fixture).setBackcolor(255);
}

int32_t DeskSelectionPort::returnSelectCount() const { return stage_.returnSelectCount(); }

void DeskSelectionPort::placeStageIcons() { stage_.setFixturePosition(); }

int32_t DeskSelectionPort::listRowCount() const { return list_.rowCount(); }

std::string DeskSelectionPort::listRowText(int32_t row) const
{
    return row >= 0 && row < list_.rowCount() ? list_.rowText(row) : std::string();
}

bool DeskSelectionPort::isListRowSelected(int32_t row) const { return list_.isRowSelected(row); }

} // namespace brillor
