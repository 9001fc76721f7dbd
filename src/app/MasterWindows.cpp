#include "MasterWindows.h"

#include "engine/Context.h"
#include "engine/core/IniFile.h"
#include "engine/mainwindow/RegistryPlaybackHost.h"
#include "engine/programmer/DeskController.h"
#include "ui/buttons/MasterFader.h"
#include "ui/buttons/Submaster.h"
#include "engine/mainwindow/PlaybackRegistry.h"
#include "engine/mainwindow/RegistryStepCommandHost.h"
#include "ui/core/FormOnTop.h"
#include "ui/core/FormPosition.h"
#include "ui/core/KeepOnScreen.h"
#include "ui/core/Twips.h"
#include "ui/core/WindowFactories.h"
#include "ui/mainwindow/frmPlayBackManager.h"
#include "ui/programmer/HotKeyFilter.h"
#include "ui/show/ShowMenus.h"

#include <QAction>
#include <QMenu>

#include <algorithm>

namespace brillor {

namespace {
// The Grand Master window's size.
constexpr int kGrandMasterWidthTwips = 1755;
constexpr int kGrandMasterHeightTwips = 4860;
} // namespace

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
    QAction* action = toolsMenu(p_.window)->addAction(QStringLiteral("Master Dimmer"));
    action->setObjectName(QStringLiteral("lblMaster"));
    QObject::connect(action, &QAction::triggered, &p_.window, [this] { openGrandMaster(); });
    windows.add("playback-submasters", [this]() -> QWidget* { return openPlaybackSubmasters(); });
    QAction* panel = toolsMenu(p_.window)->addAction(QStringLiteral("Playback Submasters"));
    panel->setObjectName(QStringLiteral("mnuPlaybackSubmasters"));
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
        // Its own size: a narrow, tall strip.
        fader_->adjustSize();
        fader_->resize(std::max(fader_->width(), twipsToPixels(kGrandMasterWidthTwips)),
                       std::max(fader_->height(), twipsToPixels(kGrandMasterHeightTwips)));
        // Where the operator left it, once it has been closed somewhere.
        const bool stored = !p_.placementStore.empty() &&
                            !readIniString(p_.placementStore, "Startup", fader_->objectName().toStdString(), "").empty();
        if (stored) {
            saveRestoreFormPosition(*fader_, QStringLiteral("GET"), {}, p_.placementStore);
        } else {
            // First opened: in the lower right corner of the work area, where it covers neither
            // the top bar, the page tabs and first buttons, nor the group panel's own master.
            const QRect area = windowWorkArea(*fader_);
            const QSize frame = fader_->size().grownBy(frameMarginsOf(*fader_));
            fader_->move(area.right() + 1 - frame.width(), area.bottom() + 1 - frame.height());
        }
        p_.keys.watch(*fader_);
    }
    openInFront(*fader_);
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
