#pragma once
// The palette window in the running program: its view in the main window's work area,
// shown by start-up (or any caller) and from Tools ▸ Palettes ▸ "Control Palette"; the
// stage's selection, the desk, the patch, the shows and the playbacks' timing refresh it;
// its typed characters go to the stage's command line. Smoke names "palette" and
// "palette-gobo".

#include "ui/palettes/PaletteWindowView.h"
#include "ui/palettes/frmPalettes.h"

#include <filesystem>
#include <functional>

class QMainWindow;
class QMdiArea;

namespace brillor {

class Context;
class HotKeyFilter;
class PaletteController;
class StageView;
class StageViewWindow;
class WindowFactories;

struct PaletteWindowParts {
    Context& ctx;
    QMainWindow& mainWindow;
    QMdiArea& area;
    PaletteController& model;
    StageView& stage;
    HotKeyFilter& keys;
    // The stage window (its command line takes typed characters); null while it is not built.
    std::function<StageViewWindow*()> stageWindow;
    std::filesystem::path placementStore;
};

class PaletteWindowWiring {
public:
    explicit PaletteWindowWiring(PaletteWindowParts parts);

    void install(WindowFactories& windows);
    PaletteWindowView& view() { return view_; }
    // The wing's stepping outlines the presets of the step; the faders take the stepped
    // fixture in place.
    void selectionStepped();

private:
    PaletteWindowParts p_;
    PaletteWindowView view_;
    Subscription madeHeard_, typedHeard_;
};

} // namespace brillor
