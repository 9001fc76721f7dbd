/*
 * Plays all the services of start-up and quit with one object, so that calls to different services
 * land in a single log and their order can be compared. A test sets the answers and callbacks,
 * passes startUpServices() or shutDownServices() to the code under test, then reads the log and
 * the observation fields. Store calls take their outcomes from queues, and an empty queue yields a
 * default outcome.
 */
#pragma once
// Recording stand-ins for the windows and devices that start-up and quit reach. Every
// call is logged in order; answers are set by the test.

#include "engine/show/ArtNetService.h"
#include "engine/show/ButtonPagesService.h"
#include "engine/show/ComputerShutdown.h"
#include "engine/show/InstanceLock.h"
#include "engine/show/MainWindowService.h"
#include "engine/show/PaletteWindowService.h"
#include "engine/show/PlaybackRegistryService.h"
#include "engine/show/ProgrammingWindowService.h"
#include "engine/show/ShapeLibraryService.h"
#include "engine/show/ShowStore.h"
#include "engine/show/ShutDown.h"
#include "engine/show/SplashService.h"
#include "engine/show/StageViewService.h"
#include "engine/show/StartUp.h"
#include "engine/show/TopBarService.h"
#include "engine/show/UsbInterfacesService.h"
#include "engine/show/UserModeControls.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace brillor::test {

// Each interface is a base class, which is what lets the same object fill every place in the two
// service bundles.
class FakeDesk : public InstanceLock,
                 public ShowStore,
                 public MainWindowService,
                 public ProgrammingWindowService,
                 public SplashService,
                 public StageViewService,
                 public PaletteWindowService,
                 public PlaybackRegistryService,
                 public UserModeControls,
                 public TopBarService,
                 public ShapeLibraryService,
                 public UsbInterfacesService,
                 public ButtonPagesService,
                 public ComputerShutdown,
                 public ArtNetService {
public:
    // Entries are the call's label, followed by its argument where that matters, such as "layout
    // 1". Added playback controls and save menu states go to their own lists, and the two mode
    // queries leave no entry, so none of these can be placed in the order.
    std::vector<std::string> calls;
    // Answers.
    bool lockFree = true;
    // Both kinds of load draw from this one queue, so answers must be queued in the order the
    // loads happen, whichever kind comes first.
    std::deque<StoreOutcome> loadAnswers;    // load and loadWithDialog; empty: Ok
    std::deque<StoreOutcome> saveAnswers;    // show save; empty: Ok
    // Separate from saveAnswers, so a sequence save can fail while the show save succeeds, or the
    // other way round.
    std::deque<StoreOutcome> sequenceSaves;  // saveTheSequence; empty: Ok
    // Runs after the call is logged and before the answer is taken, so it changes the show even
    // when the queued outcome is a failure.
    std::function<void(const std::filesystem::path&)> onLoad; // what a load does to the show
    std::function<void()> onLoadWithDialog;
    std::string usbError;
    bool dual = false;
    bool wing = false;
    // Observations.
    std::vector<int> playbacksAdded;
    // The same texts also appear in calls with "splash " in front; this list is for checking them
    // without the other calls in between.
    std::vector<std::string> splashTexts;
    // The arguments of disableSaveMenu exactly as passed, in order.
    std::vector<bool> saveMenuStates;
    // Just the latest value is kept. The log entry is a bare "interval", so the milliseconds can
    // be read only here.
    int outputInterval = 0;

    StartUpServices startUpServices()
    {
        // Each place converts the object to the interface it asks for. A service added to the
        // bundle needs another base class above and another *this here.
        return {*this, *this, *this, *this, *this, *this, *this, *this, *this, *this, *this, *this, *this};
    }
    ShutDownServices shutDownServices() { return {*this, *this, *this, *this, *this, *this}; }

    // Compares whole entries, arguments included: called("load") does not find "load Alpha.ACF".
    bool called(const std::string& what) const { return std::find(calls.begin(), calls.end(), what) != calls.end(); }
    long count(const std::string& what) const { return std::count(calls.begin(), calls.end(), what); }
    // Position of the first call, calls.size() when never made.
    std::size_t indexOf(const std::string& what) const
    {
        // A call that was never made sorts after all real ones. indexOf(a) < indexOf(b) therefore
        // also holds when b is missing, so a test of order should check called(b) as well.
        return static_cast<std::size_t>(std::find(calls.begin(), calls.end(), what) - calls.begin());
    }

    bool acquire() override { calls.push_back("acquire"); return lockFree; }

    StoreOutcome load(const std::filesystem::path& file) override
    {
        // Logging the bare file name keeps expectations free of the temporary folder, but files of
        // the same name in different folders look alike.
        calls.push_back("load " + file.filename().string());
        // An empty std::function throws when called, so callbacks the test did not set must be
        // skipped.
        if (onLoad)
            onLoad(file);
        return next(loadAnswers);
    }
    StoreOutcome loadWithDialog() override
    {
        calls.push_back("loadWithDialog");
        if (onLoadWithDialog)
            onLoadWithDialog();
        return next(loadAnswers);
    }
    StoreOutcome save() override { calls.push_back("saveShow"); return next(saveAnswers); }
    // Lets a test alter the show at the moment the pending save completes, to see whether later
    // steps notice.
    std::function<void()> onFinishPendingSave; // what the waiting save does to the show
    void finishPendingSave() override
    {
        calls.push_back("finishPendingSave");
        if (onFinishPendingSave)
            onFinishPendingSave();
    }

    void showStatusText(const std::string& text) override { calls.push_back("status " + text); }
    // The value stays out of the log entry, so tests of order need not know the interval.
    void setOutputInterval(int ms) override { calls.push_back("interval"); outputInterval = ms; }
    void applyConsoleStyle() override { calls.push_back("consoleStyle"); }
    void unloadFormsExcept() override { calls.push_back("unloadForms"); }

    void recordLayoutAndHide() override { calls.push_back("recordLayoutAndHide"); }
    void setCaption(const std::string& caption) override { calls.push_back("caption " + caption); }
    void prepareStartUpControls() override { calls.push_back("prepareControls"); }
    void stopCurrentPlayback() override { calls.push_back("stopCurrentPlayback"); }
    void rebuildGroupsMenu() override { calls.push_back("groupsMenu"); }
    void placeAndShow() override { calls.push_back("placeProgramming"); }
    void focus() override { calls.push_back("focusProgramming"); }
    void stopFadeAndSavePosition() override { calls.push_back("stopFadeAndSavePosition"); }

    void status(const std::string& text) override
    {
        splashTexts.push_back(text);
        calls.push_back("splash " + text);
    }
    void closeSplash() override { calls.push_back("closeSplash"); }

    void setBackgroundPicture(const std::filesystem::path& p) override
    {
        calls.push_back("background " + p.filename().string());
    }
    void clearBackgroundPicture() override { calls.push_back("clearBackground"); }
    // The two states get different entries, so a test can look for either one directly.
    void setSimulationTimer(bool on) override { calls.push_back(on ? "simulationOn" : "simulationOff"); }
    void loadWindows() override { calls.push_back("loadStageWindows"); }
    void layoutFixtures(int start) override { calls.push_back("layout " + std::to_string(start)); }
    void findDimmersAndFoggers() override { calls.push_back("findDimmers"); }
    void showStageView() override { calls.push_back("showStage"); }

    void showPalettes() override { calls.push_back("showPalettes"); }

    // Kept out of calls so that creating many playbacks does not swamp the log.
    void addPlaybackControl(int n) override { playbacksAdded.push_back(n); }
    StoreOutcome saveTheSequence(int playback) override
    {
        calls.push_back("saveSequence " + std::to_string(playback));
        return next(sequenceSaves);
    }

    void disableSaveMenu(bool enable) override { saveMenuStates.push_back(enable); }

    bool dualMode() override { return dual; }
    void programmingMode() override { calls.push_back("programmingMode"); }
    void playbackMode() override { calls.push_back("playbackMode"); }
    void switchSoftwareMode() override { calls.push_back("switchSoftwareMode"); }
    bool controlWingConnected() override { return wing; }
    void setProgrammingModeEnabled(bool enabled) override
    {
        calls.push_back(enabled ? "programmingButtonOn" : "programmingButtonOff");
    }

    void ensureShapePreviews() override { calls.push_back("shapePreviews"); }

    // The wait is logged, not performed: a wait of 0 gives "openUsb 0". The test's usbError is
    // then returned unchanged.
    std::string openUsbInterfaces(int waitFirstMs) override
    {
        calls.push_back("openUsb " + std::to_string(waitFirstMs));
        return usbError;
    }

    void startButtonTimer() override { calls.push_back("buttonTimer"); }
    void stopWebServer() override { calls.push_back("stopWebServer"); }
    // Nothing but a log entry, so a quit test can go all the way to power-off without touching the
    // machine.
    void powerOff() override { calls.push_back("powerOff"); }
    void endArtNet() override { calls.push_back("endArtNet"); }

private:
    // Takes the oldest answer, or a default StoreOutcome once the queue has run dry. With one
    // failure queued, the first call fails and later ones succeed, so a test scripts just the
    // outcomes up to the last unusual one.
    static StoreOutcome next(std::deque<StoreOutcome>& q)
    {
        if (q.empty())
            return {};
        // Copied first, because pop_front destroys the element that front() refers to.
        StoreOutcome o = q.front();
        q.pop_front();
        return o;
    }
};

} // namespace brillor::test
