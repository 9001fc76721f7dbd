#include "engine/triggers/ScheduleRecorder.h"

namespace brillor {

void ScheduleRecorder::recordEvent(const std::string& fileName, const std::string& eventText)
{
    // The schedule's own rows press buttons and strobe too: recorded, each would be a new
    // row due at once, run and recorded again.
    if (!engine_.myRecordMode || engine_.runningARow())
        return;
    ScheduleGridModel& grid = engine_.grid();
    // Always a new row: the header row is never written over.
    grid.addRow();
    const int32_t last = grid.rowCount();
    grid.topRow = last;
    grid.setCell(last, kColEventType, eventText);
    grid.setCell(last, kColEventToExecute, eventText == schedule::kSequenceButton ? fileName : std::string());
    capturedTimeText = captureEventTime();
    grid.setCell(last, kColTrigger, engine_.recordTimeBase);
    grid.setCell(last, kColStart, capturedTimeText);
    grid.setCell(last, kColPlayback, std::to_string(actions_.currentPlayback()));
    // Due at once, run now it would press the operator's button again.
    engine_.holdRecordedRow(last);
}

std::string ScheduleRecorder::captureEventTime() const
{
    if (engine_.recordTimeBase == schedule::kMediaTime)
        return "00:" + engine_.mediaLabel + engine_.mediaHundredthsLabel.substr(0, 3);
    return engine_.relativeText;
}

} // namespace brillor
