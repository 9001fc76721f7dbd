#pragma once
// "Task": the button-creation wizard's first question, a small tool window on top of the
// others: a sequence button (the sequence wizard), a multi button or an auto-pilot button.
// A click on an option's picture selects that option; "Start" goes on with the choice.

#include "engine/core/Notice.h"

#include <QWidget>

#include <array>
#include <functional>

class QRadioButton;

namespace brillor {

class SkinnedButton;

class frmStartWizard : public QWidget {
    Q_OBJECT
public:
    explicit frmStartWizard(QWidget* parent = nullptr);

    // Option 0 "Sequence Button", 1 "Multi Button", 2 "Auto Pilot Button".
    Notice<int> started;
    void cmdStart_Click();
    QRadioButton* optWizardType(int index) const { return options_.at(static_cast<std::size_t>(index)); }
    QWidget* picture(int index) const { return pictures_.at(static_cast<std::size_t>(index)); }
    SkinnedButton* cmdStart() const { return cmdStart_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::array<QRadioButton*, 3> options_{};
    std::array<QWidget*, 3> pictures_{};
    SkinnedButton* cmdStart_;
};

} // namespace brillor
