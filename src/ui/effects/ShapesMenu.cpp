/*
 * Builds the "Shapes" menu and places it in the bar; its handlers hold references to the shape
 * library and the shape files, so both must outlive the menu.
 */
#include "ui/effects/ShapesMenu.h"

#include "engine/effects/ShapeApply.h"
#include "ui/effects/ShapeLibraryWindow.h"

#include <QMenu>
#include <QMenuBar>

namespace brillor {

QMenu* addShapesMenu(QMenuBar& bar, QMenu* after, ShapeLibraryWindow& library, ShapeApply& shapeFiles)
{
    auto* menu = new QMenu(QStringLiteral("Shapes"), &bar);
    menu->setObjectName(QStringLiteral("shapegen"));
    QAction* a = menu->addAction(QStringLiteral("Apply saved shape to Selected fixtures ( start at current step )"));
    a->setObjectName(QStringLiteral("applysavedshapecurrent"));
    QObject::connect(a, &QAction::triggered, menu, [&library] { library.open(false); });
    a = menu->addAction(QStringLiteral("Apply saved shape to Selected Fixtures ( append to last step )"));
    a->setObjectName(QStringLiteral("applysavedshape"));
    QObject::connect(a, &QAction::triggered, menu, [&library] { library.open(true); });
    a = menu->addAction(QStringLiteral("Save current fixtures shape"));
    a->setObjectName(QStringLiteral("savecurrentshape"));
    QObject::connect(a, &QAction::triggered, menu, [&shapeFiles] { shapeFiles.saveCurrentShapeFunction({}); });
    a = menu->addAction(QStringLiteral("Display Sequence shape of Current Fixture"));
    a->setObjectName(QStringLiteral("showcurrentshape"));
    // Stays greyed out, with no handler connected.
    a->setEnabled(false);
    const QList<QAction*> actions = bar.actions();
    // insertMenu() puts a menu before the action it is given, so the action following `after` is
    // passed: with `after` at index 2 of 5, the new menu goes before index 3. A menu that is not
    // in the bar gives -1 and is treated like null.
    const qsizetype at = after ? actions.indexOf(after->menuAction()) : -1;
    if (at >= 0 && at + 1 < actions.size())
        bar.insertMenu(actions[at + 1], menu);
    else
        bar.addMenu(menu);
    return menu;
}

} // namespace brillor
