#pragma once
// The auto-pilot panel at the bottom of "Sequence Shortcuts" (frame frmDmxPilot): "Time"
// and "Beats" with their number boxes and arrows, "Start", and the step list with its menu
// "Delete Event" / "Insert Event". A thin view over the auto-pilot: clicks go to it and the
// panel redraws from it. The marked mode and the running Start control show theme colour
// 255 (red), the others 0 (black).

#include "engine/core/Subscription.h"
#include <QWidget>

#include <cstdint>
#include <functional>

class QLineEdit;
class QListWidget;
class QMenu;
class QToolButton;

namespace brillor {

class AutoPilot;
class SkinnedButton;

class AutoPilotPanel : public QWidget {
    Q_OBJECT
public:
    AutoPilotPanel(AutoPilot& autoPilot, std::function<int64_t()> steadyMs, QWidget* parent);
    ~AutoPilotPanel() override;

    void refreshFromModel();

    SkinnedButton* cmdTime() const { return cmdTime_; }
    SkinnedButton* cmdBeats() const { return cmdBeats_; }
    SkinnedButton* cmdStart() const { return cmdStart_; }
    QLineEdit* txtTime() const { return txtTime_; }
    QLineEdit* txtBeats() const { return txtBeats_; }
    QListWidget* lstSequences() const { return lstSequences_; }
    QMenu* autoPilotMenu() const { return clkAutoPilotMenu_; }
    // The arrows: up (1) or down (-1).
    void udTime(int32_t direction);
    void udBeat(int32_t direction);
    // A release on the list at a line (-1: none), button 1 left, 2 right.
    void listReleased(int32_t line, int32_t button, QPoint globalPos);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* arrows(int32_t leftTwips, std::function<void(int32_t)> click);

    AutoPilot& autoPilot_;
    Subscription autoPilotChanged_;
    std::function<int64_t()> steadyMs_;
    SkinnedButton* cmdTime_;
    SkinnedButton* cmdBeats_;
    QLineEdit* txtTime_;
    QLineEdit* txtBeats_;
    SkinnedButton* cmdStart_;
    QListWidget* lstSequences_;
    QMenu* clkAutoPilotMenu_;
    bool filling_ = false;
};

} // namespace brillor
