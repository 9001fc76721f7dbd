#pragma once
// Where a beat detector's beats and blocks go, as a test sets it: each call runs the test's
// function, and one left unset does nothing.

#include "engine/triggers/BeatDetector.h"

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

    void setFadeTime(int32_t bpm) override { run(setFadeTime_, bpm); }
    void callTheTrigger() override { run(callTheTrigger_); }
    void recieveBeat() override { run(recieveBeat_); }
    void sendAudioDataToPlaybacks(const std::vector<float>& spectrum) override
    {
        run(sendAudioDataToPlaybacks_, spectrum);
    }
    void tapColour(int32_t colour) override { run(tapColour_, colour); }
    void tapCaption(const std::string& caption) override { run(tapCaption_, caption); }
    void warn(const std::string& text, const std::string& title) override { run(warn_, text, title); }
    void log(const std::string& text) override { run(log_, text); }

private:
    template <class F, class... A>
    static void run(const F& f, A&&... args)
    {
        if (f)
            f(std::forward<A>(args)...);
    }
};

} // namespace brillor::test
