#pragma once
// The playback window: a thin view over one Playback. It shows the playback's number (or
// its alias), the current step and the progress of the running transition, and redraws
// from the model when refresh() is called (the main window does so after each output tick
// for the visible playbacks). Menus, the step grid and editing come with the playback
// window's editing side.

#include <QWidget>

class QLabel;
class QProgressBar;

namespace brillor {

class Playback;

class frmPlayBackControl : public QWidget {
    Q_OBJECT
public:
    explicit frmPlayBackControl(Playback& playback, QWidget* parent = nullptr);

    Playback& playback() { return playback_; }

    // Redraws caption, step label and progress from the model.
    void refresh();

    // The widgets, for the main window's layout and for tests.
    QLabel* lblStepNumber() const { return lblStepNumber_; }
    QProgressBar* pbDelayIn() const { return pbDelayIn_; }
    QProgressBar* pbFadeIn() const { return pbFadeIn_; }
    QProgressBar* pbDelayOut() const { return pbDelayOut_; }
    QProgressBar* pbFadeOut() const { return pbFadeOut_; }
    QProgressBar* pbFollow() const { return pbFollow_; }

private:
    Playback& playback_;
    QLabel* lblCaption_;
    QLabel* lblStepNumber_;
    QProgressBar* pbDelayIn_;
    QProgressBar* pbFadeIn_;
    QProgressBar* pbDelayOut_;
    QProgressBar* pbFadeOut_;
    QProgressBar* pbFollow_;
};

} // namespace brillor
