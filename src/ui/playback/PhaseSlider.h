#pragma once

#include <QSlider>

namespace brillor {

// A slider that shows how far a fade or delay has run. It is set on every output tick, and
// over a long phase most ticks leave its handle on the same pixel: it repaints only when
// the handle moves (or anything but the value changes), not on every new value.
class PhaseSlider : public QSlider {
public:
    explicit PhaseSlider(Qt::Orientation orientation, QWidget* parent = nullptr);

protected:
    void sliderChange(SliderChange change) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QRect handleRect();
    QRect paintedHandle_; // where the last paint drew the handle
};

} // namespace brillor
