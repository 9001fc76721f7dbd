#pragma once
// "DMX Output": the live levels of 100 consecutive channels, refreshed every 50 ms, with a
// scroll bar choosing the first channel. One painted widget over DmxMonitorModel: a tick
// repaints only the cells whose level changed. It reads dmxLevels and changes nothing.

#include "engine/output/DmxMonitorModel.h"

#include <QWidget>

class QScrollBar;
class QTimer;

namespace brillor {

class ShowState;

class frmDmxOutDisplay final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRefreshMs = 50;

    explicit frmDmxOutDisplay(const ShowState& show, QWidget* parent = nullptr);

    // One refresh, as the timer runs it.
    void refreshLevels();
    QScrollBar* vscrDmxChannels() const { return scrollBar_; }
    const DmxMonitorModel& model() const { return model_; }
    // Where a cell's level is drawn, in pixels.
    QRect levelRect(int cell) const;
    QRect numberRect(int cell) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const ShowState& show_;
    DmxMonitorModel model_;
    QScrollBar* scrollBar_ = nullptr;
    QTimer* timer_ = nullptr;
};

} // namespace brillor
