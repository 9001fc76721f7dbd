#pragma once
// The playback window: a thin view over one Playback. It shows the playback's number (or
// its alias), the current step and the progress of the running transition, and redraws
// from the model when refresh() is called (the main window does so after each output tick
// for the visible playbacks). Its controls drive the model: the master fade-time slider,
// the progress sliders (dragging scrubs the fade), the tap button (right button: one step),
// BlackOut and the playback menu. The step grid and editing come with the playback
// window's editing side.

#include <QWidget>

#include <functional>

class QCheckBox;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QSlider;
class QToolButton;

namespace brillor {

class Playback;

class frmPlayBackControl : public QWidget {
    Q_OBJECT
public:
    explicit frmPlayBackControl(Playback& playback, QWidget* parent = nullptr);

    Playback& playback() { return playback_; }

    // Redraws caption, step label, sliders and buttons from the model.
    void refresh();

    // The playback menu's file commands; by default they act on the playback alone.
    std::function<void()> loadSequenceCommand;
    std::function<void()> saveChangesCommand;
    // Milliseconds of a steady clock for the tap tempo.
    std::function<int64_t()> clockMs;

    // The widgets, for the main window's layout and for tests.
    QLabel* lblStepNumber() const { return lblStepNumber_; }
    QSlider* pbDelayIn() const { return pbDelayIn_; }
    QSlider* pbFadeIn() const { return pbFadeIn_; }
    QSlider* pbDelayOut() const { return pbDelayOut_; }
    QSlider* pbFadeOut() const { return pbFadeOut_; }
    QProgressBar* pbFollow() const { return pbFollow_; }
    QSlider* vsliderFadeTime() const { return vsliderFadeTime_; }
    QCheckBox* ckForceFadeTime() const { return ckForceFadeTime_; }
    QPushButton* cmbBeatSync() const { return cmbBeatSync_; }
    QLabel* lblBPM() const { return lblBPM_; }
    QPushButton* cmdBlackOut() const { return cmdBlackOut_; }
    QMenu* clkMenu() const { return clkMenu_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QSlider* makeProgressSlider(const char* name);
    int64_t now() const;
    void connectControls();

    Playback& playback_;
    QLabel* lblCaption_;
    QLabel* lblStepNumber_;
    QSlider* pbDelayIn_;
    QSlider* pbFadeIn_;
    QSlider* pbDelayOut_;
    QSlider* pbFadeOut_;
    QProgressBar* pbFollow_;
    QSlider* vsliderFadeTime_;
    QCheckBox* ckForceFadeTime_;
    QPushButton* cmbBeatSync_;
    QLabel* lblBPM_;
    QPushButton* cmdBlackOut_;
    QToolButton* menuButton_;
    QMenu* clkMenu_;
    bool refreshing_ = false;
};

} // namespace brillor
