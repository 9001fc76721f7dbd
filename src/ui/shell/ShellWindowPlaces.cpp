/*
 * Finds, shows and places the windows of the shell, translating between the twips of its callers
 * and Qt's pixels. Each operation asks the registered callback for the widget again, so a window
 * that was closed or rebuilt is handled without registering it anew, and an absent one is skipped.
 * Windows in the work area are measured from the central widget's corner, the main window from the
 * primary screen's corner.
 */
#include "ui/shell/ShellWindowPlaces.h"

#include "ui/mainwindow/frmPlayBackManager.h"

#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace brillor {

namespace {

// Twips per pixel at 96 dots per inch: 1440 / 96.
constexpr double kTwips = 15.0;

// Rounds to the nearest pixel: 100 twips are 6.67 pixels and become 7.
int px(double twips) { return static_cast<int>(std::lround(twips / kTwips)); }

TwipsBox twips(const QRect& g) { return TwipsBox{g.x() * kTwips, g.y() * kTwips, g.width() * kTwips, g.height() * kTwips}; }

QPoint primaryOrigin()
{
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().topLeft() : QPoint();
}

} // namespace

void ShellWindowPlaces::setWindow(ShellWindow which, std::function<QWidget*()> widget)
{
    widgets_[which] = std::move(widget);
}

// Null when the window was not registered, its callback is empty, or the callback finds no widget.
QWidget* ShellWindowPlaces::widget(ShellWindow which) const
{
    auto it = widgets_.find(which);
    return it != widgets_.end() && it->second ? it->second() : nullptr;
}

void ShellWindowPlaces::show(ShellWindow w)
{
    if (QWidget* widget = this->widget(w)) {
        widget->show();
        widget->raise();
    }
}

void ShellWindowPlaces::hide(ShellWindow w)
{
    if (QWidget* widget = this->widget(w))
        widget->hide();
}

// A work-area child's geometry counts from the viewport, but callers count from the central
// widget. geometry adds this offset and setGeometry takes it off, so both must use the same one.
// With the viewport 40 pixels down, a child at y 10 is reported as 50 pixels, or 750 twips, and
// setting 750 puts it back at 10.
QPoint ShellWindowPlaces::areaOrigin() const
{
    QWidget* centre = window_.centralWidget();
    QWidget* viewport = window_.mdiArea()->viewport();
    return viewport->mapTo(&window_, QPoint()) - centre->mapTo(&window_, QPoint());
}

std::optional<TwipsBox> ShellWindowPlaces::geometry(ShellWindow w)
{
    QWidget* widget = this->widget(w);
    if (!widget)
        return std::nullopt;
    return twips(widget->geometry().translated(areaOrigin()));
}

void ShellWindowPlaces::setGeometry(ShellWindow w, const TwipsBox& b)
{
    QWidget* widget = this->widget(w);
    if (!widget)
        return;
    const QPoint origin = areaOrigin();
    // The size is held to at least one pixel, even for a zero or negative box.
    widget->setGeometry(px(b.left) - origin.x(), px(b.top) - origin.y(), std::max(1, px(b.width)),
                        std::max(1, px(b.height)));
}

void ShellWindowPlaces::setBackground(ShellWindow w, const std::string&)
{
    // Each window paints its own background picture; a minimised one keeps it.
    if (QWidget* widget = this->widget(w); widget && !widget->isMinimized())
        widget->update();
}

void ShellWindowPlaces::keepOnTop(ShellWindow w)
{
    if (QWidget* widget = this->widget(w))
        widget->raise();
}

void ShellWindowPlaces::bringToFront(ShellWindow w)
{
    QWidget* widget = this->widget(w);
    if (!widget || !widget->isVisible())
        return;
    widget->raise();
    // The active window is the one the work area raises again whenever the main window comes
    // back to the front.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(widget))
        window_.mdiArea()->setActiveSubWindow(sub);
}

TwipsBox ShellWindowPlaces::mainWindowGeometry() { return twips(window_.frameGeometry().translated(-primaryOrigin())); }

bool ShellWindowPlaces::mainWindowMaximised() { return window_.isMaximized(); }

void ShellWindowPlaces::setMainWindowNormal(const TwipsBox& b)
{
    const QPoint o = primaryOrigin();
    // The normal state comes first, so that the move and resize apply to the normal window and not
    // to a maximised one.
    if (window_.isMaximized() || window_.isFullScreen())
        window_.showNormal();
    window_.move(px(b.left) + o.x(), px(b.top) + o.y());
    // move places the outer frame but resize sets the inside, so the frame's share is taken off:
    // 12000 twips are 800 pixels, and with 16 pixels of frame the inside becomes 784.
    const QSize frame = window_.frameGeometry().size() - window_.geometry().size();
    window_.resize(std::max(1, px(b.width) - frame.width()), std::max(1, px(b.height) - frame.height()));
}

void ShellWindowPlaces::maximiseMainWindow()
{
    // showMaximized would also show a hidden window; setting the state alone lets it come up
    // maximised later.
    if (window_.isVisible())
        window_.showMaximized();
    else
        window_.setWindowState(window_.windowState() | Qt::WindowMaximized);
}

double ShellWindowPlaces::workAreaHeight() { return window_.mdiArea()->viewport()->height() * kTwips; }

} // namespace brillor
