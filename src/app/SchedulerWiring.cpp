#include "SchedulerWiring.h"

#include "engine/triggers/SchedulerLinks.h"

#include "engine/Context.h"
#include "engine/buttons/ButtonPages.h"
#include "engine/programmer/ToolWindowMenu.h"
#include "ui/core/Twips.h"
#include "ui/core/WindowFactories.h"
#include "ui/mainwindow/frmPlayBackManager.h"
#include "ui/programmer/HotKeyFilter.h"
#include "ui/triggers/Scheduler.h"
#include "ui/triggers/frmTimeLine.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

namespace brillor {

SchedulerWiring::SchedulerWiring(SchedulerWiringParts parts)
    : p_(std::move(parts)), model_(p_.links.model), timeline_(p_.ctx.prompter, p_.ctx.programFolder), clocks_(model_)
{
    wireActions();
}

MidiTimeCodePort& SchedulerWiring::timeCodeSide() { return p_.links.timeCodeSide(); }

SchedulerWiring::~SchedulerWiring()
{
    delete timelineView_.data();
    delete frame_.data();
}

void SchedulerWiring::wireActions()
{
    ButtonPages& pages = p_.pages;
    // The button pages' list of the page shown (the presses reach the scheduler through
    // ButtonPressLinks).
    pageShown_ = pages.model.pageShown.subscribe([this] {
        if (frame_ && frame_->isVisible()) {
            model_.window.listButtonsForCurrentPage();
            view_->refresh();
        }
    });
}

// "Start Schedule" runs inside the output tick: the window shows after it.
void SchedulerWiring::startScheduleFromStep(const std::filesystem::path& file)
{
    if (!model_.startSchedule(file))
        return;
    QTimer::singleShot(0, &p_.window, [this] { show(); });
}

Scheduler& SchedulerWiring::window()
{
    if (!view_) {
        view_ = new Scheduler(model_);
        // "Exit Scheduler" comes from the window's own File menu: the window goes once the
        // menu has let go of it.
        exitHeard_ = view_->onExit.subscribe([this] { QTimer::singleShot(0, &p_.window, [this] { unload(); }); });
        openTimeLineHeard_ = view_->onOpenTimeLine.subscribe([this] { openTimeline(); });
        p_.keyFilter.watch(*view_);
        if (p_.midiInDevices)
            view_->setMidiDevices(p_.midiInDevices());
        frame_ = p_.window.mdiArea()->addSubWindow(view_, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        frame_->setObjectName(QStringLiteral("schedulerFrame"));
        frame_->setWindowTitle(QStringLiteral("Scheduler"));
        frame_->setAttribute(Qt::WA_DeleteOnClose, true);
        clocks_.watch(*view_, *frame_);
        // Under the button pages, as the Advanced menu places it, so the pages stay free.
        const TwipsRect place = schedulerPlace(workArea(), pagesArea().value_or(TwipsRect{}), TwipsRect{});
        frame_->setGeometry(twipsToPixels(place.left), twipsToPixels(place.top), twipsToPixels(place.width),
                            twipsToPixels(place.height));
        // The load steps: recording starts on relative time, the timer runs.
        model_.engine.recordTimeBase = schedule::kRelativeTime;
        model_.engine.timerOn = true;
    }
    return *view_;
}

TwipsRect SchedulerWiring::workArea() const
{
    const QSize area = p_.window.mdiArea()->viewport()->size();
    return TwipsRect{0, 0, pixelsToTwips(area.width()), pixelsToTwips(area.height())};
}

std::optional<TwipsRect> SchedulerWiring::pagesArea() const
{
    const auto* pages = p_.window.mdiArea()->findChild<QMdiSubWindow*>(QStringLiteral("sequenceShortcuts"));
    if (!pages || !pages->isVisible())
        return std::nullopt;
    const QRect r = pages->geometry();
    return TwipsRect{pixelsToTwips(r.x()), pixelsToTwips(r.y()), pixelsToTwips(r.width()), pixelsToTwips(r.height())};
}

void SchedulerWiring::show()
{
    window();
    view_->refresh();
    frame_->show();
    frame_->raise();
    clocks_.wake();
}

void SchedulerWiring::unload()
{
    if (!view_)
        return;
    model_.window.unload();
    QMdiSubWindow* frame = frame_;
    frame_ = nullptr;
    view_ = nullptr;
    delete frame;
}

frmTimeLine* SchedulerWiring::openTimeline(const std::filesystem::path& file)
{
    if (!timelineView_) {
        timeline_.loadschedule(file);
        timelineView_ = new frmTimeLine(timeline_, &p_.window);
        p_.keyFilter.watch(*timelineView_);
    }
    timelineView_->show();
    timelineView_->raise();
    return timelineView_;
}

void SchedulerWiring::stopSchedule()
{
    model_.stop();
    if (view_)
        view_->refresh();
}

void SchedulerWiring::install(WindowFactories& windows)
{
    windows.add(toolwindows::kScheduler, [this]() -> QWidget* {
        show();
        return frame_;
    });
    windows.add("scheduler", [this]() -> QWidget* {
        const std::filesystem::path file =
            p_.pages.model.pageFolder("Page 2") / "Demo Timeline.ASC";
        model_.loadschedule(file);
        show();
        return frame_;
    });
    windows.add("timeline", [this]() -> QWidget* {
        return openTimeline(p_.pages.model.pageFolder("Page 2") / "Demo Timeline.ASC");
    });
}

} // namespace brillor
