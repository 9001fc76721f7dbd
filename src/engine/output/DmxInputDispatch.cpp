/*
 * Turns a change in the DMX input levels into work for the show: patch rows copy a range of input
 * slots into its levels, and event rows call the runner with a name, a playback and a target or
 * level. A tick compares the levels with those of the last pass, runs the pass on a difference and
 * only then stores the new levels, since the pass still reads the old ones. Cells are text and
 * become numbers anew in each pass. What a row last did is remembered by its position in the list.
 */
#include "engine/output/DmxInputDispatch.h"

#include "engine/core/BinaryIo.h"
#include "engine/core/VbNumbers.h"
#include "engine/show/ShowState.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace brillor {

namespace {

// The leading number of a cell; 0 when it has none or it cannot be read.
double cellNumber(const std::string& text)
{
    try {
        const double v = leadingNumber(text);
        return std::isfinite(v) ? v : 0.0;
    } catch (const std::exception&) {
        return 0.0;
    }
}

// A cell number rounded halves to even, held inside a range far beyond any slot or channel.
int64_t cellWhole(double v)
{
    return roundHalfEven(std::clamp(v, -1.0e9, 1.0e9));
}

// The playback cell as the event runner takes it: its number as plain decimal text, 1 for 0.
std::string playbackText(double v)
{
    if (v == 0.0)
        return "1";
    // A whole number goes through an integer so that it prints without decimals: 7.0 gives "7",
    // while 2.5 takes the line below.
    if (v == std::floor(v) && std::fabs(v) < 1.0e15)
        return std::to_string(static_cast<long long>(v));
    return trimBlanks(numberText(v));
}

void send(InputEventRunner& runner, const char* name, const std::string& playback, const std::string& target)
{
    // Local copies, so nothing callEvent does to its arguments can reach the row or the caller's
    // text.
    std::string n = name;
    std::string p = playback;
    std::string t = target;
    runner.callEvent(n, p, t);
}

} // namespace

bool DmxInputDispatch::tick(const std::vector<DmxInputRow>& rows, ShowState& show, InputEventRunner& runner)
{
    // Both arrays start at zero, so no pass runs, not even a row's first, until some slot differs.
    // Edited rows alone do not start one either.
    if (std::memcmp(inputLevels.data(), previousInputLevels.data(), sizeof(inputLevels)) == 0)
        return false;
    dispatchInputEvents(rows, show, runner);
    previousInputLevels = inputLevels;
    return true;
}

void DmxInputDispatch::dispatchInputEvents(const std::vector<DmxInputRow>& rows, ShowState& show,
                                           InputEventRunner& runner)
{
    // Existing entries keep their state and added ones start as Unknown. Inserting a row shifts
    // those after it, so they no longer match their entry and start afresh.
    rowStates_.resize(rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const DmxInputRow& row = rows[r];
        RowMemory& memory = rowStates_[r];
        if (!(memory.row == row)) {
            memory.row = row;
            memory.state = RowState::Unknown;
        }
        const std::string type = trimBlanks(row.eventType);
        const int64_t t = cellWhole(cellNumber(row.threshold));
        const int64_t e = cellWhole(cellNumber(row.channel));
        const double p = cellNumber(row.playback);

        if (type == "Patch 1 To 1") {
            // Input slot i goes to channel i + start - 1; a target outside the show is dropped.
            const int64_t start = p == 0.0 ? 1 : cellWhole(p);
            const int64_t first = std::max<int64_t>(t, 1);
            const int64_t last = std::min<int64_t>(e, kSlots);
            for (int64_t i = first; i <= last; ++i) {
                if (i <= show.channelCount)
                    show.chaserRecordMarks[static_cast<std::size_t>(i)] = 1;
                // The offset counts from slot 1, not from the first slot copied: with slots 5 to 8
                // and playback cell 101, slot 5 goes to channel 105 and slot 8 to 108.
                const int64_t o = start + i - 1;
                if (o >= 1 && o <= show.channelCount)
                    show.dmxLevels[static_cast<std::size_t>(o)] = inputLevels[static_cast<std::size_t>(i)];
            }
            continue;
        }
        // Stands after the patch branch, where the channel cell is a range end that is cut to 512.
        // Here it indexes the levels, so an empty cell (0) or 513 skips the row.
        if (e < 1 || e > kSlots)
            continue;
        const int32_t level = inputLevels[static_cast<std::size_t>(e)];
        const bool on = level >= t;
        const RowState now = on ? RowState::On : RowState::Off;
        const std::string playback = playbackText(p);

        if (type == "Start Media File" || type == "Sequence Shortcut") {
            // Unknown equals neither On nor Off, so a new or edited row sends once, even if that
            // is a stop event.
            if (memory.state == now)
                continue;
            memory.state = now;
            const bool media = type == "Start Media File";
            const char* name = on ? (media ? "Start Media File" : "Sequence Shortcut")
                                  : (media ? "Stop Media File" : "Stop Sequence Shortcut");
            send(runner, name, playback, row.target);
        } else if (type == "Submaster" || type == "Sub & Bump Go") {
            // Any slot can start a pass, so the row checks its own. With threshold 10, a move from
            // 9 to 12 sends "12"; a move from 12 to 9 only records Off.
            const bool slotChanged = level != previousInputLevels[static_cast<std::size_t>(e)];
            const bool first = memory.state == RowState::Unknown;
            memory.state = now;
            if (on && (slotChanged || first))
                send(runner, type == "Submaster" ? "Submaster" : "Sub & Go", playback, std::to_string(level));
        }
    }
}

} // namespace brillor
