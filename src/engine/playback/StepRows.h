#pragma once
// The step-by-channel values of one playback, stored for the channels its steps hold only.
//
// A sequence on four universes of a 64-universe show must cost four universes, not the
// show: each row keeps one cell per listed channel (the columns, ascending), in the
// narrowest type that holds every value (bytes for levels; 32 bits once a value outside
// 0..255 is stored, such as the -1 of a fade-out target). A channel joins the columns when
// a value other than 0 is first stored in it; a channel 0 in every row leaves them when the
// rows are settled.
//
// A row that is to take values across the whole show (the look a fade from the current
// output starts from, a fade-out's target) is spread first: it is then held as a whole row
// of its own, so that one such row does not widen every other row. settle() folds spread
// rows back into the columns where the caller allows it.
//
// Rows run 0..rowCount()-1, channels 1..rowLength()-1. get/set expect both in range.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace brillor {

class StepRows {
public:
    // Sizes to `rows` rows of channels 1..rowLength-1, keeping the values of the rows and
    // channels that remain; new rows hold 0.
    void reshape(int32_t rows, int32_t rowLength);
    int32_t rowCount() const { return rows_; }
    int32_t rowLength() const { return rowLength_; }

    int32_t get(int32_t row, int32_t channel) const
    {
        const std::vector<int32_t>& whole = spread_[static_cast<std::size_t>(row)];
        if (!whole.empty())
            return whole[static_cast<std::size_t>(channel)];
        const int32_t k = slot_[static_cast<std::size_t>(channel)];
        return k < 0 ? 0 : cell(row, k);
    }
    void set(int32_t row, int32_t channel, int32_t value);
    // set(firstRow + i, channel, values[i]) for every i below count.
    void setColumn(int32_t channel, int32_t firstRow, const int32_t* values, int32_t count);
    // set(row, first + i, values[i]) for every i below count whose written[i] is set.
    void setSpan(int32_t row, int32_t first, const int32_t* values, const uint8_t* written, int32_t count);

    // The row is held whole from now on (see above).
    void spreadRow(int32_t row);
    bool isSpread(int32_t row) const { return !spread_[static_cast<std::size_t>(row)].empty(); }
    // The row as values by channel (index 0 unused). The pointer stays good until the table
    // is written or resized, or two other rows are asked for.
    const int32_t* denseRow(int32_t row) const;

    // Gives these channels (ascending) a column each in one layout, before many values are
    // stored in them.
    void addColumns(const std::vector<int32_t>& channels);
    // Rows from..to (inclusive) copied `by` rows (+1 or -1) in one block, as a copy of
    // rows would: the row left behind keeps its values.
    void moveRows(int32_t from, int32_t to, int32_t by);
    void clearRow(int32_t row);

    // Calls visit(channel, value) for every value other than 0 in the row, channels
    // ascending for a row that is not spread.
    template <class Visit> void forEachValue(int32_t row, Visit&& visit) const
    {
        const std::vector<int32_t>& whole = spread_[static_cast<std::size_t>(row)];
        if (!whole.empty()) {
            for (std::size_t c = 1; c < whole.size(); ++c)
                if (whole[c] != 0)
                    visit(static_cast<int32_t>(c), whole[c]);
            return;
        }
        const auto n = columns_.size();
        const std::size_t at = static_cast<std::size_t>(row) * static_cast<std::size_t>(stride_);
        if (wide_) {
            const int32_t* cells = wideCells_.data() + at;
            for (std::size_t k = 0; k < n; ++k)
                if (cells[k] != 0)
                    visit(columns_[k], cells[k]);
        } else {
            const uint8_t* cells = narrowCells_.data() + at;
            for (std::size_t k = 0; k < n; ++k)
                if (cells[k] != 0)
                    visit(columns_[k], static_cast<int32_t>(cells[k]));
        }
    }
    // Calls visit(channel) once for each column channel that holds a value other than 0 in
    // some row of from..to (inclusive) that is not spread, channels ascending. The rows are
    // read a block at a time, not value by value.
    template <class Visit> void forEachColumnInUse(int32_t from, int32_t to, Visit&& visit) const
    {
        from = from < 0 ? 0 : from;
        to = to >= rows_ ? rows_ - 1 : to;
        const std::size_t n = columns_.size();
        if (from > to || n == 0)
            return;
        std::vector<uint8_t> inUse(n, 0);
        uint8_t* acc = inUse.data();
        for (int32_t r = from; r <= to; ++r) {
            if (!spread_[static_cast<std::size_t>(r)].empty())
                continue;
            const std::size_t at = static_cast<std::size_t>(r) * static_cast<std::size_t>(stride_);
            if (wide_) {
                const int32_t* cells = wideCells_.data() + at;
                for (std::size_t k = 0; k < n; ++k)
                    acc[k] |= static_cast<uint8_t>(cells[k] != 0 ? 1 : 0);
            } else {
                const uint8_t* cells = narrowCells_.data() + at;
                for (std::size_t k = 0; k < n; ++k)
                    acc[k] |= cells[k];
            }
        }
        for (std::size_t k = 0; k < n; ++k)
            if (acc[k] != 0)
                visit(columns_[k]);
    }
    // The values of rows 0..rows-1 at the columns, row after row, appended to `out`.
    void copyColumns(int32_t rows, std::vector<int32_t>& out) const;
    // The same in bytes, as the cells hold them: only while the cells are bytes and none of
    // those rows is spread. `out` is replaced.
    void copyColumnBytes(int32_t rows, std::vector<uint8_t>& out) const;

    // Changes with every write, so that a copy of some values can tell it is out of date.
    uint64_t version() const { return version_; }
    // The channels with a cell, ascending.
    const std::vector<int32_t>& columns() const { return columns_; }
    // The byte cells of a row, column by column: null while the cells are 32 bits or the
    // row is spread. Good until the table is written or resized.
    const uint8_t* narrowRow(int32_t row) const
    {
        if (wide_ || !spread_[static_cast<std::size_t>(row)].empty() || narrowCells_.empty())
            return nullptr;
        return narrowCells_.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(stride_);
    }
    // Bytes of one stored value (1 or 4).
    std::size_t valueBytes() const { return wide_ ? sizeof(int32_t) : sizeof(uint8_t); }
    bool wide() const { return wide_; }
    // Bytes the values take, spread rows included.
    std::size_t bytes() const;

    // Spread rows fold back into the columns unless keepSpread(row) says otherwise (a row
    // whose values all lie in the columns folds back always), channels 0 in every row leave
    // the columns, and 32-bit cells narrow again when every value fits a byte.
    void settle(const std::function<bool(int32_t)>& keepSpread);

private:
    int32_t cell(int32_t row, int32_t k) const
    {
        const std::size_t at = static_cast<std::size_t>(row) * static_cast<std::size_t>(stride_) + static_cast<std::size_t>(k);
        return wide_ ? wideCells_[at] : static_cast<int32_t>(narrowCells_[at]);
    }
    void setCell(int32_t row, int32_t k, int32_t value);
    // Gives the channel a column (in channel order) and returns its index.
    int32_t addColumn(int32_t channel);
    // Lays the cells out again for `columns` (ascending) with room for `stride` of them.
    void relayout(const std::vector<int32_t>& columns, int32_t stride, bool wide);
    void widen();
    void touched();

    int32_t rows_ = 0;
    int32_t rowLength_ = 1;
    int32_t stride_ = 0;
    bool wide_ = false;
    std::vector<int32_t> columns_;
    std::vector<int32_t> slot_{-1}; // column of each channel, -1 = none
    std::vector<uint8_t> narrowCells_;
    std::vector<int32_t> wideCells_;
    std::vector<std::vector<int32_t>> spread_; // per row, empty unless spread

    // Two rows laid out by channel for denseRow, filled on demand. Outside the columns
    // they hold 0, so a fill writes the columns only.
    struct Scratch {
        int32_t row = -1;
        uint64_t version = 0;
        uint64_t used = 0;
        std::vector<int32_t> values;
    };
    mutable Scratch scratch_[2];
    mutable uint64_t useClock_ = 0;
    uint64_t version_ = 1;
};

// A row of a playback's steps by channel, read-only.
class ConstStepRow {
public:
    ConstStepRow(const StepRows& rows, int32_t step) : rows_(&rows), step_(step) {}
    int32_t operator[](int32_t channel) const { return rows_->get(step_, channel); }

private:
    const StepRows* rows_;
    int32_t step_;
};

// A row of a playback's steps by channel, for reading and writing: row[c] = v stores.
class StepRowRef {
public:
    class Cell {
    public:
        Cell(StepRows& rows, int32_t step, int32_t channel) : rows_(rows), step_(step), channel_(channel) {}
        operator int32_t() const { return rows_.get(step_, channel_); }
        Cell& operator=(int32_t value)
        {
            rows_.set(step_, channel_, value);
            return *this;
        }
        Cell& operator=(const Cell& other) { return *this = static_cast<int32_t>(other); }

    private:
        StepRows& rows_;
        int32_t step_;
        int32_t channel_;
    };
    StepRowRef(StepRows& rows, int32_t step) : rows_(&rows), step_(step) {}
    Cell operator[](int32_t channel) const { return Cell(*rows_, step_, channel); }

private:
    StepRows* rows_;
    int32_t step_;
};

} // namespace brillor
