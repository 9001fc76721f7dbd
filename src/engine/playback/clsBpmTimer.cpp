#include "engine/playback/clsBpmTimer.h"

#include "engine/core/VbNumbers.h"

namespace brillor {

void clsBpmTimer::beatPressed(int64_t nowMs)
{
    if (!tapped_) {
        tapped_ = true;
        lastTapMs_ = nowMs;
        return;
    }
    if (lastTapMs_ < nowMs) {
        tapSlot_ = (tapSlot_ + 1) % kRing;
        if (tapCount_ < kRing)
            ++tapCount_;
        tapBpmSlots_[static_cast<std::size_t>(tapSlot_)] = static_cast<float>(60000.0 / static_cast<double>(nowMs - lastTapMs_));
        // Until the ring is full only the intervals recorded count (unless a reset filled
        // it with a tempo): the starting 120s would otherwise pull the early tempo far off.
        double sum = 0;
        int32_t counted = 0;
        for (int32_t k = 0; k < kRing; ++k) {
            const int32_t slot = ((tapSlot_ - k) % kRing + kRing) % kRing;
            if (!seeded_ && k >= tapCount_)
                break;
            sum += tapBpmSlots_[static_cast<std::size_t>(slot)];
            ++counted;
        }
        const int32_t mean = roundHalfEven(sum / counted);
        bpm_ = mean == 0 ? 1 : mean;
    }
    lastTapMs_ = nowMs;
}

void clsBpmTimer::resetBPM(float theBPM)
{
    bpm_ = roundHalfEven(theBPM);
    tapBpmSlots_.fill(theBPM);
    seeded_ = true;
}

} // namespace brillor
