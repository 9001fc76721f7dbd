#pragma once
// The scheduler's actions as a test sets them: each call runs the test's function, and one
// the test leaves unset does nothing (answers 0 or false).

#include "engine/triggers/SchedulerActionPort.h"

#include <functional>

namespace brillor::test {

struct FakeSchedulerActions final : SchedulerActionPort {
    std::function<void(const std::string&)> pressSequenceButton_;
    std::function<void(const std::filesystem::path&)> runMulti_;
    std::function<int32_t()> currentPlayback_;
    std::function<void(int32_t)> setCurrentPlayback_;
    std::function<void()> stopchase_;
    std::function<void()> pauseAllChasers_;
    std::function<int32_t()> playbackCount_;
    std::function<bool(int32_t)> chaserRunning_;
    std::function<void(int32_t)> setPause_;
    std::function<void(int32_t)> stopLoadedSequence_;
    std::function<void(int32_t)> setTimerStatus_;
    std::function<void(int32_t, bool)> blackOut_;
    std::function<void()> strobeAllDown_;
    std::function<void()> strobeAllUp_;
    std::function<void(const std::string&)> log_;
    std::function<void(int32_t)> openTimeCodeInput_;
    std::function<void()> closeTimeCodeInput_;
    std::function<void()> hideEditors_;

    void pressSequenceButton(const std::string& name) override { run(pressSequenceButton_, name); }
    void runMulti(const std::filesystem::path& file) override { run(runMulti_, file); }
    int32_t currentPlayback() const override { return currentPlayback_ ? currentPlayback_() : 0; }
    void setCurrentPlayback(int32_t p) override { run(setCurrentPlayback_, p); }
    void stopchase() override { run(stopchase_); }
    void pauseAllChasers() override { run(pauseAllChasers_); }
    int32_t playbackCount() const override { return playbackCount_ ? playbackCount_() : 0; }
    bool chaserRunning(int32_t p) const override { return chaserRunning_ && chaserRunning_(p); }
    void setPause(int32_t p) override { run(setPause_, p); }
    void stopLoadedSequence(int32_t p) override { run(stopLoadedSequence_, p); }
    void setTimerStatus(int32_t p) override { run(setTimerStatus_, p); }
    void blackOut(int32_t p, bool black) override { run(blackOut_, p, black); }
    void strobeAllDown() override { run(strobeAllDown_); }
    void strobeAllUp() override { run(strobeAllUp_); }
    void log(const std::string& text) override { run(log_, text); }
    void openTimeCodeInput(int32_t device) override { run(openTimeCodeInput_, device); }
    void closeTimeCodeInput() override { run(closeTimeCodeInput_); }
    void hideEditors() override { run(hideEditors_); }

private:
    template <class F, class... A>
    static void run(const F& f, A&&... args)
    {
        if (f)
            f(std::forward<A>(args)...);
    }
};

} // namespace brillor::test
