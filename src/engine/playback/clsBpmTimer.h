#pragma once
// Tap tempo: turns the times between taps into beats per minute. Times come in as
// milliseconds of a steady clock from the caller; the timer never reads a clock.

#include <array>
#include <cstdint>

namespace brillor {

class clsBpmTimer {
public:
    // One tap at nowMs. The first tap only starts the timing; a tap in the same millisecond
    // (or an earlier one) records no interval.
    void beatPressed(int64_t nowMs);
    // Re-seeds the tempo: every slot holds theBPM; the count of recorded intervals stays.
    void resetBPM(float theBPM);
    int32_t myBpm() const { return bpm_; }
    void setMyBpm(int32_t bpm) { bpm_ = bpm; }
    int32_t tapCount() const { return tapCount_; }

private:
    static constexpr int kRing = 8;
    std::array<float, 17> tapBpmSlots_{120, 120, 120, 120, 120, 120, 120, 120, 120,
                                       120, 120, 120, 120, 120, 120, 120, 120};
    int32_t tapSlot_ = 0;
    int32_t tapCount_ = 0;
    int64_t lastTapMs_ = 0;
    bool tapped_ = false;
    bool seeded_ = false; // a reset filled the ring: its slots all count
    int32_t bpm_ = 1;
};

} // namespace brillor
