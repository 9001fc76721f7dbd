#pragma once
// "Gondi Timeline Show Tool" over a timeline model: an open window comes up as it is; else
// the file's blocks (an empty name asks for the file) in a new one over the main window.

#include <QPointer>

#include <filesystem>

class QWidget;

namespace brillor {

class HotKeyFilter;
class TimelineModel;
class frmTimeLine;

class TimelineWindow {
public:
    TimelineWindow(TimelineModel& timeline, QWidget& parent, HotKeyFilter& keys);
    ~TimelineWindow();
    TimelineWindow(const TimelineWindow&) = delete;
    TimelineWindow& operator=(const TimelineWindow&) = delete;

    frmTimeLine* open(const std::filesystem::path& file = {});
    // The window goes (its show closed); the next open loads a file again.
    void close();

private:
    TimelineModel& timeline_;
    QWidget& parent_;
    HotKeyFilter& keys_;
    QPointer<frmTimeLine> view_;
};

} // namespace brillor
