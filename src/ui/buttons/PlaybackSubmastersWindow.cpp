#include "ui/buttons/PlaybackSubmastersWindow.h"

#include "engine/buttons/PlaybackSubmasterPanel.h"
#include "ui/buttons/Submaster.h"
#include "ui/core/FormOnTop.h"
#include "ui/core/FormPosition.h"
#include "ui/core/Twips.h"
#include "ui/mainwindow/frmPlayBackManager.h"
#include "ui/programmer/HotKeyFilter.h"

#include "engine/core/IniFile.h"

#include <QMdiArea>

namespace brillor {

namespace {

// The panel's designed place lies in the work area, under the main window's menus and the
// top bar. A window with no stored place would open at the screen's top left, over the top
// bar's buttons, and a stored place can lie there too: such a window comes down into the
// work area, its left kept.
void placeInWorkArea(QWidget& window, QWidget& main, bool stored)
{
    auto* frame = qobject_cast<frmPlayBackManager*>(&main);
    if (!frame || !frame->isVisible())
        return;
    const QPoint origin = frame->mdiArea()->viewport()->mapToGlobal(QPoint());
    if (!stored)
        window.move(origin + QPoint(twipsToPixels(165), twipsToPixels(405)));
    else if (window.pos().y() < origin.y())
        window.move(window.pos().x(), origin.y());
}

} // namespace

PlaybackSubmastersWindow::PlaybackSubmastersWindow(PlaybackSubmasterPanel& panel, QWidget& main, HotKeyFilter& keys,
                                                   std::filesystem::path placementStore)
    : panel_(panel), main_(main), keys_(keys), placementStore_(std::move(placementStore))
{
    changed_ = panel_.changed.subscribe([this] {
        if (window_)
            window_->refresh();
    });
}

Submaster* PlaybackSubmastersWindow::window() const { return window_; }

PlaybackSubmastersWindow::~PlaybackSubmastersWindow() { delete window_.data(); }

Submaster* PlaybackSubmastersWindow::open()
{
    if (!window_) {
        window_ = new Submaster(panel_, &main_);
        hidden_ = window_->hidden.subscribe([this] {
            if (!placementStore_.empty())
                saveRestoreFormPosition(*window_, QStringLiteral("SET"), {}, placementStore_);
        });
        const bool stored = !placementStore_.empty() &&
                            !readIniString(placementStore_, "Startup", window_->objectName().toStdString(), "").empty();
        if (stored)
            saveRestoreFormPosition(*window_, QStringLiteral("GET"), {}, placementStore_);
        placeInWorkArea(*window_, main_, stored);
        keys_.watch(*window_);
    }
    window_->refresh();
    window_->show();
    window_->raise();
    setFormOnTop(*window_, formOnTop);
    return window_;
}

} // namespace brillor
