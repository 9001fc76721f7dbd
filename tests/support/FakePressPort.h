/*
 * Supplies button pages with two ports whose behaviour is a set of replaceable functions. Actions
 * pass their arguments on to the member with the trailing underscore; questions return that
 * member's answer, or a fixed one when it is empty. The two structs share no state, so a test that
 * needs one order across both must have its functions write to a common place. The scheduler is
 * the exception: it is an object owned by FakePressPort, not a function.
 */
#pragma once
// What the pages ask of the windows around them, as a test sets it: each call runs the
// test's function, and one left unset does nothing (the clock reads 0, wing mode is off,
// the grand master is 0 wide).
// The scheduler is a NoScheduler that keeps what it was told. FakePressPeers stands for
// the multis and the auto-pilot the same way.

#include "engine/buttons/PressContext.h"
#include "support/RunIfSet.h"
#include "engine/buttons/SchedulerService.h"

#include <functional>

namespace brillor::test {

// The functions can be assigned or replaced at any time, even between two presses; a call uses
// whichever is set at that moment.
struct FakePressPort final : PressPort {
    std::function<void(const std::string&)> log_;
    std::function<void(const std::string&)> status_;
    // Time stands still unless this is set. For code that measures the time between presses, let
    // the function return a variable the test moves on, such as 0 and then 500 for a gap of 500
    // ms.
    std::function<int64_t()> steadyMs_;
    std::function<void()> openStartWizard_;
    std::function<void()> clearAll_;
    std::function<void()> openScheduler_, closeScheduler_;
    std::function<void(const std::string&, const std::string&, const std::string&)> setWebButtonState_;
    std::function<void(int32_t)> showSceneList_;
    std::function<void(int32_t)> showContextMenu_;
    // Read afresh on each wingMode() call, so a test can change the mode midway by changing what
    // the function returns.
    std::function<bool()> wingMode_;
    std::function<void()> startButtonTimer_;
    std::function<void()> stopWebServer_, updateWebInterface_;
    std::function<void(int32_t)> resetMasterButton_;
    std::function<void()> hideMouse_, showMouse_;
    std::function<void()> closeMultiWizard_;
    std::function<void()> programmingMode_, selectCurrentChaserActiveFixtures_;
    std::function<int32_t()> grandMasterWidth_;
    // Public so that a test can look at it after the press. scheduler() returns a reference to it,
    // which is valid only as long as this port exists.
    NoScheduler noScheduler;

    void log(const std::string& text) override { runIfSet(log_, text); }
    void status(const std::string& text) override { runIfSet(status_, text); }
    int64_t steadyMs() const override { return steadyMs_ ? steadyMs_() : 0; }
    void openStartWizard() override { runIfSet(openStartWizard_); }
    void clearAll() override { runIfSet(clearAll_); }
    SchedulerService& scheduler() override { return noScheduler; }
    void openScheduler() override { runIfSet(openScheduler_); }
    void closeScheduler() override { runIfSet(closeScheduler_); }
    void setWebButtonState(const std::string& index, const std::string& page, const std::string& tag) override
    {
        // All three are strings and passed by position: index, page, tag. A swapped pair would
        // still compile.
        runIfSet(setWebButtonState_, index, page, tag);
    }
    void showSceneList(int32_t index) override { runIfSet(showSceneList_, index); }
    void showContextMenu(int32_t index) override { runIfSet(showContextMenu_, index); }
    // Tests the function before calling it, since calling an empty std::function throws
    // std::bad_function_call.
    bool wingMode() const override { return wingMode_ && wingMode_(); }
    void startButtonTimer() override { runIfSet(startButtonTimer_); }
    void stopWebServer() override { runIfSet(stopWebServer_); }
    void updateWebInterface() override { runIfSet(updateWebInterface_); }
    void resetMasterButton(int32_t k) override { runIfSet(resetMasterButton_, k); }
    void hideMouse() override { runIfSet(hideMouse_); }
    void showMouse() override { runIfSet(showMouse_); }
    void closeMultiWizard() override { runIfSet(closeMultiWizard_); }
    void programmingMode() override { runIfSet(programmingMode_); }
    void selectCurrentChaserActiveFixtures() override { runIfSet(selectCurrentChaserActiveFixtures_); }
    int32_t grandMasterWidth() const override { return grandMasterWidth_ ? grandMasterWidth_() : 0; }
};

// Has no stored presses or stop state: stopping the auto-pilot, for example, does not change what
// autoPilotPresses answers.
struct FakePressPeers final : PressPeers {
    std::function<void(int32_t, bool, PressSource)> multiPress_;
    std::function<void(int32_t)> autoPilotPress_;
    std::function<void(int32_t, bool)> releaseAllMultiOnPage_;
    std::function<void()> stopAutoPilotButton_;
    std::function<void(int32_t, int32_t)> recordAutoPilotPress_;
    // Gets the page first and the name second, both strings. Unset, it answers false for every
    // name.
    std::function<bool(const std::string&, const std::string&)> autoPilotPresses_;

    void multiPress(int32_t index, bool stack, PressSource source) override
    {
        // The stack flag and the press source reach the test unchanged, so it can tell apart
        // presses that differ only in where they came from.
        if (multiPress_)
            multiPress_(index, stack, source);
    }
    void autoPilotPress(int32_t index) override
    {
        if (autoPilotPress_)
            autoPilotPress_(index);
    }
    void releaseAllMultiOnPage(int32_t index, bool all) override
    {
        if (releaseAllMultiOnPage_)
            releaseAllMultiOnPage_(index, all);
    }
    void stopAutoPilotButton() override
    {
        if (stopAutoPilotButton_)
            stopAutoPilotButton_();
    }
    void recordAutoPilotPress(int32_t index, int32_t stackFlag) override
    {
        // stackFlag is an int32_t here, not the bool that multiPress takes, and is passed on as
        // the number it is.
        if (recordAutoPilotPress_)
            recordAutoPilotPress_(index, stackFlag);
    }
    bool autoPilotPresses(const std::string& page, const std::string& name) const override
    {
        return autoPilotPresses_ && autoPilotPresses_(page, name);
    }
};

} // namespace brillor::test
