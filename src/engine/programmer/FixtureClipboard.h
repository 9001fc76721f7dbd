#pragma once
// Copy and paste of one fixture's values onto another fixture of the same type: its live
// look (a fixture scene) or its column of values through every step of the current
// playback (a fixture sequence). Every command acts on the fixture selected last
// (MainState::selectedFixtureType and DeskScalars::selectedFixtureStart). The clipboard
// lives for the run and is not saved.

#include "engine/core/Prompter.h"
#include "engine/mainwindow/PlaybackOperations.h"
#include "engine/playback/ChannelPriority.h"
#include "engine/show/DeskPresetEvents.h"
#include "engine/show/DeskScalars.h"
#include "engine/show/MainState.h"
#include "engine/show/ShowState.h"

#include <cstdint>
#include <functional>
#include <set>
#include <vector>

namespace brillor {

// The desk's step commands: a scene paste steps forward and back so the pasted step shows.
class DeskStepPort {
public:
    virtual ~DeskStepPort() = default;
    virtual void StepFoward_Click() = 0;
    virtual void StepPrevious_Click() = 0;
};

struct FixtureClipboardServices {
    ShowState& show;
    MainState& main;
    DeskScalars& desk;
    PlaybackOperations& playbacks;
    const PlaybackPriorityQuery& priorities;
    DeskPresetEvents& presetEvents;
    Prompter& prompter;
    DeskStepPort& deskSteps;
};

class FixtureClipboard {
public:
    explicit FixtureClipboard(FixtureClipboardServices services) : s_(std::move(services)) {}

    void copyfixturescene_Click();
    void copyfixturesequence_Click();
    void pastefixturescene_Click();
    void pastefixscenewopanandtilt_Click();
    void pastefixturesequence_Click() { pasteSequence(false); }
    void pastefixseqwopanandtilt_Click() { pasteSequence(true); }

    // Live levels by channel offset (index 0 unused); as long as the copied type's channels.
    std::vector<int32_t> copiedFixtureScene;
    // Step values by step (1..copiedFixtureStepCount) then channel offset; index 0 unused.
    std::vector<std::vector<int32_t>> copiedFixtureSequence;
    int32_t copiedFixtureStepCount = 0;
    // The type of the fixture copied last, one marker for both buffers; 0 nothing copied.
    int32_t copiedFixtureType = 0;

private:
    int32_t channelsOfSelected();
    bool passes(int32_t channel) { return checkPriorities(s_.show, s_.priorities, channel, false); }
    bool isPanOrTilt(int32_t channel) const;
    void pasteScene(bool skipPanTilt);
    void pasteSequence(bool skipPanTilt);
    // Drops the desk's preset events of the steps a paste wrote into.
    void dropPresetEvents(const std::set<int32_t>& steps);

    FixtureClipboardServices s_;
};

} // namespace brillor
