#pragma once
// "Matrix Addressing": every pixel of one matrix as a dark red box in its cell with its
// number and "address:universe", the two direction lists and the orientation that renumber
// the pixels, and dragging one box onto another to swap them. A view over
// MatrixAddressing; a tool window above the others.

#include "engine/effects/MatrixAddressing.h"

#include "engine/core/Notice.h"

#include <QWidget>

#include <functional>
#include <vector>

class QLabel;
class QRadioButton;

namespace brillor {

class SkinnedButton;

class MatrixAddressingPicture : public QWidget {
    Q_OBJECT
public:
    explicit MatrixAddressingPicture(MatrixAddressing& model, QWidget* parent = nullptr);
    // A drag over the cells ended (the model took it).
    Notice<> changed;
    // Works the cells out again from the patch and repaints them.
    void redraw();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    MatrixAddressing& model_;
    std::vector<MatrixAddressing::Cell> cells_;
};

class frmMatrixAddressing : public QWidget {
    Q_OBJECT
public:
    explicit frmMatrixAddressing(MatrixAddressing& model, QWidget* parent = nullptr);
    void sync();
    // Runs when the window closes (the editor fits its cells again).
    Notice<> closed;

    QLabel* lblMatrixName;
    SkinnedButton* cmdLeftRight;
    SkinnedButton* cmdTopToBottom;
    QRadioButton* optHorizontal;
    QRadioButton* optVertical;
    MatrixAddressingPicture* PicMatrix;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    MatrixAddressing& model_;
};

} // namespace brillor
