#pragma once
// One encoder wheel of the palette window: a 48 × 67 pixel knob that prints its value at
// (23, 16) and its role under it (two words on two lines when long). Dragging with the left
// button turns it one step per move; a modifier fans the selection; a double click opens
// the typed-value box.

#include <QWidget>

#include <cstdint>
#include <functional>

namespace brillor {

class EncoderWheels;

class EncoderWheelView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 48;
    static constexpr int kHeight = 67;

    EncoderWheelView(EncoderWheels& model, int32_t index, QWidget* parent);
    int32_t index() const { return index_; }

signals:
    // A press recorded an undo point (the count held).
    void undoRecorded(int32_t count);
    // The pointer moved over the wheel (the mouse wheel's routing looks there).
    void hovered(int32_t index);
    void doubleClicked(int32_t index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    EncoderWheels& model_;
    int32_t index_;
};

} // namespace brillor
