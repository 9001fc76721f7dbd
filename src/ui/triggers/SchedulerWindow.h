#pragma once
// "Scheduler" over the scheduler's model: a frameless work-area window kept above the
// others, made on first use (its load steps run: recording on relative time, the timer
// on) and placed under the button pages so they stay free; its File menu's "Exit
// Scheduler" unloads it once the menu has let go, its timeline button opens the timeline
// window, and its list of buttons follows the page shown while it is on screen. Its two
// timers tick the model whether the window is shown or not.

#include "engine/core/Notice.h"
#include "engine/core/Subscription.h"
#include "engine/programmer/ToolWindowMenu.h"
#include "engine/triggers/ScheduleStepPort.h"
#include "ui/triggers/Scheduler.h"
#include "ui/triggers/SchedulerClocks.h"

#include <QMdiSubWindow>
#include <QPointer>
#include <QRect>

#include <optional>

namespace brillor {

class ButtonPageModel;
class HotKeyFilter;
class SchedulerModel;
class TimelineWindow;
class frmPlayBackManager;

// A step command and the desk reach the schedule through it (ScheduleStepPort).
class SchedulerWindow final : public ScheduleStepPort {
public:
    SchedulerWindow(SchedulerModel& model, frmPlayBackManager& main, ButtonPageModel& pages, HotKeyFilter& keys,
                    TimelineWindow& timeline);
    ~SchedulerWindow() override;
    SchedulerWindow(const SchedulerWindow&) = delete;
    SchedulerWindow& operator=(const SchedulerWindow&) = delete;

    // The window, made on first use.
    Scheduler& window();
    QMdiSubWindow* frame() const { return frame_; }
    // Shown (made on first use) above the others, the clocks woken.
    void show();
    // Shown once the event loop comes back: for calls from inside the output tick.
    void showSoon();
    // The model unloads (the save question), then the window goes.
    void unload();
    // Drawn again when it stands.
    void refresh();
    // A step command's "Start Schedule" runs inside the output tick: the window shows after it.
    void startScheduleFromStep(const std::filesystem::path& file) override;
    // The desk's stop button stops a relative-time schedule; the window shows it.
    void stopSchedule() override;
    // Where it is placed, in twips of the main window's work area: the area itself and the
    // button page window when it shows.
    WholeTwipsRect workArea() const;
    std::optional<WholeTwipsRect> pagesArea() const;
    // The stage view's frame in the work area, when it shows.
    QRect stageArea() const;
    // The scheduler standing over the stage view is moved beside it.
    void keepOffStage();
    SchedulerClocks& clocks() { return clocks_; }
    // The window was made: its owner fills in what only it knows (the MIDI inputs).
    Notice<Scheduler&> made;

private:
    SchedulerModel& model_;
    frmPlayBackManager& main_;
    HotKeyFilter& keys_;
    TimelineWindow& timeline_;
    QPointer<QMdiSubWindow> frame_;
    QPointer<Scheduler> view_;
    Subscription exitHeard_, openTimeLineHeard_; // the window's File menu and timeline button
    SchedulerClocks clocks_;
    Subscription pageShown_;
};

} // namespace brillor
