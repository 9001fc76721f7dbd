/*
 * Builds the menu bar's fixed menus and the Tools menu, whose entries exist before anything
 * answers them. addShowMenus binds each item at once to a call on the given commands; a Tools
 * entry instead carries a child object holding a replaceable command or submenu. toolsMenu makes
 * its menu on the first call, and the fill and query functions go through it, so areas can fill
 * entries in any order. Help is looked for only at that first call, so addShowMenus has to run
 * earlier for Tools to stand directly before Help.
 */
#include "ui/show/ShowMenus.h"

#include "ui/show/WidgetUserModeControls.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include <functional>
#include <memory>
#include <stdexcept>

namespace brillor {
namespace {

QAction* addItem(QMenu& menu, const QString& caption, const char* name, const std::function<void()>& command,
                 bool locked)
{
    QAction* action = menu.addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    // Marks the item for the user-mode lock; items without the property are left unmarked, as Quit
    // is.
    if (locked)
        action->setProperty(kSwitchedByUserMode, true);
    QObject::connect(action, &QAction::triggered, action, [command] {
        if (command)
            command();
    });
    return action;
}

// Menus are named and later found through this one function, so addShowMenus, showMenu and
// toolsMenu agree on the names.
QString objectNameOf(ShowMenu which)
{
    switch (which) {
    case ShowMenu::File: return QStringLiteral("mnuFile");
    case ShowMenu::Fixture: return QStringLiteral("mnuFixture");
    case ShowMenu::Help: break;
    }
    return QStringLiteral("mnuHelp");
}

} // namespace

QMenu* showMenu(const QMenuBar& bar, ShowMenu which)
{
    // The bar is the parent of the menus it adds, so a search of direct children finds them and
    // skips submenus deeper down.
    return bar.findChild<QMenu*>(objectNameOf(which), Qt::FindDirectChildrenOnly);
}

void addShowMenus(QMainWindow& window, ShowMenuCommands& commands)
{
    QMenuBar* bar = window.menuBar();
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(objectNameOf(ShowMenu::File));
    addItem(*file, QStringLiteral("Load Show\u2026"), "LOADCONFIG", [&commands] { commands.loadShow(); }, true);
    addItem(*file, QStringLiteral("Save Show"), "saveShow", [&commands] { commands.saveShow(); }, true);
    addItem(*file, QStringLiteral("Save Show As\u2026"), "saveShowAs", [&commands] { commands.saveShowAs(); }, true);
    file->addSeparator();
    addItem(*file, QStringLiteral("New Show"), "clearall", [&commands] { commands.newShow(); }, true);
    addItem(*file, QStringLiteral("Clear Show"), "clearShow", [&commands] { commands.clearShow(); }, true);
    file->addSeparator();
    addItem(*file, QStringLiteral("Quit"), "quit", [&commands] { commands.quit(); }, false);

    QMenu* fixture = bar->addMenu(QStringLiteral("F&ixture"));
    fixture->setObjectName(objectNameOf(ShowMenu::Fixture));
    addItem(*fixture, QStringLiteral("Rename Fixture\u2026"), "RenameFixture",
            [&commands] { commands.renameFixture(); }, false);

    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    help->setObjectName(objectNameOf(ShowMenu::Help));
    addItem(*help, QStringLiteral("About"), "about", [&commands] { commands.about(); }, false);
}

namespace {

// What an entry of "Tools" runs (or the submenu it shows), and while when: the flag its
// filler's token clears.
class ToolsEntryCommand : public QObject {
public:
    // The action owns this object, so it needs no delete and goes when the entry goes.
    explicit ToolsEntryCommand(QAction& action) : QObject(&action), action_(action)
    {
        setObjectName(QStringLiteral("toolsEntryCommand"));
        connect(&action, &QAction::triggered, this, [this] {
            if (filled() && command_)
                command_();
        });
    }
    Subscription fill(std::function<void()> command)
    {
        // Every fill makes a new flag. If one area fills the entry, a second fills it again and
        // the first token then goes, only the old flag is cleared and the second command still
        // runs.
        active_ = std::make_shared<bool>(true);
        command_ = std::move(command);
        return Subscription(active_);
    }
    // The submenu goes with its area; the entry's hold on it is a guarded pointer.
    Subscription fill(QMenu& submenu)
    {
        active_ = std::make_shared<bool>(true);
        submenu_ = &submenu;
        action_.setMenu(&submenu);
        return Subscription(active_);
    }
    // An empty command does not count as filled, nor does a submenu that has been destroyed, even
    // while the token lives.
    bool filled() const { return active_ && *active_ && (command_ || submenu_); }

private:
    QAction& action_;
    std::shared_ptr<bool> active_;
    std::function<void()> command_;
    QPointer<QMenu> submenu_;
};

ToolsEntryCommand* commandOf(QAction& entry)
{
    return entry.findChild<ToolsEntryCommand*>(QStringLiteral("toolsEntryCommand"), Qt::FindDirectChildrenOnly);
}

} // namespace

QMenu* toolsMenu(QMainWindow& window)
{
    QMenuBar* bar = window.menuBar();
    if (auto* existing = bar->findChild<QMenu*>(QStringLiteral("toolsMenu")))
        return existing;
    auto* tools = new QMenu(QStringLiteral("&Tools"), bar);
    tools->setObjectName(QStringLiteral("toolsMenu"));
    for (const ToolsMenuItem& item : kToolsMenuItems) {
        // Being a child of the menu is what lets toolsMenuEntry find the action by name.
        auto* action = new QAction(QString::fromUtf8(item.caption), tools);
        action->setObjectName(QString::fromLatin1(item.objectName));
        if (item.locked)
            action->setProperty(kSwitchedByUserMode, true);
        // Made for every entry here, which is why commandOf's result can be used without a null
        // check for entries of the table.
        new ToolsEntryCommand(*action);
        tools->addAction(action);
    }
    QAction* help = nullptr;
    for (QAction* action : bar->actions())
        if (action->menu() && action->menu()->objectName() == objectNameOf(ShowMenu::Help))
            help = action;
    // With a null action insertMenu appends, so a bar without Help gets Tools at its end.
    bar->insertMenu(help, tools);
    return tools;
}

QAction* toolsMenuEntry(QMainWindow& window, const char* objectName)
{
    QMenu* tools = toolsMenu(window);
    const QString name = QString::fromLatin1(objectName);
    if (auto* entry = tools->findChild<QAction*>(name, Qt::FindDirectChildrenOnly))
        return entry;
    throw std::logic_error("\"Tools\" has no entry " + name.toStdString());
}

Subscription fillToolsEntry(QMainWindow& window, const char* objectName, std::function<void()> command)
{
    // This may be the call that creates the Tools menu; a name outside the table throws before
    // anything is filled.
    return commandOf(*toolsMenuEntry(window, objectName))->fill(std::move(command));
}

Subscription fillToolsSubmenu(QMainWindow& window, const char* objectName, QMenu& submenu)
{
    return commandOf(*toolsMenuEntry(window, objectName))->fill(submenu);
}

bool toolsEntryFilled(QMainWindow& window, const char* objectName)
{
    return commandOf(*toolsMenuEntry(window, objectName))->filled();
}

} // namespace brillor
