#pragma once
// The sequence button window's engine as its neighbours reach it: start-up and quit, the
// output tick and the playbacks, the Preferences' background, the programmer's save
// commands. It holds the page model, the press engine with its releases, the start-up
// restore, the button timers and the new-button placement. The button timer's first tick
// runs the restore (which starts Art-Net output when zel.ini [ArtNet] "Enabled" is
// "True") and then shows page tab 1; later ticks count how long a button is held.
// The timer itself is the UI's; its slot calls onButtonTimer.

#include "engine/buttons/AutoPilot.h"
#include "engine/buttons/ButtonEditCommands.h"
#include "engine/buttons/ButtonOpenCommands.h"
#include "engine/buttons/ButtonPageModel.h"
#include "engine/buttons/ButtonRelease.h"
#include "engine/buttons/GroupEditing.h"
#include "engine/buttons/ButtonTimers.h"
#include "engine/buttons/MoveCopyButton.h"
#include "engine/buttons/MultiButtons.h"
#include "engine/buttons/NewButtonPlacement.h"
#include "engine/buttons/PressContext.h"
#include "engine/buttons/PressEngine.h"
#include "engine/buttons/SchedulerService.h"
#include "engine/buttons/StartupRestore.h"
#include "engine/buttons/WingOfferPort.h"
#include "engine/core/Seat.h"
#include "engine/core/Subscription.h"
#include "engine/mainwindow/ButtonPageService.h"
#include "engine/mainwindow/FadeOutBarsPort.h"
#include "engine/programmer/SequencePageService.h"
#include "engine/show/ButtonPagesService.h"
#include "engine/show/PreferencesServices.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace brillor {

class ArtNetSender;
class ZelIni;

// The presses reach the multis and the auto-pilot through the pages (PressPeers); what
// they ask of the windows around goes to the PressPort the program gives.
class ButtonPages : public ButtonPagesService,
                    public ButtonPageService,
                    public ButtonPagesBackground,
                    public SequencePageService,
                    public FadeOutBarsPort,
                    private PressPeers {
public:
    ButtonPages(const ZelIni& settings, ArtNetSender* artNet, std::filesystem::path programFolder,
                const ShowState& show, PlaybackRegistry& registry, Prompter& prompter, PressPort& port);

    ButtonPageModel model;
    PressContext presses;
    ButtonRelease release;
    PressEngine press;
    StartupRestore restore;
    ButtonTimers timers;
    NewButtonPlacement placement;
    AutoPilot autoPilot;
    MultiButtons multis;
    ButtonEditCommands edit;
    ButtonOpenCommands opens;
    MoveCopyButton moveCopy;
    GroupEditing groups;

    // Starts the UI's button timer.
    void startButtonTimer() override { presses.port.startButtonTimer(); }
    // The web remote: stopped on the way out, its model rebuilt after every change of the
    // pages or their buttons.
    void stopWebServer() override { presses.port.stopWebServer(); }

    // One tick of the button timer. Answers the text to show the operator without
    // blocking (empty when there is none).
    std::string onButtonTimer();
    int64_t buttonTicks() const { return ticks_; }
    // The first tick has run.
    bool firstLoad() const { return ticks_ > 0; }
    // The timer has more to do: the first tick, or a button held down.
    bool timerWanted() const { return ticks_ == 0 || press.buttonHeld; }
    // A held button went into move mode on the last tick.
    bool moveStarted() const { return moveStarted_; }

    // The background picture from the program folder (background.jpg, else .bmp).
    void loadBackImage() override;
    bool backgroundOverride() const override { return backgroundOverride_; }
    void setBackgroundOverride(bool on) override { backgroundOverride_ = on; }
    std::filesystem::path backGroundImage() const override { return backGroundImage_; }
    void pressActivePageButton() override { model.pressActivePageButton(); }
    void updateWebInterface() override { presses.port.updateWebInterface(); }

    // The output tick's calls, counted so that their wiring can be seen.
    void checkTimers() override
    {
        ++timerChecks_;
        timers.checkTimers();
    }
    void checkDoneWithFadeDelay() override
    {
        ++fadeDelayChecks_;
        release.checkDoneWithFadeDelay();
    }
    int64_t timerChecks() const { return timerChecks_; }
    int64_t fadeDelayChecks() const { return fadeDelayChecks_; }
    void refreshPageOnly() override { model.refreshPageOnly(); }
    // A playback finished fading out to clear.
    void doneWithFade(bool byPass) { release.doneWithFade(byPass); }
    // A playback clearing itself shows its fade on the sequence's button, and the pages
    // refresh once it ended.
    void fadeOutProgress(std::string_view sequenceFile, int32_t percent) override
    {
        model.updateFadeOutText(std::string(sequenceFile), percent);
    }
    void fadeOutEnded(std::string_view) override { doneWithFade(false); }
    // The releases other windows ask for, each stored in one write.
    void releasePage()
    {
        release.releaseAllAndCreateNew(true);
        presses.store.flush();
    }
    // CLEAR ALL: the stored states of every page, shown or not, follow what still runs.
    void removeAllButtonCollections()
    {
        release.removeAllButtonCollections();
        model.storeWhatRuns();
        presses.store.flush();
    }
    void refreshCurrentlyPlaying() { release.refreshCurrentlyPlaying(); }
    void cmdLockorStack_Click() { press.cmdLockorStack_Click(); }

    // The multi being collected from every visible playback: hidden members by name.
    void setMultiCollectionToNothing() override { multis.setMultiCollectionToNothing(); }
    void addToMultiCollection(const std::string& name) override
    {
        clsSequence member;
        member.theName = name;
        multis.addToMultiCollection(member);
    }

    // The programmer's save commands. Before a page is shown a save goes to "Page 1".
    std::string currentPage() const override { return model.currentPage.empty() ? "Page 1" : model.currentPage; }
    int32_t currentPageButtonCount() const override { return model.currentPageButtonCount(); }
    // The saved button flashes in the New Button Area when this save parked it.
    void setFlashButton(const std::string&) override { placement.setFlashButton(); }
    void saveNewButtonPosition(const std::string& name, bool override) override
    {
        placement.saveNewButtonPosition(name, override);
    }
    void refreshCurrentPage() override { model.refreshCurrentPage(); }
    // The control wing, while its module is up, is offered each newly saved button.
    Seat<WingOfferPort> wingOffer;
    void assignBrillorWing(const std::string& buttonName) override
    {
        if (WingOfferPort* wing = wingOffer.get())
            wing->assignBrillorWing(buttonName);
    }
    // The MASTER Shortcuts panel frees a button whose binding was removed.
    void resetMasterButton(int32_t k) override { presses.port.resetMasterButton(k); }

private:
    // PressPeers.
    void multiPress(int32_t index, bool stack, PressSource source) override { multis.multiPress(index, stack, source); }
    void autoPilotPress(int32_t index) override { autoPilot.autoPilotPress(index, presses.nowMs()); }
    void releaseAllMultiOnPage(int32_t index, bool all) override { multis.releaseAllMultiOnPage(index, all); }
    void stopAutoPilotButton() override { autoPilot.stopAutoPilotButton(); }
    void recordAutoPilotPress(int32_t index, int32_t stackFlag) override
    {
        autoPilot.recordAutoPilotPress(index, stackFlag);
    }
    bool autoPilotPresses(const std::string& page, const std::string& name) const override
    {
        return !model.run.runningAutoPilotName.empty() && autoPilot.pressesButton(page, name);
    }

    const ZelIni& settings_;
    ArtNetSender* artNet_;
    int64_t ticks_ = 0;
    bool moveStarted_ = false;
    int64_t timerChecks_ = 0;
    int64_t fadeDelayChecks_ = 0;
    bool backgroundOverride_ = false;
    std::filesystem::path backGroundImage_;
    Subscription showClosing_, showRenamed_, quitting_, whatRunsChanged_;
};

} // namespace brillor
