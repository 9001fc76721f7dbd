/*
 * Lets scheduler code run with no playbacks behind it. Actions forward to the test's functions,
 * and questions about playbacks are answered by other functions of the same struct. The two sides
 * are not linked: an action changes no answer unless the test's functions share state, for example
 * one variable that setCurrentPlayback_ writes and currentPlayback_ reads.
 */
#pragma once
// The scheduler's actions as a test sets them: each call runs the test's function, and one
// the test leaves unset does nothing (answers 0 or false).

#include "engine/triggers/SchedulerActionPort.h"
#include "support/RunIfSet.h"

#include <functional>

namespace brillor::test {

struct FakeSchedulerActions final : SchedulerActionPort {
    std::function<void(const std::string&)> pressSequenceButton_;
    std::function<void(const std::filesystem::path&)> runMulti_;
    // Unset, the answer stays 0 even after setCurrentPlayback(3), because that call stores
    // nothing.
    std::function<int32_t()> currentPlayback_;
    std::function<void(int32_t)> setCurrentPlayback_;
    std::function<void()> stopchase_;
    std::function<void()> pauseAllChasers_;
    // Set this together with chaserRunning_ and loadedSequence_ when playbacks matter: the count
    // limits neither of them, and both receive whatever number the caller asks about.
    std::function<int32_t()> playbackCount_;
    std::function<bool(int32_t)> chaserRunning_;
    std::function<std::string(int32_t)> loadedSequence_;
    std::function<void(int32_t)> setPause_;
    std::function<void(int32_t)> stopLoadedSequence_;
    std::function<void(int32_t)> setTimerStatus_;
    // Gets the playback first, then true for black.
    std::function<void(int32_t, bool)> blackOut_;
    std::function<void()> strobeAllDown_;
    std::function<void()> strobeAllUp_;
    std::function<void(const std::string&)> log_;
    std::function<void(int32_t)> openTimeCodeInput_;
    std::function<void()> closeTimeCodeInput_;
    std::function<void()> hideEditors_;

    void pressSequenceButton(const std::string& name) override { runIfSet(pressSequenceButton_, name); }
    void runMulti(const std::filesystem::path& file) override { runIfSet(runMulti_, file); }
    int32_t currentPlayback() const override { return currentPlayback_ ? currentPlayback_() : 0; }
    void setCurrentPlayback(int32_t p) override { runIfSet(setCurrentPlayback_, p); }
    void stopchase() override { runIfSet(stopchase_); }
    void pauseAllChasers() override { runIfSet(pauseAllChasers_); }
    int32_t playbackCount() const override { return playbackCount_ ? playbackCount_() : 0; }
    // An unset function means that no chaser runs, whatever the number; the check also keeps an
    // empty function from being called, which would throw.
    bool chaserRunning(int32_t p) const override { return chaserRunning_ && chaserRunning_(p); }
    // An empty name is the answer when nothing is set. The string is returned by value, so the
    // caller may keep it after the function is replaced.
    std::string loadedSequence(int32_t p) const override { return loadedSequence_ ? loadedSequence_(p) : std::string(); }
    void setPause(int32_t p) override { runIfSet(setPause_, p); }
    void stopLoadedSequence(int32_t p) override { runIfSet(stopLoadedSequence_, p); }
    void setTimerStatus(int32_t p) override { runIfSet(setTimerStatus_, p); }
    void blackOut(int32_t p, bool black) override { runIfSet(blackOut_, p, black); }
    void strobeAllDown() override { runIfSet(strobeAllDown_); }
    void strobeAllUp() override { runIfSet(strobeAllUp_); }
    void log(const std::string& text) override { runIfSet(log_, text); }
    void openTimeCodeInput(int32_t device) override { runIfSet(openTimeCodeInput_, device); }
    void closeTimeCodeInput() override { runIfSet(closeTimeCodeInput_); }
    void hideEditors() override { runIfSet(hideEditors_); }
};

} // namespace brillor::test
