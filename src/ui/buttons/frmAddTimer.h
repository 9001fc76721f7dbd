#pragma once
// " Add timer to: <button>": one button's switch-on and switch-off time, each with its eight
// day boxes ("Daily", "Sunday" .. "Saturday"), and "Start Button On Startup". A modeless
// tool window over a ButtonTimersFile: the boxes and pickers edit it in memory, and closing
// the window in any way ("Done / SaveTimer Settings" or the close box) writes it once. A
// time another button holds is taken over only after a Yes; after No nothing is written
// and the window stays open for another time. Done with no day ticked says first that the
// button is left without a timer. The start-up box writes zel.ini [AutoStart] at once.

#include "engine/buttons/ButtonTimersFile.h"
#include "engine/core/Notice.h"

#include <QWidget>

#include <array>
#include <functional>
#include <string>

class QCheckBox;
class QPushButton;
class QTimeEdit;

namespace brillor {

class Prompter;
class ZelIni;

class frmAddTimer : public QWidget {
    Q_OBJECT
public:
    frmAddTimer(ButtonTimersFile timer, const ZelIni& settings, Prompter& prompter, QWidget* parent = nullptr);
    // Unloaded with its parent (the program ends): what it shows is still written, unless
    // that would take a time from another button (no one is asked then).
    ~frmAddTimer() override;

    // After the file was written on closing: the button page redraws its timer icons.
    Notice<> saved;

    const ButtonTimersFile& timer() const { return timer_; }
    QTimeEdit* DTPickerON() const { return on_; }
    QTimeEdit* DTPickeroff() const { return off_; }
    QPushButton* chkDailyOn(std::size_t i) const { return onDays_.at(i); }
    QPushButton* chkDailyOff(std::size_t i) const { return offDays_.at(i); }
    QCheckBox* chkSetAsAutoStart() const { return autoStart_; }
    QPushButton* cmdAddTimer() const { return done_; }

    // The load problems, told once the window can be seen.
    void reportProblems();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // False when the operator kept another button's time: nothing was written.
    bool saveTimerSettings();

    ButtonTimersFile timer_;
    const ZelIni& settings_;
    Prompter& prompter_;
    QTimeEdit* on_;
    QTimeEdit* off_;
    std::array<QPushButton*, ButtonTimersFile::kDayCount> onDays_{};
    std::array<QPushButton*, ButtonTimersFile::kDayCount> offDays_{};
    QCheckBox* autoStart_;
    QPushButton* done_;
    bool saved_ = false;
};

} // namespace brillor
