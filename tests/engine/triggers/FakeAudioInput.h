#pragma once
// A sound input for the beat detector's tests: a fixed device list, an open that succeeds
// or not, and blocks handed out as the test queues them.

#include "engine/triggers/AudioInput.h"

#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

namespace brillor::test {

class FakeAudioInput : public AudioInput {
public:
    std::vector<std::string> names;
    bool opens = true;
    int32_t openedId = -2;
    int32_t opensAsked = 0;
    int32_t closes = 0;
    std::deque<AudioBlock> blocks;

    std::string listFailure; // set: the device list throws this
    std::vector<std::string> deviceNames() override
    {
        if (!listFailure.empty())
            throw std::runtime_error(listFailure);
        return names;
    }
    bool open(int32_t id) override
    {
        ++opensAsked;
        openedId = id;
        return opens;
    }
    void close() override { ++closes; }
    std::optional<AudioBlock> takeBlock(int64_t) override
    {
        if (blocks.empty())
            return std::nullopt;
        AudioBlock b = blocks.front();
        blocks.pop_front();
        return b;
    }
};

} // namespace brillor::test
