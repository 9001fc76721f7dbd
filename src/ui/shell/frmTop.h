#pragma once
// The top bar: the black strip across the main window above the work area, with the two
// mode buttons, the command row, the view-layer buttons, the page buttons and the clock.
// A view over TopBar: it draws the bar's state and hands clicks to the mode switches; it
// draws again whenever the bar or the commands attached to it change.

#include "engine/core/Subscription.h"

#include <QWidget>

#include <array>
#include <functional>
#include <string>

class QLabel;
class QMenu;
class QMenuBar;

namespace brillor {

class ModeSwitches;
class SkinnedButton;
class TopBar;
class TopBarCommands;
class ViewLayers;

class frmTop : public QWidget {
    Q_OBJECT
public:
    frmTop(TopBar& bar, ModeSwitches& switches, QWidget* parent = nullptr);

    // Draws the bar's state again.
    void refresh();

    // The commands behind the command row, the blackout and page buttons and the view
    // buttons' menu; tools is the desk's menu that "Tools" pops up. Until then a view button
    // answers its left release alone.
    void attachCommands(TopBarCommands& commands, ViewLayers& layers, QMenu* tools);
    void detachCommands();
    // The menu bar's Help and Fixture menus carry the bar's entries too: Help gets the web
    // site and the local help ahead of its own, Fixture the profile editor's two entries.
    void shareEntriesWith(QMenuBar& menuBar);
    // Pops the menu up at the mouse (the bar's command buttons and view buttons call it).
    void popupPatchMenu();
    void popupHelpMenu();
    void popupToolsMenu();
    void popupLayerMenu();

    QMenu* clkPatchMenu() const { return clkPatchMenu_; }
    QMenu* clkHelp() const { return clkHelp_; }
    QMenu* ClkLayerMenu() const { return ClkLayerMenu_; }
    // A view button released with a mouse button (1 left, 2 right).
    void layerReleased(int index, int button);
    // The shown view button of that caption released with the right button, the pointer on
    // it, so that the view menu pops there; false when no shown button has the caption.
    bool rightReleaseLayer(const std::string& caption);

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
    void popup(QMenu* menu);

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
    QMenu* clkPatchMenu_ = nullptr;
    QMenu* clkHelp_ = nullptr;
    QMenu* ClkLayerMenu_ = nullptr;
    QMenu* tools_ = nullptr;
    TopBarCommands* commands_ = nullptr;
    ViewLayers* layers_ = nullptr;
    Subscription barChanged_;
    Subscription commandsChanged_;
};

} // namespace brillor
