#pragma once
// The matrix editor's Audio panel "Sound To Matrix": the pattern drop-down "Pick Audio
// Mode", the colour boxes "Front Color" and "BackGround Color", and "Preview Audio Matrix".
// A view over SoundToMatrixPanel; it takes the editor's Audio page.

#include <QWidget>

class QPushButton;

namespace brillor {

class SkinnedButton;
class SoundToMatrixPanel;

class frmSoundToMatrix : public QWidget {
    Q_OBJECT
public:
    explicit frmSoundToMatrix(SoundToMatrixPanel& model, QWidget* parent = nullptr);

    void sync();

    SkinnedButton* cmdPickSoundToMatrix;
    QPushButton* cmdPreviewSoundToMatrix;
    QPushButton* pctFrontColor;
    QPushButton* pctBackColor;

private:
    SoundToMatrixPanel& model_;
};

} // namespace brillor
