#pragma once
// The "L.E.D. / RGB Editor" window: the colour list as labels (a click removes one), the stripe
// preview, the number of steps, phase offset and fixture offset sliders, "+ COLOR", "Create
// Chase" (green once a chase was created, red after a change) and the menus "Clear Profile",
// "Load Profile " and "Save Profile To Palette", over RgbEditorModel. Non-modal, on top.

#include <QWidget>

#include <vector>

class QLabel;
class QPushButton;
class QSlider;

namespace brillor {

class RgbEditorModel;

class frmRGBEditor : public QWidget {
    Q_OBJECT
public:
    explicit frmRGBEditor(RgbEditorModel& model, QWidget* parent = nullptr);

    // Draws the model's state without running the sliders' handlers.
    void sync();

    QSlider* hsldrNumberOfSteps;
    QSlider* hsldrPhaseOffset;
    QSlider* hsldrFixtureOffset;
    QSlider* VSlider1;
    QLabel* lblSteps;
    QLabel* lblPahseOffsetNumber;
    QLabel* lblFixtureOffset;
    QLabel* Picture1;
    QWidget* Frame1;
    QPushButton* cmdAddColor;
    QPushButton* cmdCreateChase;
    std::vector<QPushButton*> lblColor;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    RgbEditorModel& model_;
    bool syncing_ = false;
};

} // namespace brillor
