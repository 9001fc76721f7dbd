/*
 * Manages the MASTER Shortcuts panel, the key list window and the Help menu entry, holding them by
 * QPointer because their Qt parents may destroy them first. The panel is built on first use and
 * then hidden and shown again, while the key list is rebuilt for each request. The shared model is
 * loaded again whenever the panel opens and whenever the show closes.
 */
#include "ui/remote/MasterShortcutsWindows.h"

#include "engine/remote/MasterShortcutsModel.h"
#include "engine/show/ZelIni.h"
#include "ui/remote/Shortcuts.h"
#include "ui/remote/ShortcutsDefined.h"
#include "ui/show/ShowMenus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace brillor {

MasterShortcutsWindows::MasterShortcutsWindows(MasterShortcutsModel& model, const ZelIni& settings,
                                               std::filesystem::path programFolder,
                                               std::filesystem::path placementStore, QWidget& main,
                                               Notice<>& showClosing)
    : model_(model), settings_(settings), programFolder_(std::move(programFolder)),
      placementStore_(std::move(placementStore)), main_(main)
{
    showClosing_ = showClosing.subscribe([this] {
        if (panel_)
            panel_->hide();
        // Loads even when no panel has been made yet, because the model exists without it.
        model_.load();
    });
}

MasterShortcutsWindows::~MasterShortcutsWindows()
{
    // The entry's handler captures this object, so the entry must not outlive it in the menu bar.
    delete helpEntry_.data();
    delete panel_.data();
    delete keyList_.data();
}

void MasterShortcutsWindows::addHelpEntry(QMenuBar& menuBar)
{
    if (auto* help = showMenu(menuBar, ShowMenu::Help)) {
        QAction* keys = help->addAction(QStringLiteral("Shortcuts Defined"));
        keys->setObjectName(QStringLiteral("clkShortcutsDefined"));
        helpEntry_ = keys;
        QObject::connect(keys, &QAction::triggered, keys, [this] { openKeyList(); });
    }
}

Shortcuts* MasterShortcutsWindows::openPanel()
{
    if (!panel_) {
        panel_ = new Shortcuts(model_, programFolder_, placementStore_, &main_);
        // Closing then only hides the panel, so panel_ stays valid and the next call reuses it.
        panel_->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    model_.load();
    panel_->show();
    panel_->raise();
    settings_.setText("Windows", "Shortcuts", "True");
    return panel_;
}

ShortcutsDefined* MasterShortcutsWindows::openKeyList()
{
    delete keyList_.data();
    keyList_ = new ShortcutsDefined(placementStore_, &main_);
    keyList_->setAttribute(Qt::WA_DeleteOnClose);
    keyList_->show();
    keyList_->raise();
    return keyList_;
}

} // namespace brillor
