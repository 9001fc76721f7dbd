#pragma once
// One undo snapshot of a playback's steps: the step count, the step values in use and the
// step command texts, copied so that later edits of the playback leave it alone. Scene
// names and step times are not part of it.
//
// The values are kept for the channels that held a value in some step when the snapshot
// was taken (every other channel was 0 in every kept step), so a snapshot of a sequence on
// a few universes of a large show costs those universes only.

#include <algorithm>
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
        rowLength_ = rowLength;
        sceneStrings_ = std::move(theSceneString);
    }
    int32_t rows() const { return rows_; }
    const std::vector<int32_t>& channels() const { return channels_; }
    // The values of step `row`, in the order of channels().
    const int32_t* row(int32_t row) const { return values_.data() + static_cast<std::size_t>(row) * channels_.size(); }
    // The value of a channel in a kept step, 0 for a channel that held none.
    int32_t value(int32_t step, int32_t channel) const
    {
        const auto at = std::lower_bound(channels_.begin(), channels_.end(), channel);
        if (step < 0 || step >= rows_ || at == channels_.end() || *at != channel)
            return 0;
        return row(step)[at - channels_.begin()];
    }
    int32_t chaserRowLength() const { return rowLength_; }
    const std::vector<std::string>& getSceneString() const { return sceneStrings_; }

private:
    int32_t rows_ = 0;
    std::vector<int32_t> channels_;
    std::vector<int32_t> values_;
    int32_t rowLength_ = 0;
    std::vector<std::string> sceneStrings_;
};

} // namespace brillor
