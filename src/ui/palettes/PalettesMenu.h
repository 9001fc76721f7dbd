#pragma once
// Tools ▸ "Palettes": "Control Palette" (the palette window) first, then the presets of the show's palette set, one submenu per palette type,
// rebuilt each time the menu opens; "Pick Colour…" and "Fine Adjust Last Preset…" below
// them. Captions, order, enabling and the last preset all come from the model.

#include "engine/core/Notice.h"

#include <QMenu>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace brillor {

class PaletteWindowPort;
class PresetMenuModel;

class PalettesMenu : public QMenu {
public:
    // How the operator is asked; unset, the usual dialogs.
    struct Asks {
        // A colour (red in the low byte), starting from initial; none when cancelled.
        std::function<std::optional<int32_t>(int32_t initial)> colour;
        // A value from min to max, starting from min; none when cancelled.
        std::function<std::optional<int32_t>(const QString& preset, int32_t min, int32_t max)> value;
    };

    PalettesMenu(PresetMenuModel& model, PaletteWindowPort& window, Asks given, QWidget* parent);

    // Fills the menu from the model (done again on every opening).
    void rebuild();
    // The submenu of a palette type ("Color"); null when the type holds no presets.
    QMenu* typeMenu(const QString& type) const;

    void pickColour();
    void fineAdjust();

    // Tests script the operator's answers here.
    Asks asks;
    // Raised on every rebuild so that other windows add their commands: at the end of a
    // type's submenu (with the names of its presets), and at the end of the menu.
    Notice<QMenu&, const std::string&, const std::vector<std::string>&> typeFilled;
    Notice<QMenu&> filled;

private:
    PresetMenuModel& model_;
    // The palette window, the menu's first item.
    PaletteWindowPort& window_;
};

} // namespace brillor
