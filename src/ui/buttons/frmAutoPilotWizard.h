#pragma once
// "Auto Pilot Wizard": three pages in a small tool window on top of the others. Page 1 sets
// the step length (the beat choice is not offered here; the panel offers it later), page 2
// records the buttons the operator presses, page 3 takes the name and saves. The wizard's
// Time/Beats marks and number boxes are copied into the auto-pilot panel as they change.

#include <QWidget>

#include <cstdint>
#include <functional>
#include <string>

class QLabel;
class QLineEdit;

namespace brillor {

class AutoPilot;
class Prompter;
class SkinnedButton;

class frmAutoPilotWizard : public QWidget {
    Q_OBJECT
public:
    // The prompter tells the operator what the wizard misses (the untouched name box).
    frmAutoPilotWizard(AutoPilot& autoPilot, Prompter& prompter, QWidget* parent = nullptr);

    static constexpr const char* kPlaceholder = "Enter Auto Pilot Button Name Here";

    int32_t wizardStep() const { return wizardStep_; }
    void cmdNext_Click();
    void cmdBack_Click();
    void cmdTime_Click();
    void cmdBeats_Click();

    SkinnedButton* cmdNext() const { return cmdNext_; }
    SkinnedButton* cmdBack() const { return cmdBack_; }
    SkinnedButton* cmdTime() const { return cmdTime_; }
    SkinnedButton* cmdBeats() const { return cmdBeats_; }
    QLineEdit* txtTime() const { return txtTime_; }
    QLineEdit* txtBeats() const { return txtBeats_; }
    QLineEdit* txtFileName() const { return txtFileName_; }
    QLabel* instructions() const { return lblInstuctions_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showStep();
    void swapMarks();
    QWidget* arrows(QLineEdit* box, double step, double least);

    AutoPilot& autoPilot_;
    Prompter& prompter_;
    int32_t wizardStep_ = 0;
    bool timeMarked_ = false;
    QLabel* lblTitle_;
    QLabel* lblInstuctions_;
    QWidget* interval_;
    SkinnedButton* cmdTime_;
    SkinnedButton* cmdBeats_;
    QLineEdit* txtTime_;
    QLineEdit* txtBeats_;
    QWidget* udBeat_ = nullptr;
    QLineEdit* txtFileName_;
    SkinnedButton* cmdNext_;
    SkinnedButton* cmdBack_;
};

} // namespace brillor
