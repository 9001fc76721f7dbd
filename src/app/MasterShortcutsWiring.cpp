#include "MasterShortcutsWiring.h"

#include "engine/Context.h"
#include "engine/remote/MasterShortcutsModel.h"
#include "ui/core/WindowFactories.h"
#include "ui/mainwindow/frmPlayBackManager.h"
#include "ui/remote/Shortcuts.h"
#include "ui/remote/ShortcutsDefined.h"
#include "ui/show/MainWindowShowHooks.h"
#include "ui/show/ShowMenus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace brillor {

MasterShortcutsWiring::MasterShortcutsWiring(MasterShortcutsParts parts) : p_(std::move(parts))
{
    // Clearing or loading a show: the panel goes and its buttons follow the new list.
    showClosing_ = p_.hooks.showClosing.subscribe([this] {
        if (panel_)
            panel_->hide();
        p_.model.load();
    });
}

MasterShortcutsWiring::~MasterShortcutsWiring()
{
    delete panel_;
    delete keyList_;
}

void MasterShortcutsWiring::install(WindowFactories& windows)
{
    toolsEntry_ = fillToolsEntry(p_.window, "clkMasterShortcuts", [this] { openShortcuts(); });
    if (auto* help = p_.window.menuBar()->findChild<QMenu*>(QStringLiteral("mnuHelp"))) {
        QAction* keys = help->addAction(QStringLiteral("Shortcuts Defined"));
        keys->setObjectName(QStringLiteral("clkShortcutsDefined"));
        QObject::connect(keys, &QAction::triggered, keys, [this] { openShortcutsDefined(); });
    }
    windows.add("master-shortcuts", [this] { return openShortcuts(); });
    windows.add("shortcuts-defined", [this] { return openShortcutsDefined(); });
}

Shortcuts* MasterShortcutsWiring::openShortcuts()
{
    if (!panel_) {
        panel_ = new Shortcuts(p_.model, p_.ctx.programFolder, p_.placementStore, &p_.window);
        panel_->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    p_.model.load();
    panel_->show();
    panel_->raise();
    p_.ctx.settings.setText("Windows", "Shortcuts", "True");
    return panel_;
}

ShortcutsDefined* MasterShortcutsWiring::openShortcutsDefined()
{
    delete keyList_;
    keyList_ = new ShortcutsDefined(p_.placementStore, &p_.window);
    keyList_->setAttribute(Qt::WA_DeleteOnClose);
    keyList_->show();
    keyList_->raise();
    return keyList_;
}

} // namespace brillor
