#pragma once
// The DMX input of the input and record windows: switching chosen USB interfaces into
// input mode and back, and reading them on the window's timer. Nothing here waits: the
// two seconds an interface needs after it is reopened pass between timer steps, and a read
// takes only the bytes already waiting, so the output tick and the other interfaces keep
// going.

#include "engine/output/DmxInputDispatch.h"

#include <cstdint>
#include <string>
#include <vector>

namespace brillor {

class ClsMarlokDongle;
class DmxDongleCollection;

class DmxInputSession {
public:
    // The pause between reopening an interface and switching it into input mode.
    static constexpr int64_t kSettleMs = 2000;

    // dongles may be null: a run without USB devices reads nothing.
    explicit DmxInputSession(DmxDongleCollection* dongles) : dongles_(dongles) {}
    ~DmxInputSession(); // returns every interface it switched to the output

    // Reopens the interfaces at these positions (0-based, collection order) with their own
    // device index; they go into input mode at the first step kSettleMs later.
    void start(const std::vector<int32_t>& positions, int64_t nowMs);
    // Switches the reopened interfaces into input mode once their pause is over.
    void step(int64_t nowMs);
    // Every interface this session switched returns to the frame output.
    void stop();

    bool running() const { return running_; }
    // Still waiting for the pause before input mode.
    bool settling() const { return !pending_.empty(); }
    const std::vector<int32_t>& switchedPositions() const { return switched_; }

    // Reads the interfaces at these positions that are in input mode into the dispatch's
    // input levels (a later interface's slots stand over an earlier one's), then runs the
    // dispatch when the input changed. True when a pass ran.
    bool readTick(const std::vector<int32_t>& positions, const std::vector<DmxInputRow>& rows, ShowState& show,
                  InputEventRunner& runner);

    DmxInputDispatch dispatch;

    // The list entry of an interface: idle, in input mode or back in output mode.
    enum class EntryMode { Listed, Input, Output };
    static std::string entryText(const ClsMarlokDongle& dongle, EntryMode mode);
    // Reopens one interface with its own device index and returns it to the frame output.
    static void returnToOutput(ClsMarlokDongle& dongle);

private:
    bool valid(int32_t position) const;

    DmxDongleCollection* dongles_;
    std::vector<int32_t> pending_;  // reopened, waiting for input mode
    std::vector<int32_t> switched_; // reopened by this session (pending or in input mode)
    int64_t settleAt_ = 0;
    bool running_ = false;
};

} // namespace brillor
