#pragma once
// The top bar: the black strip across the main window above the work area, with the two
// mode buttons, the command row, the view-layer buttons, the page buttons and the clock.
// A view over TopBar: it draws the bar's state and hands clicks to the mode switches.

#include <QWidget>

#include <array>

class QLabel;

namespace brillor {

class ModeSwitches;
class SkinnedButton;
class TopBar;

class frmTop : public QWidget {
    Q_OBJECT
public:
    frmTop(TopBar& bar, ModeSwitches& switches, QWidget* parent = nullptr);

    // Draws the bar's state again.
    void refresh();

    SkinnedButton* cmdPlaybackMode() const { return cmdPlaybackMode_; }
    SkinnedButton* cmdProgramingMode() const { return cmdProgramingMode_; }
    SkinnedButton* cmdLayers(int i) const { return cmdLayers_.at(static_cast<std::size_t>(i)); }
    SkinnedButton* cmdTop(int i) const { return cmdTop_.at(static_cast<std::size_t>(i)); }
    SkinnedButton* pageButton(int k) const { return pageButtons_.at(static_cast<std::size_t>(k)); }
    SkinnedButton* cmdBlackOut() const { return cmdBlackOut_; }
    QLabel* lblDateTime() const { return lblDateTime_; }
    // Where console mode prints the program's status texts.
    QLabel* statusLabel() const { return lblStatus_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void place(QWidget* w, double left, double top, double width, double height);

    TopBar& bar_;
    ModeSwitches& switches_;
    SkinnedButton* cmdPlaybackMode_ = nullptr;
    SkinnedButton* cmdProgramingMode_ = nullptr;
    SkinnedButton* cmdBlackOut_ = nullptr;
    std::array<SkinnedButton*, 10> cmdTop_{};
    std::array<SkinnedButton*, 21> cmdLayers_{};
    std::array<SkinnedButton*, 7> pageButtons_{};
    QLabel* lblDateTime_ = nullptr;
    QLabel* lblStatus_ = nullptr;
};

} // namespace brillor
