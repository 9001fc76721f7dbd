#include "MasterWindows.h"

#include "engine/Context.h"
#include "engine/mainwindow/RegistryPlaybackHost.h"
#include "engine/programmer/DeskController.h"
#include "ui/buttons/MasterFader.h"
#include "ui/buttons/Submaster.h"
#include "engine/mainwindow/PlaybackRegistry.h"
#include "engine/mainwindow/RegistryStepCommandHost.h"
#include "ui/core/FormOnTop.h"
#include "ui/core/FormPosition.h"
#include "ui/core/WindowFactories.h"
#include "ui/mainwindow/frmPlayBackManager.h"
#include "ui/programmer/HotKeyFilter.h"
#include "ui/show/ShowMenus.h"

#include <QAction>
#include <QMenu>

namespace brillor {

MasterWindows::MasterWindows(MasterWindowsParts parts)
    : p_(std::move(parts)), ini_(p_.ctx.zelIni()), grandMaster_(p_.ctx.show, *this),
      submasters_(p_.ctx.playbackRegistry, p_.ctx.playbackOperations)
{
    submastersChanged_ = submasters_.changed.subscribe([this] {
        if (submasterWindow_)
            submasterWindow_->refresh();
    });
}

bool MasterWindows::blackoutOn() const { return p_.desk.returnGrandBlackoutState(); }

void MasterWindows::toggleBlackout() { p_.desk.lblBlackout_Click(); }

MasterWindows::~MasterWindows()
{
    delete fader_;
    delete submasterWindow_;
}

void MasterWindows::install(WindowFactories& windows)
{
    windows.add("grand-master", [this]() -> QWidget* { return openGrandMaster(); });
    // Until a tool bar holds its "Master Dimmer" button.
    QAction* action = toolsMenuEntry(p_.window, "lblMaster", QStringLiteral("Master Dimmer"));
    QObject::connect(action, &QAction::triggered, &p_.window, [this] { openGrandMaster(); });
    windows.add("playback-submasters", [this]() -> QWidget* { return openPlaybackSubmasters(); });
    QAction* panel = toolsMenuEntry(p_.window, "mnuPlaybackSubmasters", QStringLiteral("Playback Submasters"));
    QObject::connect(panel, &QAction::triggered, &p_.window, [this] { openPlaybackSubmasters(); });
}

MasterFader* MasterWindows::grandMasterWindow() const { return fader_; }

MasterFader* MasterWindows::openGrandMaster()
{
    if (!fader_) {
        grandMaster_.load(ini_);
        fader_ = new MasterFader(grandMaster_, ini_, &p_.window);
        fader_->confirmClose = [this] {
            return p_.ctx.prompter.message("Are you sure you want Close The Grand Master and Set all Dimmer channels to "
                                           "there previous State",
                                           MessageButtons::YesNo) == MessageAnswer::Yes;
        };
        fader_->closeQueried = [this] {
            if (!p_.placementStore.empty())
                saveRestoreFormPosition(*fader_, QStringLiteral("SET"), {}, p_.placementStore);
        };
        fader_->adjustSize();
        if (!p_.placementStore.empty())
            saveRestoreFormPosition(*fader_, QStringLiteral("GET"), {}, p_.placementStore);
        p_.keys.watch(*fader_);
    }
    fader_->show();
    fader_->raise();
    fader_->activateWindow();
    setFormOnTop(*fader_, formOnTop);
    fader_->refresh();
    return fader_;
}

Submaster* MasterWindows::playbackSubmastersWindow() const { return submasterWindow_; }

Submaster* MasterWindows::openPlaybackSubmasters()
{
    if (!submasterWindow_) {
        submasterWindow_ = new Submaster(submasters_, &p_.window);
        submasterWindow_->hidden = [this] {
            if (!p_.placementStore.empty())
                saveRestoreFormPosition(*submasterWindow_, QStringLiteral("SET"), {}, p_.placementStore);
        };
        if (!p_.placementStore.empty())
            saveRestoreFormPosition(*submasterWindow_, QStringLiteral("GET"), {}, p_.placementStore);
        p_.keys.watch(*submasterWindow_);
    }
    submasterWindow_->refresh();
    submasterWindow_->show();
    submasterWindow_->raise();
    setFormOnTop(*submasterWindow_, formOnTop);
    return submasterWindow_;
}

} // namespace brillor
