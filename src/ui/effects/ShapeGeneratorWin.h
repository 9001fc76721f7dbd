#pragma once
// "Advanced FX Tool": the movement shapes and their FX Properties dialog, the colour
// effects, the channel chase, the shape transforms and the shape library gathered in one
// tool window, over ShapeGeneratorModel (its values, shared with the palette window),
// FxToolControls (its arrows, typing and keys) and ColourEffects (the "Channel Chase EFX"
// band). The JOYSTICK frame shows the first selected fixture's path and takes the shape
// centre with the left button; a right press on the window pops the groups menu.

#include "engine/core/Notice.h"

#include <QWidget>

#include <functional>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QSlider;
class QToolButton;

namespace brillor {

class ColourEffects;
class FxToolControls;
class HotKeyFilter;
class ShapeGeneratorModel;

// The JOYSTICK frame: the preview of the first selected fixture's path, the centre lines
// and the centre marker, which the left button moves.
class JoystickFrame : public QWidget {
public:
    JoystickFrame(ShapeGeneratorModel& model, FxToolControls& controls, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void press(QMouseEvent* event);
    ShapeGeneratorModel& model_;
    FxToolControls& controls_;
};

class ShapeGeneratorWin : public QWidget {
    Q_OBJECT
public:
    ShapeGeneratorWin(ShapeGeneratorModel& model, FxToolControls& controls, ColourEffects& colour,
                      QWidget* parent = nullptr);

    // What the operator asked that the window leaves to the program.
    Notice<bool> openLibrary; // "Apply Shape ...": append to the last step
    Notice<> saveShape;       // "Save Shape ( of selected fixture )"
    Notice<> groupsMenu;      // a right press on the window
    ~ShapeGeneratorWin() override;

    // Shows the models' values without running the controls' handlers.
    void sync();
    // The keys' road to the hot keys (kept while the model suspends them).
    void setKeyFilter(HotKeyFilter* filter);

    QMenuBar* menu;
    QMenu* shapesClick;
    QMenu* preCalShapes;
    QMenu* clkFXMenu;
    QLineEdit* fromChText;
    QLineEdit* toChText;
    QLineEdit* Offset2;
    QToolButton* UpdnStart[2];
    QToolButton* UpdnEnd[2];
    QToolButton* UpDown2[2];
    JoystickFrame* Frame2;
    QPushButton* RefreshShape;
    QLineEdit* Offsettxt;
    QLineEdit* RotateTXT;
    QLineEdit* RotateYTxt;
    QToolButton* UpDown1[2];
    QToolButton* UpDown3[2];
    QToolButton* UpDown4[2];
    QPushButton* Command1;
    QSlider* ShapeSize;
    QRadioButton* Option2[3];
    QPushButton* SmallerBtn;
    QPushButton* LargerBtn;
    QComboBox* Combo1;
    QPushButton* Command2;
    QPushButton* cmdFxCreate;
    QLineEdit* ShiftTxt;
    QToolButton* UpDown5[2];
    QRadioButton* Option1[3];
    QPushButton* ShiftShape;
    QPushButton* cmdGenShape;
    QComboBox* cmbChannelList;
    QComboBox* cmbValue1;
    QComboBox* cmbValue2;
    QSlider* sldrLowValue;
    QSlider* sldrHighValue;
    QLabel* preview1;
    QLabel* preview2;
    QPushButton* CmdCreateChase;

protected:
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void connectAll();
    void syncEfx();

    ShapeGeneratorModel& model_;
    FxToolControls& controls_;
    ColourEffects& colour_;
    bool syncing_ = false;
    Subscription shapeRefreshed_;
    Subscription efxChanged_;
};

} // namespace brillor
