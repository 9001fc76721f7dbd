#pragma once
// The step grid of a playback window: one row per step with its name, times, next step
// and command, and the edits an operator makes in it. Texts of every row are formatted
// once per refresh and kept, so a view asks for cells as often as it paints without
// formatting again; an edit formats its own row alone.
//
// Rows are 1..stepCount (row n shows step n); columns are those of kColumns.

#include "engine/core/TypedNumbers.h"

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace brillor {

class Playback;

class StepGridModel {
public:
    static constexpr int kColumnCount = 9;
    enum Column { Step = 0, SceneName, FadeUp, FadeDown, DelayUp, DelayDown, NextScene, FollowTime, Command };
    struct ColumnInfo {
        const char* header;
        int32_t widthTwips;
    };
    static constexpr std::array<ColumnInfo, kColumnCount> kColumns{{{"Step", 400},
                                                                     {"SceneName", 1200},
                                                                     {"Fade Up", 650},
                                                                     {"Fade Down", 825},
                                                                     {"Delay Up", 700},
                                                                     {"Delay Down", 875},
                                                                     {"Next Scene", 850},
                                                                     {"Follow Time", 850},
                                                                     {"Command", 950}}};
    static constexpr const char* kNotANumber = kNotANumericalValue;

    using RowTexts = std::array<std::string, kColumnCount>;

    explicit StepGridModel(Playback& playback) : playback_(playback) {}

    Playback& playback() const { return playback_; }

    // Formats every row afresh from the playback's step tables; with no steps there are
    // no rows.
    void refresh();
    // Formats one row afresh (after an edit of that step).
    void refreshRow(int32_t row);
    int32_t rowCount() const { return static_cast<int32_t>(rows_.size()); }
    // The text of a cell; empty outside the grid.
    const std::string& cell(int32_t row, int32_t column) const;

    // The row a fill selects again: the one selected before, while it still lies within
    // the rows; none otherwise.
    std::optional<int32_t> selectionAfterFill(int32_t selectedRow) const;

    // What a click on a cell opens.
    enum class Edit { None, Keypad, Name, Command };
    // Every click holds the current step at the next advance; a row beyond the steps and
    // column 0 open nothing.
    Edit click(int32_t row, int32_t column);

    // A time (or the next step) typed for a cell: entered into the cell, then stored in
    // the clicked row's step (enterCell, updateTimingValues, updateValuesForRow), fade
    // times into both the times in effect and the step's own. Returns the message for the
    // operator when the text is not a number; then nothing is stored.
    std::optional<std::string> storeCell(int32_t row, int32_t column, std::string_view text);
    // Puts a typed value, rounded to two decimals, into a time cell without storing it.
    std::optional<std::string> enterCell(int32_t row, int32_t column, std::string_view text);
    // Stores the value entered in one time cell of a row into that row's step.
    std::optional<std::string> updateTimingValues(int32_t row, int32_t colToUpdate);
    // Stores the values entered in the six time cells of a row into that row's step. A
    // cell holding no entered value is left alone: it already shows the step's value, or
    // a stand-in ("0", or the time in effect) that must not replace the step's own.
    std::optional<std::string> updateValuesForRow(int32_t rowNumber);
    // A name typed over the name cell, stored as the clicked row's step name.
    void storeName(int32_t row, const std::string& name);

    // The formatting rules, for whoever formats one value alone.
    static std::string timeText(float seconds);
    static std::string describeStepCommand(std::string_view stepCommand);
    static std::string sceneNameText(int32_t step, std::string_view name);
    // Whether the row shows the times in effect (a desk-linked playback not using its
    // steps' own times) instead of the steps' own.
    static bool showsTimesInEffect(const Playback& playback);
    static RowTexts formatRow(const Playback& playback, int32_t step);

private:
    Playback& playback_;
    std::vector<RowTexts> rows_; // rows_[n - 1] is row n
    std::set<std::pair<int32_t, int32_t>> entered_; // (row, column) of values typed, not stored yet
};

} // namespace brillor
