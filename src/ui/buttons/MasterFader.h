#pragma once
// The "Grand Master" tool window: the master fader over every fixture's dimmer, "Fade Out"
// / "Cancel" / "Fade Up", the fade time (seconds and hundredths, under "ss:ms") and the
// channel function it acts on (always "dimmer"). A thin view over GrandMasterModel; the
// fade runs on its own 50 ms timer.

#include "engine/core/Notice.h"

#include <QWidget>

class QComboBox;
class QPushButton;
class QSlider;
class QSpinBox;
class QTimer;

namespace brillor {

class GrandMasterModel;
class Prompter;
class ZelIni;

class MasterFader : public QWidget {
    Q_OBJECT
public:
    // The prompter asks before closing; a yes lets the window close (the master then goes
    // back to 100).
    MasterFader(GrandMasterModel& model, const ZelIni& ini, Prompter& prompter, QWidget* parent = nullptr);

    // After every close question, whatever the answer: the place is stored.
    Notice<> closeQueried;

    QSlider* sldrDimmer = nullptr;
    QPushButton* cmdFadeOut = nullptr;
    QSpinBox* seconds = nullptr;
    QSpinBox* hundredths = nullptr;
    QComboBox* Combo1 = nullptr;
    QTimer* FadeOutTimer = nullptr;

    // Shows the model's fader and caption again; the timer follows the model's fade.
    void refresh();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void fadeTimeChanged();

    GrandMasterModel& model_;
    const ZelIni& ini_;
    Prompter& prompter_;
};

} // namespace brillor
