/*
 * Passes each call on to the std::function of the same name with an underscore added, with the
 * arguments unchanged and in the same order. Calls without a result go through runIfSet, while
 * questions test the function first and answer from it. Nothing is remembered between calls, so a
 * test that needs a history has to record it in its own functions.
 */
#pragma once
// What the page shortcuts reach beyond the button page, as a test sets it: each call runs
// the test's function, and one left unset does nothing (or answers false).

#include "engine/remote/PageShortcuts.h"
#include "support/RunIfSet.h"

#include <functional>
#include <string>

namespace brillor::test {

struct FakePageShortcutsPort final : PageShortcutsPort {
    // Two separate functions in one declaration: setting the first leaves key-up unset.
    std::function<void(int32_t, int32_t)> deskKeyDown_, deskKeyUp_;
    std::function<bool()> programmingMode_, wingInUse_;
    std::function<void(const std::string&, const std::string&, const std::string&)> wingFader_;
    std::function<void(int32_t, int32_t, bool)> setDimmerValue_;
    std::function<bool(const std::string&, int32_t, int32_t)> panelElement_;
    std::function<bool(const ShortcutFiles&)> watchShortcutFiles_;
    std::function<void(const std::string&)> report_;
    std::function<void(int32_t, float, bool)> pressButton_;

    void deskKeyDown(int32_t keyCode, int32_t shift) override { runIfSet(deskKeyDown_, keyCode, shift); }
    void deskKeyUp(int32_t keyCode, int32_t shift) override { runIfSet(deskKeyUp_, keyCode, shift); }
    // Off unless the test says otherwise, the opposite of FakeWingWindows and FakePalettePeers,
    // whose programming mode is on by default.
    bool programmingMode() const override { return programmingMode_ && programmingMode_(); }
    bool wingInUse() const override { return wingInUse_ && wingInUse_(); }
    void wingFader(const std::string& note, const std::string& channel, const std::string& velocity) override
    {
        runIfSet(wingFader_, note, channel, velocity);
    }
    // The level comes before the playback. Both are int32_t, so a handler that swaps them still
    // compiles.
    void setDimmerValue(int32_t level, int32_t playback, bool proportional) override
    {
        runIfSet(setDimmerValue_, level, playback, proportional);
    }
    bool panelElement(const std::string& kind, int32_t group, int32_t level) override
    {
        // False means either no function or a function that refused; a test that must know whether
        // it was asked has to set one.
        return panelElement_ && panelElement_(kind, group, level);
    }
    bool watchShortcutFiles(const ShortcutFiles& files) override
    {
        return watchShortcutFiles_ && watchShortcutFiles_(files);
    }
    void report(const std::string& text) override { runIfSet(report_, text); }
    void pressButton(int32_t index, float y, bool midi) override { runIfSet(pressButton_, index, y, midi); }
};

} // namespace brillor::test
