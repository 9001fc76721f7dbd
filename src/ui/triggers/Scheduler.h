#pragma once
// "Scheduler": the schedule grid (ScheduleGrid) on the left with its in-place editors (a
// drop-down list and a masked "99:99:99.99" time field), the transport and clocks on the
// right, the File and Edit pop-up menus. A thin view over SchedulerModel: clicks and
// choices go to the window model and the engine, and refresh() redraws from them (the
// rows only when the grid changed).

#include "engine/core/Notice.h"
#include "engine/triggers/SchedulerModel.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;

namespace brillor {

class Scheduler final : public QWidget {
public:
    explicit Scheduler(SchedulerModel& model, QWidget* parent = nullptr);

    // The MIDI input devices of File ▸ "Midi TimeCode Enabled".
    void setMidiDevices(const std::vector<std::string>& names);
    // Redraws from the model.
    void refresh();
    // Unload: the save question; then the window may go.
    Notice<> onExit;
    // The "timelIne" button: the timeline of a schedule file; unheard: nothing.
    Notice<> onOpenTimeLine;

    QTableWidget* grid() const { return grid_; }
    QComboBox* combo() const { return combo_; }
    QLineEdit* timeField() const { return time_; }
    QPushButton* exitButton() const { return exit_; }
    QPushButton* startButton() const { return start_; }
    QPushButton* stopButton() const { return stop_; }
    QPushButton* pauseButton() const { return pause_; }
    QPushButton* recordButton() const { return record_; }
    QPushButton* timelineButton() const { return timeline_; }
    QLabel* statusLabel() const { return status_; }
    QLabel* relativeLabel() const { return relative_; }
    QMenu* fileMenu() const { return fileMenu_; }
    QMenu* editMenu() const { return editMenu_; }
    // A click on a cell, as the grid reports it (rows from 1).
    void clickCell(int32_t row, int32_t col);
    void dropFiles(const std::vector<std::filesystem::path>& files);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void build();
    void rebuildRows();
    void placeEditors();
    void afterCommand();
    void fitColumns();

    SchedulerModel& model_;
    QTableWidget* grid_ = nullptr;
    QComboBox* combo_ = nullptr;
    QLineEdit* time_ = nullptr;
    QLabel* status_ = nullptr;
    QLabel* day_ = nullptr;
    QLabel* system_ = nullptr;
    QLabel* relativeCaption_ = nullptr;
    QLabel* relative_ = nullptr;
    QLabel* media_ = nullptr;
    QLabel* mediaHundredths_ = nullptr;
    QLabel* timeFormat_ = nullptr;
    QPushButton* exit_ = nullptr;
    QPushButton* start_ = nullptr;
    QPushButton* stop_ = nullptr;
    QPushButton* pause_ = nullptr;
    QPushButton* stepPrevious_ = nullptr;
    QPushButton* stepForward_ = nullptr;
    QPushButton* record_ = nullptr;
    QPushButton* timeline_ = nullptr;
    QMenu* fileMenu_ = nullptr;
    QMenu* editMenu_ = nullptr;
    QMenu* midiMenu_ = nullptr;
    uint64_t shownRevision_ = 0;
    bool filling_ = false;
    // The cell the editors were opened on and what was last put into them: the display
    // timer refreshes the window while the operator types or picks, and an editor is
    // filled again only when it opens or the model changed its text itself.
    std::pair<int32_t, int32_t> listCell_{0, -1};
    QStringList listShown_;
    std::pair<int32_t, int32_t> timeCell_{0, -1};
    QString timeShown_;
};

} // namespace brillor
