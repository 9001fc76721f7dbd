/*
 * Keeps a playback's fade columns in step with the map from channel to lane, and passes its
 * recorded blind values on to the show's tables. A tick asks recordingShown for the column to
 * fill; the record then stays pending until a newer stamp, a layout change or a request for
 * writable flags hands it in. Every column must have the same length as the channel list, since
 * one lane index serves them all.
 */
#include "engine/playback/HeldLanes.h"

#include "engine/playback/MasterScale.h"

#include <algorithm>

namespace brillor {

void handInBlindValues(const int32_t* values, const uint8_t* flags, const int32_t* channels, std::size_t count,
                       int32_t stamp, std::vector<int32_t>& blindValues, std::vector<int32_t>& stamps)
{
    const std::size_t size = std::min(blindValues.size(), stamps.size());
    for (std::size_t k = 0; k < count; ++k) {
        const auto c = static_cast<std::size_t>(channels[k]);
        // An equal stamp still writes, so of two records with the same stamp the one handed in
        // later wins.
        if ((flags[k] & HeldLanes::kInSequence) == 0 || c >= size || stamp < stamps[c])
            continue;
        blindValues[c] = values[k];
        stamps[c] = stamp;
    }
}

HeldLanes::~HeldLanes()
{
    // The pending list must not keep a recorder that is gone.
    if (pending_)
        pending_->leave(*this);
}

int32_t* HeldLanes::recordingShown(int32_t stamp)
{
    if (pending_) {
        // A record under the same stamp is simply replaced: handing both in would leave
        // the newer one anyway.
        if (stamp != blindStamp_)
            handInBlindRecord();
        pending_->recorded(*this);
    }
    blindStamp_ = stamp;
    return shown_.data();
}

void HeldLanes::handInBlindRecord(std::vector<int32_t>& values, std::vector<int32_t>& stamps) const
{
    handInBlindValues(shown_.data(), flags_.data(), channels_.data(), channels_.size(), blindStamp_, values, stamps);
}

void HeldLanes::reshape(int32_t rowLength)
{
    rowLength = std::max(rowLength, 1);
    if (rowLength == this->rowLength())
        return;
    // Runs before the map is resized, because dropping a lane writes to the map entry of its
    // channel, which may lie past the new end.
    retain([rowLength](int32_t c) { return c < rowLength; });
    lane_.resize(static_cast<std::size_t>(rowLength), -1);
    ++layout_;
}

void HeldLanes::relane(const std::vector<int32_t>& channels)
{
    // Must come first: the record is read through the old channels and flags, both replaced below.
    handInBlindRecord();
    const std::size_t n = channels.size();
    std::vector<float> current(n, 0.0f), increment(n, 0.0f);
    std::vector<int32_t> shown(n, 0);
    for (std::size_t k = 0; k < n; ++k) {
        const int32_t old = lane_[static_cast<std::size_t>(channels[k])];
        if (old >= 0) {
            current[k] = current_[static_cast<std::size_t>(old)];
            increment[k] = increment_[static_cast<std::size_t>(old)];
            shown[k] = shown_[static_cast<std::size_t>(old)];
        }
    }
    // Old entries are cleared before new ones are set; the other way round, channels that stay
    // would lose their lane.
    for (const int32_t c : channels_)
        lane_[static_cast<std::size_t>(c)] = -1;
    channels_.assign(channels.begin(), channels.end());
    for (std::size_t k = 0; k < n; ++k)
        lane_[static_cast<std::size_t>(channels_[k])] = static_cast<int32_t>(k);
    current_.swap(current);
    increment_.swap(increment);
    shown_.swap(shown);
    // Targets and flags are not carried over, so the playback has to fill them again for the new
    // layout.
    target_.assign(n, 0);
    flags_.assign(n, 0);
    ordered_ = true;
    ++layout_;
}

int32_t HeldLanes::addLane(int32_t channel)
{
    if (!channels_.empty() && channels_.back() > channel)
        ordered_ = false;
    const auto k = static_cast<int32_t>(channels_.size());
    channels_.push_back(channel);
    current_.push_back(0.0f);
    increment_.push_back(0.0f);
    target_.push_back(0);
    shown_.push_back(0);
    flags_.push_back(0);
    lane_[static_cast<std::size_t>(channel)] = k;
    ++layout_;
    return k;
}

} // namespace brillor
