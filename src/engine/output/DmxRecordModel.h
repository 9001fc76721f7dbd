#pragma once
// The DMX record set-up: first and last channel to record and the offset the recorded
// channels move by, kept in the desk's values for the whole run. The offsets offered run
// from 0 down to the one that moves the start to channel 1, then up to the one that moves
// the stop to the show's last channel.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace brillor {

struct DeskScalars;

class DmxRecordModel {
public:
    enum class Entry { Taken, Ignored, NotANumber };

    DmxRecordModel(DeskScalars& desk, int32_t channelCount) : desk_(desk), channelCount_(channelCount) {}

    // "0", "-1" .. -(start - 1), then "1" .. channelCount - stop; in that order.
    std::vector<std::string> offsetList() const;
    // The start channel with the offset.
    int32_t startWithOffset() const;

    // A typed start or stop channel: a number in 1..512 (a stop also above the start) is
    // taken rounded; other numbers are ignored; a text that is not a number is refused.
    Entry setStartText(std::string_view text);
    Entry setStopText(std::string_view text);
    // An offset chosen from the list (an empty entry changes nothing).
    void chooseOffset(std::string_view text);

    int32_t startChannel() const;
    int32_t stopChannel() const;
    int32_t offset() const;

private:
    DeskScalars& desk_;
    int32_t channelCount_;
};

} // namespace brillor
