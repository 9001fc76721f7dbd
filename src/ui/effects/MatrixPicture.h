#pragma once
// The matrix editor's preview "PicMatrix": the model's cells painted into a cached image
// (one update per repaint, not one per cell), hand painting by mouse, black between cells.

#include <QImage>
#include <QWidget>

#include <cstdint>
#include <functional>

namespace brillor {

class MatrixEditorModel;

class MatrixPicture : public QWidget {
    Q_OBJECT
public:
    explicit MatrixPicture(MatrixEditorModel& model, QWidget* parent = nullptr);
    // Draws the model's cells into the image and schedules one repaint.
    void refresh();
    // Windows colour of the centre of a cell as shown; -1 when not painted.
    int32_t shownColour(int32_t column, int32_t row) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    MatrixEditorModel& model_;
    QImage image_;
};

} // namespace brillor
