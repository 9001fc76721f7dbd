#include "MasterShortcutsWiring.h"

#include "engine/Context.h"
#include "engine/buttons/ButtonPages.h"
#include "engine/core/AppLog.h"
#include "engine/mainwindow/RegistryStepCommandHost.h"
#include "engine/mainwindow/ShortcutSequenceCommands.h"
#include "engine/programmer/DeskController.h"
#include "engine/programmer/DeskSequenceCommands.h"
#include "engine/programmer/HotKeys.h"
#include "engine/remote/MasterShortcutsModel.h"
#include "engine/show/SequencePresetView.h"
#include "engine/show/ShowManager.h"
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
    Context& ctx = p_.ctx;
    model_ = std::make_unique<MasterShortcutsModel>(ctx.show, ctx.programFolder, ctx.settings, p_.prompter,
                                                   static_cast<MasterShortcutsPort&>(*this));
    // Clearing or loading a show: the panel goes and its buttons follow the new list.
    showClosing_ = p_.hooks.showClosing.subscribe([this] {
        if (panel_)
            panel_->hide();
        model_->load();
    });
}

MasterShortcutsWiring::~MasterShortcutsWiring()
{
    delete panel_;
    delete keyList_;
}


bool MasterShortcutsWiring::schedulerRelativeTime() const { return p_.desk.windows().schedulerRelativeTime(); }

void MasterShortcutsWiring::stopScheduler() { p_.desk.windows().stopScheduler(); }

void MasterShortcutsWiring::log(const std::string& text) { writeAppLog(p_.ctx.appLog(), text); }

void MasterShortcutsWiring::removepath(int32_t button)
{
    Context& ctx = p_.ctx;
    RemovePathServices services{ctx.show, p_.prompter, p_.trash, ctx.programFolder, p_.pages, *this};
    removepath_Click(services, button);
}

void MasterShortcutsWiring::refreshShortcuts(int32_t playback) { p_.ctx.playbackOperations.refreshShortcuts(playback); }

void MasterShortcutsWiring::saveConfiguration() { p_.shows.saveConfiguration(false, false, false); }

int32_t MasterShortcutsWiring::loadSequence(const std::string& tooltip)
{
    Context& ctx = p_.ctx;
    return loadShortcutSequence(ctx.playbackRegistry, ctx.playbackOperations, ctx.programFolder, tooltip, 0);
}

bool MasterShortcutsWiring::isRunning(const std::string& tooltip) const
{
    int32_t playback = 0;
    return p_.ctx.playbackRegistry.returnIfFilenameIsRunning(tooltip, playback);
}

void MasterShortcutsWiring::checkForActivePlaybacks(int32_t playback, const std::string&)
{
    p_.ctx.playbackOperations.refreshShortcuts(playback);
}

// A right press names the button's sequence to the preset-data window (made hidden), the
// one the pages' "Show Embedded Preset Data" reaches.
void MasterShortcutsWiring::setPresetDataFile(const std::string& tooltip)
{
    if (SequencePresetView* view = p_.pages.opens.presetView.get())
        view->setSequenceFile(withoutFileExtension(tooltip));
}

void MasterShortcutsWiring::keyShortcuts(int32_t keyCode, int32_t shift) { p_.hotKeys.Keyshortcuts(keyCode, shift); }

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
        panel_ = new Shortcuts(*model_, p_.ctx.programFolder, p_.placementStore, &p_.window);
        panel_->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    model_->load();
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
