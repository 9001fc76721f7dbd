#pragma once
// "Assign Keyboard Shortcut": a small tool window, kept above the others and not modal,
// that takes the next key (keyboard mode) or MIDI message (MIDI mode) for a button or the
// page, with Latch or Bump and, for MIDI, proportional dimming. The engine behind it
// (AssignShortcutModel) writes nothing before Save or Delete.

#include "engine/remote/AssignShortcutModel.h"

#include <QWidget>

#include <memory>

class QCheckBox;
class QLabel;

namespace brillor {

class SkinnedButton;

class frmAssignKeyboardShortcut : public QWidget {
    Q_OBJECT
public:
    frmAssignKeyboardShortcut(std::unique_ptr<AssignShortcutModel> model, QWidget* parent = nullptr);
    ~frmAssignKeyboardShortcut() override;

    AssignShortcutModel& model() { return *model_; }
    // Shown in the middle of owner, with the focus, to take the next key.
    void showCentredOn(const QWidget& owner);
    // A MIDI message of the chain; the channel may become "2" (the wing's shift). Closes the
    // dialog when it saved.
    void recieveMidi(const std::string& note, std::string& channel, const std::string& velocity,
                     bool& wingShiftPressed);
    // Yes or No to " Would you like to overwrite, ..."; a test or the system's box.
    std::function<bool(const std::string& question)> askOverwrite;

    void cmdSaveShortcut_Click();
    void cmdDeleteShortcut_Click();
    QLabel* keyLabel() const { return lblKey_; }
    QLabel* instructionsLabel() const { return lblInstructions_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void refresh();

    std::unique_ptr<AssignShortcutModel> model_;
    QLabel* lblInstructions_;
    QLabel* lblSequenceName_;
    QCheckBox* chkProportional_;
    QLabel* lblNoteLabel_;
    QLabel* lblChannelLbl_;
    QLabel* lblNote_;
    QLabel* lblChannel_;
    QLabel* lblKey_;
    QCheckBox* chkLatch_;
    QCheckBox* chkBump_;
    SkinnedButton* cmdSave_;
    SkinnedButton* cmdDelete_;
    bool refreshing_ = false;
};

} // namespace brillor
