#pragma once
// One channel fader painted at its design layout (twips): the property display, the value,
// "Full", the groove with its marks, knob and owner labels, "Off" and the property button.
// Mouse presses go to the fader model by the part they land on; the groove's auto-scroll
// runs on tmrScroll. The view raises nothing itself: the model's events reach its holder.

#include <QWidget>

#include <cstdint>
#include <functional>

class QTimer;

namespace brillor {

class ChannelFader;

class WheelView : public QWidget {
public:
    WheelView(ChannelFader& fader, std::function<int64_t()> nowMs, QWidget* parent = nullptr);

    ChannelFader& fader() { return fader_; }
    QTimer* tmrScroll() const { return tmrScroll_; }
    // Design rectangles of the parts (twips in the fader).
    static QRect partRect(const char* part);
    // The tool tip of the part under a point (pixels in the fader); empty where none.
    QString toolTipAt(const QPoint& at) const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    enum class Part { None, Property, Value, Full, Groove, Off, Button };
    Part partAt(const QPoint& twips) const;
    void followTimer();
    int64_t now() const;

    ChannelFader& fader_;
    std::function<int64_t()> nowMs_;
    QTimer* tmrScroll_;
    Part pressed_ = Part::None;
};

} // namespace brillor
