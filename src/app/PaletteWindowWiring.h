#pragma once
// The palette window in the running program: made in the main window's work area when
// start-up (or any caller) shows it, placed under the top bar, reached from Tools ▸
// Palettes ▸ "Control Palette"; the stage's selection, the desk, the patch, the shows and
// the playbacks' timing refresh it; its keys go to the hot keys and its typed characters
// to the stage's command line. Smoke names "palette" and "palette-gobo".

#include "engine/core/Notice.h"
#include "engine/palettes/PaletteWindowPorts.h"
#include "ui/palettes/frmPalettes.h"

#include <QPointer>

#include <filesystem>
#include <functional>

class QMainWindow;
class QMdiArea;

namespace brillor {

class Context;
class HotKeyFilter;
class PaletteController;
class RegistryPlaybackHost;
class StageView;
class StageViewWindow;
class WindowFactories;

struct PaletteWindowParts {
    Context& ctx;
    QMainWindow& mainWindow;
    QMdiArea& area;
    PaletteController& model;
    StageView& stage;
    RegistryPlaybackHost& playbackHost;
    HotKeyFilter& keys;
    // The stage window (its command line takes typed characters); null while it is not built.
    std::function<StageViewWindow*()> stageWindow;
    std::filesystem::path placementStore;
};

class PaletteWindowWiring final : public PaletteWindowPort {
public:
    explicit PaletteWindowWiring(PaletteWindowParts parts);
    ~PaletteWindowWiring() override;

    void install(WindowFactories& windows);
    // The window while it is loaded, else null.
    frmPalettes* window() const;
    // Makes the window when it is not loaded and shows it.
    frmPalettes* showPalettes();
    // PaletteWindowPort.
    void showWindow() override { showPalettes(); }
    bool wheelToControls(int32_t keys, int32_t rotation) override;
    std::optional<int32_t> askColour(int32_t initial) override;
    // After the top bar took its height for a new monitor layout: the window goes right
    // under it at the left edge and lays out its bottom row again.
    void changeTODualView();
    // Every change of the stage's selection shows the open tab again; the wing's stepping
    // outlines the presets of the step.
    void refreshButtons();
    void selectionStepped();
    // The Color tab opened (the desk's colour key, the patch windows).
    void openColourTab();
    // Raised each time the window is made, before its first tab is read.
    Notice<frmPalettes&> windowMade;

private:
    void unload();

    PaletteWindowParts p_;
    // Null once the window is gone, however it went.
    QPointer<frmPalettes> window_;
    Subscription redraw_;
    Subscription typedHeard_, keyUpHeard_; // the window's keys
};

} // namespace brillor
