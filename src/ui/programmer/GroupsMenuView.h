#pragma once
// The Groups menu on screen: a popup menu "Groups" built from the GroupsMenu model each
// time it pops, one checkable item per model item; choosing an item runs the model's pick.
// Popped by a right press on the empty stage and on the Fixture List.

#include <QPoint>

#include <functional>

class QAction;
class QMenu;
class QWidget;

namespace brillor {

class GroupsMenu;

class GroupsMenuView {
public:
    explicit GroupsMenuView(GroupsMenu& model) : model_(model) {}

    // Pops the menu at a screen position and runs the pick; answers the picked index, or -1
    // when the menu was dismissed.
    int popup(const QPoint& globalPos, QWidget* parent = nullptr);
    // The menu's items as the model holds them (filled into a fresh menu).
    void fill(QMenu& menu) const;
    // Tests choose here instead of the operator: given the filled menu, the action chosen
    // (null: dismissed).
    std::function<QAction*(QMenu&)> choice;

private:
    GroupsMenu& model_;
};

} // namespace brillor
