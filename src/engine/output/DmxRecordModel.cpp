/*
 * Checks the texts entered for the start, stop and offset of a DMX recording and keeps accepted
 * numbers in the desk's scalars, which the getters read back. A refused text changes nothing. The
 * stop is checked against the start stored at that moment, so a new start has to be set before its
 * stop.
 */
#include "engine/output/DmxRecordModel.h"

#include "engine/core/VbNumbers.h"
#include "engine/show/DeskScalars.h"

namespace brillor {

namespace {
constexpr double kLastSlot = 512;

// The whole text as a number; nullopt-like flag when it is not one.
bool readNumber(std::string_view text, double& value)
{
    // strictNumber throws on text it cannot take; value is then left unwritten.
    try {
        value = strictNumber(text);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
} // namespace

int32_t DmxRecordModel::startChannel() const { return desk_.dmxRecordStartChannel; }
int32_t DmxRecordModel::stopChannel() const { return desk_.dmxRecordStopChannel; }
int32_t DmxRecordModel::offset() const { return desk_.dmxRecordOffset; }

// Lists the offsets that keep the shifted range within the show. Start 3, stop 510 and 512
// channels give 0, -1, -2, 1, 2.
std::vector<std::string> DmxRecordModel::offsetList() const
{
    std::vector<std::string> list{"0"};
    for (int32_t o = 1; o <= desk_.dmxRecordStartChannel - 1; ++o)
        list.push_back(std::to_string(-o));
    for (int32_t o = 1; o <= channelCount_ - desk_.dmxRecordStopChannel; ++o)
        list.push_back(std::to_string(o));
    return list;
}

int32_t DmxRecordModel::startWithOffset() const
{
    return desk_.dmxRecordOffset + desk_.dmxRecordStartChannel;
}

DmxRecordModel::Entry DmxRecordModel::setStartText(std::string_view text)
{
    double v = 0;
    if (!readNumber(text, v))
        return Entry::NotANumber;
    if (!(v > 0 && v < kLastSlot + 1))
        return Entry::Ignored;
    const int32_t start = roundHalfEven(v);
    // 0.4 passes the test above but rounds to 0, and slots count from 1.
    if (start < 1)
        return Entry::Ignored;
    desk_.dmxRecordStartChannel = start;
    return Entry::Taken;
}

DmxRecordModel::Entry DmxRecordModel::setStopText(std::string_view text)
{
    double v = 0;
    if (!readNumber(text, v))
        return Entry::NotANumber;
    if (!(v > 0 && v < kLastSlot + 1 && v > desk_.dmxRecordStartChannel))
        return Entry::Ignored;
    const int32_t stop = roundHalfEven(v);
    // Tested again after rounding: with start 10, the text "10.4" is above the start but rounds to
    // 10.
    if (stop <= desk_.dmxRecordStartChannel)
        return Entry::Ignored;
    desk_.dmxRecordStopChannel = stop;
    return Entry::Taken;
}

void DmxRecordModel::chooseOffset(std::string_view text)
{
    double v = 0;
    if (text.empty() || !readNumber(text, v))
        return;
    desk_.dmxRecordOffset = roundHalfEven(v);
}

} // namespace brillor
