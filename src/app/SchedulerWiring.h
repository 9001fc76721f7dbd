#pragma once
// The scheduler's window in the running program, a view over the core's SchedulerModel:
// "Scheduler" in the main window (Advanced ▸ "Advanced Tools" ▸ "TimeLine Button
// Scheduler", window name `scheduler-window`; the smoke name `scheduler` opens it on the
// demo's "Demo Timeline"), its two timers (the trigger tick every 33 ms, the clocks every
// 71 ms, whether the window is shown or not), the step command "Start Schedule" and the
// desk's stop button. Its "timelIne" button opens "Gondi Timeline Show Tool" (smoke name
// `timeline`: the demo timeline's blocks).

#include "ScheduleStepPort.h"

#include "engine/programmer/ToolWindowMenu.h"
#include "engine/core/Subscription.h"
#include "engine/triggers/SchedulerModel.h"
#include "engine/triggers/TimelineModel.h"
#include "ui/triggers/SchedulerWindow.h"
#include "ui/triggers/TimelineWindow.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brillor {

class ButtonPages;
class Context;
class HotKeyFilter;
class MidiTimeCodePort;
class SchedulerLinks;
class WindowFactories;
class frmPlayBackManager;
class frmTimeLine;

struct SchedulerWiringParts {
    Context& ctx;
    frmPlayBackManager& window;
    ButtonPages& pages;
    HotKeyFilter& keyFilter;
    SchedulerLinks& links; // the core's model and its time-code side
    std::function<std::vector<std::string>()> midiInDevices;
};

// The window and the two timers that tick the core's model while they have work; the step
// command and the desk reach the window through ScheduleStepPort.
class SchedulerWiring final : public ScheduleStepPort {
public:
    explicit SchedulerWiring(SchedulerWiringParts parts);
    ~SchedulerWiring();
    SchedulerWiring(const SchedulerWiring&) = delete;
    SchedulerWiring& operator=(const SchedulerWiring&) = delete;

    void install(WindowFactories& windows);
    SchedulerModel& model() { return model_; }
    // The window, made (and its load steps run) on first use.
    Scheduler& window() { return window_.window(); }
    QMdiSubWindow* frame() const { return window_.frame(); }
    // Shows the window (made on first use) above the others.
    void show() { window_.show(); }
    // Unloads the window: the save question, then it goes.
    void unload() { window_.unload(); }
    // A step command's "Start Schedule": the schedule loads and starts, and the window shows.
    void startScheduleFromStep(const std::filesystem::path& file) override;
    // The desk's stop button stops a relative-time schedule; the window shows it.
    void stopSchedule() override;
    // Where the window is placed, in twips of the main window's work area.
    WholeTwipsRect workArea() const { return window_.workArea(); }
    std::optional<WholeTwipsRect> pagesArea() const { return window_.pagesArea(); }
    // The two timers that tick the model.
    SchedulerClocks& clocks() { return window_.clocks(); }
    // The timeline window: an open one comes up as it is; else the file's blocks (an
    // empty name asks for the file) in a new window.
    frmTimeLine* openTimeline(const std::filesystem::path& file = {}) { return timelineWindow_.open(file); }
    TimelineModel& timeline() { return timeline_; }
    // Time code reaches the scheduler on the main thread (the MIDI drain); while it is on,
    // no other MIDI message is acted on.
    MidiTimeCodePort& timeCodeSide();

private:
    SchedulerWiringParts p_;
    SchedulerModel& model_;
    TimelineModel timeline_;
    TimelineWindow timelineWindow_;
    SchedulerWindow window_;
    Subscription made_; // the window's MIDI inputs
};

} // namespace brillor
