#pragma once
// The tap-sync tools at the bottom of "Sequence Shortcuts" (frame frmTapSync): "Tap Sync"
// taps the tempo of the audio trigger ("Global": every playback follows the tempo, "Audio
// Only": those in Audio trigger mode); "Trigger Settings" shows and hides "Audio Trigger".
// Without a seated audio trigger a tap hands one beat to the playbacks and the auto-pilot.

#include "engine/core/Seat.h"

#include <QWidget>

#include <functional>

class QRadioButton;

namespace brillor {

class SkinnedButton;

// What the panel asks of the audio trigger seated in it: a tap of the tempo, and its window
// shown (at a left edge on the screen) or hidden.
class TapSyncTarget {
public:
    virtual ~TapSyncTarget() = default;
    virtual void tapTempo() = 0;
    virtual bool triggerWindowVisible() const = 0;
    virtual void showTriggerWindow(bool show, int left) = 0;
};

class TapSyncPanel : public QWidget {
    Q_OBJECT
public:
    explicit TapSyncPanel(QWidget* parent);

    // A seated audio trigger takes the taps; without one the panel tells them (tapped).
    Seat<TapSyncTarget> audioTrigger;
    void cmdTap_Click();
    bool globalChosen() const;

    // The audio trigger window shown at the panel's left edge, or hidden.
    void cmdSettings_Click();

    SkinnedButton* cmdTap() const { return cmdTap_; }
    SkinnedButton* cmdSettings() const { return cmdSettings_; }
    QRadioButton* optAll(int index) const { return index == 0 ? global_ : audioOnly_; }

signals:
    // One tap: global true for "Global".
    void tapped(bool global);

private:
    SkinnedButton* cmdTap_;
    QRadioButton* global_;
    QRadioButton* audioOnly_;
    SkinnedButton* cmdSettings_;
};

} // namespace brillor
