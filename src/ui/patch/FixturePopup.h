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

struct FixturePopupCommands {
    std::function<void()> removefixture_Click;
    std::function<void()> ClkDeleteMatrix_Click;
    std::function<void()> renamefixture_Click;
    std::function<void()> clkeditFixtureproperties_Click;  // "View/Edit Start Channel"
    std::function<void()> clkEditFixtureDefinition_Click;
    std::function<void()> clkViewStrobeSettings_Click;
    std::function<void()> clkChangeTextBackColor_Click;
    // The solo command of the programming window; the item is ticked by soloTicked.
    std::function<void()> spotlightModeClick_Click;
    std::function<bool()> soloTicked;
    std::function<void()> clkViewProps_Click;              // "View Properties for Current Channel"
    // "Change Fixture View/Layer".
    std::function<std::vector<std::string>()> layerItems;
    std::function<bool(const std::string&)> layerChecked;
    std::function<void(const std::string&)> clkLayerList;
    // "Groups".
    std::function<void()> creategroup_Click;
    std::function<void()> editexistgroup_Click;
    std::function<void()> savechagestogroup_Click;
    std::function<void()> deletegroupclick_Click;
    // "Copy" and "Paste": one fixture's look or sequence column onto another of its type.
    std::function<void()> copyfixturescene_Click;
    std::function<void()> copyfixturesequence_Click;
    std::function<void()> pastefixturescene_Click;
    std::function<void()> pastefixscenewopanandtilt_Click;
    std::function<void()> pastefixturesequence_Click;
    std::function<void()> pastefixseqwopanandtilt_Click;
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

// The items as the popup opens now; matrixPixel shows "Remove This MATRIX".
std::vector<FixturePopupItem> fixturePopupItems(const FixturePopupCommands& commands, bool matrixPixel);

// The menu of those items (the caller owns it).
QMenu* buildFixturePopup(const FixturePopupCommands& commands, bool matrixPixel, QWidget* parent);

} // namespace brillor
