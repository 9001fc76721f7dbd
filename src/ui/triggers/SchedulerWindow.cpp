#include "ui/triggers/SchedulerWindow.h"

#include "engine/buttons/ButtonPageModel.h"
#include "engine/programmer/ToolWindowMenu.h"
#include "engine/triggers/SchedulerModel.h"
#include "ui/core/KeepOnScreen.h"
#include "ui/core/Twips.h"
#include "ui/mainwindow/frmPlayBackManager.h"
#include "ui/programmer/HotKeyFilter.h"
#include "ui/triggers/TimelineWindow.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QEvent>
#include <QTimer>

#include <functional>

namespace brillor {

namespace {

// Tells when the stage view shows: the programming screen came up while the scheduler
// stands where the pages left room for it.
class StageShown : public QObject {
public:
    StageShown(QObject* parent, std::function<void()> shown) : QObject(parent), shown_(std::move(shown)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            shown_();
        return false;
    }

private:
    std::function<void()> shown_;
};

} // namespace

SchedulerWindow::SchedulerWindow(SchedulerModel& model, frmPlayBackManager& main, ButtonPageModel& pages,
                                 HotKeyFilter& keys, TimelineWindow& timeline)
    : model_(model), main_(main), keys_(keys), timeline_(timeline), clocks_(model)
{
    // The button pages' list of the page shown (the presses reach the scheduler elsewhere).
    pageShown_ = pages.pageShown.subscribe([this] {
        if (frame_ && frame_->isVisible()) {
            model_.window.listButtonsForCurrentPage();
            view_->refresh();
        }
    });
}

SchedulerWindow::~SchedulerWindow() { delete frame_.data(); }

Scheduler& SchedulerWindow::window()
{
    if (!view_) {
        view_ = new Scheduler(model_);
        // "Exit Scheduler" comes from the window's own File menu: the window goes once the
        // menu has let go of it.
        exitHeard_ = view_->onExit.subscribe([this] { QTimer::singleShot(0, &main_, [this] { unload(); }); });
        openTimeLineHeard_ = view_->onOpenTimeLine.subscribe([this] { timeline_.open(); });
        keys_.watch(*view_);
        made.raise(*view_);
        frame_ = main_.mdiArea()->addSubWindow(view_, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        frame_->setObjectName(QStringLiteral("schedulerFrame"));
        frame_->setWindowTitle(QStringLiteral("Scheduler"));
        frame_->setAttribute(Qt::WA_DeleteOnClose, true);
        clocks_.watch(*view_, *frame_);
        // Under the button pages, as the Advanced menu places it, so the pages stay free.
        const WholeTwipsRect place = schedulerPlace(workArea(), pagesArea().value_or(WholeTwipsRect{}), WholeTwipsRect{});
        const QRect placed(twipsToPixels(place.left), twipsToPixels(place.top), twipsToPixels(place.width),
                           twipsToPixels(place.height));
        // Without the pages (the programming screen) that is the top of the work area; the
        // stage view shown there, where the operator picks fixtures, is kept clear.
        frame_->setGeometry(clearOf(placed, QRect(QPoint(), main_.mdiArea()->viewport()->size()), stageArea()));
        for (QMdiSubWindow* sub : main_.mdiArea()->subWindowList())
            if (sub->widget() && sub->widget()->objectName() == QLatin1String("fixture"))
                sub->installEventFilter(new StageShown(frame_, [this] { keepOffStage(); }));
        // The load steps: recording starts on relative time, the timer runs (a pause left
        // from before lets go of what it froze).
        model_.engine.recordTimeBase = schedule::kRelativeTime;
        model_.engine.endPause();
    }
    return *view_;
}

WholeTwipsRect SchedulerWindow::workArea() const
{
    const QSize area = main_.mdiArea()->viewport()->size();
    return WholeTwipsRect{0, 0, pixelsToTwips(area.width()), pixelsToTwips(area.height())};
}

void SchedulerWindow::keepOffStage()
{
    const QRect stage = stageArea();
    if (!frame_ || !frame_->isVisible() || !frame_->geometry().intersects(stage))
        return;
    frame_->setGeometry(clearOf(frame_->geometry(), QRect(QPoint(), main_.mdiArea()->viewport()->size()), stage));
}

QRect SchedulerWindow::stageArea() const
{
    for (QMdiSubWindow* sub : main_.mdiArea()->subWindowList())
        if (sub->isVisible() && sub->widget() && sub->widget()->objectName() == QLatin1String("fixture"))
            return sub->geometry();
    return {};
}

std::optional<WholeTwipsRect> SchedulerWindow::pagesArea() const
{
    const auto* pages = main_.mdiArea()->findChild<QMdiSubWindow*>(QStringLiteral("sequenceShortcuts"));
    if (!pages || !pages->isVisible())
        return std::nullopt;
    const QRect r = pages->geometry();
    return WholeTwipsRect{pixelsToTwips(r.x()), pixelsToTwips(r.y()), pixelsToTwips(r.width()), pixelsToTwips(r.height())};
}

void SchedulerWindow::show()
{
    window();
    view_->refresh();
    frame_->show();
    frame_->raise();
    keepOffStage();
    clocks_.wake();
}

void SchedulerWindow::showSoon()
{
    QTimer::singleShot(0, &main_, [this] { show(); });
}

void SchedulerWindow::unload()
{
    if (!view_)
        return;
    model_.window.unload();
    QMdiSubWindow* frame = frame_;
    frame_ = nullptr;
    view_ = nullptr;
    delete frame;
}

void SchedulerWindow::refresh()
{
    if (view_)
        view_->refresh();
}

void SchedulerWindow::startScheduleFromStep(const std::filesystem::path& file)
{
    if (model_.startSchedule(file))
        showSoon();
}

void SchedulerWindow::stopSchedule()
{
    model_.stop();
    refresh();
}

} // namespace brillor
