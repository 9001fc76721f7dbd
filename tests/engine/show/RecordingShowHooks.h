/*
 * Stands in for the hooks the show code calls, doing no real work. Overrides turn their call into
 * one line of text, the name followed by its arguments, and pass it to rec, which appends it to
 * one ordered list. Tests ask called or count for an exact text, or read the list itself to check
 * the order. The same text also selects a failure: a call whose text equals throwOn throws once it
 * has been logged. Two overrides stay out of the list: showLoadStatus keeps its texts apart and
 * finishDiskSyncs does nothing.
 */
#pragma once
// A ShowHooks that records every call by name (with its arguments) for the show tests.

#include "engine/show/ShowHooks.h"

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace brillor::test {

class RecordingShowHooks : public ShowHooks {
public:
    // In call order, repeats included. Texts are compared whole, so a search for "refreshShortcuts
    // 3" does not find the call recorded as "refreshShortcuts 3 all".
    std::vector<std::string> calls;
    bool playbackRunning = false; // answer of getChaserFlag
    // Needs the full text with its arguments, such as "redimFoggers 4"; the bare name would match
    // nothing.
    std::string throwOn;          // a call (as recorded) that throws

    bool called(const std::string& call) const { return std::find(calls.begin(), calls.end(), call) != calls.end(); }
    long count(const std::string& call) const { return std::count(calls.begin(), calls.end(), call); }

    void setOutputTimer(bool on) override { rec(on ? "outputTimer on" : "outputTimer off"); }
    void reDimAllPlaybackControls() override { rec("reDimAllPlaybackControls"); }
    void resizeMyArrays() override { rec("resizeMyArrays"); }
    void redimFoggers(int32_t n) override { rec("redimFoggers " + std::to_string(n)); }
    // The answer is the same for every index. If throwOn matches, the exception leaves before an
    // answer is given.
    bool getChaserFlag(int32_t p) override
    {
        rec("getChaserFlag " + std::to_string(p));
        return playbackRunning;
    }
    void clearSequenceInChaser(int32_t p) override { rec("clearSequenceInChaser " + std::to_string(p)); }
    void refreshShortcuts(int32_t p, bool all) override
    {
        rec("refreshShortcuts " + std::to_string(p) + (all ? " all" : ""));
    }
    void clkAddPlaybackControl(int32_t n, bool fromMain, bool visible, bool live) override
    {
        // Only flags that are true leave a word, in this fixed order: (2, true, false, true)
        // becomes "clkAddPlaybackControl 2 main live".
        rec("clkAddPlaybackControl " + std::to_string(n) + (fromMain ? " main" : "") + (visible ? " visible" : "") +
            (live ? " live" : ""));
    }
    void hidePlayback(int32_t p) override { rec("hidePlayback " + std::to_string(p)); }
    void refreshCurrentlyPlaying() override { rec("refreshCurrentlyPlaying"); }
    void clearSequenceDetails() override { rec("clearSequenceDetails"); }
    void showCurrentPlaybackName() override { rec("showCurrentPlaybackName"); }
    void setStrobeFaderMinimums(int16_t rate, int16_t intensity) override
    {
        rec("setStrobeFaderMinimums " + std::to_string(rate) + " " + std::to_string(intensity));
    }
    void setSimulationTimer(bool on) override { rec(on ? "simulation on" : "simulation off"); }
    void closeFixtureIcon(int32_t f) override { rec("closeFixtureIcon " + std::to_string(f)); }
    void closeFixtureList() override { rec("closeFixtureList"); }
    void fixtureLayout(int32_t start, bool doNotFind) override
    {
        rec("fixtureLayout " + std::to_string(start) + (doNotFind ? " noFind" : ""));
    }
    void reopenStageView() override { rec("reopenStageView"); }
    void findPanandTilt(int32_t f) override { rec("findPanandTilt " + std::to_string(f)); }
    void findIfBeamHasShutter(int32_t f) override { rec("findIfBeamHasShutter " + std::to_string(f)); }
    void findifcolormixer(int32_t f) override { rec("findifcolormixer " + std::to_string(f)); }
    void findlightclass(int32_t f) override { rec("findlightclass " + std::to_string(f)); }
    void getFixtureDimmersandFoggers() override { rec("getFixtureDimmersandFoggers"); }
    void findSyncChannels() override { rec("findSyncChannels"); }
    void refreshLoadedFixtureTypes() override
    {
        rec("refreshLoadedFixtureTypes");
        // Runs after the recording, so the callback finds this call already in the list. Calling
        // an empty std::function would throw, hence the check.
        if (onRefreshLoadedFixtureTypes)
            onRefreshLoadedFixtureTypes();
    }
    void closeVisualizer() override { rec("closeVisualizer"); }
    void clearGroupsMenu() override { rec("clearGroupsMenu"); }
    void loadsyncmem() override { rec("loadsyncmem"); }
    void StopServer() override { rec("StopServer"); }
    void updateWebInterface() override { rec("updateWebInterface"); }
    void loadPageButtons() override { rec("loadPageButtons"); }
    void pressActivePageButton() override { rec("pressActivePageButton"); }
    void makePalleteDirectories() override { rec("makePalleteDirectories"); }
    void createPalletes() override { rec("createPalletes"); }
    void finishPaletteFiles() override { rec("finishPaletteFiles"); }
    void finishDiskSyncs() override {} // these tests leave nothing to the disk syncs
    void cmdColor_Click() override { rec("cmdColor_Click"); }
    void cmdCreateNew_Click() override { rec("cmdCreateNew_Click"); }
    void cmdProgramingMode_Click() override { rec("cmdProgramingMode_Click"); }
    void cmdPlaybackMode_Click() override { rec("cmdPlaybackMode_Click"); }
    void switchSoftwareMode() override { rec("switchSoftwareMode"); }
    // Kept out of calls, so progress texts do not disturb checks on the order of the other hooks.
    // It also bypasses throwOn.
    void showLoadStatus(const std::string& text) override { statuses.push_back(text); }
    void closeSplash() override { rec("closeSplash"); }
    void showStatusText(const std::string& text) override { rec("status " + text); }

    std::vector<std::string> statuses;
    // Lets a test play the patch's re-analysis (which resets every movement area).
    std::function<void()> onRefreshLoadedFixtureTypes;

private:
    void rec(std::string call)
    {
        // Logged before the comparison, so a hook that throws still shows up in calls. Each later
        // call with the same text throws again until throwOn is changed.
        calls.push_back(call);
        if (call == throwOn)
            throw std::runtime_error("hook failed: " + call);
    }
};

} // namespace brillor::test
