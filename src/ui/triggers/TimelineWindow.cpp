/*
 * Keeps at most one timeline window: open() loads the file and registers the window with the key
 * filter only when none stands, and otherwise ignores its file argument and raises the one there.
 */
#include "ui/triggers/TimelineWindow.h"

#include "engine/triggers/TimelineModel.h"
#include "ui/programmer/HotKeyFilter.h"
#include "ui/triggers/frmTimeLine.h"

namespace brillor {

TimelineWindow::TimelineWindow(TimelineModel& timeline, QWidget& parent, HotKeyFilter& keys)
    : timeline_(timeline), parent_(parent), keys_(keys)
{
}

TimelineWindow::~TimelineWindow() { delete view_.data(); }

void TimelineWindow::close() { delete view_.data(); }

frmTimeLine* TimelineWindow::open(const std::filesystem::path& file)
{
    if (!view_) {
        timeline_.loadschedule(file);
        view_ = new frmTimeLine(timeline_, &parent_);
        keys_.watch(*view_);
    }
    view_->show();
    view_->raise();
    return view_;
}

} // namespace brillor
