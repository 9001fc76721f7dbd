/*
 * Turns plain item records into a QMenu. fixturePopupItems() asks the commands for the present
 * layers and ticks and lists the records in menu order; buildFixturePopup() passes them to
 * addItems(), which calls itself for submenus and ties each action to its callback. Layers and
 * ticks are read once, while the records are made, so a menu shows the state of that moment and a
 * later state needs a new menu. The callbacks hold the commands by reference and reach them only
 * when an item is chosen.
 */
#include "ui/patch/FixturePopup.h"

#include <QMenu>

namespace brillor {

namespace {

void addItems(QMenu& menu, const std::vector<FixturePopupItem>& items)
{
    for (const FixturePopupItem& item : items) {
        // Tested ahead of the submenu branch, so a separator can stand before a submenu as well as
        // before a plain item.
        if (item.separatorBefore)
            menu.addSeparator();
        // Having entries is what makes a record a submenu. One whose entries are empty is added as
        // an ordinary action, and its empty callback is caught by the test in the handler below.
        if (!item.submenu.empty()) {
            QMenu* sub = menu.addMenu(item.caption);
            sub->setObjectName(item.objectName);
            addItems(*sub, item.submenu);
            continue;
        }
        QAction* action = menu.addAction(item.caption);
        action->setObjectName(item.objectName);
        action->setCheckable(item.checkable);
        // Only a checkable action can show a tick, so checkable is set first. Setting the tick
        // emits toggled and not triggered, so building a menu runs no command.
        action->setChecked(item.checked);
        // Copied into the handler because the records are a temporary in buildFixturePopup() and
        // are gone before the menu is used. It may be empty, and calling an empty std::function
        // throws, hence the test before the call.
        const auto run = item.run;
        QObject::connect(action, &QAction::triggered, &menu, [run] {
            if (run)
                run();
        });
    }
}

FixturePopupItem item(const QString& caption, const QString& name, std::function<void()> run, bool checkable = false,
                      bool checked = false)
{
    FixturePopupItem i;
    i.caption = caption;
    i.objectName = name;
    i.run = std::move(run);
    i.checkable = checkable;
    i.checked = checked;
    return i;
}

FixturePopupItem submenu(const QString& caption, const QString& name, std::vector<FixturePopupItem> items)
{
    // No callback is given: addItems() does not read it for a record that has entries.
    FixturePopupItem i = item(caption, name, {});
    i.submenu = std::move(items);
    return i;
}

} // namespace

std::vector<FixturePopupItem> fixturePopupItems(FixturePopupCommands& c, bool matrixPixel)
{
    std::vector<FixturePopupItem> items;
    // Stands first when present; otherwise the menu starts with the removal of the selected
    // fixtures.
    if (matrixPixel)
        items.push_back(item(QStringLiteral("Remove This MATRIX"), QStringLiteral("clkDeleteMatrix"),
                             [&c] { c.ClkDeleteMatrix_Click(); }));
    items.push_back(item(QStringLiteral("Remove Currently Selected Fixture(s)"), QStringLiteral("removefixture"),
                         [&c] { c.removefixture_Click(); }));
    items.push_back(item(QStringLiteral("Rename Fixture"), QStringLiteral("renamefixture"), [&c] { c.renamefixture_Click(); }));

    std::vector<FixturePopupItem> views;
    const std::vector<std::string> layers = c.layerItems();
    // The index only keeps the object names apart (clkLayerList0, clkLayerList1 and so on). The
    // command gets the caption, so it does not depend on an entry's position.
    for (std::size_t k = 0; k < layers.size(); ++k) {
        const std::string caption = layers[k];
        // The caption is captured by value because the layer list ends with this function, while
        // the handler runs later. The commands are captured by reference and must still stand
        // then.
        views.push_back(item(QString::fromStdString(caption), QStringLiteral("clkLayerList%1").arg(k),
                             [&c, caption] { c.clkLayerList(caption); }, true, c.layerChecked(caption)));
    }
    items.push_back(submenu(QStringLiteral("Change Fixture View/Layer"), QStringLiteral("clkLayer"), std::move(views)));

    // Held in a variable because item() takes no separator argument; the solo, Groups and Copy
    // records below are set up the same way.
    FixturePopupItem start = item(QStringLiteral("View/Edit Start Channel"), QStringLiteral("clkeditFixtureproperties"),
                                  [&c] { c.clkeditFixtureproperties_Click(); });
    start.separatorBefore = true;
    items.push_back(start);
    items.push_back(item(QStringLiteral("Edit Fixture Definition"), QStringLiteral("clkEditFixtureDefinition"),
                         [&c] { c.clkEditFixtureDefinition_Click(); }));
    items.push_back(item(QStringLiteral("Strobe Settings"), QStringLiteral("clkViewStrobeSettings"),
                         [&c] { c.clkViewStrobeSettings_Click(); }));
    items.push_back(item(QStringLiteral("Change Text BackColor"), QStringLiteral("clkChangeTextBackColor"),
                         [&c] { c.clkChangeTextBackColor_Click(); }));
    // Qt flips the tick itself when the item is clicked. The next popup does not rely on that,
    // since it asks soloTicked() afresh.
    FixturePopupItem solo = item(QStringLiteral("SOLO/Spotlight Mode"), QStringLiteral("spotlightModeClick"),
                                 [&c] { c.spotlightModeClick_Click(); }, true, c.soloTicked());
    solo.separatorBefore = true;
    items.push_back(solo);
    items.push_back(item(QStringLiteral("View Properties for Current Channel"), QStringLiteral("clkViewProps"),
                         [&c] { c.clkViewProps_Click(); }));

    FixturePopupItem groups = submenu(
        QStringLiteral("Groups"), QStringLiteral("mnuGroups"),
        {item(QStringLiteral("Create New Group"), QStringLiteral("creategroup"), [&c] { c.creategroup_Click(); }),
         item(QStringLiteral("Edit Existing Group"), QStringLiteral("editexistgroup"), [&c] { c.editexistgroup_Click(); }),
         item(QStringLiteral("Save Changes to Group"), QStringLiteral("savechagestogroup"),
              [&c] { c.savechagestogroup_Click(); }),
         item(QStringLiteral("Delete Group"), QStringLiteral("deletegroupclick"), [&c] { c.deletegroupclick_Click(); })});
    groups.separatorBefore = true;
    items.push_back(groups);

    FixturePopupItem copy = submenu(
        QStringLiteral("Copy"), QStringLiteral("mnuCopy"),
        {item(QStringLiteral("Copy Fixture Scene"), QStringLiteral("copyfixturescene"), [&c] { c.copyfixturescene_Click(); }),
         item(QStringLiteral("Copy Fixture Sequence"), QStringLiteral("copyfixturesequence"),
              [&c] { c.copyfixturesequence_Click(); })});
    copy.separatorBefore = true;
    items.push_back(copy);
    // It has no separator of its own, so Paste stays in one block with Copy. The doubled ampersand
    // shows as a single one, "Pan&Tilt"; a lone one would be taken by Qt as the mark of a keyboard
    // shortcut.
    items.push_back(submenu(
        QStringLiteral("Paste"), QStringLiteral("mnuPaste"),
        {item(QStringLiteral("Paste Fixture Scene"), QStringLiteral("pastefixturescene"), [&c] { c.pastefixturescene_Click(); }),
         item(QStringLiteral("Paste Fixture Scene w/o Pan&&Tilt"), QStringLiteral("pastefixscenewopanandtilt"),
              [&c] { c.pastefixscenewopanandtilt_Click(); }),
         item(QStringLiteral("Paste Fixture Sequence"), QStringLiteral("pastefixturesequence"),
              [&c] { c.pastefixturesequence_Click(); }),
         item(QStringLiteral("Paste Fixture Sequence w/o Pan/Tilt"), QStringLiteral("pastefixseqwopanandtilt"),
              [&c] { c.pastefixseqwopanandtilt_Click(); })}));
    return items;
}

QMenu* buildFixturePopup(FixturePopupCommands& commands, bool matrixPixel, QWidget* parent)
{
    // A parent also deletes the menu when it goes itself; with a null parent, only the caller can.
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("editfixture"));
    menu->setTitle(QStringLiteral("Edit Current Fixture"));
    addItems(*menu, fixturePopupItems(commands, matrixPixel));
    return menu;
}

} // namespace brillor
