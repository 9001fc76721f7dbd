#pragma once
// The fade state of one playback, kept for the channels it holds only. Each held channel
// has a lane: its channel number, its faded value, its per-tick increment and the value it
// fades to (the next step's). The lanes lie side by side in arrays in channel order, so
// the tick walks a few short arrays instead of tables as long as the show, and a playback
// on four universes of a large show keeps four universes' worth of them.
//
// Each lane also carries the channel's flags (its class bits and whether it is in the
// sequence), filled in by the playback after every new layout, so the tick reads them
// beside the values instead of from tables as long as the show.
//
// The lanes are also the playback's BlindRecorder: a recording tick leaves its blind
// values (the level each lane shows after the tick, unscaled) in a column of their own,
// and the lanes hand them in to the show's tables before anything changes that column, a
// flag or the layout, so what is handed in is always what that tick recorded. The fade
// values may change after the tick (a GO, a live edit) without touching the record.
//
// A channel without a lane reads 0. Writing 0 into it changes nothing; writing another
// value gives it a lane at the end, out of channel order until the lanes are laid out
// again (relane).

#include "engine/show/BlindValueTable.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace brillor {

// The level a fade value shows: cut towards zero (as the engine writes a fade value), kept
// to 0..255; not a number shows 0.
inline int32_t shownLevel(float value)
{
    return value > 0.0f ? (value < 255.0f ? static_cast<int32_t>(value) : 255) : 0;
}

// Writes one record of blind values into the tables: the value of each lane in the
// sequence to its channel, where `stamp` is not older than the stored stamp (a channel
// outside the tables is left out).
void handInBlindValues(const int32_t* values, const uint8_t* flags, const int32_t* channels, std::size_t count,
                       int32_t stamp, std::vector<int32_t>& blindValues, std::vector<int32_t>& stamps);

class HeldLanes final : public BlindRecorder {
public:
    HeldLanes() = default;
    HeldLanes(const HeldLanes&) = delete;
    HeldLanes& operator=(const HeldLanes&) = delete;
    ~HeldLanes() override;

    // The lane flag of a channel in the playback's sequence; the other bits are its
    // ChannelClasses bits without the hold bit.
    static constexpr uint8_t kInSequence = 16;

    // Channels 1..rowLength-1; the lanes of the channels that remain keep their values.
    void reshape(int32_t rowLength);
    int32_t rowLength() const { return static_cast<int32_t>(lane_.size()); }
    int32_t count() const { return static_cast<int32_t>(channels_.size()); }
    // The lane of a channel in range, or -1.
    int32_t laneOf(int32_t channel) const { return lane_[static_cast<std::size_t>(channel)]; }

    float current(int32_t channel) const { return read(current_, channel); }
    float increment(int32_t channel) const { return read(increment_, channel); }
    void setCurrent(int32_t channel, float value) { write(current_, channel, value); }
    void setIncrement(int32_t channel, float value) { write(increment_, channel, value); }

    // Lanes for exactly these channels (ascending), keeping the values of those that had
    // one; the others are dropped.
    void relane(const std::vector<int32_t>& channels);
    // Drops the lanes whose channel keep(channel) refuses, keeping the order of the rest.
    template <class Keep> void retain(Keep&& keep)
    {
        handInBlindRecord();
        std::size_t to = 0;
        for (std::size_t k = 0; k < channels_.size(); ++k) {
            const int32_t c = channels_[k];
            if (!keep(c)) {
                lane_[static_cast<std::size_t>(c)] = -1;
                continue;
            }
            if (to != k) {
                channels_[to] = c;
                current_[to] = current_[k];
                increment_[to] = increment_[k];
                target_[to] = target_[k];
                shown_[to] = shown_[k];
                flags_[to] = flags_[k];
                lane_[static_cast<std::size_t>(c)] = static_cast<int32_t>(to);
            }
            ++to;
        }
        channels_.resize(to);
        current_.resize(to);
        increment_.resize(to);
        target_.resize(to);
        shown_.resize(to);
        flags_.resize(to);
    }
    // No lane was added out of channel order since the lanes were last laid out.
    bool ordered() const { return ordered_; }
    // Changes whenever a lane is added or the lanes are laid out again (the targets are
    // then no longer those of the lanes).
    uint64_t layoutVersion() const { return layout_; }

    // The lanes' columns, lane by lane.
    const std::vector<int32_t>& channels() const { return channels_; }
    float* currents() { return current_.data(); }
    const float* currents() const { return current_.data(); }
    float* increments() { return increment_.data(); }
    int32_t* targets() { return target_.data(); }
    // Writable flags: a pending record is handed in first.
    uint8_t* flags()
    {
        handInBlindRecord();
        return flags_.data();
    }
    const uint8_t* flags() const { return flags_.data(); }

    // Blind records: the show's pending records these lanes join (set once, by the owner).
    void recordBlindInto(PendingBlindRecords& pending) { pending_ = &pending; }
    // The record of a tick that records blind values stamped `stamp`, lane by lane: what
    // the tick leaves in it is the newest record (a pending one of another stamp is handed
    // in first). The tick writes every lane.
    int32_t* recordingShown(int32_t stamp);
    const int32_t* shown() const { return shown_.data(); }
    // Hands in every pending record of the show, this one's among them, oldest first.
    void handInBlindRecord()
    {
        if (pending_ && pending_->holds(*this))
            pending_->settle();
    }
    void handInBlindRecord(std::vector<int32_t>& values, std::vector<int32_t>& stamps) const override;

private:
    float read(const std::vector<float>& column, int32_t channel) const
    {
        const int32_t k = lane_[static_cast<std::size_t>(channel)];
        return k < 0 ? 0.0f : column[static_cast<std::size_t>(k)];
    }
    void write(std::vector<float>& column, int32_t channel, float value)
    {
        int32_t k = lane_[static_cast<std::size_t>(channel)];
        if (k < 0) {
            if (value == 0.0f)
                return;
            k = addLane(channel);
        }
        column[static_cast<std::size_t>(k)] = value;
    }
    int32_t addLane(int32_t channel);

    std::vector<int32_t> lane_{-1}; // by channel
    std::vector<int32_t> channels_;
    std::vector<float> current_, increment_;
    std::vector<int32_t> target_;
    std::vector<int32_t> shown_; // the blind record
    std::vector<uint8_t> flags_;
    PendingBlindRecords* pending_ = nullptr;
    int32_t blindStamp_ = 0;
    uint64_t layout_ = 0;
    bool ordered_ = true;
};

// One column of a playback's lanes read and written by channel number, as a table of the
// whole show would be: values[c] reads, values[c] = v stores.
class LaneValues {
public:
    enum class Column { current, increment };
    class Cell {
    public:
        Cell(HeldLanes& lanes, Column column, int32_t channel) : lanes_(lanes), column_(column), channel_(channel) {}
        operator float() const
        {
            return column_ == Column::current ? lanes_.current(channel_) : lanes_.increment(channel_);
        }
        Cell& operator=(float value)
        {
            if (column_ == Column::current)
                lanes_.setCurrent(channel_, value);
            else
                lanes_.setIncrement(channel_, value);
            return *this;
        }
        Cell& operator=(const Cell& other) { return *this = static_cast<float>(other); }

    private:
        HeldLanes& lanes_;
        Column column_;
        int32_t channel_;
    };

    LaneValues(HeldLanes& lanes, Column column) : lanes_(lanes), column_(column) {}
    LaneValues(const LaneValues&) = delete;
    LaneValues& operator=(const LaneValues&) = delete;

    float operator[](std::size_t channel) const
    {
        const auto c = static_cast<int32_t>(channel);
        return column_ == Column::current ? lanes_.current(c) : lanes_.increment(c);
    }
    Cell operator[](std::size_t channel) { return Cell(lanes_, column_, static_cast<int32_t>(channel)); }
    // The row length: channels 1..size()-1.
    std::size_t size() const { return static_cast<std::size_t>(lanes_.rowLength()); }

private:
    HeldLanes& lanes_;
    Column column_;
};

} // namespace brillor
