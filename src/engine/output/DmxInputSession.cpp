/*
 * Takes chosen USB interfaces out of frame output, reads DMX from them and gives them back.
 * Starting reopens them and sets a deadline, a later step switches them to input mode, each read
 * tick feeds the dispatch, and stopping or destruction reopens them for output. The collection is
 * borrowed and must outlive a session that has switched interfaces.
 */
#include "engine/output/DmxInputSession.h"

#include "engine/output/ClsMarlokDongle.h"
#include "engine/output/DmxDongleCollection.h"

#include <algorithm>

namespace brillor {

DmxInputSession::~DmxInputSession()
{
    stop();
}

// The session keeps positions, not pointers, and checks them before each use, because a scan in
// between may leave fewer interfaces. Without a collection no position is valid.
bool DmxInputSession::valid(int32_t position) const
{
    return dongles_ && position >= 0 && position < dongles_->count();
}

void DmxInputSession::start(const std::vector<int32_t>& positions, int64_t nowMs)
{
    // Gives back what an earlier start switched. It must come first, since it also clears running_
    // and both lists.
    stop();
    running_ = true;
    // A start at 10000 lets step act from 12000 on, so both calls need times from the same clock.
    settleAt_ = nowMs + kSettleMs;
    if (!dongles_)
        return;
    const OutputHold hold = dongles_->holdOutput();
    for (int32_t k : positions) {
        // A position listed twice is reopened once.
        if (!valid(k) || std::find(switched_.begin(), switched_.end(), k) != switched_.end())
            continue;
        ClsMarlokDongle& dongle = dongles_->at(k);
        dongle.classTerminate();
        // Its own index: a scan that passed a device by leaves positions and indexes apart.
        dongle.openPort(dongle.myDeviceIndex >= 0 ? dongle.myDeviceIndex : k);
        pending_.push_back(k);
        switched_.push_back(k);
    }
}

void DmxInputSession::step(int64_t nowMs)
{
    // Only start fills pending_, after its null check, so a non-empty list means there is a
    // collection to use below. The same holds for switched_ in stop.
    if (pending_.empty() || nowMs < settleAt_)
        return;
    // A frame composed before the switch must not reach the interface after it.
    const OutputHold hold = dongles_->holdOutput();
    for (int32_t k : pending_)
        if (valid(k))
            dongles_->at(k).switchToReadMode();
    pending_.clear();
}

void DmxInputSession::stop()
{
    if (!switched_.empty()) {
        const OutputHold hold = dongles_->holdOutput();
        for (int32_t k : switched_)
            if (valid(k))
                returnToOutput(dongles_->at(k));
    }
    switched_.clear();
    pending_.clear();
    running_ = false;
}

void DmxInputSession::returnToOutput(ClsMarlokDongle& dongle)
{
    dongle.classTerminate();
    dongle.openPort(dongle.myDeviceIndex >= 0 ? dongle.myDeviceIndex : 0);
    // readTick reads only interfaces with this flag set, so clearing it ends their input.
    dongle.myReadMode = false;
}

bool DmxInputSession::readTick(const std::vector<int32_t>& positions, const std::vector<DmxInputRow>& rows,
                               ShowState& show, InputEventRunner& runner)
{
    for (int32_t k : positions) {
        if (!valid(k))
            continue;
        ClsMarlokDongle& dongle = dongles_->at(k);
        if (dongle.myReadMode)
            dongle.readWaitingInput(dispatch.inputLevels);
    }
    return dispatch.tick(rows, show, runner);
}

std::string DmxInputSession::entryText(const ClsMarlokDongle& dongle, EntryMode mode)
{
    const std::string serial = dongle.mySerialNumber;
    const std::string universe = std::to_string(dongle.myUniverseNumber);
    switch (mode) {
    case EntryMode::Input:
        return "Serial Number:" + serial + "      Universe:" + universe + "     In DMX Record Mode";
    case EntryMode::Output:
        return "Serial Number:" + serial + "       Universe:" + universe + "     In DMX Output Mode";
    case EntryMode::Listed:
        break;
    }
    return "Serial Number: " + serial + "      Universe" + universe;
}

} // namespace brillor
