#pragma once
// Live recording into the schedule: while record mode is on, every sequence button press
// and every strobe-all press and release of the operator's becomes a new row at the end of
// the grid, stamped with the relative clock as shown (hh:mm:ss.cc) or, once the schedule has
// started a media file, with the media position (00:MM:SS.hh), and with the current playback.

#include "engine/triggers/SchedulerActionPort.h"
#include "engine/triggers/SchedulerEngine.h"

#include <string>

namespace brillor {

class ScheduleRecorder {
public:
    // Rows take the desk's current playback from the actions.
    ScheduleRecorder(SchedulerEngine& engine, SchedulerActionPort& actions) : engine_(engine), actions_(actions) {}

    // Nothing while record mode is off, nor for what a row of the schedule presses: only the
    // operator's presses are recorded. "Sequence Button" rows keep the file name; the
    // strobe rows ("Strobe All", "Strobe All Off") keep none. A recorded row is for the
    // replay: the run it is recorded in does not run it (SchedulerEngine::holdRecordedRow).
    void recordEvent(const std::string& fileName, const std::string& eventText);
    // The time text for the row being recorded.
    std::string captureEventTime() const;
    std::string capturedTimeText;

private:
    SchedulerEngine& engine_;
    SchedulerActionPort& actions_;
};

} // namespace brillor
