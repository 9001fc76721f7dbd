/*
 * Puts the preset menu under Tools and gives the rest of the program a way to apply presets and to
 * write them into sequences. The private Parts object owns the model and the file cache and
 * answers the questions that preset code asks about the stage, the desk and live mode. Applying
 * and embedding each create a short-lived worker from services(), so they share the same peers and
 * cache as the menu's model.
 */
#include "PalettesMenuWiring.h"

#include "engine/Context.h"
#include "engine/core/Subscription.h"
#include "engine/mainwindow/RegistryPlaybackPeers.h"
#include "engine/palettes/PaletteFolders.h"
#include "engine/palettes/PaletteController.h"
#include "engine/palettes/PresetApplier.h"
#include "engine/palettes/PresetChaserWriter.h"
#include "engine/palettes/PresetFileCache.h"
#include "engine/palettes/PresetMenuModel.h"
#include "engine/palettes/SelectFixturesFromList.h"
#include "engine/patch/StageView.h"
#include "engine/programmer/DeskController.h"
#include "ui/core/WindowFactories.h"
#include "ui/palettes/PalettesMenu.h"
#include "ui/show/ShowMenus.h"

#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>

namespace brillor {

// Implements both preset ports itself, so services() can hand out this object as the port. The
// services refer back into it and must not be used after it is gone.
struct PalettesMenuWiring::Parts : LivePresetPort, PresetChaserPort {
    Parts(Context& c, QMainWindow& w, StageView& s, DeskController& d, PaletteController& p)
        : ctx(c), window(w), stage(s), desk(d), palettes(p), peers(c.playbackRegistry),
          model(p.myPaletteCls(), services())
    {
    }
    // Called already while the constructor is building model, so it may refer just to members
    // declared before model.
    LivePresetServices services() { return LivePresetServices{ctx, peers, ctx.playbackOperations, *this, &presetFiles}; }

    // LivePresetPort: the stage, the desk and the palette window's live mode.
    bool isSelected(int32_t fixture) const override { return stage.isSelected(fixture); }
    void selectFixtures(std::string_view list) override { selectFixturesFromList(stage, list); }
    void autoRecord() override { desk.autoRecord(); }
    bool liveMode() const override { return ctx.playbackRegistry.paletteLiveMode(); }

    // PresetChaserPort: a load may run inside the output tick, so messages go through the
    // registry; shape events reach the palette window.
    void tell(const std::string& text) override { ctx.playbackRegistry.tell(text); }
    void loadShapeDataFromPreset(const clsEvent& event) override { palettes.loadShapeDataFromPreset(event); }

    Context& ctx;
    QMainWindow& window;
    StageView& stage;
    DeskController& desk;
    PaletteController& palettes;
    RegistryPlaybackPeers peers;
    PresetFileCache presetFiles;
    // Must stay below peers and presetFiles: its initialiser calls services(), which passes both
    // on.
    PresetMenuModel model;
    // Inside the Tools menu while this module stands: it goes with the model it shows.
    QPointer<PalettesMenu> menu;
    Subscription toolsEntry;
};

PalettesMenuWiring::PalettesMenuWiring(Context& ctx, QMainWindow& window, StageView& stage, DeskController& desk,
                                       PaletteController& palettes)
    : p_(std::make_unique<Parts>(ctx, window, stage, desk, palettes))
{
    // The menu is created under the Tools menu, and Qt deletes children with their parent. The
    // QPointer notices that and turns null.
    p_->menu = new PalettesMenu(p_->model, palettes, ctx.prompter, toolsMenu(window));
    p_->toolsEntry = fillToolsSubmenu(window, "mnuPalettes", *p_->menu);
}

// A loaded sequence's preset events are written into its steps again.
void PalettesMenuWiring::embedPresets(clsPalettePreset& events, int32_t playback)
{
    // Works on the preset object passed in, which belongs to the loaded sequence, and not on the
    // palette window's.
    PresetChaserWriter(events, p_->services(), *p_).updatePresetIntoChaser(playback);
}

PalettesMenuWiring::~PalettesMenuWiring()
{
    // If the Tools menu has already taken the menu with it, the pointer is null and the delete
    // does nothing. Otherwise the menu goes here, before p_ destroys the model it shows.
    delete p_->menu.data();
}

void PalettesMenuWiring::install(WindowFactories& windows)
{
    windows.add("palettes-menu", [this]() -> QWidget* {
        PalettesMenu& menu = *p_->menu;
        // popup() returns at once, unlike exec(), so the submenu can be opened on top of it.
        menu.popup(p_->window.mapToGlobal(p_->window.rect().center()));
        QMenu* color = menu.typeMenu(QStringLiteral("Color"));
        if (!color)
            return &menu;
        menu.setActiveAction(color->menuAction());
        // Opens the submenu at the menu's right edge, level with its entry: with a menu 200 wide
        // and the entry's top at 44, the point is (200, 44) inside the menu, then mapped to the
        // screen.
        color->popup(menu.mapToGlobal(QPoint(menu.width(), menu.actionGeometry(color->menuAction()).top())));
        return color;
    });
}

void PalettesMenuWiring::executePreset(std::string& name, int32_t overRideValue, bool addWhiteAmber)
{
    // The preset object is fetched at each call. The name travels as a modifiable string, so a
    // caller should not count on it staying unchanged.
    PresetApplier(p_->palettes.myPaletteCls(), p_->services()).executePreset(name, overRideValue, addWhiteAmber);
}

PalettesMenu& PalettesMenuWiring::menu() { return *p_->menu; }
PresetMenuModel& PalettesMenuWiring::model() { return p_->model; }
LivePresetServices PalettesMenuWiring::services() { return p_->services(); }

} // namespace brillor
