/*
 * Runs the schedule held in the grid: tick() compares its rows with the relative clock, the time
 * of day, the time code and the media position, and the rows that are due act through the action
 * port and the media players. compileIfStale() turns the text cells into typed rows and a compact
 * scan table; tick() filters on the scan table, runDue() applies the full rule, and executeEvent()
 * and act() carry the row out. The fired and held flags lie beside these tables under the same row
 * numbers, so the tables must be brought up to date after anything that may change the grid and
 * before a row is looked up.
 */
#include "engine/triggers/SchedulerEngine.h"

#include "engine/core/BinaryIo.h"
#include "engine/core/StoredPath.h"
#include "engine/core/VbNumbers.h"
#include "engine/triggers/ScheduleFile.h"
#include "engine/triggers/ScheduleTimes.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <exception>
#include <functional>
#include <limits>
#include <stdexcept>

namespace brillor {

namespace {
constexpr int64_t kDayMs = 86'400'000;
constexpr int32_t kDeskPlaybacks = 8;
constexpr int32_t kPlaying = 3;
constexpr std::size_t kScanKinds = 12;
constexpr uint8_t kScanAlways = 11;
constexpr const char* kRowProblem = "Execute Event:  Problem found in schedule";

// The last two characters of a time text as a number that orders as the texts do.
int32_t framesKey(std::string_view text)
{
    const std::string_view last = text.size() >= 2 ? text.substr(text.size() - 2) : text;
    // Two bytes in base 256: "05" gives 48 * 256 + 53 = 12,341 and "12" gives 49 * 256 + 50 =
    // 12,594. A missing character counts as 0, so a shorter text orders first.
    int32_t key = 0;
    for (std::size_t i = 0; i < 2; ++i)
        key = key * 256 + (i < last.size() ? static_cast<unsigned char>(last[i]) : 0);
    return key;
}

// The scan table's kinds: one per trigger, the day-and-time rows one per weekday.
uint8_t scanKind(ScheduleTrigger trigger, int32_t weekday)
{
    switch (trigger) {
    case ScheduleTrigger::Relative: return 1;
    case ScheduleTrigger::SystemTime: return 2;
    case ScheduleTrigger::Midi: return 3;
    // Sunday to Saturday take kinds 4 to 10. A day name that was not recognised arrives as 0 and
    // gives kind 0, whose moment in tick() stays at the minimum, so the row is never due.
    case ScheduleTrigger::SystemDayTime: return weekday >= 1 && weekday <= 7 ? static_cast<uint8_t>(3 + weekday) : 0;
    case ScheduleTrigger::MediaTime:
    case ScheduleTrigger::Loop:
    case ScheduleTrigger::MediaPlaylist: return kScanAlways;
    default: return 0; // never due
    }
}

// Answers -1 for all playbacks, 1 to 100 for a single one and 0 for none, which act() logs. The
// limit of three digits keeps std::stoi within range: "007" gives 7, "101" gives 0.
int32_t playbackOf(std::string_view text)
{
    const std::string t = trimBlanks(text);
    if (t == schedule::kAllPlaybacks)
        return -1;
    if (t.empty() || t.size() > 3)
        return 0;
    for (char c : t)
        if (c < '0' || c > '9')
            return 0;
    const int32_t p = std::stoi(t);
    return p >= 1 && p <= 100 ? p : 0;
}
} // namespace

// Blanks around the text are ignored, but case counts. A text that matches no name gives None, and
// the walk never finds such a row due.
ScheduleTrigger triggerOf(std::string_view text)
{
    using T = ScheduleTrigger;
    static const std::pair<const char*, T> table[] = {
        {schedule::kRelativeTime, T::Relative},   {schedule::kMediaTime, T::MediaTime},
        {schedule::kManual, T::Manual},           {schedule::kMidiTime, T::Midi},
        {schedule::kSystemTime, T::SystemTime},   {schedule::kSystemDayTime, T::SystemDayTime},
        {schedule::kMediaPlaylist, T::MediaPlaylist}, {schedule::kLoop, T::Loop}};
    const std::string t = trimBlanks(text);
    for (const auto& [name, trigger] : table)
        if (t == name)
            return trigger;
    return T::None;
}

// Matched in the same way as triggerOf(). "Not Applicable" is not in the table, so it gives None
// just as an empty cell does, and act() then marks the row fired without any action.
ScheduleEvent eventOf(std::string_view text)
{
    using E = ScheduleEvent;
    static const std::pair<const char*, E> table[] = {
        {schedule::kSequenceButton, E::SequenceButton},
        {schedule::kMultiButton, E::MultiButton},
        {schedule::kStartMediaFile, E::StartMediaFile},
        {schedule::kStopPlayback, E::StopPlayback},
        {schedule::kPausePlayback, E::PausePlayback},
        {schedule::kBlackoutPlayback, E::BlackoutPlayback},
        {schedule::kRestoreBlackout, E::RestoreBlackout},
        {schedule::kStopAllPlaybacks, E::StopAllPlaybacks},
        {schedule::kPauseAllChasers, E::PauseAllChasers},
        {schedule::kRestartRelativeTime, E::RestartRelativeTime},
        {schedule::kLoop, E::Loop},
        {schedule::kLoadSchedule, E::LoadSchedule},
        {schedule::kSetVolumeLevel, E::SetVolumeLevel},
        {schedule::kStrobeAll, E::StrobeAll},
        {schedule::kStrobeAllOff, E::StrobeAllOff}};
    const std::string t = trimBlanks(text);
    for (const auto& [name, event] : table)
        if (t == name)
            return event;
    return E::None;
}

SchedulerEngine::SchedulerEngine(ScheduleGridModel& grid, SchedulerActionPort& actions) : grid_(grid), actions_(actions) {}

void SchedulerEngine::log(const std::string& text) const
{
    actions_.log(text);
}

// Rebuilds rows_ and scan_ when the grid's revision has moved on; otherwise it costs one
// comparison, so it can be called freely. A rebuild reassigns both vectors, so references and
// pointers into them do not hold across a call.
void SchedulerEngine::compileIfStale()
{
    if (compiledRevision_ == grid_.revision())
        return;
    compiledRevision_ = grid_.revision();
    if (compiledGeneration_ != grid_.generation()) {
        compiledGeneration_ = grid_.generation();
        fired_.clear(); // other rows: none has fired
        held_.clear();
    }
    const int32_t n = grid_.rowCount();
    // Slot 0 stands for the header, so a grid row number is also the index into all four vectors.
    rows_.assign(static_cast<std::size_t>(n) + 1, CompiledScheduleRow{});
    scan_.assign(static_cast<std::size_t>(n) + 1, ScanRow{});
    // Within one generation the resize keeps the flags already set, so editing a cell or recording
    // a row during a run does not make fired rows run again. Rows added at the end begin unfired
    // and not held.
    fired_.resize(static_cast<std::size_t>(n) + 1, 0);
    held_.resize(static_cast<std::size_t>(n) + 1, 0);
    for (int32_t r = 1; r <= n; ++r) {
        const ScheduleCells& c = grid_.rowCells(r);
        CompiledScheduleRow& row = rows_[static_cast<std::size_t>(r)];
        row.trigger = triggerOf(c[kColTrigger]);
        row.event = eventOf(c[kColEventType]);
        const std::string start = trimBlanks(c[kColStart]);
        row.startEmpty = start.empty();
        // A Start too short for relativeStartMs() counts as 0, so a Relative row with such a text
        // is due at once. startEmpty tells it apart from an empty Start, which is never due.
        row.startMs = relativeStartMs(start).value_or(0);
        if (row.trigger == ScheduleTrigger::SystemTime || row.trigger == ScheduleTrigger::SystemDayTime)
            row.timeOfDay = leadingTimeOfDay(start);
        row.weekday = dayNumberFromName(c[kColDay]);
        if (row.trigger == ScheduleTrigger::Midi) {
            row.midiSeconds = leadingTimeOfDay(start);
            row.midiFrames = framesKey(start);
        }
        if (row.trigger == ScheduleTrigger::MediaTime)
            row.mediaTarget = mediaTargetSeconds(start);
        row.playback = playbackOf(c[kColPlayback]);
        ScanRow& scan = scan_[static_cast<std::size_t>(r)];
        constexpr int64_t never = std::numeric_limits<int64_t>::max();
        scan.kind = scanKind(row.trigger, row.weekday);
        // Rows without a usable time keep this maximum, which the moments of the timed kinds do
        // not reach, so the walk passes over them without calling runDue().
        scan.due = never;
        switch (row.trigger) {
        case ScheduleTrigger::Relative:
            if (!row.startEmpty)
                scan.due = row.startMs;
            break;
        case ScheduleTrigger::SystemTime:
        case ScheduleTrigger::SystemDayTime:
            if (row.timeOfDay)
                scan.due = *row.timeOfDay;
            break;
        case ScheduleTrigger::Midi:
            if (row.midiSeconds)
                scan.due = *row.midiSeconds;
            break;
        case ScheduleTrigger::MediaTime:
            scan.due = 0; // the rules decide
            break;
        case ScheduleTrigger::Loop:
        case ScheduleTrigger::MediaPlaylist:
            scan.due = 0;
            scan.always = true; // they act on every walk, fired or not
            break;
        default:
            break;
        }
    }
}

// The reference stays good until the next rebuild; slot 0 is the unused header.
const std::vector<CompiledScheduleRow>& SchedulerEngine::compiled()
{
    compileIfStale();
    return rows_;
}

// Answers from the flags as they stand, without compiling; a row outside them counts as not fired.
bool SchedulerEngine::rowFired(int32_t row) const
{
    return row >= 0 && static_cast<std::size_t>(row) < fired_.size() && fired_[static_cast<std::size_t>(row)];
}

// Rows outside the flags are ignored, which lets callTheTrigger() pass row + 1 when the row is the
// last one.
void SchedulerEngine::clearRowFired(int32_t row)
{
    if (row >= 0 && static_cast<std::size_t>(row) < fired_.size())
        fired_[static_cast<std::size_t>(row)] = 0;
}

void SchedulerEngine::clearAllFired() { std::fill(fired_.begin(), fired_.end(), 0); }

// The recorder calls this just after adding the row, so the tables are compiled first to give the
// new row its slot. The hold lasts until Start, Stop or a replacement of the rows.
void SchedulerEngine::holdRecordedRow(int32_t row)
{
    compileIfStale();
    if (row >= 1 && static_cast<std::size_t>(row) < held_.size())
        held_[static_cast<std::size_t>(row)] = 1;
}

// Compiles first because the action that has just run may have changed the grid, and the flag has
// to land in a vector of the present size.
void SchedulerEngine::markFired(int32_t row)
{
    compileIfStale();
    if (row >= 0 && static_cast<std::size_t>(row) < fired_.size())
        fired_[static_cast<std::size_t>(row)] = 1;
}

int64_t SchedulerEngine::rowStartMs(int32_t row)
{
    compileIfStale();
    return row >= 1 && static_cast<std::size_t>(row) < rows_.size() ? rows_[static_cast<std::size_t>(row)].startMs : 0;
}

// Begins a run with both clocks at `now`. The fired flags are not cleared here: stop() and
// restartByRow() do that, as does compileIfStale() when the rows were replaced.
void SchedulerEngine::start(const SchedulerClock& now)
{
    if (myRecordMode)
        setRecordMode(false, now);
    scheduleStartMs_ = now.steadyMs;
    actions_.hideEditors();
    stopColour = kSchedulerBlack;
    startColour = kSchedulerGreen;
    scheduleRunning = true;
    status = "No Events Active";
    relativetimego = true;
    endPause();
    compileIfStale();
    std::fill(held_.begin(), held_.end(), 0); // a new run replays what the last one recorded
    relativeStartTick_ = now.steadyMs;
    // During a row's restart the name of the schedule the run began with is kept, even if another
    // file has been loaded since; it is taken anew if none is noted.
    if (!restartByRow_ || startedScheduleFile.empty())
        startedScheduleFile = currentScheduleFile;
    // Comes last, when the running flags are set, because wakeTicks() asks wantsTicks() about the
    // state as it now stands.
    wakeTicks();
    runningChanged.raise();
}

// Whatever ends a pause (Start, Stop, a load, the window's load, the Pause button's resume)
// lets go of what it froze: the playbacks and players it paused go on again and are
// forgotten, so no chase stays frozen with its button shown off, and a later Pause press
// pauses what runs then. The playbacks' pause is a toggle: one the operator resumed, stopped
// or loaded anew meanwhile is no longer the pause's to let go, and toggled it would freeze
// a running chase; only one that still stands paused with the sequence it froze goes on.
void SchedulerEngine::endPause()
{
    // Makes the call harmless when nothing is paused, so Start, Stop and a load can make it
    // without asking. fail() clears timerOn as well, so a Start after a failed row gets its timer
    // back here.
    if (timerOn)
        return;
    timerOn = true;
    for (const Frozen& frozen : pausedPlaybacks_)
        if (!actions_.chaserRunning(frozen.playback) && actions_.loadedSequence(frozen.playback) == frozen.sequence)
            actions_.setPause(frozen.playback);
    pausedPlaybacks_.clear();
    for (int32_t i = 0; i < 2; ++i)
        if (playerPaused_[i]) {
            if (players())
                players()->resume(i + 1);
            // Forgotten even when there are no players now, so that a later resume does not start
            // a player on account of an old pause.
            playerPaused_[i] = false;
        }
    pauseColour = kSchedulerOrange;
}

// A row's restart of the schedule: the run goes on (no stop is told between, and it keeps
// the schedule it began with), from the top of the rows then loaded.
void SchedulerEngine::restartByRow(const SchedulerClock& now, bool stopFirst)
{
    // While the flag is set, stop() returns before it forgets startedScheduleFile and raises
    // runningChanged, and start() keeps the file name. The guard resets the flag even if one of
    // them throws, since a later real Stop would otherwise go untold.
    restartByRow_ = true;
    struct Leave {
        bool& flag;
        ~Leave() { flag = false; }
    } leave{restartByRow_};
    // Without the stop, as for "Restart Relative Time", the playbacks and media players go on
    // undisturbed, and just the clocks and the fired flags begin anew.
    if (stopFirst)
        stop(now);
    relativetimego = false;
    clearAllFired();
    start(now);
}

void SchedulerEngine::wakeTicks() const
{
    if (wantsTicks())
        ticksWanted.raise();
}

void SchedulerEngine::stop(const SchedulerClock& now)
{
    if (myRecordMode)
        setRecordMode(false, now);
    // What the pause froze goes on first, so that the stops below end it.
    endPause();
    scheduleStartMs_ = now.steadyMs;
    actions_.hideEditors();
    stopColour = kSchedulerBlack;
    startColour = kSchedulerRed;
    myRecordMode = false;
    // Has to come before the labels are reset below: it closes the input and puts the captions
    // back, and after it receiveTimeCode() no longer writes relativeText.
    if (timeCodeOn_)
        setTimeCodeInput(false);
    recordTimeBase = schedule::kRelativeTime;
    relativetimego = false;
    grid_.enabled = true;
    relativeText = "00:00:00.00";
    mediaLabel = "00:00";
    mediaHundredthsLabel = ".00";
    status = "All Events Stopped";
    if (players()) {
        players()->stop(1);
        players()->stop(2);
    }
    clearAllFired();
    std::fill(held_.begin(), held_.end(), 0);
    stopAll();
    relativeStartTick_ = 0;
    scheduleRunning = false;
    // A row's restart ends here: the caller goes straight on to start(), and listeners hear of the
    // change once, from there.
    if (restartByRow_)
        return;
    startedScheduleFile.clear();
    runningChanged.raise();
}

// Playbacks 8 down to 1 through the desk's stop; the current playback is kept.
void SchedulerEngine::stopAll()
{
    const int32_t current = actions_.currentPlayback();
    for (int32_t p = kDeskPlaybacks; p >= 1; --p) {
        // stopchase() takes no playback number, so each playback has to be made the current one
        // first.
        actions_.setCurrentPlayback(p);
        actions_.stopchase();
    }
    actions_.setCurrentPlayback(current);
}

void SchedulerEngine::pauseSchedule()
{
    // A playback or player that throws must not take the program down with it: the message goes to
    // the log and to the status line.
    try {
        pauseOrResume();
    } catch (const std::exception& e) {
        const std::string message = std::string("Error Pausing Schedule:") + e.what();
        log(message);
        status = message;
    }
}

void SchedulerEngine::pauseOrResume()
{
    if (timerOn) {
        pauseColour = kSchedulerRed;
        startColour = stopColour = kSchedulerGrey;
        timerOn = false;
        pausedPlaybacks_.clear();
        const int32_t count = actions_.playbackCount();
        // setPause() is a toggle, so just the running playbacks are touched; one that already
        // stood paused would start. The loaded sequence is noted with each so that endPause() can
        // tell whether the playback still holds it.
        for (int32_t p = 1; p <= count; ++p)
            if (actions_.chaserRunning(p)) {
                actions_.setPause(p);
                pausedPlaybacks_.push_back({p, actions_.loadedSequence(p)});
            }
        for (int32_t i = 0; i < 2; ++i)
            if (players() && players()->playState(i + 1) == kPlaying) {
                players()->pause(i + 1);
                playerPaused_[i] = true;
            }
        return;
    }
    // relativeStartTick_ is not shifted, so the relative clock counts through a pause, and rows
    // whose time passed meanwhile are due on the ticks after it.
    endPause();
    startColour = kSchedulerGreen;
    stopColour = kSchedulerRed;
    wakeTicks();
}

// Answers the player's number when exactly one of the two plays, and 0 when neither or both do.
int32_t SchedulerEngine::playingAlone() const
{
    if (!players())
        return 0;
    const bool one = players()->playState(1) == kPlaying;
    const bool two = players()->playState(2) == kPlaying;
    return one != two ? (one ? 1 : 2) : 0;
}

void SchedulerEngine::tick(const SchedulerClock& now)
{
    // inTick_ drops a tick that arrives while a row of an earlier tick is still at work; a nested
    // walk could run the same row a second time before it is marked fired.
    if (!timerOn || inTick_)
        return;
    // Neither clock drives the schedule here, so no row is run; in record mode the displays still
    // move, because the recorder copies their texts into new rows.
    if (!relativetimego && !timeCodeOn_) {
        if (myRecordMode) {
            if (!timeCodeOn_)
                relativeText = relativeClockText(now.steadyMs - relativeStartTick_);
            showMediaTime();
        }
        return;
    }
    inTick_ = true;
    compileIfStale();
    // The walk reads the compact scan table; only a row that may be due (or a Loop or
    // playlist row, which act on every walk) goes through the full rules.
    const int64_t elapsed = now.steadyMs - relativeStartTick_;
    // Without a readable time code the moment is -1, below the earliest due value of a MIDI row,
    // which is 0.
    const int64_t timeCode = timeCodeSeconds_.value_or(-1);
    constexpr int64_t never = std::numeric_limits<int64_t>::min();
    // The moment each trigger compares its rows' due values with; the time-of-day rows of
    // another weekday are never due.
    std::array<int64_t, kScanKinds> moment{};
    moment.fill(never);
    moment[scanKind(ScheduleTrigger::Relative, 0)] = elapsed;
    moment[scanKind(ScheduleTrigger::SystemTime, 0)] = now.secondsOfDay;
    // At 14:05:00 on a Monday (weekday 2), kind 5 gets 50,700. A Tuesday row has kind 6, which
    // stays at the minimum, so it is passed over however early its time.
    if (now.weekday >= 1 && now.weekday <= 7)
        moment[scanKind(ScheduleTrigger::SystemDayTime, now.weekday)] = now.secondsOfDay;
    moment[scanKind(ScheduleTrigger::Midi, 0)] = timeCode;
    // The highest moment lets media, playlist and Loop rows through to runDue(), which decides for
    // them. A fired media row is still skipped, as `always` is not set for it.
    moment[kScanAlways] = std::numeric_limits<int64_t>::max();
    int32_t n = grid_.rowCount();
    const ScanRow* scan = scan_.data();
    const char* fired = fired_.data();
    const char* held = held_.data();
    // The walk begins at the selected row; with the header selected (0) it begins at row 1.
    for (int32_t r = std::max(grid_.rowSel, 1); r <= n; ++r) {
        const ScanRow& row = scan[r];
        // Held is tested for `always` rows too, so even a Loop row waits while it is held.
        if ((fired[r] && !row.always) || held[r] || moment[row.kind] < row.due)
            continue;
        const Walk walk = runDue(r, now);
        // End leaves later due rows to the next tick. timerOn is tested as well because fail()
        // clears it, and after a failed row no other may run.
        if (walk == Walk::End || !timerOn)
            break;
        // A run may have changed the rows.
        n = grid_.rowCount();
        // A rebuild may have moved the vectors' storage, so pointers kept from before the run
        // would read freed memory.
        scan = scan_.data();
        fired = fired_.data();
        held = held_.data();
    }
    inTick_ = false;
}

// Tests the times again although the scan has passed the row: an earlier row of the same walk may
// have restarted the clock, and tick() worked out its moments before that.
SchedulerEngine::Walk SchedulerEngine::runDue(int32_t r, const SchedulerClock& now)
{
    const CompiledScheduleRow& row = rows_[static_cast<std::size_t>(r)];
    const bool fired = fired_[static_cast<std::size_t>(r)] != 0;
    // A row without an action is marked fired and the walk goes on past it. The run may
    // replace the rows (a load): the event is read before.
    const auto run = [this, r, &now, event = row.event](Walk after) {
        executeEvent(r, now);
        // Brings the tables into step with the grid before tick() takes its pointers again. `row`
        // may dangle from here on, so nothing reads it after the run.
        compileIfStale();
        if (event == ScheduleEvent::None || event == ScheduleEvent::Loop)
            return Walk::GoOn;
        return after;
    };
    switch (row.trigger) {
    case ScheduleTrigger::Relative:
        if (!fired && !row.startEmpty && now.steadyMs - relativeStartTick_ >= row.startMs)
            return run(Walk::End);
        return Walk::GoOn;
    case ScheduleTrigger::SystemDayTime:
        if (!fired && row.timeOfDay && now.secondsOfDay - *row.timeOfDay >= 0 && row.weekday == now.weekday)
            return run(Walk::End);
        return Walk::GoOn;
    case ScheduleTrigger::SystemTime:
        // The answer is dropped on purpose: time-of-day rows do not end the walk, so several that
        // are due run in one tick.
        if (!fired && row.timeOfDay && now.secondsOfDay - *row.timeOfDay >= 0)
            run(Walk::GoOn);
        return Walk::GoOn;
    case ScheduleTrigger::Loop:
        // Once the run is more than 24 hours old the whole schedule is stopped and started.
        // start() sets scheduleStartMs_ anew, so the next restart is another day away.
        if (now.steadyMs - scheduleStartMs_ > kDayMs)
            restartByRow(now, true);
        return Walk::GoOn;
    case ScheduleTrigger::MediaPlaylist:
        // The arming outlasts the tick in which the player reported state 0. It is dropped after
        // an unfired playlist row has run, so one report does not serve later rows by itself.
        if ((mediaPlayerInUse == 1 || mediaPlayerInUse == 2) && players() && players()->playState(mediaPlayerInUse) == 0)
            playlistArmed_ = true;
        if (!fired && playlistArmed_) {
            run(Walk::GoOn);
            playlistArmed_ = false;
        }
        return Walk::GoOn;
    case ScheduleTrigger::MediaTime: {
        // Player 1 comes first when both play. With neither playing the position is 0, so a row
        // whose target is 0 can be due before any media starts.
        double position = 0;
        if (players()) {
            if (players()->playState(1) == kPlaying)
                position = players()->position(1);
            else if (players()->playState(2) == kPlaying)
                position = players()->position(2);
        }
        // Row 1 counts the header above it as fired.
        const bool aboveFired = r == 1 || rowFired(r - 1);
        if (position >= row.mediaTarget && !fired && aboveFired) {
            const bool media = row.event == ScheduleEvent::StartMediaFile;
            // Worked out before the run, because the run may start or stop a player and may
            // replace the row.
            const bool endsTick = media || playingAlone() != 0;
            return run(endsTick ? Walk::End : Walk::GoOn);
        }
        return Walk::GoOn;
    }
    case ScheduleTrigger::Midi:
        if (!fired && timeCodeSeconds_ && row.midiSeconds && *timeCodeSeconds_ - *row.midiSeconds >= 0 &&
            timeCodeFrames_ >= row.midiFrames)
            return run(Walk::End);
        return Walk::GoOn;
    default:
        return Walk::GoOn;
    }
}

void SchedulerEngine::fail(const std::string& text)
{
    const std::string message = std::string(kRowProblem) + " " + text;
    log(message);
    status = message;
    // Both flags are needed: clearing relativetimego alone would not stop a schedule driven by
    // time code, which tick() walks without it.
    timerOn = false;
    relativetimego = false;
}

void SchedulerEngine::executeEvent(int32_t row, const SchedulerClock& now)
{
    compileIfStale();
    const int32_t a = std::max(row, 1);
    if (a > grid_.rowCount()) {
        log("Execute Event: row " + std::to_string(a) + " is not in the schedule");
        return;
    }
    grid_.topRow = a;
    bool moveSelection = true;
    // Rows can nest, for instance when an action leads back into executeEvent(). The guard puts
    // back the earlier value rather than false, so an inner row does not end the outer row's mark,
    // and it does so on an exception too.
    const bool outerRow = runningRow_;
    runningRow_ = true;
    struct Leave {
        bool& flag;
        bool was;
        ~Leave() { flag = was; }
    } leave{runningRow_, outerRow};
    try {
        // act() gets a reference into rows_, which is why it copies the event and playback before
        // it does anything that could rebuild the table.
        moveSelection = act(a, rows_[static_cast<std::size_t>(a)], now);
    } catch (const std::exception& e) {
        fail(e.what());
        // The row is left where it is, with the selection unmoved; act() marks a row fired after
        // its action, so one that throws there stays unfired.
        return;
    }
    // rowSel is where the next walk begins. It is left alone after a load or a restart, since `a`
    // may by then number a row of the schedule that was replaced.
    if (moveSelection) {
        grid_.col = 0;
        grid_.row = a - 1;
        grid_.rowSel = a;
    }
}

// Answers whether the selection moves to the row.
// The row's fields are read before anything may replace the rows (a load, a recorded row).
bool SchedulerEngine::act(int32_t a, const CompiledScheduleRow& row, const SchedulerClock& now)
{
    const ScheduleEvent event = row.event;
    const int32_t playback = row.playback;
    // Read only by the events that name a file or a level.
    const auto target = [&] { return trimBlanks(grid_.cell(a, kColEventToExecute)); };
    // Row 12 gives "Event 12 Active": the digits go in at offset 6 and 7 more characters follow,
    // 15 in all. The 14 places allowed for digits hold the longest int32_t, so the conversion
    // cannot fail.
    const auto setActive = [&] {
        char text[40] = "Event ";
        char* end = std::to_chars(text + 6, text + 20, a).ptr;
        std::memcpy(end, " Active", 7);
        status.assign(text, static_cast<std::size_t>(end + 7 - text));
    };
    const auto resolved = [&](const std::string& text) -> std::filesystem::path {
        const std::filesystem::path file = resolveStoredPath(sequencesFolder, text);
        if (file.empty()) {
            log("Execute Event: \"" + text + "\" lies outside the Sequences folder; row " + std::to_string(a) +
                " is passed over");
            return {};
        }
        // The error_code form keeps a missing or unreadable file from throwing, which would end in
        // fail() and halt the schedule. The row is just skipped, without a log line.
        std::error_code ec;
        return std::filesystem::is_regular_file(file, ec) ? file : std::filesystem::path();
    };
    // One playback, all of them (8 down to 1), or none (logged).
    const auto onPlaybacks = [&](const std::function<void(int32_t)>& each) {
        if (playback == -1) {
            for (int32_t p = kDeskPlaybacks; p >= 1; --p)
                each(p);
        } else if (playback > 0) {
            each(playback);
        } else {
            // The caller still marks the row fired afterwards, so this line is not written again
            // on every tick.
            log("Execute Event: row " + std::to_string(a) + " names no playback (\"" +
                grid_.cell(a, kColPlayback) + "\")");
        }
    };
    switch (event) {
    case ScheduleEvent::SequenceButton:
        if (!resolved(target()).empty()) {
            actions_.pressSequenceButton(target());
            setActive();
        }
        // Marked even when the file was not found; otherwise the row would stay due and be tried
        // on each tick.
        markFired(a);
        return true;
    case ScheduleEvent::MultiButton:
        if (const std::filesystem::path file = resolved(target()); !file.empty()) {
            actions_.runMulti(file);
            setActive();
        }
        markFired(a);
        return true;
    case ScheduleEvent::StartMediaFile: {
        SchedulerMediaPlayers* media = players();
        const bool one = media && media->playState(1) == kPlaying;
        const bool two = media && media->playState(2) == kPlaying;
        if (one && two)
            return true; // both busy: the row waits
        // Picks a player that is not playing: with both idle it is player 1, with player 1 busy
        // player 2, and with player 2 busy player 1, where takeOver is set and the status line
        // stays as it was.
        const int32_t player = one ? 2 : 1;
        const bool takeOver = !one && two; // player 1 while player 2 plays
        if (media) {
            media->pause(player);
            media->play(player, target(), !takeOver);
        }
        mediaPlayerInUse = player;
        // From here the recorder stamps new rows with the media position; stop() sets the base
        // back to relative time.
        recordTimeBase = schedule::kMediaTime;
        markFired(a);
        if (!takeOver)
            setActive();
        return true;
    }
    case ScheduleEvent::LoadSchedule: {
        // Copied out of the grid before the load replaces its cells.
        const std::string file = target();
        if (file.empty()) {
            log("Execute Event: the \"Load Schedule\" row " + std::to_string(a) + " names no schedule");
            markFired(a);
            return true;
        }
        const std::string error = loadschedule(file);
        if (!error.empty()) {
            log("Execute Event: " + error);
            status = error;
            // A failed load has left the rows untouched, so `a` still means this row; marking it
            // keeps the same file from being tried on each tick.
            markFired(a);
            return true;
        }
        restartByRow(now, true);
        // Follows the restart because start() writes its own status. The row is not marked fired:
        // after the load that number belongs to the new schedule.
        setActive();
        return false;
    }
    case ScheduleEvent::StopPlayback:
        onPlaybacks([&](int32_t p) {
            actions_.stopLoadedSequence(p);
        });
        break;
    case ScheduleEvent::PausePlayback:
        onPlaybacks([&](int32_t p) {
            actions_.setTimerStatus(p);
        });
        break;
    case ScheduleEvent::BlackoutPlayback:
    case ScheduleEvent::RestoreBlackout: {
        const bool black = event == ScheduleEvent::BlackoutPlayback;
        onPlaybacks([&](int32_t p) {
            actions_.blackOut(p, black);
        });
        break;
    }
    case ScheduleEvent::StopAllPlaybacks:
        for (int32_t p = 1; p <= kDeskPlaybacks; ++p) {
            actions_.setCurrentPlayback(p);
            actions_.stopchase();
        }
        break;
    case ScheduleEvent::PauseAllChasers:
        actions_.pauseAllChasers();
        break;
    case ScheduleEvent::RestartRelativeTime:
        restartByRow(now, false);
        setActive();
        // Not marked fired, as the restart has just cleared the flags; the row can be due again
        // when the clock next reaches its Start.
        return false;
    case ScheduleEvent::SetVolumeLevel: {
        const int32_t level = static_cast<int32_t>(leadingNumber(target()));
        // A level outside 1 to 100 leaves the volume alone, yet the row still counts as run.
        if (players() && level >= 1 && level <= 100)
            players()->setVolume(level);
        break;
    }
    case ScheduleEvent::StrobeAll:
        actions_.strobeAllDown();
        break;
    case ScheduleEvent::StrobeAllOff:
        actions_.strobeAllUp();
        break;
    case ScheduleEvent::None:
    case ScheduleEvent::Loop:
        // No setActive() here, so the status line goes on naming the last row that did something.
        markFired(a);
        return true;
    }
    markFired(a);
    setActive();
    return true;
}

void SchedulerEngine::callTheTrigger(bool clickArg, int32_t direction, const SchedulerClock& now)
{
    if (!clickArg)
        return;
    compileIfStale();
    const int32_t target = grid_.rowSel + direction;
    // Stays 1 when the target lies past the end, so stepping on from the last row comes round to
    // the first: with five rows and row 5 selected, +1 gives 6 and row 1 is used.
    int32_t row = 1;
    if (target < 0) {
        const std::string message = " Error in CalletheTrigger: there is no row above the header";
        log(message);
        status = message;
        return;
    }
    if (target <= grid_.rowCount()) {
        row = target;
        if (row > 0) {
            // The row and the one after it may fire again, although an earlier walk has already
            // run them.
            clearRowFired(row);
            clearRowFired(row + 1);
        }
    }
    if (row == 0)
        return; // the header: nothing to run
    if (rows_[static_cast<std::size_t>(row)].event == ScheduleEvent::RestartRelativeTime)
        row = 1;
    if (row > grid_.rowCount())
        return;
    const CompiledScheduleRow& r = rows_[static_cast<std::size_t>(row)];
    switch (r.trigger) {
    case ScheduleTrigger::Relative:
        // With the clock running, the clock is moved instead of the row being run: a Start of
        // 90,500 ms puts the origin 90.5 seconds back, and tick() then finds the row due. With the
        // clock stopped no tick would run it, so it is run directly.
        if (relativetimego)
            relativeStartTick_ = now.steadyMs - r.startMs;
        else
            executeEvent(row, now);
        break;
    case ScheduleTrigger::Manual:
    case ScheduleTrigger::MediaPlaylist:
    case ScheduleTrigger::SystemDayTime:
        executeEvent(row, now);
        break;
    case ScheduleTrigger::MediaTime:
        if (players() && (mediaPlayerInUse == 1 || mediaPlayerInUse == 2))
            players()->setPosition(mediaPlayerInUse, static_cast<double>(r.startMs / 1000));
        break;
    default:
        break;
    }
}

void SchedulerEngine::displayTick(const SchedulerClock& now)
{
    {
        const int32_t s = now.secondsOfDay;
        systemTimeText = " " + clockText(s / 3600, (s / 60) % 60, s % 60, (now.steadyMs % 1000) / 10);
        dayText = dayNameFromNumber(now.weekday);
    }
    if (!relativetimego && !timeCodeOn_)
        return;
    int64_t elapsed = now.steadyMs - relativeStartTick_;
    if (!timeCodeOn_)
        relativeText = relativeClockText(elapsed);
    showMediaTime();
    // After a full day the relative clock begins again at zero, and the flags are cleared with it
    // so that rows can be due once more.
    if (elapsed >= kDayMs) {
        relativeStartTick_ = now.steadyMs;
        clearAllFired();
    }
}

void SchedulerEngine::showMediaTime()
{
    if ((mediaPlayerInUse != 1 && mediaPlayerInUse != 2) || !players())
        return;
    // A negative position is shown as 0. Then 135.5 seconds becomes "02:15" and ".50", which the
    // recorder joins to "00:02:15.50", a text mediaTargetSeconds() reads back as 135.5.
    const double position = std::max(0.0, players()->position(mediaPlayerInUse));
    const auto minutes = static_cast<int64_t>(position / 60);
    const auto seconds = static_cast<int64_t>(position - static_cast<double>(minutes) * 60);
    // The small addend makes up for binary fractions: 0.29 * 100 comes out just under 29 and would
    // be cut to 28.
    const auto hundredths = static_cast<int64_t>(std::floor((position - std::floor(position)) * 100 + 1e-6));
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld", static_cast<long long>(minutes), static_cast<long long>(seconds));
    mediaTimeText = text;
    std::snprintf(text, sizeof text, "%02lld", static_cast<long long>(hundredths));
    mediaFractionText = text;
    mediaLabel = mediaTimeText;
    mediaHundredthsLabel = "." + mediaFractionText;
}

void SchedulerEngine::setTimeCodeInput(bool on, int32_t device)
{
    // Happens on every call, even one that switches off an input already off, since fired flags
    // from one clock say nothing about the other.
    clearAllFired();
    if (!on) {
        if (!timeCodeOn_)
            return;
        timeCodeOn_ = false;
        grid_.enabled = true;
        timeFormatShown = false;
        relativeCaption = "Relative Time:";
        relativeToolTip = "Time From the start of 'play'";
        actions_.closeTimeCodeInput();
        return;
    }
    formatPending_ = true;
    // Set before the input is opened, because receiveTimeCode() drops whatever arrives while it is
    // false.
    timeCodeOn_ = true;
    relativeCaption = "MTC/SMPTE:";
    relativeToolTip = "MIDI TIME CODE";
    timeCodeDevice = device;
    actions_.openTimeCodeInput(device);
    grid_.enabled = false;
    wakeTicks();
}

void SchedulerEngine::receiveTimeCode(const std::string& text, const std::string& format)
{
    if (!timeCodeOn_)
        return;
    // The time code takes over the relative clock's text; tick() and displayTick() leave that text
    // alone while the input is on.
    relativeText = text;
    timeCodeSeconds_ = leadingTimeOfDay(text);
    timeCodeFrames_ = framesKey(text);
    // The first format that is not empty is kept until the input is switched on again, so later
    // messages do not change the display.
    if (formatPending_ && !format.empty()) {
        timeFormatText = format;
        timeFormatShown = true;
        formatPending_ = false;
    }
}

void SchedulerEngine::setRecordMode(bool on, const SchedulerClock& now)
{
    if (!on) {
        myRecordMode = false;
        return;
    }
    myRecordMode = true;
    // Row 1 is run before the clock is set to zero, so the times recorded afterwards count from
    // that moment.
    executeEvent(1, now);
    relativeStartTick_ = now.steadyMs;
    wakeTicks();
}

std::string SchedulerEngine::loadschedule(const std::filesystem::path& file)
{
    std::vector<ScheduleRowRecord> rows;
    try {
        // Read in full before anything is changed, so a file refused with a FormatError leaves the
        // current schedule, its flags and its name as they were. Other exceptions pass on to the
        // caller.
        rows = loadSchedule(file);
    } catch (const FormatError& e) {
        return "The schedule " + file.filename().string() + " cannot be loaded: " + e.what();
    }
    currentScheduleFile = file;
    grid_.setRows(rows);
    // Has to follow setRows(), which counts as a change and sets the mark.
    grid_.scheduleChanged = false;
    compileIfStale();
    clearAllFired();
    mediaLabel = "00:00";
    mediaHundredthsLabel = ".00";
    endPause();
    return {};
}

} // namespace brillor
