#pragma once
// The scheduler's window in the running program, a view over the core's SchedulerModel:
// "Scheduler" in the main window (Advanced ▸ "Advanced Tools" ▸ "TimeLine Button
// Scheduler", window name `scheduler-window`; the smoke name `scheduler` opens it on the
// demo's "Demo Timeline"), with its two timers; the step command "Start Schedule" and the
// desk's stop button reach it through the view. Its "timelIne" button opens "Gondi
// Timeline Show Tool" (smoke name `timeline`: the demo timeline's blocks).

#include "engine/core/Subscription.h"
#include "engine/triggers/SchedulerModel.h"
#include "engine/triggers/TimelineModel.h"
#include "ui/triggers/SchedulerWindow.h"
#include "ui/triggers/TimelineWindow.h"

#include <functional>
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

struct SchedulerWiringParts {
    Context& ctx;
    frmPlayBackManager& window;
    ButtonPages& pages;
    HotKeyFilter& keyFilter;
    SchedulerLinks& links; // the core's model and its time-code side
    std::function<std::vector<std::string>()> midiInDevices;
};

class SchedulerWiring final {
public:
    explicit SchedulerWiring(SchedulerWiringParts parts);
    SchedulerWiring(const SchedulerWiring&) = delete;
    SchedulerWiring& operator=(const SchedulerWiring&) = delete;

    void install(WindowFactories& windows);
    SchedulerModel& model() { return model_; }
    // The window, its place and its two timers.
    SchedulerWindow& view() { return window_; }
    // The timeline window: an open one comes up as it is; else a file's blocks in a new one.
    TimelineWindow& timelineWindow() { return timelineWindow_; }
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
    Subscription showClosing_; // a closed show's timeline is not shown
};

} // namespace brillor
