/*
 * Keeps the step tables of a playback as formatted cell texts and turns edits of those cells back
 * into table values. refresh and refreshRow fill the rows through formatRow, and cell only hands
 * out the kept text. A typed value passes through two stages: enterCell writes it into the cell
 * and marks it in entered_, then updateTimingValues parses that text, stores it and removes the
 * mark. Reformatting a row drops its marks, so a value entered but not yet stored is lost by it.
 */
#include "engine/playback/StepGridModel.h"

#include "engine/core/BinaryIo.h"
#include "engine/core/FieldScanner.h"
#include "engine/core/VbNumbers.h"
#include "engine/playback/Playback.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace brillor {

namespace {

// cell returns a reference, so its empty answer needs a string that outlives the call.
const std::string kEmpty;

// The position is the command code, so the order is fixed: 0 is "Stop Sequence", 4 "No Command",
// 16 "Level Meter".
constexpr std::array<const char*, 17> kCommandNames{
    "Stop Sequence",   "Start Sequence",     "Pause Sequence",     "Load/Start Sequence", "No Command",
    "Start Schedule",  "Load Media",         "Start Media",        "Start & Load Media",  "Multi Color EQ",
    "Normal EQ",       "Upside Down EQ",     "Random Frequency",   "Color Frequency",     "Color Flash",
    "Random Color Flash", "Level Meter"};

// Checks the size of the table it is given, so a step beyond that table reads as 0 or an empty
// text.
template <class T> T at(const std::vector<T>& table, int32_t step)
{
    return step >= 0 && static_cast<std::size_t>(step) < table.size() ? table[static_cast<std::size_t>(step)] : T{};
}

template <class T> void put(std::vector<T>& table, int32_t step, T value)
{
    if (step >= 0 && static_cast<std::size_t>(step) < table.size())
        table[static_cast<std::size_t>(step)] = value;
}

} // namespace

std::string StepGridModel::timeText(float seconds)
{
    return formatNumber(seconds, "00.0#");
}

std::string StepGridModel::describeStepCommand(std::string_view stepCommand)
{
    const std::string code = trimBlanks(delimitedField(stepCommand, 1, ","));
    // Compared as text: "9" names a command, "09" or "9.0" do not.
    for (std::size_t i = 0; i < kCommandNames.size(); ++i)
        if (code == std::to_string(i))
            return kCommandNames[i];
    // A code outside 0..16 leaves the command cell blank.
    return {};
}

std::string StepGridModel::sceneNameText(int32_t step, std::string_view name)
{
    const std::string trimmed = trimBlanks(name);
    if (trimmed.empty())
        return std::to_string(step);
    // Trimming only decides whether there is a name; the name itself keeps its blanks. Step 3
    // named "Intro" reads "[3] Intro", and a blank name reads "3".
    return "[" + std::to_string(step) + "] " + std::string(name);
}

bool StepGridModel::showsTimesInEffect(const Playback& p)
{
    return p.mainDeskLinked && !p.useSequenceFadeTime;
}

StepGridModel::RowTexts StepGridModel::formatRow(const Playback& p, int32_t step)
{
    RowTexts row;
    row[Step] = std::to_string(step);
    row[SceneName] = sceneNameText(step, at(p.sceneNames, step));
    if (showsTimesInEffect(p)) {
        row[FadeUp] = timeText(at(p.fadeUpTimes, step));
        row[FadeDown] = timeText(at(p.fadeDownTimes, step));
        row[DelayUp] = row[DelayDown] = row[FollowTime] = "0";
    } else {
        row[FadeUp] = timeText(at(p.originalFadeUpTimes, step));
        row[FadeDown] = timeText(at(p.originalFadeDownTimes, step));
        row[DelayUp] = timeText(at(p.delayUpTimes, step));
        row[DelayDown] = timeText(at(p.delayDownTimes, step));
        row[FollowTime] = timeText(at(p.followTimes, step));
    }
    row[NextScene] = std::to_string(at(p.nextScene, step));
    // at returns a temporary string, which lives until the end of this statement and so outlasts
    // the view passed on.
    row[Command] = describeStepCommand(at(p.stepCommands, step));
    return row;
}

void StepGridModel::refresh()
{
    // An emptied playback shows no rows: the rows of the sequence it held are gone.
    const int32_t count = std::max(0, std::min(playback_.stepCount, playback_.stepCapacity()));
    rows_.resize(static_cast<std::size_t>(count));
    // The cells now show stored values; a mark left over would write such a text back as if it had
    // been typed.
    entered_.clear();
    for (int32_t n = 1; n <= count; ++n)
        rows_[static_cast<std::size_t>(n - 1)] = formatRow(playback_, n);
}

void StepGridModel::refreshRow(int32_t row)
{
    // A step added since the last refresh has no row yet and is ignored here; refresh has to
    // create it.
    if (row >= 1 && row <= rowCount()) {
        rows_[static_cast<std::size_t>(row - 1)] = formatRow(playback_, row);
        std::erase_if(entered_, [row](const auto& rc) { return rc.first == row; });
    }
}

const std::string& StepGridModel::cell(int32_t row, int32_t column) const
{
    if (row < 1 || row > rowCount() || column < 0 || column >= kColumnCount)
        return kEmpty;
    return rows_[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column)];
}

std::optional<int32_t> StepGridModel::selectionAfterFill(int32_t selectedRow) const
{
    if (selectedRow >= 1 && selectedRow <= rowCount())
        return selectedRow;
    return std::nullopt;
}

StepGridModel::Edit StepGridModel::click(int32_t row, int32_t column)
{
    // Set ahead of the row test, so a click below the last step counts too.
    playback_.stepGridClicked = true;
    if (row < 1 || row > playback_.stepCount)
        return Edit::None;
    switch (column) {
    case SceneName:
        return Edit::Name;
    case Command:
        return Edit::Command;
    case FadeUp:
    case FadeDown:
    case DelayUp:
    case DelayDown:
    case NextScene:
    case FollowTime:
        return Edit::Keypad;
    default:
        return Edit::None;
    }
}

std::optional<std::string> StepGridModel::storeCell(int32_t row, int32_t column, std::string_view text)
{
    if (auto error = enterCell(row, column, text))
        return error;
    auto error = updateTimingValues(row, column);
    // Stores what was entered earlier in other cells of this row; the cell just stored has lost
    // its mark and is not written twice.
    if (!error)
        error = updateValuesForRow(row);
    // Shows the value as stored, not as typed: a delay entered while the times in effect are shown
    // goes into the table, yet its cell returns to "0".
    refreshRow(row);
    return error;
}

// An empty result means either that the value was entered or that the cell takes none; only text
// that is not a number gives a message.
std::optional<std::string> StepGridModel::enterCell(int32_t row, int32_t column, std::string_view text)
{
    if (row < 1 || row > playback_.stepCount || row > rowCount() || !playback_.validStep(row) || column < FadeUp ||
        column > FollowTime)
        return std::nullopt;
    // The step cell takes a whole step number, the others a time.
    std::optional<double> value;
    if (column == NextScene) {
        if (const auto step = typedStepNumber(text))
            value = *step;
    } else {
        value = typedTime(text);
    }
    // The cell keeps its former text and gets no mark, so a later store cannot pick up the bad
    // input.
    if (!value)
        return std::string(kNotANumber);
    // This text is what gets parsed when storing, so the rounding reaches the tables: 7.456 is
    // stored as 7.46.
    rows_[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column)] = formatNumber(*value, "0.##");
    entered_.emplace(row, column);
    return std::nullopt;
}

std::optional<std::string> StepGridModel::updateTimingValues(int32_t row, int32_t colToUpdate)
{
    // The erase both tests and uses up the mark, so a value is stored at most once, and a failure
    // further down does not leave it waiting.
    if (!entered_.erase({row, colToUpdate}) || !playback_.validStep(row))
        return std::nullopt;
    double value = 0;
    try {
        value = strictNumber(cell(row, colToUpdate));
    } catch (const std::exception&) {
        return std::string(kNotANumber);
    }
    Playback& p = playback_;
    const auto seconds = static_cast<float>(value);
    switch (colToUpdate) {
    case FadeUp:
        // Both tables take the time, since formatRow reads one or the other depending on
        // showsTimesInEffect.
        put(p.fadeUpTimes, row, seconds);
        put(p.originalFadeUpTimes, row, seconds);
        break;
    case FadeDown:
        put(p.fadeDownTimes, row, seconds);
        put(p.originalFadeDownTimes, row, seconds);
        break;
    case DelayUp:
        put(p.delayUpTimes, row, seconds);
        break;
    case DelayDown:
        put(p.delayDownTimes, row, seconds);
        break;
    case NextScene:
        try {
            // Rounded from the double, not from the float above. If the rounding throws, put is
            // not reached and nextScene keeps its value.
            put(p.nextScene, row, roundHalfEven(value));
        } catch (const std::exception&) {
            return std::string(kNotANumber);
        }
        break;
    case FollowTime:
        put(p.followTimes, row, seconds);
        break;
    default:
        break;
    }
    return std::nullopt;
}

std::optional<std::string> StepGridModel::updateValuesForRow(int32_t rowNumber)
{
    std::optional<std::string> error;
    // Relies on the six editable columns being adjacent in the enum. An error does not end the
    // loop: the remaining cells are still stored, and the first message is returned.
    for (int32_t column = FadeUp; column <= FollowTime; ++column)
        if (auto e = updateTimingValues(rowNumber, column); e && !error)
            error = std::move(e);
    return error;
}

void StepGridModel::storeName(int32_t row, const std::string& name)
{
    if (row < 1 || row > playback_.stepCount || !playback_.validStep(row))
        return;
    put(playback_.sceneNames, row, name);
    // Besides showing the new name, this discards times entered in the row but not stored.
    refreshRow(row);
}

} // namespace brillor
