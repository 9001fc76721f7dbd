#pragma once
// Where a beat detector's beats and blocks go, as a test sets it: each call runs the test's
// function, and one left unset does nothing.

#include "engine/triggers/BeatDetector.h"
#include "support/RunIfSet.h"

#include <functional>
#include <string>
#include <vector>

namespace brillor::test {

struct FakeBeatDetectorPort final : BeatDetectorPort {
    std::function<void(int32_t)> setFadeTime_;
    std::function<void()> callTheTrigger_;
    std::function<void()> recieveBeat_;
    std::function<void(const std::vector<float>&)> sendAudioDataToPlaybacks_;
    std::function<void(int32_t)> tapColour_;
    std::function<void(const std::string&)> tapCaption_;
    std::function<void(const std::string&, const std::string&)> warn_;
    std::function<void(const std::string&)> log_;

    void setFadeTime(int32_t bpm) override { runIfSet(setFadeTime_, bpm); }
    void callTheTrigger() override { runIfSet(callTheTrigger_); }
    void recieveBeat() override { runIfSet(recieveBeat_); }
    void sendAudioDataToPlaybacks(const std::vector<float>& spectrum) override
    {
        runIfSet(sendAudioDataToPlaybacks_, spectrum);
    }
    void tapColour(int32_t colour) override { runIfSet(tapColour_, colour); }
    void tapCaption(const std::string& caption) override { runIfSet(tapCaption_, caption); }
    void warn(const std::string& text, const std::string& title) override { runIfSet(warn_, text, title); }
    void log(const std::string& text) override { runIfSet(log_, text); }
};

} // namespace brillor::test
