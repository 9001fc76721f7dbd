#pragma once
// The windows and models around the programming desk and its wing keys for engine tests:
// each call runs the test's handler when it set one, else does nothing; an unset question
// answers false, except that programming mode is shown and saving is enabled.

#include "engine/patch/StageView.h"
#include "engine/programmer/DeskController.h"
#include "engine/programmer/DeskWing.h"
#include "engine/programmer/ProgrammingModePort.h"

#include <functional>
#include <string>

namespace brillor::test {

// One object is every peer, so a single set of handlers hears calls that the desk makes through
// different interfaces.
struct FakeDeskNeighbours final : DeskWindowsPort,
                                  DeskClearAllPort,
                                  PlaybackFixturesSelection,
                                  PlaybackFrontPort,
                                  WingLightsPort,
                                  ProgramWarningCloser,
                                  MetronomePort {
    std::function<void()> onSelectCurrentChaserActiveFixtures;
    std::function<void(int32_t)> onBringPlaybackForward;
    std::function<void()> onSaveSeq_Click;
    std::function<void()> onOpenClearQuestion;
    std::function<void(const std::string&)> onOpenMultiWizard;
    std::function<void(const std::string&, bool)> onSwitchWingButton;
    std::function<bool()> onSchedulerRelativeTime;
    std::function<void()> onStopScheduler;
    std::function<void()> onStopMetronome;
    std::function<void()> onUnloadProgramWarning;

    // The desk's peers: this fake for each model, over the test's stage.
    DeskPeers peers(StageView& stage) { return DeskPeers{stage, *this, *this, *this, *this, *this}; }

    void selectCurrentChaserActiveFixtures() override { run(onSelectCurrentChaserActiveFixtures); }
    void bringPlaybackForward(int32_t playback) override { run(onBringPlaybackForward, playback); }
    void SaveSeq_Click() override { run(onSaveSeq_Click); }
    void openClearQuestion() override { run(onOpenClearQuestion); }
    void openMultiWizard(const std::string& mode) override { run(onOpenMultiWizard, mode); }
    // The refreshes from here to setShapeStepRange are accepted and dropped. To watch one, add a
    // handler member and forward to it through run().
    void showPresetData() override {}
    void refreshPaletteButtons() override {}
    void updateDMXValueDisplay(bool) override {}
    void setPaletteLiveMode(bool) override {}
    void refreshCurrentlyPlaying() override {}
    void refreshPageOnly() override {}
    void setShapeStepRange(int32_t, int32_t) override {}
    // An empty std::function tests false, so && stops before the call. Calling an empty one would
    // throw std::bad_function_call.
    bool schedulerRelativeTime() override { return onSchedulerRelativeTime && onSchedulerRelativeTime(); }
    void stopScheduler() override { run(onStopScheduler); }
    void switchWingButton(const std::string& name, bool on) override { run(onSwitchWingButton, name, on); }

    void removeAllButtonCollections() override {}
    void clearMedia() override {}
    void resetSubmasterSequences() override {}
    void unloadProgramWarning() override { run(onUnloadProgramWarning); }
    void stopMetronome() override { run(onStopMetronome); }

private:
    // F is the handler's signature and A the types actually passed, deduced apart. With one shared
    // pack, an int32_t lvalue (deduced as int32_t&) would clash with the int32_t in the signature.
    template <class F, class... A>
    static void run(const std::function<F>& f, A&&... args)
    {
        if (f)
            f(std::forward<A>(args)...);
    }
};

// The questions are const and can still run a handler, because std::function's call operator is
// const; the handler may change whatever it captured.
struct FakeWingWindows final : DeskWingPort, ProgrammingModePort {
    std::function<bool()> onProgrammingMode;
    std::function<void()> onSwitchToProgrammingMode;
    std::function<bool()> onAddPresetShown;
    std::function<void()> onCreatePreset;
    std::function<bool()> onPaletteFadersOpen;
    std::function<bool()> onSaveSequenceEnabled;
    std::function<bool()> onSaveDialogShown;
    std::function<void(const std::string&)> onSetSaveDialogName;
    std::function<void()> onPressSaveDialogSave;
    std::function<int32_t()> onCurrentPageButtonCount;

    // The negated test turns the default round: with no handler the left side is true and the
    // answer is yes, while a handler that returns false makes it no.
    bool inProgrammingMode() const override { return !onProgrammingMode || onProgrammingMode(); }
    void switchToProgrammingMode() override
    {
        if (onSwitchToProgrammingMode)
            onSwitchToProgrammingMode();
    }
    bool addPresetShown() const override { return onAddPresetShown && onAddPresetShown(); }
    void createPreset() override
    {
        if (onCreatePreset)
            onCreatePreset();
    }
    bool paletteFadersOpen() const override { return onPaletteFadersOpen && onPaletteFadersOpen(); }
    void showActiveWheels(const std::string&) override {}
    // Same default as inProgrammingMode(): a test has to set a handler that returns false to see
    // the disabled case.
    bool saveSequenceEnabled() const override { return !onSaveSequenceEnabled || onSaveSequenceEnabled(); }
    bool saveDialogShown() const override { return onSaveDialogShown && onSaveDialogShown(); }
    void setSaveDialogName(const std::string& name) override
    {
        if (onSetSaveDialogName)
            onSetSaveDialogName(name);
    }
    void pressSaveDialogSave() override
    {
        if (onPressSaveDialogSave)
            onPressSaveDialogSave();
    }
    // With no handler the page has 0 buttons.
    int32_t currentPageButtonCount() const override { return onCurrentPageButtonCount ? onCurrentPageButtonCount() : 0; }
};

} // namespace brillor::test
