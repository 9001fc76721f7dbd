#pragma once
// The "Playback Shortcuts" frame of a playback window: a button per sequence of the
// window's playback (laid out by ShortcutPanelModel), scrolled by its vertical bar. A left
// button released over a shortcut starts its sequence; the right button opens its menu.
// The focused button shows its caption bold.

#include "engine/playback/ShortcutPanelModel.h"
#include "engine/core/clsScrolling.h"

#include <QFrame>

#include <memory>
#include <string>
#include <vector>

class QMenu;
class QPushButton;
class QScrollBar;

namespace brillor {

class ScrollingForm;

class ShortcutPanel : public QFrame {
    Q_OBJECT
public:
    explicit ShortcutPanel(QWidget* parent = nullptr);
    ~ShortcutPanel() override;

    // Rebuilds the buttons; the frame width (twips) sets the buttons per row.
    void fill(const std::vector<ShortcutCandidate>& candidates, int32_t myPlaybackNumber, int32_t frameWidthTwips);
    // Recolours from the model's colours.
    void recolour(const std::string& entry, bool entryRunning);
    // Whether a button has the entry; with play, it is pressed as a left-button release.
    bool checkForShortcut(const std::string& entry, bool play);

    const ShortcutPanelModel& model() const { return model_; }

signals:
    // The sequence of a pressed button (its entry).
    void pressed(const std::string& entry);
    // The button menu's commands, on the entry of the button it was opened on.
    void deleteFile(const std::string& entry);
    void renameFile(const std::string& entry);
    void viewPresetData(const std::string& entry);

public:
    const std::vector<QPushButton*>& buttons() const { return buttons_; }
    QScrollBar* vScroll1() const { return vScroll1_; }
    QScrollBar* hScroll1() const { return hScroll1_; }
    QMenu* buttonMenu() const { return buttonMenu_; }
    int32_t menuShortcutIndex() const { return menuShortcutIndex_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void paintButtons();
    void press(int32_t index);

    ShortcutPanelModel model_;
    std::vector<QPushButton*> buttons_;
    QScrollBar* vScroll1_;
    QScrollBar* hScroll1_;
    QMenu* buttonMenu_;
    int32_t menuShortcutIndex_ = -1;
    ScrollHook hook_;
    std::unique_ptr<ScrollingForm> scroller_;
};

} // namespace brillor
