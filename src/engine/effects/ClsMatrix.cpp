/*
 * Grows, empties and shortens the list of shared frames, in which a slot may be null.
 */
#include "engine/effects/ClsMatrix.h"

namespace brillor {

void ClsMatrix::Clean()
{
    for (const SharedFrame& frame : frames_)
        if (frame)
            frame->Clean();
    frames_.clear();
}

void ClsMatrix::SetFrame(int32_t index, SharedFrame frame)
{
    if (index < 0)
        return;
    const auto i = static_cast<std::size_t>(index);
    // Setting index 3 in an empty list leaves slots 0 to 2 null, hence the null tests in Clean and
    // DelLast.
    if (i >= frames_.size())
        frames_.resize(i + 1);
    frames_[i] = std::move(frame);
}

void ClsMatrix::DelLast()
{
    if (frames_.empty())
        return;
    if (frames_.size() >= 2 && frames_.back())
        frames_.back()->Clean();
    frames_.pop_back();
}

} // namespace brillor
