#pragma once
// The palette window "Control Palette": the sixteen tab buttons in two rows, the preset
// buttons of the open tab, the colour picker on the Color tab, the texts printed over the
// buttons, and the bottom row of fixture commands; a view over PaletteController. Keys go
// on to the desk's hot keys (through the program's HotKeyFilter); typed characters go to
// the stage view's command line.

#include "engine/core/Notice.h"
#include "engine/core/clsScrolling.h"
#include "engine/palettes/PaletteController.h"

#include <QWidget>

#include <array>
#include <functional>
#include <map>
#include <memory>

class QMenu;
class QPushButton;
class QScrollBar;

namespace brillor {

class ColorPickerView;
class WheelView;
class PresetButtonView;
class PaletteWheelRoutes;
class PrintedTextsOverlay;
class ScrollingForm;

class frmPalettes : public QWidget {
public:
    explicit frmPalettes(PaletteController& model, QWidget* parent = nullptr);
    ~frmPalettes() override;

    // Draws the model's state again.
    void sync();

    QPushButton* tabButton(PaletteTabButton tab) const { return tabs_[static_cast<std::size_t>(tab)]; }
    // The view of preset button i; null when the open tab has none.
    PresetButtonView* presetButton(int32_t index) const;
    ColorPickerView* colorPicker() const { return picker_; }
    QPushButton* btnChangeColorMode() const { return modeButton_; }
    QPushButton* release() const { return release_; }
    QPushButton* btnReleaseToInit() const { return undo_; }
    QScrollBar* vScroll1() const { return vScroll1_; }
    // The right-press menus: a preset button's (moving and resetting places) and the
    // Joystick and Matrix tab buttons' (renaming).
    QMenu* presetMenu() const { return presetMenu_; }
    QMenu* tabMenu() const { return tabMenu_; }
    PaletteController& model() { return model_; }
    // The controls the mouse wheel turns when it turns over the window's background.
    PaletteWheelRoutes& wheelRoutes() const { return *wheelRoutes_; }

    // The bottom row's fixture commands.
    QPushButton* initButton() const { return init_; }
    QPushButton* lampOn() const { return lampOn_; }
    QPushButton* lampOff() const { return lampOff_; }
    // The view of fader i of the Faders tab (1-based); null when there is none.
    WheelView* wheel(int32_t index) const;
    // The faders were built again, or only changed their state.
    void placeFaders();
    void repaintFaders();

    // Paints the model's printed texts onto the surface laid over the buttons.
    void paintPrintedTexts(QWidget& surface);

    // Typed characters (the stage's command line takes them).
    Notice<const QString&> typed;
    // A released key (virtual-key code, shift mask) for the stage view after the hot keys.
    Notice<int32_t, int32_t> keyUp; // key code, shift
    // Presses and releases on the preset buttons (mouse 1 left, 2 right, 4 middle); while
    // nobody hears the presses, a right press pops the window's own preset menu.
    Notice<int32_t, int32_t, int32_t> presetPressed; // index, mouse, shift
    Notice<int32_t, int32_t> presetReleased;         // index, mouse
    // A press on the background (before it ends a move of a preset button), y in twips.
    Notice<int32_t, double> backgroundPressed;
    // After every sync: the controls others lay over the window follow.
    Notice<> synced;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeBottomRow();
    void relayScrollBars();
    void placePresets();
    int32_t scrollX() const;
    int32_t scrollY() const;

    PaletteController& model_;
    std::array<QPushButton*, 16> tabs_{};
    QPushButton* init_;
    QPushButton* release_;
    QPushButton* undo_;
    QPushButton* lampOn_;
    QPushButton* lampOff_;
    QPushButton* modeButton_;
    ColorPickerView* picker_;
    QScrollBar* vScroll1_;
    QScrollBar* hScroll1_;
    PrintedTextsOverlay* overlay_;
    PaletteWheelRoutes* wheelRoutes_;
    QMenu* tabMenu_;
    QMenu* presetMenu_;
    PaletteTabButton tabToRename_ = PaletteTabButton::Joystick;
    int32_t menuPresetIndex_ = 0;
    ScrollHook hook_;
    std::unique_ptr<ScrollingForm> scroller_;
    std::map<int32_t, PresetButtonView*> presets_;
    std::vector<WheelView*> wheels_;
    std::optional<PaletteTabButton> shownTab_;
    bool syncing_ = false;
};

} // namespace brillor
