#pragma once
// Runs the schedule in the grid. Start sets relative time to zero; each trigger tick
// (33 ms) walks the rows from the selection (RowSel) and runs the first row that is due;
// a run row is marked fired and becomes the selection, so the schedule advances row by
// row. The display tick (71 ms) keeps the clocks. Step buttons run or cue rows by hand,
// Pause freezes the evaluation with the running playbacks and playing media, Stop stops
// playbacks 8..1 and both media players and resets the schedule.
//
// Time comes in: steady milliseconds for relative time, the 24-hour reset and Loop; the
// local time of day and weekday (Sunday = 1) for the time-of-day rows. Rows are compiled
// (trigger, start, time of day, weekday, media target) whenever the grid changes, so a
// tick never parses text. A row's failure is logged and shown on the status line and the
// evaluation stops; no box opens from a tick.

#include "engine/core/Notice.h"
#include "engine/triggers/ScheduleGridModel.h"
#include "engine/triggers/SchedulerActionPort.h"
#include "engine/triggers/SchedulerMediaPlayers.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace brillor {

struct SchedulerClock {
    int64_t steadyMs = 0;
    int32_t secondsOfDay = 0; // local time
    int32_t weekday = 1;      // Sunday = 1
};

enum class ScheduleTrigger : uint8_t {
    None,
    Relative,
    MediaTime,
    Manual,
    Midi,
    SystemTime,
    SystemDayTime,
    MediaPlaylist,
    Loop
};

enum class ScheduleEvent : uint8_t {
    None,
    SequenceButton,
    MultiButton,
    StartMediaFile,
    StopPlayback,
    PausePlayback,
    BlackoutPlayback,
    RestoreBlackout,
    StopAllPlaybacks,
    PauseAllChasers,
    RestartRelativeTime,
    Loop,
    LoadSchedule,
    SetVolumeLevel,
    StrobeAll,
    StrobeAllOff
};

ScheduleTrigger triggerOf(std::string_view text);
ScheduleEvent eventOf(std::string_view text);

// A row as the ticks read it.
struct CompiledScheduleRow {
    ScheduleTrigger trigger = ScheduleTrigger::None;
    ScheduleEvent event = ScheduleEvent::None;
    bool startEmpty = true;
    int64_t startMs = 0;                  // relative time; 0 for a short Start
    std::optional<int32_t> timeOfDay;     // System Time, System Day/Time
    int32_t weekday = 0;                  // System Day/Time: 1..7, 0 never
    double mediaTarget = 0;               // Media Time, seconds
    std::optional<int32_t> midiSeconds;   // MIDI Time: hh:mm:ss
    int32_t midiFrames = 0;               // MIDI Time: the last two characters, ordered as text
    int32_t playback = 0;                 // -1 all playbacks, 1..100 one, 0 none
};

// Windows colour numbers of the transport buttons.
inline constexpr int32_t kSchedulerGreen = 65280;
inline constexpr int32_t kSchedulerRed = 255;
inline constexpr int32_t kSchedulerBlack = 0;
inline constexpr int32_t kSchedulerGrey = 14737632;
inline constexpr int32_t kSchedulerOrange = 33023;

class SchedulerEngine {
public:
    SchedulerEngine(ScheduleGridModel& grid, SchedulerActionPort& actions);

    // Where "Sequence Button" and "Multi Button" cells lie (<show>\<page>\<file>).
    std::filesystem::path sequencesFolder;
    // The two media players of "Start Media File" rows; null: none.
    SchedulerMediaPlayers* mediaPlayers = nullptr;

    // Command2_Click: Start (0) and Stop (1). Either ends a pause, resuming what it paused.
    void start(const SchedulerClock& now);
    void stop(const SchedulerClock& now);
    // Raised after every start and stop, whoever asked for it (a button, the window, the
    // show's close): what shows whether a schedule runs reads it again. The schedule's own
    // restarts ("Load Schedule", "Loop", "Restart Relative Time" rows) are no stop: the run
    // goes on, and only its start is told.
    Notice<> runningChanged;
    // The schedule the running run began with, kept while its rows hand it over to other
    // schedules ("Load Schedule"); empty while stopped. Its button is what brings the run
    // back after a start.
    std::filesystem::path startedScheduleFile;
    // True while a row of the schedule runs: what it presses is the schedule's, not the
    // operator's.
    bool runningARow() const { return runningRow_; }
    // Pause is on: the trigger tick stands still with the playbacks it paused.
    bool paused() const { return !timerOn; }
    // Pause or resume; a failure on the way is logged and shown as "Error Pausing Schedule:"
    // with its reason, and what was paused or resumed before it stays so.
    void pauseSchedule();
    // Ends a pause (nothing when none): what it paused goes on again.
    void endPause();
    void tick(const SchedulerClock& now);        // Scheduletimer_Tick
    // Whether the trigger tick has work: a schedule running on relative time or time code,
    // or the recorder's clock. With none, the program lets its scheduler timers sleep.
    bool wantsTicks() const { return timerOn && (relativetimego || timeCodeOn_ || myRecordMode); }
    // Raised when a start, a resume, time code or record mode gives the ticks work again.
    Notice<> ticksWanted;
    void displayTick(const SchedulerClock& now); // displayTimer_Tick
    // The step buttons (clickArg true, direction -1 or +1); a beat's call (false) does nothing.
    void callTheTrigger(bool clickArg, int32_t direction, const SchedulerClock& now);
    // Runs one row's event (row below 1 runs row 1). Answers false when the tick must not
    // go on past it. A failure stops the evaluation (see the class comment).
    void executeEvent(int32_t row, const SchedulerClock& now);

    // Decodes the file whole, then fills the grid (selection on row 0) and runs the timer;
    // an error text (grid and timer unchanged) or empty.
    std::string loadschedule(const std::filesystem::path& file);
    std::filesystem::path currentScheduleFile;

    // MIDI time code as the trigger time base.
    void setTimeCodeInput(bool on, int32_t device = 0);
    bool timeCodeOn() const { return timeCodeOn_; }
    int32_t timeCodeDevice = -1;
    // A decoded time code (hh:mm:ss.ff) and its frame-rate name, on the main thread.
    void receiveTimeCode(const std::string& text, const std::string& format);

    // Record mode (the recorder stamps rows while it is on).
    void setRecordMode(bool on, const SchedulerClock& now);
    bool myRecordMode = false;
    std::string recordTimeBase = "Relative Time";

    // Public state other windows read.
    bool relativetimego = false;
    bool scheduleRunning = false;
    bool timerOn = true; // Scheduletimer
    int32_t mediaPlayerInUse = 0;

    // What the window shows.
    std::string status = "No Events Active";
    std::string relativeText = "00:00:00.00"; // Label1(2): relative time or time code
    std::string relativeCaption = "Relative Time:";
    std::string relativeToolTip; // its tool tip, from the first switch of time code on
    std::string mediaTimeText;     // mm:ss of the last media position, empty at first
    std::string mediaFractionText; // digits after the point
    std::string mediaLabel = "00:00", mediaHundredthsLabel = ".00";
    std::string systemTimeText, dayText;
    std::string timeFormatText; // shown once per switching-on of time code
    bool timeFormatShown = false;
    int32_t startColour = kSchedulerRed, stopColour = kSchedulerBlack, pauseColour = kSchedulerOrange;

    int64_t relativeStartTick() const { return relativeStartTick_; }
    void setRelativeStartTick(int64_t ms) { relativeStartTick_ = ms; }
    bool rowFired(int32_t row) const;
    void clearRowFired(int32_t row);
    // A row the recorder has just appended: it is for the replay, so the run that records it
    // does not run it (its time is due at once, and its press would undo the operator's). It
    // waits until that run ends: the next Start (a row's restart too) or Stop lets it go.
    void holdRecordedRow(int32_t row);
    void clearAllFired();
    int64_t rowStartMs(int32_t row);
    // The rows as compiled from the grid now.
    const std::vector<CompiledScheduleRow>& compiled();

    ScheduleGridModel& grid() { return grid_; }

    // The media-time display from the player in use.
    void showMediaTime();

private:
    enum class Walk { End, GoOn };
    Walk runDue(int32_t r, const SchedulerClock& now);
    bool act(int32_t a, const CompiledScheduleRow& row, const SchedulerClock& now);
    void fail(const std::string& text);
    void pauseOrResume();
    void restartByRow(const SchedulerClock& now, bool stopFirst);
    void markFired(int32_t row);
    void compileIfStale();
    void stopAll();
    void log(const std::string& text) const;
    void wakeTicks() const;
    SchedulerMediaPlayers* players() const { return mediaPlayers; }
    int32_t playingAlone() const;

    ScheduleGridModel& grid_;
    SchedulerActionPort& actions_;
    std::vector<CompiledScheduleRow> rows_; // index = row; [0] the header
    // What the walk reads of each row: its trigger and the earliest moment it can be due
    // (relative ms, seconds of the day or of the time code).
    struct ScanRow {
        int64_t due = 0;
        uint8_t kind = 0;    // which moment it compares with (0: never due)
        bool always = false; // walked fired or not
    };
    std::vector<ScanRow> scan_;
    std::vector<char> fired_;               // index = row
    std::vector<char> held_;                // index = row: recorded during this run
    uint64_t compiledRevision_ = 0;
    uint64_t compiledGeneration_ = 0;
    int64_t relativeStartTick_ = 0;
    int64_t scheduleStartMs_ = 0;
    bool playlistArmed_ = false;
    bool timeCodeOn_ = false;
    bool formatPending_ = false;
    // What a pause froze: each playback with the sequence it ran then.
    struct Frozen {
        int32_t playback = 0;
        std::string sequence;
    };
    std::vector<Frozen> pausedPlaybacks_;
    bool playerPaused_[2] = {false, false};
    bool inTick_ = false;
    bool runningRow_ = false;
    bool restartByRow_ = false;
    std::optional<int32_t> timeCodeSeconds_;
    int32_t timeCodeFrames_ = 0;
};

} // namespace brillor
