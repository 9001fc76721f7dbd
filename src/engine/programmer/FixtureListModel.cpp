/*
 * Keeps the list's rows, their marks and the current row in step, and raises the change notice so
 * that the window can redraw. Fixture numbers start at 1 and rows at 0, so load and the locate
 * toggle convert between them.
 */
#include "engine/programmer/FixtureListModel.h"

#include "engine/programmer/FixtureLocate.h"
#include "engine/show/ShowState.h"

namespace brillor {

void FixtureListModel::load(const ShowState& show)
{
    rows_.clear();
    for (int32_t f = 1; f <= show.fixtureCount && f < static_cast<int32_t>(show.fixtures.size()); ++f)
        rows_.push_back(Row{show.fixtures[static_cast<std::size_t>(f)].fixtureNames, false});
    currentRow_ = -1;
    findFixtureMode = false;
    notify();
}

void FixtureListModel::clear()
{
    rows_.clear();
    currentRow_ = -1;
    findFixtureMode = false;
    notify();
}

bool FixtureListModel::isRowSelected(int32_t row) const
{
    return row >= 0 && row < rowCount() && rows_[static_cast<std::size_t>(row)].selected;
}

void FixtureListModel::setRowSelected(int32_t row, bool selected)
{
    if (row < 0 || row >= rowCount())
        return;
    Row& r = rows_[static_cast<std::size_t>(row)];
    // Selecting makes the row current; unselecting clears the current row only if it was this one.
    // When neither mark nor current row would change, no notice is raised.
    const int32_t current = selected ? row : (row == currentRow_ ? -1 : currentRow_);
    if (r.selected == selected && current == currentRow_)
        return;
    r.selected = selected;
    currentRow_ = current;
    notify();
}

void FixtureListModel::clearSelection()
{
    for (Row& r : rows_)
        r.selected = false;
    currentRow_ = -1;
    notify();
}

void FixtureListModel::setRowText(int32_t row, const std::string& text)
{
    if (row < 0 || row >= rowCount())
        return;
    rows_[static_cast<std::size_t>(row)].text = text;
    notify();
}

void FixtureListModel::cmdLocateFixture_MouseDown(FixtureLocate& locate)
{
    findFixtureMode = !findFixtureMode;
    // The mode is already switched here, so its negation asks for a release when locating has just
    // been turned off.
    const int32_t row = currentRow_;
    notify();
    if (row >= 0)
        locate.highLightFixture(row + 1, !findFixtureMode);
}

} // namespace brillor
