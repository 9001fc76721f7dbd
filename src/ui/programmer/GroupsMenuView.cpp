/*
 * Fills a popup from the groups model, carries the model index in each action's data, and passes
 * the chosen index back to the model.
 */
#include "ui/programmer/GroupsMenuView.h"

#include "engine/programmer/GroupsMenu.h"

#include <QAction>
#include <QMenu>

namespace brillor {

void GroupsMenuView::fill(QMenu& menu) const
{
    menu.setTitle(QStringLiteral("Groups"));
    for (const GroupsMenu::Item& item : model_.items()) {
        // A group name may hold '&': it is shown as typed, not as a shortcut mark.
        QString caption = QString::fromStdString(item.caption);
        // Qt shows a doubled ampersand as one, so "A&B" becomes "A&&B" and reads "A&B".
        caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* action = menu.addAction(caption);
        action->setData(item.index);
        // Item 0 gets no check mark.
        action->setCheckable(item.index != 0);
        action->setChecked(item.checked);
    }
}

int GroupsMenuView::popup(const QPoint& globalPos, QWidget* parent)
{
    QMenu menu(parent);
    fill(menu);
    QAction* chosen = choice ? choice(menu) : menu.exec(globalPos);
    // Dismissal leaves the model untouched.
    if (!chosen)
        return -1;
    const int index = chosen->data().toInt();
    model_.selectgroup_Click(index);
    return index;
}

} // namespace brillor
