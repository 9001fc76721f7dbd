#pragma once
// The matrix editor's colour panel: the bar of gradient pointers, the snap count, the
// gradient's angle, the two offsets of the colour steps and the effect buttons "Gradient",
// "Circle Effect" and "Color Step" (the marked one red). A view over ColourPanelModel.

#include <QWidget>

#include <cstdint>
#include <functional>

class QComboBox;
class QLineEdit;
class QMenu;
class QToolButton;

namespace brillor {

class ColourPanelModel;
class GradientPointerBar;
class MatrixEditorModel;
class SkinnedButton;

class frmImage1Matrix : public QWidget {
    Q_OBJECT
public:
    frmImage1Matrix(MatrixEditorModel& editor, QWidget* parent = nullptr);
    void sync();


    GradientPointerBar* fraPointer;
    QComboBox* cboPointers;
    QLineEdit* txtGradAngle;
    QToolButton* upDownAngleUp;
    QToolButton* upDownAngleDown;
    QLineEdit* txtOffset;
    QToolButton* upDownOffsetUp;
    QToolButton* upDownOffsetDown;
    QLineEdit* txtOffset2;
    QToolButton* upDownOffset2Up;
    QToolButton* upDownOffset2Down;
    SkinnedButton* cmdOption;
    SkinnedButton* cmdCircle;
    SkinnedButton* cmdStepColor;
    QMenu* mnuPointer;

signals:
    // The window around it redraws what the colour controls show.
    void changed();

private:
    void after();
    MatrixEditorModel& editor_;
    ColourPanelModel& model_;
};

} // namespace brillor
