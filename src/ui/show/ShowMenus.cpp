#include "ui/show/ShowMenus.h"

#include "ui/show/WidgetUserModeControls.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <functional>
#include <stdexcept>

namespace brillor {
namespace {

QAction* addItem(QMenu& menu, const QString& caption, const char* name, const std::function<void()>& command,
                 bool locked)
{
    QAction* action = menu.addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    if (locked)
        action->setProperty(kSwitchedByUserMode, true);
    QObject::connect(action, &QAction::triggered, action, [command] {
        if (command)
            command();
    });
    return action;
}

} // namespace

void addShowMenus(QMainWindow& window, ShowMenuCommands& commands)
{
    QMenuBar* bar = window.menuBar();
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    addItem(*file, QStringLiteral("Load Show\u2026"), "LOADCONFIG", [&commands] { commands.loadShow(); }, true);
    addItem(*file, QStringLiteral("Save Show"), "saveShow", [&commands] { commands.saveShow(); }, true);
    addItem(*file, QStringLiteral("Save Show As\u2026"), "saveShowAs", [&commands] { commands.saveShowAs(); }, true);
    file->addSeparator();
    addItem(*file, QStringLiteral("New Show"), "clearall", [&commands] { commands.newShow(); }, true);
    addItem(*file, QStringLiteral("Clear Show"), "clearShow", [&commands] { commands.clearShow(); }, true);
    file->addSeparator();
    addItem(*file, QStringLiteral("Quit"), "quit", [&commands] { commands.quit(); }, false);

    QMenu* fixture = bar->addMenu(QStringLiteral("F&ixture"));
    fixture->setObjectName(QStringLiteral("mnuFixture"));
    addItem(*fixture, QStringLiteral("Rename Fixture\u2026"), "RenameFixture",
            [&commands] { commands.renameFixture(); }, false);

    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    addItem(*help, QStringLiteral("About"), "about", [&commands] { commands.about(); }, false);
}

QMenu* toolsMenu(QMainWindow& window)
{
    QMenuBar* bar = window.menuBar();
    if (auto* existing = bar->findChild<QMenu*>(QStringLiteral("toolsMenu")))
        return existing;
    auto* tools = new QMenu(QStringLiteral("&Tools"), bar);
    tools->setObjectName(QStringLiteral("toolsMenu"));
    QAction* help = nullptr;
    for (QAction* action : bar->actions())
        if (action->menu() && action->menu()->objectName() == QLatin1String("mnuHelp"))
            help = action;
    bar->insertMenu(help, tools);
    return tools;
}

namespace {

std::size_t toolsRank(const QString& objectName)
{
    for (std::size_t i = 0; i < kToolsMenuOrder.size(); ++i)
        if (objectName == QLatin1String(kToolsMenuOrder[i]))
            return i;
    throw std::logic_error("\"Tools\" has no place for " + objectName.toStdString());
}

// The entry of "Tools" that an entry of the given rank goes before; null: at the end.
QAction* toolsSuccessor(QMenu& tools, std::size_t rank)
{
    for (QAction* a : tools.actions()) {
        if (a->isSeparator())
            continue;
        const QString name = a->menu() ? a->menu()->objectName() : a->objectName();
        if (toolsRank(name) > rank)
            return a;
    }
    return nullptr;
}

} // namespace

QAction* toolsMenuEntry(QMainWindow& window, const char* objectName, const QString& caption)
{
    QMenu* tools = toolsMenu(window);
    const QString name = QString::fromLatin1(objectName);
    if (auto* existing = tools->findChild<QAction*>(name, Qt::FindDirectChildrenOnly))
        return existing;
    auto* action = new QAction(caption, tools);
    action->setObjectName(name);
    tools->insertAction(toolsSuccessor(*tools, toolsRank(name)), action);
    return action;
}

void toolsMenuSubmenu(QMainWindow& window, QMenu* submenu)
{
    QMenu* tools = toolsMenu(window);
    tools->insertMenu(toolsSuccessor(*tools, toolsRank(submenu->objectName())), submenu);
}

} // namespace brillor
