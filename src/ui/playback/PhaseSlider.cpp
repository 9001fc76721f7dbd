#include "PhaseSlider.h"

#include <QStyle>
#include <QStyleOptionSlider>

namespace brillor {

PhaseSlider::PhaseSlider(Qt::Orientation orientation, QWidget* parent) : QSlider(orientation, parent) {}

QRect PhaseSlider::handleRect()
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
}

void PhaseSlider::sliderChange(SliderChange change)
{
    // A new value that leaves the handle where it was drawn changes nothing on screen.
    if (change == SliderValueChange && handleRect() == paintedHandle_)
        return;
    QSlider::sliderChange(change);
}

void PhaseSlider::paintEvent(QPaintEvent* event)
{
    paintedHandle_ = handleRect();
    QSlider::paintEvent(event);
}

} // namespace brillor
