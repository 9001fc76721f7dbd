#pragma once
// "Audio Trigger": the operator's panel for sound-to-light triggering, a view over the beat
// detector and its settings. It starts and stops sound input, picks the device, shows the
// level and the clip light, sets threshold, sensitivity and tempo, taps the tempo, picks the
// beats to skip and pops up the settings menu. Black, borderless, its controls scaled with
// the window; a frame line runs around it.

#include "engine/core/Notice.h"
#include "ui/core/clsSizeFormControls.h"

#include <QWidget>

#include <array>
#include <functional>

class QComboBox;
class QLabel;
class QMenu;
class QProgressBar;
class QSlider;

namespace brillor {

class AudioTriggerSettings;
class BeatDetector;
class SkinnedButton;

class BeatDetect : public QWidget {
    Q_OBJECT
public:
    static constexpr int32_t kDesignWidthTwips = 3810;
    static constexpr int32_t kDesignHeightTwips = 3270;

    BeatDetect(BeatDetector& detector, AudioTriggerSettings& settings, QWidget* parent = nullptr);

    // The time for a tap; the detector's timers follow after each command.
    std::function<int64_t()> nowMs;
    Notice<> commandDone;
    // Closing asks the settings first (a running capture is only stopped, the window
    // stays), then tells this either way.
    Notice<> closeAsked;

    // Everything drawn again from the models.
    void refresh();
    // The level bar, clip light and flashing buttons only (after each tick).
    void refreshLevels();

    SkinnedButton* StartButton() const { return start_; }
    SkinnedButton* DevicesBox() const { return devices_; }
    SkinnedButton* cmdPreferences() const { return preferences_; }
    SkinnedButton* cmdBPM() const { return bpm_; }
    SkinnedButton* ButtonPlus1() const { return stopBeat_; }
    SkinnedButton* cmdSkip(int index) const { return skip_[static_cast<size_t>(index)]; }
    SkinnedButton* txtClip() const { return clip_; }
    QSlider* Slider1() const { return threshold_; }
    QSlider* Sensitivity() const { return sensitivity_; }
    QSlider* hsldrTempo() const { return tempo_; }
    QSlider* Slider2() const { return frequency_; }
    QSlider* rangeSlider() const { return range_; }
    QProgressBar* volBar() const { return volBar_; }
    QMenu* clkMenu() const { return menu_; }
    const clsSizeFormControls& sizer() const { return sizer_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenu();
    void done();

    BeatDetector& d_;
    AudioTriggerSettings& s_;
    SkinnedButton* start_;
    SkinnedButton* devices_;
    SkinnedButton* preferences_;
    SkinnedButton* bpm_;
    SkinnedButton* stopBeat_;
    std::array<SkinnedButton*, 5> skip_{};
    QComboBox* skipBox_ = nullptr; // hidden: holds the skip setting the buttons choose
    SkinnedButton* clip_;
    QSlider* threshold_;
    QSlider* sensitivity_;
    QSlider* tempo_;
    QSlider* frequency_;
    QSlider* range_;
    QProgressBar* volBar_;
    QLabel* thresholdValue_;
    QLabel* frequencyLabel_;
    QLabel* rangeLabel_;
    QMenu* menu_;
    clsSizeFormControls sizer_;
    bool filling_ = false;
};

} // namespace brillor
