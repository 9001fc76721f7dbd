#pragma once
// What the effect steps ask of the stage and the desk, as a test or a benchmark sets it:
// selected answers the selection (unset: nothing selected), played hears the desk's play.

#include "engine/effects/EffectSteps.h"
#include "support/RunIfSet.h"

#include <functional>

namespace brillor::test {

struct FakeEffectStepsPort final : EffectStepsPort {
    bool isSelected(int32_t fixture) const override { return selected && selected(fixture); }
    void play(int32_t playback, bool start) override { runIfSet(played, playback, start); }

    std::function<bool(int32_t fixture)> selected;
    std::function<void(int32_t playback, bool start)> played;
};

} // namespace brillor::test
