#pragma once
// "Gondi Timeline Show Tool": a schedule laid out along time, one black block per row on a
// grey track (one pixel for 15 hundredths of a second), labelled with the row's event. The
// track scrolls both ways, so blocks past the window's width are reached. Nothing in it can
// be edited, moved or run. The blocks are made once, when the window opens.

#include <QWidget>

#include <vector>

class QLabel;
class QScrollArea;

namespace brillor {

class TimelineModel;

class frmTimeLine final : public QWidget {
public:
    explicit frmTimeLine(const TimelineModel& model, QWidget* parent = nullptr);

    QScrollArea* track() const { return scroll_; }
    // The blocks in row order.
    const std::vector<QLabel*>& blocks() const { return blocks_; }

private:
    QScrollArea* scroll_ = nullptr;
    std::vector<QLabel*> blocks_;
};

} // namespace brillor
