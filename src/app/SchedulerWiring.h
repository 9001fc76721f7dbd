#pragma once
// The scheduler in the running program: one SchedulerModel, its window "Scheduler" in the
// main window (Advanced ▸ "Advanced Tools" ▸ "TimeLine Button Scheduler", window name
// `scheduler-window`; the smoke name `scheduler` opens it on the demo's "Demo Timeline"), its two timers
// (the trigger tick every 33 ms, the clocks every 71 ms, whether the window is shown or
// not), the button pages' presses and timeline buttons, the step command "Start Schedule",
// the desk's stop button, strobe all, and MIDI time code. Its "timelIne" button opens
// "Gondi Timeline Show Tool" (smoke name `timeline`: the demo timeline's blocks).

#include "engine/programmer/ToolWindowMenu.h"
#include "engine/core/Subscription.h"
#include "engine/mainwindow/PlaybackRegistry.h"
#include "engine/remote/MidiDispatchPorts.h"
#include "engine/triggers/SchedulerActionPort.h"
#include "engine/triggers/SchedulerModel.h"
#include "engine/triggers/TimelineModel.h"
#include "ui/triggers/Scheduler.h"

#include <QMdiSubWindow>
#include <QPointer>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QTimer;

namespace brillor {

class ButtonPages;
class Context;
class DeskController;
class HotKeyFilter;
class EffectsTools;
class MidiDispatch;
class MidiInputs;
class RegistryStepCommandHost;
class WindowFactories;
class frmPlayBackManager;
class frmTimeLine;

struct SchedulerWiringParts {
    Context& ctx;
    frmPlayBackManager& window;
    ButtonPages& pages;
    DeskController& desk;
    EffectsTools& effects; // the scheduler's strobe events press strobe all
    HotKeyFilter& keyFilter;
    RegistryStepCommandHost& stepCommands;
    MidiDispatch& dispatch;
    std::function<std::vector<std::string>()> midiInDevices;
    std::function<void(const std::string&)> log; // the error log, each text once
    // The Main desk's view after the scheduler changed what it shows; unset: nothing.
    std::function<void()> deskChanged;
    // The two media players of "Start Media File" rows; unset: NoMediaPlayers, which plays nothing.
    SchedulerMediaPlayers* players = nullptr;
    // The MIDI inputs the File menu's time-code devices open and close; unset: none open.
    MidiInputs* timeCodeInputs = nullptr;
};

// It answers the schedule's events itself (SchedulerActionPort) over the pages, the desk,
// the playbacks and the strobe all of the live effect tools, the window's look at the
// pages (SchedulerPagesPort), and the playback registry's question whether a schedule
// runs (RunningSchedulePort, seated in the registry while it lives).
class SchedulerWiring : private SchedulerActionPort,
                        private SchedulerPagesPort,
                        private MidiTimeCodePort,
                        private RunningSchedulePort {
public:
    explicit SchedulerWiring(SchedulerWiringParts parts);
    ~SchedulerWiring();
    SchedulerWiring(const SchedulerWiring&) = delete;
    SchedulerWiring& operator=(const SchedulerWiring&) = delete;

    void install(WindowFactories& windows);
    SchedulerModel& model() { return model_; }
    // The window, made (and its load steps run) on first use.
    Scheduler& window();
    QMdiSubWindow* frame() const { return frame_; }
    // Shows the window (made on first use) above the others.
    void show();
    // Unloads the window: the save question, then it goes.
    void unload();
    // A step command's "Start Schedule": the schedule loads and starts, and the window shows.
    void startScheduleFromStep(const std::filesystem::path& file);
    // The desk's stop button stops a relative-time schedule; the window shows it.
    void stopSchedule();
    // Where the window is placed, in twips of the main window's work area: the area itself
    // and the button page window when it shows (the scheduler opens under it).
    TwipsRect workArea() const;
    std::optional<TwipsRect> pagesArea() const;
    // The two ticks as the timers run them (tests call them with the clock they set).
    void triggerTick();
    void displayTick();
    // The timers run only while the ticks have work (a running schedule, time code, the
    // recorder, or the window on screen for its clocks), so an idle program is not woken.
    bool triggerTicking() const;
    bool displayTicking() const;
    // Stops both timers for good: a test then drives the ticks with its own clock.
    void tickByHand();
    // The timeline window: an open one comes up as it is; else the file's blocks (an
    // empty name asks for the file) in a new window.
    frmTimeLine* openTimeline(const std::filesystem::path& file = {});
    TimelineModel& timeline() { return timeline_; }
    // Time code reaches the scheduler on the main thread (the MIDI drain); while it is on,
    // no other MIDI message is acted on.
    MidiTimeCodePort& timeCodeSide() { return *this; }

private:
    // SchedulerActionPort.
    void pressSequenceButton(const std::string& name) override;
    void runMulti(const std::filesystem::path& file) override;
    int32_t currentPlayback() const override;
    void setCurrentPlayback(int32_t playback) override;
    void stopchase() override;
    void pauseAllChasers() override;
    int32_t playbackCount() const override;
    bool chaserRunning(int32_t playback) const override;
    void setPause(int32_t playback) override;
    void stopLoadedSequence(int32_t playback) override;
    void setTimerStatus(int32_t playback) override;
    void blackOut(int32_t playback, bool black) override;
    void strobeAllDown() override;
    void strobeAllUp() override;
    void log(const std::string& text) override;
    void openTimeCodeInput(int32_t device) override;
    void closeTimeCodeInput() override;
    void hideEditors() override;
    bool playbackExists(int32_t playback) const;
    // SchedulerPagesPort.
    std::filesystem::path programFolder() const override;
    std::string showName() const override;
    std::string currentPage() const override;
    std::vector<std::string> pageFiles(const std::string& pattern) const override;
    void addNewButton(const std::string& name) override;
    // MidiTimeCodePort.
    void timeCode(const MidiTimeCode& code) override;
    bool timeCodeOnly() const override;
    // RunningSchedulePort.
    bool scheduleRunning() const override;

    void wireActions();
    void wakeTimers();
    bool displayWanted() const;

    SchedulerWiringParts p_;
    SchedulerModel model_;
    QPointer<QMdiSubWindow> frame_;
    QPointer<Scheduler> view_;
    Subscription exitHeard_, openTimeLineHeard_; // the window's File menu and timeline button
    TimelineModel timeline_;
    QPointer<frmTimeLine> timelineView_;
    std::unique_ptr<QTimer> trigger_;
    std::unique_ptr<QTimer> display_;
    bool byHand_ = false;
    Subscription ticksWanted_;
    // The button pages' list follows the page shown.
    Subscription pageShown_;
    Subscription scheduleSeat_; // the playback registry's look at the schedule
};

} // namespace brillor
