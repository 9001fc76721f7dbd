#include "ShowLifeCycle.h"

#include "ProgrammerWindows.h"

#include "engine/Context.h"
#include "engine/programmer/DeskController.h"
#include "engine/programmer/SelectionCommands.h"
#include "engine/show/DialogConfirm.h"
#include "engine/show/NameDialogModel.h"
#include "engine/show/ShowManager.h"
#include "engine/patch/StageView.h"
#include "ui/core/WindowFactories.h"
#include "ui/mainwindow/frmPlayBackManager.h"
#include "ui/patch/PatchWindowsOnDesk.h"
#include "ui/show/DialogConfirmWindow.h"
#include "ui/show/NameDialog.h"
#include "ui/show/ShowMenus.h"

#include <QPointer>

namespace brillor {

namespace {
// A renamed fixture's stage tile and Fixture List row show the new name, whichever command
// renamed it; a renamed sequence file refreshes the shortcut panels.
struct ShowRenameTargets final : RenameTargets {
    FixtureListModel* fixtureList = nullptr;
    StageView* stage = nullptr;
    void fixtureRenamed(int fixture, const std::string& name) override
    {
        if (stage) {
            stage->setFixtureName(fixture, name);
            stage->changed.raise();
        }
        if (fixtureList)
            fixtureList->setRowText(fixture - 1, name);
    }
    void fixtureAliasChanged(const std::string& name) override
    {
        if (fixtureList)
            fixtureList->aliasChanged.raise(name);
    }
    void refreshShortcuts() override
    {
        if (operations)
            operations->refreshShortcuts(0);
    }
    PlaybackOperations* operations = nullptr;
};
} // namespace

struct ShowLifeCycle::Parts : ShowLifeCycleParts {
    explicit Parts(ShowLifeCycleParts parts) : ShowLifeCycleParts(std::move(parts)) {}
    DialogConfirmWindow* confirmWindow = nullptr; // owned by the main window
    QPointer<NameDialog> nameDialog;
    ShowRenameTargets renameTargets;
};

ShowLifeCycle::ShowLifeCycle(ShowLifeCycleParts parts) : p_(std::make_unique<Parts>(std::move(parts)))
{
    Parts& p = *p_;
    Context& ctx = p.context;
    p.renameTargets.operations = &ctx.playbackOperations;
    p.renameTargets.fixtureList = &p.selection.fixtureList;
    p.renameTargets.stage = &p.stage;

    // The show's life cycle from the main window's menus (the top bar carries the same
    // commands).
    p.confirmWindow = new DialogConfirmWindow(p.confirm, &p.window);
    addShowMenus(p.window, ShowMenuCommands{
                               [&p] { p.shows.LOADCONFIG_Click(); },
                               [&p] { p.shows.saveShow(); },
                               [&p] { p.shows.saveShowAs(); },
                               [&p] {
                                   p.confirm.clearall_Click();
                                   p.confirmWindow->refresh();
                               },
                               [&p] { p.shows.clearShow(); },
                               [&p] { p.closeProgram(); },
                               [this, &ctx] {
                                   if (!openFixtureRename())
                                       ctx.prompter.message("No fixture is selected.");
                               },
                               [&p] { p.windows.open("about"); },
                           });
    p.windows.add("confirm", [&p]() -> QWidget* {
        // The "Are You Sure?" window as New Show opens it.
        p.confirm.clearall_Click();
        p.confirmWindow->refresh();
        return p.confirmWindow;
    });
}

ShowLifeCycle::~ShowLifeCycle() = default;

DialogConfirmWindow* ShowLifeCycle::confirmWindow() { return p_->confirmWindow; }

bool ShowLifeCycle::openFixtureRename()
{
    Parts& p = *p_;
    Context& ctx = p.context;
    // The fixture selected on the desk, by its first channel.
    const int start = ctx.desk.selectedFixtureStart;
    NameDialogModel model;
    if (!ctx.show.validChannel(start) || ctx.show.channelFixtureName[start].empty() ||
        !model.openFixtureRename(ctx, start))
        return false;
    delete p.nameDialog;
    p.nameDialog = new NameDialog(ctx, p.renameTargets, std::move(model), &p.window);
    p.nameDialog->setAttribute(Qt::WA_DeleteOnClose);
    p.nameDialog->show();
    return true;
}

void ShowLifeCycle::openSequenceRename(const std::string& entry)
{
    Parts& p = *p_;
    Context& ctx = p.context;
    NameDialogModel model;
    model.openSequenceRename(entry);
    delete p.nameDialog;
    p.nameDialog = new NameDialog(ctx, p.renameTargets, std::move(model), &p.window);
    p.nameDialog->setAttribute(Qt::WA_DeleteOnClose);
    p.nameDialog->show();
}

} // namespace brillor
