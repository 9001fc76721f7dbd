#pragma once
// The tap-sync tools at the bottom of "Sequence Shortcuts" (frame frmTapSync): "Tap Sync"
// taps the tempo of the audio trigger ("Global": every playback follows the tempo, "Audio
// Only": those in Audio trigger mode); "Trigger Settings" shows and hides "Audio Trigger".
// Until the audio trigger is wired a tap hands one beat to the playbacks and the auto-pilot.

#include <QWidget>

#include <functional>

class QRadioButton;

namespace brillor {

class SkinnedButton;

class TapSyncPanel : public QWidget {
    Q_OBJECT
public:
    explicit TapSyncPanel(QWidget* parent);

    // One tap: global true for "Global"; a set cmdBPM takes the tap instead.
    std::function<void(bool global)> tapped;
    std::function<void()> cmdBPM;
    void cmdTap_Click();
    bool globalChosen() const;

    // The audio trigger window: whether it shows, and showing (true) or hiding it at the
    // panel's left edge. Unset: the button tells that it is not there.
    std::function<bool()> triggerWindowVisible;
    std::function<void(bool show, int left)> showTriggerWindow;
    void cmdSettings_Click();

    SkinnedButton* cmdTap() const { return cmdTap_; }
    SkinnedButton* cmdSettings() const { return cmdSettings_; }
    QRadioButton* optAll(int index) const { return index == 0 ? global_ : audioOnly_; }

private:
    SkinnedButton* cmdTap_;
    QRadioButton* global_;
    QRadioButton* audioOnly_;
    SkinnedButton* cmdSettings_;
};

} // namespace brillor
