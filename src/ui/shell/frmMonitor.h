#pragma once
// The monitor chooser: a black picture of the desktop with one button per monitor drawn to
// scale, the prompt, "Playback Fullscreen", OK and Cancel. Modal; made afresh for each
// question (ShowMonitorDialog) and gone after it.

#include "engine/shell/MonitorChooser.h"

#include <QDialog>

#include <vector>

class QCheckBox;
class QLabel;
class QWidget;

namespace brillor {

class SkinnedButton;

class frmMonitor : public QDialog {
    Q_OBJECT
public:
    frmMonitor(const clsMonitors& monitors, int64_t baseHandle, bool& fullScreen, QWidget* parent = nullptr);

    void setDialogCaption(const QString& caption) { setWindowTitle(caption); }
    void setPrompt(const QString& prompt);
    // 0 after Cancel, the close box or OK without a pick; else the picked monitor (1 = first).
    int32_t DialogResult() const { return result_; }

    MonitorChooser& chooser() { return chooser_; }
    QWidget* picDesktop() const { return picDesktop_; }
    SkinnedButton* cmdMonitor(std::size_t i) const { return monitors_.at(i); }
    SkinnedButton* ok() const { return ok_; }
    SkinnedButton* cancel() const { return cancel_; }
    QCheckBox* chkFullScreen() const { return chkFullScreen_; }

private:
    void refreshColours();

    MonitorChooser chooser_;
    int32_t result_ = 0;
    QWidget* picDesktop_ = nullptr;
    std::vector<SkinnedButton*> monitors_;
    QLabel* lblPrompt_ = nullptr;
    QCheckBox* chkFullScreen_ = nullptr;
    SkinnedButton* ok_ = nullptr;
    SkinnedButton* cancel_ = nullptr;
};

// Shows the chooser over the list and answers its result; the dialog opens on the owner's
// monitor (the primary without one) and goes when it closes.
int32_t ShowMonitorDialog(const clsMonitors& monitors, bool& fullScreen, const QString& prompt, const QString& caption,
                          QWidget* owner = nullptr);

} // namespace brillor
