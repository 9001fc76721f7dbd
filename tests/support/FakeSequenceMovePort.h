#pragma once
// The program around a move of sequence data, for tests: each call does what the test set,
// else nothing.

#include "support/RunIfSet.h"

#include "engine/buttons/SequenceDataMove.h"

#include <functional>
#include <string>
#include <vector>

namespace brillor::test {

struct FakeSequenceMovePort final : SequenceMovePort {
    std::function<void(const std::vector<std::filesystem::path>&, int32_t, int32_t, int32_t)> onFollowLoaded;
    std::function<void()> onRefreshCurrentlyPlaying;
    std::function<void()> onSaveConfiguration;
    std::function<void(const std::string&)> onMessage;

    void followLoaded(const std::vector<std::filesystem::path>& moved, int32_t oldChannel, int32_t newChannel,
                      int32_t count) override
    {
        runIfSet(onFollowLoaded, moved, oldChannel, newChannel, count);
    }
    void refreshCurrentlyPlaying() override { runIfSet(onRefreshCurrentlyPlaying); }
    void saveConfiguration() override { runIfSet(onSaveConfiguration); }
    void message(const std::string& text) override { runIfSet(onMessage, text); }
};

} // namespace brillor::test
