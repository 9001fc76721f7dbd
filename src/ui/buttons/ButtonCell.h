#pragma once
// One button of the page shown: paints a cached picture of its face, redrawn only when
// what the face shows changes (name, state, lock, preview, label, timer, fade bar), and
// laid out and drawn only once the cell is painted: a cell outside the window's visible
// part does neither.

#include "engine/buttons/ButtonFace.h"
#include "engine/buttons/PageButton.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <functional>

namespace brillor {

class ButtonCell : public QWidget {
    Q_OBJECT
public:
    explicit ButtonCell(int32_t index, QWidget* parent = nullptr);

    // The button, what its face shows and its preview (a null image for none).
    void setContent(const PageButton& button, const std::string& pressMode, const FaceInput& face,
                    const QImage& preview);
    // Pixmaps drawn so far, for the tests of the cache.
    int64_t paints() const { return paints_; }
    // The face as it is painted, drawn now if it changed since it was last drawn.
    const QPixmap& picture();

    // The fonts' widths and heights in twips, as faces are laid out.
    static FaceMetrics metrics();

    // A mouse press and release on the cell: index, mouse button (1 left, 2 right), shift
    // (Shift 1, Ctrl 2, Alt 4), x, y in twips inside the cell.
    static int32_t shiftOf(Qt::KeyboardModifiers modifiers);

signals:
    void pressed(int32_t index, int32_t button, int32_t shift, float x, float y);
    void released(int32_t index, int32_t button, int32_t shift, float x, float y);
    void doubleClicked(int32_t index);
    // An arrow key on the cell: index and key code (left 37, up 38, right 39).
    void keyDown(int32_t index, int32_t key);
    // The pointer moved over the cell with a button held: the position in the parent's pixels.
    void dragged(QPoint at, int32_t shift);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void redraw();

    int32_t index_;
    QPixmap picture_;
    // What the picture shows, and whether it has been drawn since the content changed.
    bool hasContent_ = false;
    bool stale_ = false;
    std::string tag_, name_, pressMode_;
    bool locked_ = false;
    FaceInput face_;
    QImage preview_;
    qint64 previewKey_ = 0;
    int64_t paints_ = 0;
};

} // namespace brillor
