#pragma once
// A numbered list of matrix frames with the grid size. Frames are shared, not copied: two
// stores may hold the same frame, and cleaning a store empties its frames for every holder.
// Writing Width or Height, even unchanged, drops every frame.

#include "engine/effects/ClsColours.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace brillor {

using SharedFrame = std::shared_ptr<ClsColours>;

class ClsMatrix {
public:
    int16_t Width() const { return width_; }
    int16_t Height() const { return height_; }
    void setWidth(int16_t width)
    {
        width_ = width;
        Clean();
    }
    void setHeight(int16_t height)
    {
        height_ = height;
        Clean();
    }
    int32_t Count() const { return static_cast<int32_t>(frames_.size()); }
    // Cleans every frame held (for every holder) and empties the list.
    void Clean();
    // Grows the list with empty slots to index + 1 when needed; a negative index stores nothing.
    void SetFrame(int32_t index, SharedFrame frame);
    // Null below 0, beyond the last index, or for an empty slot.
    SharedFrame GetFrame(int32_t index) const
    {
        return index >= 0 && index < Count() ? frames_[static_cast<std::size_t>(index)] : nullptr;
    }
    // Appends at index Count.
    void append(SharedFrame frame) { frames_.push_back(std::move(frame)); }
    // Two or more frames: the last is cleaned and dropped. One frame: dropped uncleaned,
    // so whoever else holds it keeps its colours.
    void DelLast();
    // Stored labels the matrix code does not read.
    std::string matrixName;
    int32_t matrixStart = 0;
    int32_t matrixEnd = 0;
    int32_t findMatrixDimension(const std::string&) const { return 0; }

private:
    int16_t width_ = 0;
    int16_t height_ = 0;
    std::vector<SharedFrame> frames_;
};

using SharedMatrix = std::shared_ptr<ClsMatrix>;

} // namespace brillor
