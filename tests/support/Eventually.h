#pragma once
// Polls a condition another thread makes true, every millisecond for up to five seconds;
// false when it never held.
#include <chrono>
#include <thread>

namespace brillor::test {

template <class F> bool eventually(F&& condition)
{
    for (int i = 0; i < 5000; ++i) {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return condition();
}

} // namespace brillor::test
