#pragma once
// "Multi Button Wizard": a small tool window on top of the others. In its normal mode the
// operator presses the buttons on the pages and saves them as one multi button; in the
// mode the desk's "Save Multi" sets, everything that is playing is saved as one. The name
// box holds "Enter Multi Button Name Here" until the operator clicks or types into it;
// Enter saves.

#include "engine/core/Notice.h"

#include <QWidget>

#include <functional>
#include <string>

class QLabel;
class QLineEdit;

namespace brillor {

class SkinnedButton;

class frmMultiWizard : public QWidget {
    Q_OBJECT
public:
    explicit frmMultiWizard(QWidget* parent = nullptr);

    static constexpr const char* kPlaceholder = "Enter Multi Button Name Here";
    // Any text: the mode that saves every playback.
    void setWizardMode(const std::string& themode);
    const std::string& wizardMode() const { return wizardMode_; }
    // Save: the typed name and the mode; the wizard closes afterwards.
    Notice<const std::string&, const std::string&> saved; // name, mode
    void cmdNext_Click();

    QLineEdit* txtFileName() const { return txtFileName_; }
    SkinnedButton* cmdNext() const { return cmdNext_; }
    QLabel* title() const { return lblTitle_; }
    QLabel* instructions() const { return lblInstuctions_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void takeNameBox();

    QLabel* lblTitle_;
    QLabel* lblInstuctions_;
    QLineEdit* txtFileName_;
    SkinnedButton* cmdNext_;
    std::string wizardMode_;
};

} // namespace brillor
