/*
 * Adds the preset commands to the Palettes menu through its two notices. Each type's submenu gets
 * an entry for adding a preset and a nested menu for updating one; the end of the menu gets the
 * regeneration, sequence and data list entries. A rebuild discards these actions with the rest of
 * the menu, so the handlers make them anew each time.
 */
#include "ui/palettes/PresetMenuEntries.h"

#include "ui/palettes/AddPresetWindow.h"
#include "ui/palettes/PaletteRegenerationView.h"
#include "ui/palettes/PalettesMenu.h"
#include "ui/palettes/PresetDataView.h"
#include "ui/palettes/frmShowPresetData.h"

#include <QAction>
#include <QMenu>

namespace brillor {

PresetMenuEntries::PresetMenuEntries(PalettesMenu& menu, AddPresetWindow& add, PaletteRegenerationView& regeneration,
                                     PresetDataView& data, AssignedSequencesRefresh& sequences)
{
    // The actions keep references to the objects they call, so those must live as long as the menu
    // can trigger them.
    typeFilled_ = menu.typeFilled.subscribe(
        [&add](QMenu& sub, const std::string& type, const std::vector<std::string>& presets) {
            sub.addSeparator();
            QAction* a = sub.addAction(QStringLiteral("Add Preset on Current Palette From CURRENT Look"));
            a->setObjectName(QStringLiteral("clkAddPreset"));
            // One past the presets already there: a type with 5 presets passes 6 to openForAdd.
            const auto count = static_cast<int32_t>(presets.size()) + 1;
            // Type and count are copied into the action, which is triggered long after the
            // notice's arguments are gone.
            QObject::connect(a, &QAction::triggered, &sub, [&add, type, count] { add.openForAdd(type, count); });
            QMenu* update = sub.addMenu(QStringLiteral("Update / Save Preset USING Current Look"));
            update->setObjectName(QStringLiteral("clkPresetCurrentLook"));
            for (const std::string& name : presets) {
                QAction* item = update->addAction(QString::fromStdString(name));
                QObject::connect(item, &QAction::triggered, update,
                                 [&add, type, name] { add.openForUpdate(type, name); });
            }
        });
    filled_ = menu.filled.subscribe([&regeneration, &data, &sequences](QMenu& m) {
        m.addSeparator();
        QAction* regen = m.addAction(QStringLiteral("Re-Generate Palette Files…"));
        regen->setObjectName(QStringLiteral("clkCreatePalettesFiles"));
        QObject::connect(regen, &QAction::triggered, &m, [&regeneration] { regeneration.askAndRegenerate(); });
        QAction* rebuild =
            m.addAction(QStringLiteral("Re-Create all assigned Sequences With updated Palete Preset information"));
        rebuild->setObjectName(QStringLiteral("updateSequences"));
        QObject::connect(rebuild, &QAction::triggered, &m, [&sequences] { sequences.updateSequences(); });
        QAction* list = m.addAction(QStringLiteral("Show Preset Data List"));
        list->setObjectName(QStringLiteral("clkShowPresetDataList"));
        list->setCheckable(true);
        // The tick is set from the list's state at this rebuild; as the menu rebuilds on each
        // opening, it is current when seen.
        list->setChecked(data.isVisible());
        QObject::connect(list, &QAction::triggered, &m, [&data] { data.toggleList(); });
    });
    // Has to follow both subscriptions: the menu filled itself in its own constructor, before
    // these handlers listened, and this second filling brings their entries in.
    menu.rebuild();
}

} // namespace brillor
