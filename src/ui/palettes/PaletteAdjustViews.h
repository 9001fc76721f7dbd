#pragma once
// The controls a press brings up in the palette window, over the window's own widgets: the
// row of eleven encoder wheels with their typed-value box, the fine-adjust slider
// `vsldrAdjust` with its percentage and name labels, the step-shift box of a shape, and the
// pop-up menus of buttons, tabs and the background (popped at the pointer, modal). The
// window's preset presses, undo button and background presses go to the palette's presses
// and menus.

#include "engine/core/Notice.h"
#include "engine/palettes/PresetPresses.h"

#include <QObject>

#include <array>
#include <functional>
#include <map>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QSlider;
class QSpinBox;

namespace brillor {

class EncoderWheelView;
class EncoderWheels;
class OffsetEditor;
class PaletteController;
class PaletteMenus;
class frmPalettes;

class PaletteAdjustViews : public QObject {
public:
    PaletteAdjustViews(frmPalettes& window, PaletteController& palettes, EncoderWheels& wheels, OffsetEditor& editor,
                       PresetPresses& presses, PaletteMenus& menus);
    ~PaletteAdjustViews() override;

    // Places and shows the controls as the models hold them.
    void sync();
    // Shows or hides the wheel row.
    void showEncoderWheels(bool show);
    bool wheelsShown() const { return wheelsShown_; }

    // Pops a menu at the pointer and runs the item chosen.
    void popMenu(PaletteMenu menu, int32_t index);
    // The background's menus by the press (the groups menu through groupMenu).
    void backgroundPress(int32_t mouse, double yTwips);

    EncoderWheelView* wheel(int32_t index) const { return wheels_.at(static_cast<std::size_t>(index)); }
    QLineEdit* txtDirectWheelValue() const { return entry_; }
    QSlider* vsldrAdjust() const { return slider_; }
    QLabel* lblPercentage() const { return percentage_; }
    QLabel* lblPropertyName() const { return name_; }
    QSpinBox* shapeBox() const { return shapeBox_; }
    // The menu last popped (filled), for tests.
    QMenu* lastMenu() const { return lastMenu_; }

    // Tests choose here instead of the operator (null: dismissed); unset, the menu runs modal.
    std::function<QAction*(QMenu&)> choice;
    // The main window's groups menu at a screen point.
    Notice<const QPoint&> groupMenu;

private:
    void layoutWheels();
    QMenu* fill(PaletteMenu menu);

    frmPalettes& window_;
    PaletteController& palettes_;
    EncoderWheels& model_;
    OffsetEditor& editor_;
    PresetPresses& presses_;
    PaletteMenus& menus_;
    std::array<EncoderWheelView*, 11> wheels_{};
    QLineEdit* entry_;
    QSlider* slider_;
    QLabel* percentage_;
    QLabel* name_;
    QSpinBox* shapeBox_;
    QMenu* lastMenu_ = nullptr;
    bool wheelsShown_ = false;
    // The wheels' places, computed once at the width the window had when they were made.
    std::array<int32_t, 11> wheelLeft_{};
    bool syncing_ = false;
    // The wheels repaint on every value change.
    Subscription wheelsChanged_;
    // The window's presses and syncs.
    Subscription presetPressed_;
    Subscription presetReleased_;
    Subscription backgroundPressed_;
    Subscription synced_;
};

} // namespace brillor
