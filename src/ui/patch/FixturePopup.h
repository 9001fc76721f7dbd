#pragma once
// The fixture popup "Edit Current Fixture" that a right press on a tile opens: removing,
// renaming, the view, the start channel, the profile, strobe settings, the solo mode, the
// channel properties and the groups. Every item is listed in fixturePopupItems, the one
// place that builds the menu, so more items join there.

#include <QString>

#include <functional>
#include <string>
#include <vector>

class QMenu;
class QWidget;

namespace brillor {

// What the popup's items do, answered by whoever opens it.
class FixturePopupCommands {
public:
    virtual ~FixturePopupCommands() = default;
    virtual void removefixture_Click() = 0;
    virtual void ClkDeleteMatrix_Click() = 0;
    virtual void renamefixture_Click() = 0;
    virtual void clkeditFixtureproperties_Click() = 0; // "View/Edit Start Channel"
    virtual void clkEditFixtureDefinition_Click() = 0;
    virtual void clkViewStrobeSettings_Click() = 0;
    virtual void clkChangeTextBackColor_Click() = 0;
    // The solo command of the programming window; the item is ticked by soloTicked.
    virtual void spotlightModeClick_Click() = 0;
    virtual bool soloTicked() = 0;
    virtual void clkViewProps_Click() = 0; // "View Properties for Current Channel"
    // "Change Fixture View/Layer".
    virtual std::vector<std::string> layerItems() = 0;
    virtual bool layerChecked(const std::string& caption) = 0;
    virtual void clkLayerList(const std::string& caption) = 0;
    // "Groups".
    virtual void creategroup_Click() = 0;
    virtual void editexistgroup_Click() = 0;
    virtual void savechagestogroup_Click() = 0;
    virtual void deletegroupclick_Click() = 0;
    // "Copy" and "Paste": one fixture's look or sequence column onto another of its type.
    virtual void copyfixturescene_Click() = 0;
    virtual void copyfixturesequence_Click() = 0;
    virtual void pastefixturescene_Click() = 0;
    virtual void pastefixscenewopanandtilt_Click() = 0;
    virtual void pastefixturesequence_Click() = 0;
    virtual void pastefixseqwopanandtilt_Click() = 0;
};

struct FixturePopupItem {
    QString caption;
    QString objectName;
    std::function<void()> run;
    bool checkable = false;
    bool checked = false;
    // Items of a submenu of this caption (run is then not used).
    std::vector<FixturePopupItem> submenu;
    bool separatorBefore = false;
};

// The items as the popup opens now; matrixPixel shows "Remove This MATRIX". The items call
// `commands`, which must outlive them.
std::vector<FixturePopupItem> fixturePopupItems(FixturePopupCommands& commands, bool matrixPixel);

// The menu of those items (the caller owns it; `commands` must outlive it).
QMenu* buildFixturePopup(FixturePopupCommands& commands, bool matrixPixel, QWidget* parent);

} // namespace brillor
