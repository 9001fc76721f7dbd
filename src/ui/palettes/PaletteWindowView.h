#pragma once
// The palette window "Control Palette" over its model in the main window's work area: made
// when first shown, placed right under the top bar on the left half of the screen; closing
// its frame unloads it and stores its placement (unless parked off screen), so the next use
// makes it again on the Color tab. Its released keys go to the stage; the colour dialog
// and the mouse wheel over its background answer the model.

#include "engine/core/Notice.h"
#include "engine/palettes/PaletteWindowPorts.h"

#include <QPointer>

#include <filesystem>

class QMainWindow;
class QMdiArea;

namespace brillor {

class HotKeyFilter;
class PaletteController;
class StageView;
class frmPalettes;

class PaletteWindowView final : public PaletteWindowPort {
public:
    PaletteWindowView(PaletteController& model, QMainWindow& mainWindow, QMdiArea& area, HotKeyFilter& keys,
                      StageView& stage, std::filesystem::path placementStore);
    // The window goes and the model unloads.
    ~PaletteWindowView() override;
    PaletteWindowView(const PaletteWindowView&) = delete;
    PaletteWindowView& operator=(const PaletteWindowView&) = delete;

    // The window while it is loaded, else null.
    frmPalettes* window() const { return window_; }
    // Makes the window when it is not loaded and shows it above the others.
    frmPalettes* showPalettes();
    // After the top bar took its height for a new monitor layout: the window goes right
    // under it at the left edge and lays out its bottom row again.
    void changeTODualView();
    // Raised each time the window is made, before its first tab is read.
    Notice<frmPalettes&> windowMade;

    // PaletteWindowPort.
    void showWindow() override { showPalettes(); }
    bool wheelToControls(int32_t keys, int32_t rotation) override;
    std::optional<int32_t> askColour(int32_t initial) override;

private:
    void unload();

    PaletteController& model_;
    QMainWindow& mainWindow_;
    QMdiArea& area_;
    HotKeyFilter& keys_;
    StageView& stage_;
    std::filesystem::path placementStore_;
    // Null once the window is gone, however it went.
    QPointer<frmPalettes> window_;
    Subscription redraw_;
    Subscription keyUpHeard_;
};

} // namespace brillor
