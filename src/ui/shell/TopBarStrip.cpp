/*
 * Builds the top bar's view, fits it into the main window and, in console mode, strips that window
 * of its menu and title bar. The constructor loads the bar's model with the screen size in twips
 * before the view is made from it. afterStartUp is a separate, later step that does nothing
 * outside console mode.
 */
#include "ui/shell/TopBarStrip.h"

#include "engine/shell/TopBar.h"
#include "engine/shell/clsMonitors.h"
#include "ui/core/Twips.h"
#include "ui/mainwindow/frmPlayBackManager.h"
#include "ui/programmer/HotKeyFilter.h"
#include "ui/shell/frmTop.h"

#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QTime>
#include <QVBoxLayout>

namespace brillor {

TopBarStrip::TopBarStrip(TopBar& bar, ModeSwitches& switches, frmPlayBackManager& main, HotKeyFilter& keys,
                         bool console)
    : bar_(bar), main_(main)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize size = screen ? screen->size() : QSize(kFallbackScreenWidth, kFallbackScreenHeight);
    bar_.load(pixelsToTwips(size.width()), pixelsToTwips(size.height()), console);
    // Captures nothing, so the bar can go on calling it after the strip is gone.
    bar_.timeOfDay = [] {
        const QTime now = QTime::currentTime();
        return std::pair{now.hour(), now.minute()};
    };
    view_ = new frmTop(bar_, switches);
    // Goes first in the column with stretch 0, leaving spare height to stretching neighbours.
    if (auto* column = qobject_cast<QVBoxLayout*>(main_.centralWidget()->layout()))
        column->insertWidget(0, view_, 0);
    else
        view_->setParent(main_.centralWidget());
    keys.watch(*view_);
    main_.setTopBarStatusLabel(view_->statusLabel());
}

frmTop& TopBarStrip::view() { return *view_; }

TopBarStrip::~TopBarStrip()
{
    // The label comes from the view, so the main window must let go of it before the view is
    // deleted.
    main_.setTopBarStatusLabel(nullptr);
    delete view_.data();
}

void TopBarStrip::afterStartUp()
{
    if (!bar_.console())
        return;
    // Console mode: the bar carries the commands and the status line; no title bar.
    main_.menuBar()->hide();
    // Changing a window flag hides the window, so its visibility is noted first and restored
    // afterwards.
    const bool shown = main_.isVisible();
    main_.setWindowFlag(Qt::FramelessWindowHint, true);
    if (shown)
        main_.show();
}

} // namespace brillor
