#pragma once
// When a view's last frame was drawn and what it cost, so its window can space the frames.

#include <chrono>

namespace brillor {

struct FrameCost {
    std::chrono::steady_clock::time_point end{};
    std::chrono::nanoseconds cost{};
};

} // namespace brillor
