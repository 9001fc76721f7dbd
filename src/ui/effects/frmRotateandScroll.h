#pragma once
// The picture effect's options under the Image and Color panels: "Initial Options" (the
// rotation options with the main frame count, "Zoom In" / "Zoom Out" with the zoom frame
// count, the background colour) and "Scroll Direction" (nine buttons, the chosen one red).
// Choosing a rotation, a zoom switch or a direction previews at once; typed counts are read
// at the next preview.

#include "engine/effects/PictureEffect.h"

#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace brillor {

class MatrixEditorModel;
class Prompter;
class SkinnedButton;

class frmRotateandScroll : public QWidget {
    Q_OBJECT
public:
    // The prompter's colour dialog picks the background; a cancel keeps it.
    frmRotateandScroll(MatrixEditorModel& model, Prompter& prompter, QWidget* parent = nullptr);
    void sync();

    std::array<QRadioButton*, 3> optRotate{};
    QLineEdit* TxtNroFrames;
    std::array<QCheckBox*, 2> ChkZoom{};
    QLineEdit* TxtZoomFrame;
    QPushButton* PictureBackGroundColor;
    QLabel* lblScrollDirection;
    SkinnedButton* cmdLeft;
    SkinnedButton* cmdRight;
    SkinnedButton* cmdUp;
    SkinnedButton* cmdDown;
    SkinnedButton* cmdUpLeft;
    SkinnedButton* cmdUpRight;
    SkinnedButton* cmdDownLeft;
    SkinnedButton* cmdDownRight;
    SkinnedButton* cmdNone;

signals:
    // After a command: the editor window shows the model again.
    void changed();

private:
    void after();

    MatrixEditorModel& model_;
    Prompter& prompter_;
    // The nine direction buttons, each with the direction it picks.
    std::array<std::pair<SkinnedButton*, PictureDirection>, 9> directions_{};
};

} // namespace brillor
