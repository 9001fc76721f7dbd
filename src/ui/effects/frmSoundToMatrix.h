#pragma once
// The matrix editor's Audio panel "Sound To Matrix": the pattern drop-down "Pick Audio
// Mode", the colour boxes "Front Color" and "BackGround Color", and "Preview Audio Matrix".
// A view over SoundToMatrixPanel, redrawn when it changes; it takes the editor's Audio page.

#include "engine/core/Subscription.h"

#include <QWidget>

class QPushButton;

namespace brillor {

class SkinnedButton;
class SoundToMatrixPanel;
class frmGondiMatrix;

class frmSoundToMatrix : public QWidget {
    Q_OBJECT
public:
    explicit frmSoundToMatrix(SoundToMatrixPanel& model, QWidget* parent = nullptr);

    // A new panel in place of whatever the editor's Audio page held.
    static frmSoundToMatrix* takeAudioPage(SoundToMatrixPanel& model, frmGondiMatrix& editor);

    void sync();

    SkinnedButton* cmdPickSoundToMatrix;
    QPushButton* cmdPreviewSoundToMatrix;
    QPushButton* pctFrontColor;
    QPushButton* pctBackColor;

private:
    SoundToMatrixPanel& model_;
    Subscription changed_;
};

} // namespace brillor
