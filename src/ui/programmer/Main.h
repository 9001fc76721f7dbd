#pragma once
// The programming desk: the transport strip of the current playback, docked under the
// playback windows. A view over DeskController: it places the controls at their design
// positions (in twips, scaled with the strip), turns clicks into the model's calls and
// redraws from the model and the desk state the playbacks write.

#include "engine/core/Notice.h"
#include "engine/mainwindow/CurrentPlaybackCaption.h"
#include "engine/playback/MovingPartsPace.h"
#include "engine/programmer/DeskController.h"
#include "engine/show/ProgrammingWindowService.h"
#include "ui/core/clsSizeFormControls.h"

#include <QWidget>

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QSlider;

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
    // The output tick's call (nowMs: milliseconds of a steady clock): while the strip shows,
    // it redraws at most every MovingPartsPace::kEveryMs, and only when something it shows
    // changed since it last drew. The strip has no timer of its own, so an idle program
    // does not wake for it.
    void tickRefresh(int64_t nowMs);
    // Whether the last tickRefresh redrew the strip.
    bool tickRedrew() const { return tickRedrew_; }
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
    // The strip follows its model only while it shows: hidden, the tick leaves it alone, and
    // it catches up at once when it shows again.
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Everything of the model the strip draws, to tell whether a redraw would change anything.
    struct Shown {
        DeskTransportStrip strip;
        std::array<std::string, 6> fadeTimes;
        std::array<bool, kDeskButtonCount> down{};
        std::array<int32_t, kDeskButtonCount> themes{};
        std::string allPlaybacksCaption, blindCaption, reverseCaption, saveChangesCaption, stopToolTip,
            dimmerCaption, sceneNameBox;
        int32_t lockColour = 0, blackoutColour = 0, blindColour = 0, pauseColour = 0, snapshotColour = 0,
                fadeSlider = 0, dimmer = 0, dimmerGrey = 0, blackoutLabelForeColour = 0;
        bool lockDown = false, blackoutDown = false, useFadetime = false, fadeScenes = false,
             editingSceneName = false, grandBlackout = false;
        bool operator==(const Shown&) const = default;
    };
    Shown shownFromModel() const;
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
    // What the last full redraw showed; empty while a box being typed in or a slider being
    // dragged kept the redraw from setting it (the next tick draws again).
    std::optional<Shown> shown_;
    MovingPartsPace pace_;
    bool tickRedrew_ = false;
    HotKeyFilter* keys_ = nullptr;
    std::string lockedShown_;
};

} // namespace brillor
