#pragma once
// The matrix editor "Gondi Matrix ": the matrix chooser and "Edit Matrix", the grid size
// boxes with their up-downs, the live preview PicMatrix with the step label, the five mode
// buttons (the active one red) over their panels, the text panel, the colour sliders and
// palette, and the transport and sequence commands. A view over MatrixEditorModel; a tool
// window above the others.

#include <QImage>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QStackedWidget;
class QToolButton;

namespace brillor {

class MatrixEditorModel;
class Prompter;
class MatrixPicture;
class SkinnedButton;
class frmImage1Matrix;
class frmGif;
class frmImage;
class frmRotateandScroll;

class frmGondiMatrix : public QWidget {
    Q_OBJECT
public:
    // The prompter's colour dialog picks the colours; a cancel keeps a colour as it was.
    frmGondiMatrix(MatrixEditorModel& model, Prompter& prompter, QWidget* parent = nullptr);

    // Shows the model's state without running the controls' handlers.
    void sync();
    // The preview after a tick painted into the model.
    void refreshPreview();

    SkinnedButton* cmboMatrixList;
    QPushButton* cmdEditMatrix;
    QLineEdit* txtX;
    QLineEdit* txtY;
    QToolButton* UpDownXUp;
    QToolButton* UpDownXDown;
    QToolButton* UpDownYUp;
    QToolButton* UpDownYDown;
    MatrixPicture* PicMatrix;
    QLabel* lblStep;
    SkinnedButton* cmdText;
    SkinnedButton* cmdImage;
    SkinnedButton* cmdGif;
    SkinnedButton* cmdColor;
    SkinnedButton* cmdAudio;
    QStackedWidget* modePanels;
    frmImage* imagePanel;
    frmGif* gifPanel;
    // Shown under the panel in the Image and Color modes.
    frmRotateandScroll* rotateAndScroll;
    QWidget* frmTextMatrix;
    frmImage1Matrix* colourPanel;
    QLineEdit* TxtMsg;
    QLineEdit* TxtFont;
    QLineEdit* TxtSize;
    QPushButton* CmdLblFont;
    QCheckBox* ChkNegrita;
    QCheckBox* ChkItalic;
    QComboBox* CboConv;
    QPushButton* PicColorIni;
    QPushButton* PicBackGroundColor;
    QSlider* HSOffset;
    SkinnedButton* cLeft;
    SkinnedButton* cUp;
    SkinnedButton* cRight;
    SkinnedButton* cDown;
    SkinnedButton* cmdSwing;
    QPushButton* cmdPreview;
    QPushButton* cmdCreatePreset;
    QPushButton* cmdCreateNew;
    QPushButton* cmdDelete;
    QPushButton* cmdRecordAndAddScene;
    QPushButton* cmdBack;
    QPushButton* cmdFwd;
    QPushButton* cmdPlay;
    QPushButton* cmdStop;
    QSlider* HSsldVelocity;
    QLabel* lblChaseFadeTIme;
    QPushButton* PicColorPicker;
    std::array<QSlider*, 3> hscrColor{};
    std::array<QLineEdit*, 3> txtColorDec{};
    QLabel* pctColorPalette;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildTextPanel();
    QWidget* buildColourPicking();
    QWidget* buildCommands();
    void pickFromPalette(const QPoint& at);

    MatrixEditorModel& model_;
    Prompter& prompter_;
    QImage palette_;
    bool syncing_ = false;
    bool picking_ = false;
};

} // namespace brillor
