#pragma once
// Tools ▸ "Palettes": "Control Palette" (the palette window) first, then the presets of the show's palette set, one submenu per palette type,
// rebuilt each time the menu opens; "Pick Colour…" and "Fine Adjust Last Preset…" below
// them. Captions, order, enabling and the last preset all come from the model.

#include "engine/core/Notice.h"

#include <QMenu>

#include <string>
#include <vector>

namespace brillor {

class PaletteWindowService;
class PresetMenuModel;
class Prompter;

class PalettesMenu : public QMenu {
public:
    // The prompter asks for the colour and the fine value.
    PalettesMenu(PresetMenuModel& model, PaletteWindowService& window, Prompter& prompter, QWidget* parent);

    // Fills the menu from the model (done again on every opening).
    void rebuild();
    // The submenu of a palette type ("Color"); null when the type holds no presets.
    QMenu* typeMenu(const QString& type) const;

    void pickColour();
    void fineAdjust();

    // Raised on every rebuild so that other windows add their commands: at the end of a
    // type's submenu (with the names of its presets), and at the end of the menu.
    Notice<QMenu&, const std::string&, const std::vector<std::string>&> typeFilled;
    Notice<QMenu&> filled;

private:
    PresetMenuModel& model_;
    Prompter& prompter_;
    // The palette window, the menu's first item.
    PaletteWindowService& window_;
};

} // namespace brillor
