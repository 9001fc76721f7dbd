#pragma once
// Deferred wing actions in tests: each runs at once, or waits in `held` while `hold` is set
// (the event loop not back yet).

#include "engine/palettes/PaletteWing.h"

#include <functional>
#include <vector>

namespace brillor::test {

struct FakeDeferredActionsPort final : DeferredActionsPort {
    bool hold = false;
    std::vector<std::function<void()>> held;
    void later(std::function<void()> action) override
    {
        if (hold)
            held.push_back(std::move(action));
        else
            action();
    }
};

} // namespace brillor::test
