#pragma once
// The programming desk: the transport strip of the current playback, docked under the
// playback windows. A view over DeskController: it places the controls at their design
// positions (in twips, scaled with the strip), turns clicks into the model's calls and
// redraws from the model and the desk state the playbacks write.

#include "engine/core/Notice.h"
#include "engine/mainwindow/CurrentPlaybackCaption.h"
#include "engine/programmer/DeskController.h"
#include "engine/show/ProgrammingWindowService.h"
#include "ui/core/clsSizeFormControls.h"

#include <QWidget>

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QSlider;
class QTimer;

namespace brillor {

class HotKeyFilter;
class SkinnedButton;

class Main : public QWidget, public ProgrammingWindowService, public CurrentPlaybackCaption {
    Q_OBJECT
public:
    // Design size of the strip, in twips.
    static constexpr int kDesignWidth = 14040;
    static constexpr int kDesignHeight = 1725;

    Main(DeskController& desk, QWidget* parent = nullptr);
    ~Main() override;

    DeskController& desk() { return desk_; }

    // --- What start-up, quit and the output tick ask of the window ---
    void recordLayoutAndHide() override { hide(); }
    void setCaption(const std::string& caption) override;
    void prepareStartUpControls() override;
    void stopCurrentPlayback() override;
    void rebuildGroupsMenu() override;
    // Shows the strip, and the main window it is docked in when that is still hidden.
    void placeAndShow() override;
    void focus() override { setFocus(); }
    void stopFadeAndSavePosition() override;
    void refreshCurrentPlaybackCaption() override;

    // The Groups menu is rebuilt here (connected to the groups' own menu).
    Notice<> onRebuildGroupsMenu;
    // The window became active: the channels' sync-source marks are rebuilt.
    Notice<> activated;
    // Files dropped on the strip.
    Notice<const std::vector<std::filesystem::path>&> filesDropped;
    // Where the placement is stored when the window is left; empty: not stored.
    std::filesystem::path placementStore;

    // Redraws every control from the model (the playbacks write the desk state at any time).
    void refreshFromModel();
    // The hot keys of this window go through this filter (the shared one of all windows).
    void setHotKeyFilter(HotKeyFilter* filter);

    // Controls by their design names, for the tests and the key and wing wiring.
    SkinnedButton* button(DeskButton b) const { return buttons_[static_cast<std::size_t>(b)]; }
    SkinnedButton* cmdOveride = nullptr;
    SkinnedButton* cmdAllPlaybacks = nullptr;
    SkinnedButton* cmdSceneList = nullptr;
    SkinnedButton* cmdEdit = nullptr;
    SkinnedButton* cmdShowProperties = nullptr;
    SkinnedButton* cmdAutoFollow = nullptr;
    SkinnedButton* cmdSaveMulti = nullptr;
    SkinnedButton* cmdUpdateCurrentSequence = nullptr;
    SkinnedButton* cmdReverse = nullptr;
    SkinnedButton* cmdBPM = nullptr;
    SkinnedButton* cmdBlackOut = nullptr;
    SkinnedButton* cmdBlind = nullptr;
    QLabel* lblBlackout = nullptr;
    QLabel* stepNumber = nullptr;
    QLineEdit* txtSequenceDetails = nullptr;
    std::array<QLineEdit*, 6> txtfadeTime{};
    std::array<QProgressBar*, 5> pBar{};
    QSlider* sldrFadetime = nullptr;
    QSlider* sldrDimmer = nullptr;
    QLabel* lblPlaybackDimmer = nullptr;
    QCheckBox* chkUseFadetime = nullptr;
    QCheckBox* chkFade = nullptr;
    QMenu* editMenu = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // The strip follows its model only while it shows: hidden, its refresh timer rests, and
    // it catches up at once when it shows again.
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    SkinnedButton* addButton(const QString& caption, const QRect& design, const QString& toolTip = {});
    QLabel* addLabel(const QString& text, const QRect& design);
    void place(QWidget* widget, const QRect& design);
    void build();
    void connectButtons();
    void fillSelector();
    void fillSceneList();

    DeskController& desk_;
    std::array<SkinnedButton*, kDeskButtonCount> buttons_{};
    // Every placed control is tagged "Size" and follows the strip's size.
    clsSizeFormControls sizer_;
    QTimer* refresh_ = nullptr;
    HotKeyFilter* keys_ = nullptr;
    std::string lockedShown_;
};

} // namespace brillor
