#pragma once
// One undo snapshot of a playback's steps: the step count, the step values in use and the
// step command texts, copied so that later edits of the playback leave it alone. Scene
// names and step times are not part of it.
//
// The values are kept for the channels that held a value in some step when the snapshot
// was taken (every other channel was 0 in every kept step), so a snapshot of a sequence on
// a few universes of a large show costs those universes only; and in bytes when the steps
// keep their values in bytes, so that a snapshot copies what the steps store, no wider.

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace brillor {

class clsUndoElements {
public:
    int32_t theMaxSteps = 0;

    // `values` holds `rows` steps from step 0, each the values of `channels` (ascending) in
    // that order; rowLength is the playback's row length (channels of the show + 1) then.
    // The copies are taken by value, so a caller that builds them hands them over unmoved.
    void setChaser(int32_t maxSteps, int32_t rows, std::vector<int32_t> channels, std::vector<int32_t> values,
                   int32_t rowLength, std::vector<std::string> theSceneString)
    {
        theMaxSteps = maxSteps;
        rows_ = rows;
        channels_ = std::move(channels);
        values_ = std::move(values);
        byteValues_.clear();
        wholeRows_.clear();
        rowLength_ = rowLength;
        sceneStrings_ = std::move(theSceneString);
    }
    // The same with values that all fit a byte (0..255).
    void setChaser(int32_t maxSteps, int32_t rows, std::vector<int32_t> channels, std::vector<uint8_t> values,
                   int32_t rowLength, std::vector<std::string> theSceneString)
    {
        setChaser(maxSteps, rows, std::move(channels), std::vector<int32_t>{}, rowLength, std::move(theSceneString));
        byteValues_ = std::move(values);
    }
    // Row `row` was held whole (see StepRows::spreadRow): its values other than 0, as
    // (channel, value) with channels ascending, in place of its values at channels().
    using ChannelValue = std::pair<int32_t, int32_t>;
    void keepWholeRow(int32_t row, std::vector<ChannelValue> values) { wholeRows_.push_back({row, std::move(values)}); }
    const std::vector<ChannelValue>* wholeRow(int32_t row) const
    {
        for (const WholeRow& whole : wholeRows_)
            if (whole.row == row)
                return &whole.values;
        return nullptr;
    }
    int32_t rows() const { return rows_; }
    const std::vector<int32_t>& channels() const { return channels_; }
    // The values are kept in bytes.
    bool byteValues() const { return values_.empty() && !byteValues_.empty(); }
    // The values of step `row`, in the order of channels(): rowBytes when byteValues(),
    // else row.
    const int32_t* row(int32_t row) const { return values_.data() + static_cast<std::size_t>(row) * channels_.size(); }
    const uint8_t* rowBytes(int32_t row) const
    {
        return byteValues_.data() + static_cast<std::size_t>(row) * channels_.size();
    }
    // The value of a channel in a kept step, 0 for a channel that held none.
    int32_t value(int32_t step, int32_t channel) const
    {
        if (const std::vector<ChannelValue>* whole = wholeRow(step)) {
            const auto at = std::lower_bound(whole->begin(), whole->end(), ChannelValue{channel, INT32_MIN});
            return at != whole->end() && at->first == channel ? at->second : 0;
        }
        const auto at = std::lower_bound(channels_.begin(), channels_.end(), channel);
        if (step < 0 || step >= rows_ || at == channels_.end() || *at != channel)
            return 0;
        const auto k = at - channels_.begin();
        return byteValues() ? static_cast<int32_t>(rowBytes(step)[k]) : row(step)[k];
    }
    int32_t chaserRowLength() const { return rowLength_; }
    const std::vector<std::string>& getSceneString() const { return sceneStrings_; }

private:
    struct WholeRow {
        int32_t row;
        std::vector<ChannelValue> values;
    };
    int32_t rows_ = 0;
    std::vector<int32_t> channels_;
    std::vector<int32_t> values_;
    std::vector<uint8_t> byteValues_;
    std::vector<WholeRow> wholeRows_;
    int32_t rowLength_ = 0;
    std::vector<std::string> sceneStrings_;
};

} // namespace brillor
