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

// The main window's File, Fixture and Help menus carry the show's life cycle (the top bar
// carries the same commands).
struct ShowLifeCycle::Parts : ShowLifeCycleParts, ShowMenuCommands {
    explicit Parts(ShowLifeCycleParts parts) : ShowLifeCycleParts(std::move(parts)) {}
    DialogConfirmWindow* confirmWindow = nullptr; // owned by the main window
    QPointer<NameDialog> nameDialog;
    ShowRenameTargets renameTargets;

    void loadShow() override { shows.LOADCONFIG_Click(); }
    void saveShow() override { shows.saveShow(); }
    void saveShowAs() override { shows.saveShowAs(); }
    void newShow() override
    {
        confirm.clearall_Click();
        confirmWindow->refresh();
    }
    void clearShow() override { shows.clearShow(); }
    void quit() override { closeProgram(); }
    void renameFixture() override;
    bool openFixtureRename();
    void about() override { windows.open("about"); }
};

void ShowLifeCycle::Parts::renameFixture()
{
    if (!openFixtureRename())
        context.prompter.message("No fixture is selected.");
}

bool ShowLifeCycle::Parts::openFixtureRename()
{
    // The fixture selected on the desk, by its first channel.
    const int start = context.desk.selectedFixtureStart;
    NameDialogModel model;
    if (!context.show.validChannel(start) || context.show.channelFixtureName[start].empty() ||
        !model.openFixtureRename(context, start))
        return false;
    delete nameDialog;
    nameDialog = new NameDialog(context, renameTargets, std::move(model), &window);
    nameDialog->setAttribute(Qt::WA_DeleteOnClose);
    nameDialog->show();
    return true;
}

ShowLifeCycle::ShowLifeCycle(ShowLifeCycleParts parts) : p_(std::make_unique<Parts>(std::move(parts)))
{
    Parts& p = *p_;
    Context& ctx = p.context;
    p.renameTargets.operations = &ctx.playbackOperations;
    p.renameTargets.fixtureList = &p.selection.fixtureList;
    p.renameTargets.stage = &p.stage;

    // The show's life cycle from the main window's menus.
    p.confirmWindow = new DialogConfirmWindow(p.confirm, &p.window);
    addShowMenus(p.window, p);
    p.windows.add("confirm", [&p]() -> QWidget* {
        // The "Are You Sure?" window as New Show opens it.
        p.confirm.clearall_Click();
        p.confirmWindow->refresh();
        return p.confirmWindow;
    });
}

ShowLifeCycle::~ShowLifeCycle() = default;

DialogConfirmWindow* ShowLifeCycle::confirmWindow() { return p_->confirmWindow; }

void ShowLifeCycle::refreshClearQuestion()
{
    if (p_->confirmWindow)
        p_->confirmWindow->refresh();
}

bool ShowLifeCycle::openFixtureRename() { return p_->openFixtureRename(); }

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
