#include "MasterWindows.h"

#include "engine/Context.h"
#include "engine/core/IniFile.h"
#include "ui/buttons/MasterFader.h"
#include "ui/buttons/Submaster.h"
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
// Room the window manager's title bar takes beside the caption: its icon and the buttons
// some window managers show even where the window asks for none.
constexpr int kTitleButtonsPx = 130;
} // namespace

MasterWindows::MasterWindows(MasterWindowsParts parts)
    : p_(std::move(parts)), ini_(p_.ctx.zelIni())
{
    submastersChanged_ = p_.submasters.changed.subscribe([this] {
        if (submasterWindow_)
            submasterWindow_->refresh();
    });
}

MasterWindows::~MasterWindows()
{
    delete fader_;
    delete submasterWindow_;
}

void MasterWindows::install(WindowFactories& windows)
{
    windows.add("grand-master", [this]() -> QWidget* { return openGrandMaster(); });
    // Until a tool bar holds its "Master Dimmer" button.
    grandMasterEntry_ = fillToolsEntry(p_.window, "lblMaster", [this] { openGrandMaster(); });
    windows.add("playback-submasters", [this]() -> QWidget* { return openPlaybackSubmasters(); });
    submastersEntry_ = fillToolsEntry(p_.window, "mnuPlaybackSubmasters", [this] { openPlaybackSubmasters(); });
}

MasterFader* MasterWindows::grandMasterWindow() const { return fader_; }

MasterFader* MasterWindows::openGrandMaster()
{
    if (!fader_) {
        p_.grandMaster.load(ini_);
        fader_ = new MasterFader(p_.grandMaster, ini_, p_.ctx.prompter, &p_.window);
        faderClosing_ = fader_->closeQueried.subscribe([this] {
            if (!p_.placementStore.empty())
                saveRestoreFormPosition(*fader_, QStringLiteral("SET"), {}, p_.placementStore);
        });
        // Its own size, a narrow, tall strip, wide enough that the title bar shows the
        // caption beside the window manager's buttons.
        fader_->adjustSize();
        const int captionWidth = fader_->fontMetrics().horizontalAdvance(fader_->windowTitle()) + kTitleButtonsPx;
        fader_->resize(std::max({fader_->width(), twipsToPixels(kGrandMasterWidthTwips), captionWidth}),
                       std::max(fader_->height(), twipsToPixels(kGrandMasterHeightTwips)));
        // Where the operator left it, once it has been closed somewhere.
        const bool stored = !p_.placementStore.empty() &&
                            !readIniString(p_.placementStore, "Startup", fader_->objectName().toStdString(), "").empty();
        if (stored) {
            saveRestoreFormPosition(*fader_, QStringLiteral("GET"), {}, p_.placementStore);
        } else {
            // First opened: at the right edge of the work area, off the page tabs, the first
            // buttons and the group panel's own master (and below the top bar, below).
            const QRect area = windowWorkArea(*fader_);
            const QSize frame = fader_->size().grownBy(frameMarginsOf(*fader_));
            fader_->move(area.right() + 1 - frame.width(), area.top());
        }
        p_.keys.watch(*fader_);
    }
    openInFront(*fader_, shownGlobalRect(p_.window.findChild<QWidget*>(QStringLiteral("frmTop"))));
    setFormOnTop(*fader_, formOnTop);
    fader_->refresh();
    return fader_;
}

Submaster* MasterWindows::playbackSubmastersWindow() const { return submasterWindow_; }

Submaster* MasterWindows::openPlaybackSubmasters()
{
    if (!submasterWindow_) {
        submasterWindow_ = new Submaster(p_.submasters, &p_.window);
        submastersHidden_ = submasterWindow_->hidden.subscribe([this] {
            if (!p_.placementStore.empty())
                saveRestoreFormPosition(*submasterWindow_, QStringLiteral("SET"), {}, p_.placementStore);
        });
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
