/*
 * Keeps the step values in one row-major block of cells, stride_ cells a row, of which the first
 * columns_.size() stand for channels and the spare ones stay 0. columns_ and slot_ are inverses of
 * each other, and relayout() moves both together with the cells when columns are inserted or
 * dropped. Writes go to the spread row if there is one, otherwise through slot_ to a cell, adding
 * a column or widening the bytes first when needed. A spread row's cells stay 0 meanwhile, which
 * settle() relies on. denseRow() compares version_ to spot stale scratch rows.
 */
#include "engine/playback/StepRows.h"

#include <algorithm>
#include <iterator>
#include <type_traits>

namespace brillor {

namespace {

// The range a byte cell can hold. One value outside it, such as -1 or 256, going into a cell turns
// the whole table to 32 bits.
bool fitsByte(int32_t value) { return value >= 0 && value <= 255; }

} // namespace

// Scratch rows filled under an earlier version count as stale after this. A change of values that
// did not end here would let denseRow() hand out old ones.
void StepRows::touched()
{
    ++version_;
}

// Columns are dropped first, while rows_ and slot_ still describe the old table, since relayout()
// reads both. Rows lie one after another, so the resize of the cells then cuts rows off the end or
// appends rows of 0. Negative rows count as 0, and a row length below 1 counts as 1, which leaves
// no channels.
void StepRows::reshape(int32_t rows, int32_t rowLength)
{
    rows = std::max(rows, 0);
    rowLength = std::max(rowLength, 1);
    if (rowLength != rowLength_) {
        // Channel numbers are absolute: the channels that remain keep their values.
        std::vector<int32_t> kept;
        for (const int32_t c : columns_)
            if (c < rowLength)
                kept.push_back(c);
        if (kept.size() != columns_.size())
            relayout(kept, static_cast<int32_t>(kept.size()), wide_);
        // Cut only after relayout() has set the dropped channels back to -1, as those writes need
        // the old length. Added channels start without a column.
        slot_.resize(static_cast<std::size_t>(rowLength), -1);
        for (std::vector<int32_t>& whole : spread_)
            if (!whole.empty())
                whole.resize(static_cast<std::size_t>(rowLength), 0);
        rowLength_ = rowLength;
        for (Scratch& s : scratch_)
            s = Scratch{};
    }
    const std::size_t cells = static_cast<std::size_t>(rows) * static_cast<std::size_t>(stride_);
    if (wide_)
        wideCells_.resize(cells, 0);
    else
        narrowCells_.resize(cells, 0);
    spread_.resize(static_cast<std::size_t>(rows));
    rows_ = rows;
    touched();
}

// Builds the new cells beside the old ones, then swaps them in. The copy casts without a check, so
// `wide` may be false only if every value that stays fits a byte, and stride must be at least
// columns.size(). Going from columns {3, 7} to {3, 5, 7} gives from = {0, -1, 1}: cell 1 of each
// row moves to cell 2, and cell 1 becomes 0. Spread rows are left as they are.
void StepRows::relayout(const std::vector<int32_t>& columns, int32_t stride, bool wide)
{
    const std::size_t count = static_cast<std::size_t>(rows_) * static_cast<std::size_t>(stride);
    std::vector<uint8_t> narrow;
    std::vector<int32_t> wideCells;
    if (wide)
        wideCells.assign(count, 0);
    else
        narrow.assign(count, 0);
    // Where each new column comes from (-1: a new channel), then row after row.
    std::vector<int32_t> from(columns.size());
    for (std::size_t j = 0; j < columns.size(); ++j)
        from[j] = slot_[static_cast<std::size_t>(columns[j])];
    auto copyRows = [&](const auto* oldCells, auto* newCells) {
        using New = std::remove_pointer_t<decltype(newCells)>;
        for (int32_t r = 0; r < rows_; ++r) {
            const auto* in = oldCells + static_cast<std::size_t>(r) * static_cast<std::size_t>(stride_);
            auto* out = newCells + static_cast<std::size_t>(r) * static_cast<std::size_t>(stride);
            for (std::size_t j = 0; j < from.size(); ++j)
                if (from[j] >= 0)
                    out[j] = static_cast<New>(in[from[j]]);
        }
    };
    if (stride_ > 0 && rows_ > 0) {
        if (wide_ && wide)
            copyRows(wideCells_.data(), wideCells.data());
        else if (wide_)
            copyRows(wideCells_.data(), narrow.data());
        else if (wide)
            copyRows(narrowCells_.data(), wideCells.data());
        else
            copyRows(narrowCells_.data(), narrow.data());
    }
    // Old channels are cleared before new ones are set. Otherwise a channel that leaves the
    // columns would keep an index to another channel's cell.
    for (const int32_t c : columns_)
        slot_[static_cast<std::size_t>(c)] = -1;
    columns_ = columns;
    for (std::size_t j = 0; j < columns_.size(); ++j)
        slot_[static_cast<std::size_t>(columns_[j])] = static_cast<int32_t>(j);
    stride_ = stride;
    wide_ = wide;
    narrowCells_ = std::move(narrow);
    wideCells_ = std::move(wideCells);
    // A scratch row may hold values of channels that have just lost their column, and a refill
    // would not overwrite those.
    for (Scratch& s : scratch_)
        s = Scratch{};
    touched();
}

// The channel must not have a column yet, or it would be listed twice. A channel above all the
// others takes a spare cell if there is one; any other case copies the whole table. The spare-cell
// path leaves the version alone, so the caller bumps it after storing.
int32_t StepRows::addColumn(int32_t channel)
{
    const auto at = std::lower_bound(columns_.begin(), columns_.end(), channel);
    if (at == columns_.end() && static_cast<int32_t>(columns_.size()) < stride_) {
        // Room at the end: the cells there are 0 in every row already.
        columns_.push_back(channel);
        const auto k = static_cast<int32_t>(columns_.size()) - 1;
        slot_[static_cast<std::size_t>(channel)] = k;
        return k;
    }
    std::vector<int32_t> grown(columns_.begin(), at);
    grown.push_back(channel);
    grown.insert(grown.end(), at, columns_.end());
    // Growing by half keeps a series of additions from copying the table each time. A 17th column
    // on a full stride of 16 gives 24, but with a rowLength_ of 21 it gives 20, one cell for each
    // possible channel.
    int32_t stride = stride_;
    if (static_cast<int32_t>(grown.size()) > stride)
        stride = std::min(std::max({16, stride + stride / 2, static_cast<int32_t>(grown.size())}),
                          std::max(rowLength_ - 1, static_cast<int32_t>(grown.size())));
    relayout(grown, stride, wide_);
    return slot_[static_cast<std::size_t>(channel)];
}

// The channels must be ascending for set_union. Those that have a column already merge away, and
// if no new one is left the table is not laid out again.
void StepRows::addColumns(const std::vector<int32_t>& channels)
{
    std::vector<int32_t> merged;
    merged.reserve(columns_.size() + channels.size());
    std::set_union(columns_.begin(), columns_.end(), channels.begin(), channels.end(), std::back_inserter(merged));
    if (merged.size() == columns_.size())
        return;
    const auto needed = static_cast<int32_t>(merged.size());
    int32_t stride = stride_;
    // From a stride of 100 with a rowLength_ of 513, 110 columns get a stride of 150 and 300
    // columns get exactly 300.
    if (needed > stride)
        stride = std::max(needed, std::min(stride + stride / 2, rowLength_ - 1));
    relayout(merged, stride, wide_);
}

// May run only while the cells are bytes: on a wide table it would replace the values with the
// empty byte vector. The values read the same afterwards, so the version stays.
void StepRows::widen()
{
    wideCells_.assign(narrowCells_.begin(), narrowCells_.end());
    narrowCells_ = {};
    wide_ = true;
}

// Neither looks at whether the row is spread nor bumps the version; both are left to the caller.
// Widening comes first, so that the value goes into the vector then in use.
void StepRows::setCell(int32_t row, int32_t k, int32_t value)
{
    if (!wide_ && !fitsByte(value))
        widen();
    const std::size_t at = static_cast<std::size_t>(row) * static_cast<std::size_t>(stride_) + static_cast<std::size_t>(k);
    if (wide_)
        wideCells_[at] = value;
    else
        narrowCells_[at] = static_cast<uint8_t>(value);
}

void StepRows::set(int32_t row, int32_t channel, int32_t value)
{
    std::vector<int32_t>& whole = spread_[static_cast<std::size_t>(row)];
    if (!whole.empty()) {
        whole[static_cast<std::size_t>(channel)] = value;
        touched();
        return;
    }
    int32_t k = slot_[static_cast<std::size_t>(channel)];
    if (k < 0) {
        // A channel without a column reads 0 here already, so storing 0 needs neither a column nor
        // a new version.
        if (value == 0)
            return;
        k = addColumn(channel);
    }
    setCell(row, k, value);
    touched();
}

void StepRows::setColumn(int32_t channel, int32_t firstRow, const int32_t* values, int32_t count)
{
    // The channel takes a column and the cells widen as the first value that needs it would
    // make them: the column once a value other than 0 goes into a row that is not spread.
    int32_t k = slot_[static_cast<std::size_t>(channel)];
    bool fits = true;
    for (int32_t i = 0; i < count; ++i) {
        if (!spread_[static_cast<std::size_t>(firstRow + i)].empty() || values[i] == 0)
            continue;
        if (k < 0)
            k = addColumn(channel);
        fits = fits && fitsByte(values[i]);
    }
    if (!fits && !wide_)
        widen();
    // If k is still -1, the values for rows that are not spread are all 0 and there is nothing to
    // write. With a column, zeros are written too, since they may replace older values.
    for (int32_t i = 0; i < count; ++i) {
        const int32_t row = firstRow + i;
        std::vector<int32_t>& whole = spread_[static_cast<std::size_t>(row)];
        if (!whole.empty())
            whole[static_cast<std::size_t>(channel)] = values[i];
        else if (k >= 0)
            setCell(row, k, values[i]);
    }
    touched();
}

void StepRows::setSpan(int32_t row, int32_t first, const int32_t* values, const uint8_t* written, int32_t count)
{
    // With a rowLength_ of 513, a span of 32 values from channel 500 is cut to 13, channels 500 to
    // 512.
    count = std::min(count, rowLength_ - first);
    std::vector<int32_t>& whole = spread_[static_cast<std::size_t>(row)];
    if (!whole.empty()) {
        for (int32_t i = 0; i < count; ++i)
            if (written[i])
                whole[static_cast<std::size_t>(first + i)] = values[i];
        touched();
        return;
    }
    // One pass without branches over the span: does every written value fit a byte, and
    // has every written value other than 0 a column? (A load gives its channels their
    // columns first: both hold, and the values go straight into the cells.)
    const int32_t* slots = slot_.data() + first;
    unsigned fits = 1, missing = 0;
    for (int32_t i = 0; i < count; ++i) {
        const unsigned w = written[i] != 0 ? 1u : 0u;
        const int32_t v = values[i];
        // For an unwritten value ~w is all ones and fits keeps its bit. For a written one bit 0 of
        // ~w is clear, so the bit survives only if the value fits: a written 300 makes fits 0, an
        // unwritten 300 leaves it.
        fits &= ~w | (fitsByte(v) ? 1u : 0u);
        missing |= w & (v != 0 ? 1u : 0u) & (slots[i] < 0 ? 1u : 0u);
    }
    if (missing != 0) {
        std::vector<int32_t> columns;
        for (int32_t i = 0; i < count; ++i)
            if (written[i] && values[i] != 0 && slots[i] < 0)
                columns.push_back(first + i);
        addColumns(columns);
        slots = slot_.data() + first;
    }
    if (fits == 0 && !wide_)
        widen();
    // No channel of the span has a column: it writes only zeros where there are none.
    const auto inSpan = std::lower_bound(columns_.begin(), columns_.end(), first);
    if (inSpan == columns_.end() || *inSpan >= first + count) {
        touched();
        return;
    }
    const std::size_t at = static_cast<std::size_t>(row) * static_cast<std::size_t>(stride_);
    // The span's channels all have columns, side by side: one block of cells.
    const bool block = count > 0 && slots[0] >= 0 && slots[count - 1] - slots[0] == count - 1;
    if (wide_) {
        int32_t* cells = wideCells_.data() + at;
        // Columns are in channel order, so comparing the end slots is enough to prove a block.
        // Channels 10 to 13 in slots 4 to 7 give 7 - 4 = 3, which is count - 1; if 11 had no
        // column, 13 would sit in slot 6 and the test would fail.
        if (block) {
            int32_t* out = cells + slots[0];
            for (int32_t i = 0; i < count; ++i)
                out[i] = written[i] ? values[i] : out[i];
        } else {
            for (int32_t i = 0; i < count; ++i)
                if (written[i] && slots[i] >= 0)
                    cells[slots[i]] = values[i];
        }
    } else {
        // The casts below lose nothing: a written value outside a byte has made the table wide by
        // now.
        uint8_t* cells = narrowCells_.data() + at;
        if (block) {
            uint8_t* out = cells + slots[0];
            for (int32_t i = 0; i < count; ++i)
                out[i] = written[i] ? static_cast<uint8_t>(values[i]) : out[i];
        } else {
            for (int32_t i = 0; i < count; ++i)
                if (written[i] && slots[i] >= 0)
                    cells[slots[i]] = static_cast<uint8_t>(values[i]);
        }
    }
    touched();
}

// Each cell is set to 0 once its value has moved out. settle() writes back only values other than
// 0, so a leftover cell would bring back a value that was set to 0 while the row was spread.
void StepRows::spreadRow(int32_t row)
{
    std::vector<int32_t>& whole = spread_[static_cast<std::size_t>(row)];
    if (!whole.empty())
        return;
    whole.assign(static_cast<std::size_t>(rowLength_), 0);
    for (std::size_t k = 0; k < columns_.size(); ++k) {
        whole[static_cast<std::size_t>(columns_[k])] = cell(row, static_cast<int32_t>(k));
        setCell(row, static_cast<int32_t>(k), 0);
    }
    touched();
}

// A spread row is returned directly and takes no scratch row. For other rows the method, though
// const, fills one of two mutable scratch rows, unless one already holds this row at the current
// version.
const int32_t* StepRows::denseRow(int32_t row) const
{
    const std::vector<int32_t>& whole = spread_[static_cast<std::size_t>(row)];
    if (!whole.empty())
        return whole.data();
    ++useClock_;
    for (Scratch& s : scratch_)
        if (s.row == row && s.version == version_ && !s.values.empty()) {
            s.used = useClock_;
            return s.values.data();
        }
    // The row used longest ago gives way. After rows 3 and 7, asking for row 9 refills the one
    // that held 3, and the pointer handed out for 3 then shows row 9.
    Scratch& s = scratch_[0].used <= scratch_[1].used ? scratch_[0] : scratch_[1];
    if (s.values.size() != static_cast<std::size_t>(rowLength_))
        s.values.assign(static_cast<std::size_t>(rowLength_), 0);
    // Columns only grow between layouts, and a new layout empties the scratch rows: the
    // channels this fill leaves alone hold 0 already.
    for (std::size_t k = 0; k < columns_.size(); ++k)
        s.values[static_cast<std::size_t>(columns_[k])] = cell(row, static_cast<int32_t>(k));
    s.row = row;
    s.version = version_;
    s.used = useClock_;
    return s.values.data();
}

// Only the sign of `by` counts for the distance, which is one row. The row next to the range on
// that side must exist and is overwritten: moving 2..4 by +1 puts them in 3..5, and row 2 stays as
// it was.
void StepRows::moveRows(int32_t from, int32_t to, int32_t by)
{
    if (from > to)
        return;
    const auto stride = static_cast<std::ptrdiff_t>(stride_);
    auto moveCells = [&](auto& cells) {
        auto first = cells.begin() + from * stride;
        auto last = cells.begin() + (to + 1) * stride;
        // The ranges overlap, so the copy starts at the end it moves towards; otherwise a row
        // would be overwritten before it is read. The spread rows below follow the same order.
        if (by > 0)
            std::copy_backward(first, last, last + stride);
        else
            std::copy(first, last, first - stride);
    };
    if (wide_)
        moveCells(wideCells_);
    else
        moveCells(narrowCells_);
    if (by > 0) {
        for (int32_t r = to; r >= from; --r)
            spread_[static_cast<std::size_t>(r + 1)] = spread_[static_cast<std::size_t>(r)];
    } else {
        for (int32_t r = from; r <= to; ++r)
            spread_[static_cast<std::size_t>(r - 1)] = spread_[static_cast<std::size_t>(r)];
    }
    touched();
}

void StepRows::clearRow(int32_t row)
{
    const std::size_t at = static_cast<std::size_t>(row) * static_cast<std::size_t>(stride_);
    if (wide_)
        std::fill_n(wideCells_.begin() + static_cast<std::ptrdiff_t>(at), stride_, 0);
    else
        std::fill_n(narrowCells_.begin() + static_cast<std::ptrdiff_t>(at), stride_, uint8_t{0});
    // The swap gives the memory back, where clear() would keep the capacity. The row's channels
    // keep their columns until settle() runs.
    std::vector<int32_t>().swap(spread_[static_cast<std::size_t>(row)]);
    touched();
}

// Every row adds columns_.size() values, without the spare cells. Of a spread row only the values
// at the columns are taken, so what it holds in other channels does not appear.
void StepRows::copyColumns(int32_t rows, std::vector<int32_t>& out) const
{
    const std::size_t n = columns_.size();
    for (int32_t r = 0; r < rows; ++r) {
        const std::vector<int32_t>& whole = spread_[static_cast<std::size_t>(r)];
        if (!whole.empty()) {
            for (const int32_t c : columns_)
                out.push_back(whole[static_cast<std::size_t>(c)]);
            continue;
        }
        const std::size_t at = static_cast<std::size_t>(r) * static_cast<std::size_t>(stride_);
        if (wide_)
            out.insert(out.end(), wideCells_.begin() + static_cast<std::ptrdiff_t>(at),
                       wideCells_.begin() + static_cast<std::ptrdiff_t>(at + n));
        else
            out.insert(out.end(), narrowCells_.begin() + static_cast<std::ptrdiff_t>(at),
                       narrowCells_.begin() + static_cast<std::ptrdiff_t>(at + n));
    }
}

void StepRows::copyColumnBytes(int32_t rows, std::vector<uint8_t>& out) const
{
    const std::size_t n = columns_.size();
    const auto stride = static_cast<std::size_t>(stride_);
    const auto first = narrowCells_.begin();
    // Without spare cells the rows touch and one copy takes them all. With 3 columns at a stride
    // of 16, the loop below picks 3 cells out of every 16.
    if (stride == n) {
        out.assign(first, first + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(rows) * n));
        return;
    }
    out.clear();
    out.reserve(static_cast<std::size_t>(rows) * n);
    for (int32_t r = 0; r < rows; ++r) {
        const auto at = first + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(r) * stride);
        out.insert(out.end(), at, at + static_cast<std::ptrdiff_t>(n));
    }
}

// Counts capacity, not size, so that reserved memory shows up. The column lists and scratch rows
// are left out.
std::size_t StepRows::bytes() const
{
    std::size_t total = narrowCells_.capacity() + wideCells_.capacity() * sizeof(int32_t);
    for (const std::vector<int32_t>& whole : spread_)
        total += whole.capacity() * sizeof(int32_t);
    return total;
}

// Looks at all rows first, then lays the cells out at most once, then folds. The new layout has to
// come before the folding, because setCell() needs a column for each value and the final width.
void StepRows::settle(const std::function<bool(int32_t)>& keepSpread)
{
    // Which channels hold a value in a row that keeps or takes cells.
    std::vector<uint8_t> used(static_cast<std::size_t>(rowLength_), 0);
    bool wide = false;
    std::vector<int32_t> folding;
    for (int32_t r = 0; r < rows_; ++r) {
        const std::vector<int32_t>& whole = spread_[static_cast<std::size_t>(r)];
        if (whole.empty())
            continue;
        // Judged against the columns as they are before this call. A row that stays spread does
        // not mark its channels as used; they may lose their columns, as the row holds its own
        // values.
        bool outside = false;
        for (std::size_t c = 1; c < whole.size() && !outside; ++c)
            outside = whole[c] != 0 && slot_[c] < 0;
        if (outside && keepSpread(r))
            continue;
        folding.push_back(r);
        for (std::size_t c = 1; c < whole.size(); ++c)
            if (whole[c] != 0) {
                used[c] = 1;
                wide |= !fitsByte(whole[c]);
            }
    }
    // Wide cells are read value by value to learn whether 32 bits are still needed. Once a row
    // with a -1 is cleared and the other values lie in 0..255, wide stays false and the cells go
    // back to bytes.
    if (wide_) {
        for (int32_t r = 0; r < rows_; ++r)
            if (spread_[static_cast<std::size_t>(r)].empty())
                forEachValue(r, [&](int32_t c, int32_t v) {
                    used[static_cast<std::size_t>(c)] = 1;
                    wide |= !fitsByte(v);
                });
    } else {
        // Bytes always fit: which columns hold a value is all there is to learn.
        forEachColumnInUse(0, rows_ - 1, [&](int32_t c) { used[static_cast<std::size_t>(c)] = 1; });
    }
    std::vector<int32_t> columns;
    for (std::size_t c = 1; c < used.size(); ++c)
        if (used[c])
            columns.push_back(static_cast<int32_t>(c));
    // The stride is compared as well, so that spare cells are given up even when columns and width
    // stay the same.
    if (columns != columns_ || wide != wide_ || stride_ != static_cast<int32_t>(columns.size()))
        relayout(columns, static_cast<int32_t>(columns.size()), wide);
    // Taking the vector out ends the row's spread state and frees it after the round. Its cells
    // are 0, so the zeros need no writing.
    for (const int32_t r : folding) {
        std::vector<int32_t> whole;
        whole.swap(spread_[static_cast<std::size_t>(r)]);
        for (std::size_t c = 1; c < whole.size(); ++c)
            if (whole[c] != 0)
                setCell(r, slot_[c], whole[c]);
    }
    if (!folding.empty())
        touched();
}

} // namespace brillor
