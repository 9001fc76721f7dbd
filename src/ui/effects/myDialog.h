#pragma once
// The FX Properties dialog: "Shape Properties" for a movement shape, "FX Properties" for a
// colour effect. Two size sliders with their boxes, the number of steps with arrows, OK
// and Cancel, over FxPropertiesModel. A fixed tool window above the others, not modal.

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QToolButton;

namespace brillor {

class FxPropertiesModel;

class myDialog : public QWidget {
    Q_OBJECT
public:
    explicit myDialog(FxPropertiesModel& model, QWidget* parent = nullptr);

    // Shows the model's values without running the boxes' handlers.
    void sync();

    QSlider* sldrX;
    QSlider* sldrY;
    QLineEdit* txtSize;
    QLineEdit* txtSize1;
    QLabel* lblX;
    QLabel* lblY;
    QLineEdit* txtSteps;
    QToolButton* upButton;
    QToolButton* downButton;
    QLabel* lblNumSteps;
    QPushButton* OKButton;
    QPushButton* cancelButton;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    FxPropertiesModel& model_;
    bool syncing_ = false;
};

} // namespace brillor
