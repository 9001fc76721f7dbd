#pragma once
// The tap-sync tools at the bottom of "Sequence Shortcuts" (frame frmTapSync): "Tap Sync"
// hands one beat to the playbacks ("Global": all of them, "Audio Only": those in Audio
// trigger mode) and counts it for the auto-pilot; "Trigger Settings" waits for the audio
// trigger window.

#include <QWidget>

#include <functional>

class QRadioButton;

namespace brillor {

class SkinnedButton;

class TapSyncPanel : public QWidget {
    Q_OBJECT
public:
    explicit TapSyncPanel(QWidget* parent);

    // One tap: global true for "Global".
    std::function<void(bool global)> tapped;
    void cmdTap_Click();
    bool globalChosen() const;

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
