#pragma once
// "Group Submaster": the strip window under the button pages. At its left the grand master
// and the blackout button; then a column per button group of the page shown (group fader,
// GO, "<" and ">", the name strip with the crossfade time, the next name, the manual
// crossfader and the current name that bumps). The places are the model's design twips;
// every control is tagged "Size" and follows the window through clsSizeFormControls, whose
// record takes a column's new design places when a page lays it out again. A thin view over GroupSubmasterPanelModel: mouse presses go to
// the model with their button (1 left, 2 right), the window redraws from its state.

#include "engine/core/Notice.h"
#include "engine/core/Seat.h"
#include "ui/core/clsSizeFormControls.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class QLabel;
class QMenu;
class QSlider;

namespace brillor {

class GroupSubmasterPanelModel;
struct PanelBox;
class SkinnedButton;
class cLogo;

// The button pages' sheet picture, painted stretched behind the columns.
class SubmasterSheetPort {
public:
    virtual ~SubmasterSheetPort() = default;
    // None (empty path, or a file that does not load): the panel's grey.
    virtual std::filesystem::path sheetPicture() = 0;
};

class frmPageSubmasters : public QWidget {
    Q_OBJECT
public:
    explicit frmPageSubmasters(GroupSubmasterPanelModel& model, QWidget* parent = nullptr);
    ~frmPageSubmasters() override;

    struct ColumnView {
        QSlider* sldrGroupSubMaster = nullptr;
        SkinnedButton* cmdGo = nullptr;
        SkinnedButton* cmdNextSequence = nullptr;
        SkinnedButton* CmdPreviousSequence = nullptr;
        QLabel* txtSequence = nullptr;
        QLabel* pctGroupName = nullptr;
        QSlider* crossFader = nullptr;
        QLabel* txtCurrentSequence = nullptr;
        QImage strip;
        QString drawnName, drawnTime;
        int32_t drawnColour = -1;
    };
    const ColumnView& column(int i) const { return columns_.at(static_cast<std::size_t>(i)); }
    QSlider* sldrGrandMaster() const { return grandMaster_; }
    SkinnedButton* cmdBlackOut() const { return blackout_; }
    QMenu* clkMenu() const { return menu_; }

    // A mouse release on a column's name strip: the keypad for its crossfade time.
    Notice<int, QPoint> nameStripReleased; // column, global top-left
    // The menu item's answer for the status line.
    Notice<const std::string&> status;
    // The sheet behind the columns while seated; free: the panel's grey.
    Seat<SubmasterSheetPort> sheet;

    // Shows the model's state again (without reporting the changes it makes).
    void refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    enum class Part { Go, Next, Previous, Fader, Crossfader, Current, Name, GrandMaster, Blackout };
    void build(int i);
    // Each control with its design place in the model.
    std::vector<std::pair<QWidget*, PanelBox>> designPlaces() const;
    void followModel();
    void popMenu();

    GroupSubmasterPanelModel& model_;
    std::array<ColumnView, 11> columns_;
    QSlider* grandMaster_;
    SkinnedButton* blackout_;
    QMenu* menu_;
    std::unique_ptr<cLogo> logo_;
    QString sheetFile_;
    QPixmap sheet_;
    std::map<QObject*, std::pair<Part, int>> parts_;
    clsSizeFormControls sizer_;
};

} // namespace brillor
