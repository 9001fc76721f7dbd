/*
 * Fills the Palettes menu from the model and turns its picks into calls on the model or the
 * palette window. Each opening runs rebuild, which discards the old entries and adds the new ones,
 * raising typeFilled after each type's presets and filled at the very end. A subscriber's commands
 * appear from the next rebuild after it subscribes.
 */
#include "ui/palettes/PalettesMenu.h"

#include "engine/core/Prompter.h"
#include "engine/show/PaletteWindowService.h"
#include "engine/palettes/PresetMenuModel.h"


namespace brillor {

PalettesMenu::PalettesMenu(PresetMenuModel& model, PaletteWindowService& window, Prompter& prompter, QWidget* parent)
    : QMenu(QStringLiteral("Palettes"), parent), model_(model), prompter_(prompter), window_(window)
{
    setObjectName(QStringLiteral("mnuPalettes"));
    connect(this, &QMenu::aboutToShow, this, &PalettesMenu::rebuild);
    rebuild();
}

void PalettesMenu::rebuild()
{
    // Submenus are children of this menu and survive clear(), which removes only their actions.
    // They are collected beforehand and deleted afterwards; otherwise they would pile up with each
    // opening, and typeMenu could find a stale one.
    const QList<QMenu*> old = findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly);
    clear();
    qDeleteAll(old);
    QAction* window = addAction(QStringLiteral("Control Palette"));
    window->setObjectName(QStringLiteral("mnuControlPalette"));
    connect(window, &QAction::triggered, this, [this] { window_.showPalettes(); });
    addSeparator();
    for (const PresetMenuType& type : model_.types()) {
        const QString typeName = QString::fromStdString(type.type);
        QMenu* sub = addMenu(typeName);
        sub->setObjectName(QStringLiteral("mnuPalettes") + typeName);
        std::vector<std::string> names;
        for (const PresetMenuItem& item : type.items) {
            QAction* action = sub->addAction(QString::fromStdString(item.caption));
            // Type and name are captured by value, because the action outlives the loop's
            // references.
            connect(action, &QAction::triggered, this,
                    [this, t = type.type, n = item.name] { model_.applyPreset(t, n); });
            names.push_back(item.name);
        }
        typeFilled.raise(*sub, type.type, names);
    }
    addSeparator();
    QAction* colour = addAction(QStringLiteral("Pick Colour…"));
    colour->setObjectName(QStringLiteral("mnuPickColour"));
    connect(colour, &QAction::triggered, this, &PalettesMenu::pickColour);
    QAction* fine = addAction(QStringLiteral("Fine Adjust Last Preset…"));
    fine->setObjectName(QStringLiteral("mnuFineAdjust"));
    fine->setEnabled(model_.fineAdjustRange().has_value());
    connect(fine, &QAction::triggered, this, &PalettesMenu::fineAdjust);
    filled.raise(*this);
}

QMenu* PalettesMenu::typeMenu(const QString& type) const
{
    // Relies on the object name given in rebuild: "Color" is looked up as "mnuPalettesColor".
    return findChild<QMenu*>(QStringLiteral("mnuPalettes") + type, Qt::FindDirectChildrenOnly);
}

void PalettesMenu::pickColour()
{
    // A cancelled choice falls back to the last colour, which is then applied again.
    const int32_t colour = prompter_.chooseColour("Pick Colour", model_.lastColour()).value_or(model_.lastColour());
    model_.applyColour(colour);
}

void PalettesMenu::fineAdjust()
{
    // The menu item is disabled without a range, but this method can also be called directly, so
    // the range is checked again. When no number is entered, the preset stays as it is.
    const std::optional<clsMinMax> range = model_.fineAdjustRange();
    if (!range)
        return;
    if (const std::optional<int32_t> value =
            prompter_.inputNumber(model_.lastPresetCaption(), "Fine Adjust", range->min(), range->min(), range->MAX()))
        model_.fineAdjust(*value);
}

} // namespace brillor
