#pragma once
// The patch dialog's channel map: 512 painted boxes of one universe, 17 to a row, coloured
// by the model, with tool tips. A fixture's blue start box is dragged onto another box to
// move the fixture; a press without a drag acts as a click; Shift+press offers a reset.

#include <QWidget>

#include <array>
#include <cstdint>

namespace brillor {

class ChannelMapModel;

inline constexpr const char* kChannelBoxMime = "application/x-brillor-channel-box";

class ChannelMapWidget : public QWidget {
    Q_OBJECT
public:
    explicit ChannelMapWidget(ChannelMapModel& model, QWidget* parent = nullptr);

    // Places the 512 boxes in rows of 17 and sizes the map to hold them; boxes have no
    // place before this.
    void arrangeChannelBoxes();
    // A box's place in widget pixels (box 1..512), and the box under a point (0 = none).
    QRect boxRect(int32_t box) const;
    int32_t boxAt(const QPoint& pos) const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool event(QEvent* event) override;

private:
    void updateCursor(int32_t box);

    ChannelMapModel& model_;
    std::array<QRect, 513> places_{}; // [box], 1..512
    int32_t pressedBox_ = 0;
    QPoint pressPos_;
};

} // namespace brillor
