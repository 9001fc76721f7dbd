#pragma once
// The bar of gradient pointers (fraPointer): the markers picPointer(1..N + 1), each drawn
// from our own "Selected" or "UnSelected" picture with its pointer's colour, the snap marks,
// the two thin lines and the examples bar picGradient. Geometry comes from the model in
// twips, 15 to a pixel. A marker dragged keeps the spot where it was gripped; the mouse
// cursor is never moved.

#include <QImage>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <vector>

class QLabel;

namespace brillor {

class ColourPanelModel;
struct DibBuffer;

// A bitmap buffer as an image.
QImage dibImage(const DibBuffer& buffer);

// The marker pictures, 12 x 20 pixels: body rows 2 to 15 (columns 2 to 9) and the magenta
// tip pixels in rows 16 to 18 (columns 3 to 7) take the pointer's colour.
QImage pointerMarkerPicture(bool selected, int32_t colour);

class PointerMarker : public QWidget {
    Q_OBJECT
public:
    PointerMarker(int32_t number, QWidget* parent);
    int32_t number() const { return number_; }
    void show(const QImage& picture);

signals:
    void pressed(int32_t k, QMouseEvent* event);
    void moved(int32_t k, QMouseEvent* event);
    void released(int32_t k, QMouseEvent* event);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    int32_t number_;
    QImage picture_;
};

class GradientPointerBar : public QWidget {
    Q_OBJECT
public:
    explicit GradientPointerBar(ColourPanelModel& model, QWidget* parent = nullptr);
    // Markers, snap marks and the examples bar from the model.
    void sync();
    PointerMarker* picPointer(int32_t k) const;
    int32_t markerCount() const { return static_cast<int32_t>(markers_.size()); }
    QLabel* picGradient;

signals:
    // The right press on a pointer: the "Pointer" menu.
    void showPointerMenu(const QPoint& global);
    // Something the window shows besides the bar changed (the sliders after a press).
    void changed();

public:

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void press(int32_t k, QMouseEvent* e);
    void move(int32_t k, QMouseEvent* e);
    void release(int32_t k, QMouseEvent* e);

    ColourPanelModel& model_;
    std::vector<PointerMarker*> markers_;
};

} // namespace brillor
