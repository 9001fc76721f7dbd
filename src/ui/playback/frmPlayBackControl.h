#pragma once
// The playback window: a view over one Playback. Its left column holds the transport,
// the trigger options, the progress and fade-time sliders, "Use Fadetime" and BlackOut;
// its right-hand area the step grid (above) and the "Playback Shortcuts" panel (below).
// refresh() redraws from the model (the main window calls it after each output tick for
// the visible playbacks). What the window asks of the rest of the program comes through
// its program seat; without an occupant it acts on its playback alone.

#include "engine/core/Seat.h"
#include "engine/playback/MovingPartsPace.h"
#include "engine/playback/ShortcutPanelModel.h"
#include "engine/playback/StepGridModel.h"
#include "ui/core/WorkAreaCover.h"
#include "ui/playback/PlaybackControlPort.h"

#include <QKeyEvent>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSlider;
class QSplitter;
class QTableView;
class QToolButton;

namespace brillor {

class Playback;
class ShortcutPanel;
class StepGridTableModel;

class frmPlayBackControl : public QWidget {
    Q_OBJECT
public:
    explicit frmPlayBackControl(Playback& playback, QWidget* parent = nullptr);
    ~frmPlayBackControl() override;

    Playback& playback() { return playback_; }

    // Redraws caption, step label, sliders and buttons from the model; the grid too when
    // the sequence changed its steps since the last fill.
    void refresh();
    // The output tick's redraw: refresh, except that the step label, bars and sliders
    // follow at the pace MovingPartsPace sets (at once on a new step), and that a window
    // the other windows of the work area wholly cover leaves them as they are (nobody sees
    // them); if it is the current playback, the desk's bars, which mirror its own, are
    // told what they would show. They catch up on the first tick after the window is
    // uncovered.
    void tickRefresh();

    // --- What the window asks of the program ---
    // Seated by the main window's views; while the seat is free the window acts on its
    // playback alone.
    Seat<PlaybackControlPort> program;
    // Milliseconds of a steady clock for the tap tempo and the bars' pace.
    std::function<int64_t()> clockMs;

    // --- Grid ---
    void displaySequenceData();
    // A value the keypad (or the in-place editor) brings for a cell; a text that is not a
    // number is reported and changes nothing.
    void keypadEntered(int32_t row, int32_t column, const QString& text);
    // A click on a cell (row and column of the grid, rows from 1).
    void cellClicked(int32_t row, int32_t column);
    StepGridModel& gridModel() { return grid_; }

    // --- Shortcut panel ---
    void loadShortcutsOnFrame(const std::vector<ShortcutCandidate>& candidates);
    bool checkForShortcut(const std::string& entry, bool play);
    void checkActivePlaybacks(const std::string& entry);
    void refreshPlaybackStatusOnShortcuts();
    bool showsRunningIcon() const { return runningIcon_; }

    // --- Chrome ---
    void activate(); // the window became the active one
    void setCaption(const std::string& caption);
    std::string caption() const { return caption_; }
    void setPriority(int32_t level);
    void setBackColour(int32_t windowsColour);
    int32_t backColour() const { return backColour_; }
    void hidePlaybackControl();
    void showMenu(); // pops up the remote menu at the cursor

    // The widgets, for the main window's layout and for tests.
    QLabel* lblStepNumber() const { return lblStepNumber_; }
    QSlider* pbDelayIn() const { return pbDelayIn_; }
    QSlider* pbFadeIn() const { return pbFadeIn_; }
    QSlider* pbDelayOut() const { return pbDelayOut_; }
    QSlider* pbFadeOut() const { return pbFadeOut_; }
    QProgressBar* pbFollow() const { return pbFollow_; }
    QSlider* vsliderFadeTime() const { return vsliderFadeTime_; }
    QCheckBox* ckForceFadeTime() const { return ckForceFadeTime_; }
    QCheckBox* chkUseMotionfade() const { return chkUseMotionfade_; }
    QPushButton* cmbBeatSync() const { return cmbBeatSync_; }
    QLabel* lblBPM() const { return lblBPM_; }
    QPushButton* cmdBlackOut() const { return cmdBlackOut_; }
    QPushButton* cmdGo() const { return cmdGo_; }
    QPushButton* cmdClear() const { return cmdClear_; }
    QMenu* clkMenu() const { return clkMenu_; }
    QMenu* clkRemoteMenu() const { return clkRemoteMenu_; }
    QTableView* msfgSequenceDetail() const { return msfgSequenceDetail_; }
    QLineEdit* txtSceneName() const { return txtSceneName_; }
    QLineEdit* txtCellEditor() const { return txtCellEditor_; }
    ShortcutPanel* frmShorstcuts() const { return frmShorstcuts_; }
    StepGridTableModel* gridTableModel() const { return gridTable_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void childEvent(QChildEvent* event) override;
    // Keys end here: the window has handed them on already, so they must not travel on
    // to the main window, which hands its own keys on too.
    void keyPressEvent(QKeyEvent* event) override { event->accept(); }
    void keyReleaseEvent(QKeyEvent* event) override { event->accept(); }

private:
    QSlider* makeProgressSlider(const char* name);
    int64_t now() const;
    void buildMenus();
    QWidget* buildLeftColumn();
    QWidget* buildRightArea();
    void connectControls();
    void previewKeys(QWidget* widget);
    bool forwardKey(QObject* watched, QEvent* event);
    void placeEditorOverCell(QLineEdit* editor, int32_t row, int32_t column);
    void setRunningIcon(bool running);
    void refreshParts(bool movingParts);
    // Puts a phase slider's value (0 fade up, 1 fade down, 2 delay up, 3 delay down) on the
    // desk's bars when it differs from the last one put there.
    void mirrorBar(int bar, int value);

    Playback& playback_;
    StepGridModel grid_;
    QLabel* lblCaption_;
    QLabel* lblStepNumber_;
    QSlider* pbDelayIn_;
    QSlider* pbFadeIn_;
    QSlider* pbDelayOut_;
    QSlider* pbFadeOut_;
    QProgressBar* pbFollow_;
    QSlider* vsliderFadeTime_;
    QCheckBox* ckForceFadeTime_;
    QCheckBox* chkUseMotionfade_;
    QPushButton* cmbBeatSync_;
    QLabel* lblBPM_;
    QPushButton* cmdBlackOut_;
    QPushButton* cmdGo_;
    QPushButton* cmdPause_;
    QPushButton* cmdClear_;
    QPushButton* cmdBack_;
    QPushButton* cmdFoward_;
    QRadioButton* optMode_[3];
    QButtonGroup* optModeGroup_;
    QToolButton* menuButton_;
    QMenu* clkMenu_;
    QMenu* clkRemoteMenu_;
    QSplitter* rightArea_ = nullptr;
    QTableView* msfgSequenceDetail_ = nullptr;
    StepGridTableModel* gridTable_ = nullptr;
    QLineEdit* txtSceneName_ = nullptr;
    QLineEdit* txtCellEditor_ = nullptr;
    ShortcutPanel* frmShorstcuts_ = nullptr;
    int32_t editRow_ = 0, editColumn_ = 0;
    std::string caption_;
    std::string captionFile_; // the sequence file the caption names, if any
    int32_t backColour_ = 0x404040;
    int32_t frameWidthTwips_ = 7605;
    int32_t filledStamp_ = -1, filledSteps_ = -1, filledUndo_ = -1;
    bool runningIcon_ = false;
    bool refreshing_ = false;
    // What refresh last put on the labels (nothing else writes to them).
    std::string shownCaption_, shownStep_, shownBpm_;
    int32_t shownNumber_ = 0, shownBlackOut_ = 0;
    bool captionShown_ = false, labelsShown_ = false;
    MovingPartsPace movingParts_;
    // Whether the other windows cover this one, remembered until the work area changes.
    WorkAreaCover cover_;
    // The values last put on the desk's bars.
    std::array<int, 4> mirroredBars_{-1, -1, -1, -1};
};

} // namespace brillor
