/*
 * Hosts the group submaster panel as a frameless child of the work area and joins the page
 * window's group faders and mode buttons to the page's submasters. Model changes arrive through a
 * subscription and are merged into one queued redraw, while movement of the page frame arrives
 * through an event filter and places the panel anew. Fader and mode events go straight to the
 * groups object with a group number counted from 1. A released name strip opens a keypad, whose
 * value goes back to the panel model. The constructor does this wiring, so the main window's work
 * area, the page window and its frame must exist before it runs.
 */
#include "ui/buttons/GroupSubmasterPanelWindow.h"

#include "engine/buttons/ButtonPages.h"
#include "engine/buttons/GroupSubmasterPanelModel.h"
#include "engine/buttons/GroupSubmasters.h"
#include "ui/buttons/PageGroupView.h"
#include "ui/buttons/frmSequenceShortcuts.h"
#include "ui/core/SkinnedButton.h"
#include "ui/mainwindow/frmPlayBackManager.h"
#include "ui/programmer/HotKeyFilter.h"
#include "ui/shell/frmKeyPad.h"

#include <QCursor>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QSlider>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace brillor {

namespace {

// Keeps the panel under the page window: wherever the page window is moved, sized or shown.
class FollowPages : public QObject {
public:
    FollowPages(std::function<void()> follow, QObject* parent) : QObject(parent), follow_(std::move(follow)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The event is only watched: the base class returns false, so the page window still
        // handles its own move, resize or show.
        if (event->type() == QEvent::Move || event->type() == QEvent::Resize || event->type() == QEvent::Show)
            follow_();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> follow_;
};

// A right-button release on a page group's mode button.
class ModeButtonFilter : public QObject {
public:
    ModeButtonFilter(std::function<void()> rightRelease, QObject* parent)
        : QObject(parent), rightRelease_(std::move(rightRelease))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only the right button's release is taken here and kept from the button. Presses and the
        // other buttons pass through, so a left click works as usual.
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
            rightRelease_();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> rightRelease_;
};

} // namespace

GroupSubmasterPanelWindow::GroupSubmasterPanelWindow(GroupSubmasterPanelModel& panel, GroupSubmasters& groups,
                                                     ButtonPages& pages, frmPlayBackManager& main,
                                                     frmSequenceShortcuts& pageWindow, QMdiSubWindow& pageFrame,
                                                     HotKeyFilter& keys, Prompter& prompter)
    : panel_(panel), groups_(groups), pages_(pages), main_(main), pageFrame_(pageFrame), prompter_(prompter)
{
    view_ = new frmPageSubmasters(panel_);
    statusHeard_ = view_->status.subscribe([this](const std::string& text) { main_.showStatusText(text); });
    sheetSeat_ = view_->sheet.take(*this);
    nameStripHeard_ = view_->nameStripReleased.subscribe([this](int column, QPoint topLeft) { openKeyPad(column, topLeft); });
    // The work area takes the frame and the frame takes the view, so deleting the frame in the
    // destructor deletes the view with it.
    frame_ = main_.mdiArea()->addSubWindow(view_, Qt::FramelessWindowHint);
    frame_->setObjectName(QStringLiteral("frmPageSubmasters"));
    frame_->setWindowTitle(QStringLiteral("Group Submaster"));
    frame_->setAttribute(Qt::WA_DeleteOnClose, false); // lives until the program ends
    // Hidden explicitly, since Qt would otherwise show the frame along with its parent;
    // showUnderPages() is what brings it up.
    frame_->hide();
    keys.watch(*view_);
    // The panel redraws once per pass of the event loop, and shows itself with a page's columns.
    panelChanged_ = panel_.changed.subscribe([this] {
        // One redraw is already waiting and will read the model's latest state, so ten changes in
        // one pass of the loop still cost one refresh.
        if (refreshQueued_)
            return;
        refreshQueued_ = true;
        // The view is the timer's context object, so a redraw still waiting when the view is
        // deleted is dropped instead of running on a dead widget.
        QTimer::singleShot(0, view_, [this] {
            // Cleared before the redraw, so a change raised during refresh() queues another pass
            // and is not lost.
            refreshQueued_ = false;
            view_->refresh();
        });
    });
    wirePageFaders(pageWindow);
    // The filter is a child of the panel's frame, so it goes when the frame goes, and Qt then
    // takes it off the page frame by itself.
    pageFrame_.installEventFilter(new FollowPages([this] { placeUnderPages(); }, frame_));
}

GroupSubmasterPanelWindow::~GroupSubmasterPanelWindow()
{
    // The keypad is a child of the main window; its guarded pointer is null if it was never opened
    // or has already been deleted. The frame is held by a plain pointer, so this must run while
    // the work area still exists.
    delete keyPad_.data();
    delete frame_;
}

frmKeyPad* GroupSubmasterPanelWindow::keyPad() const { return keyPad_; }

// The pages' sheet: the operator's background picture while it replaces the default.
std::filesystem::path GroupSubmasterPanelWindow::sheetPicture()
{
    return pages_.backgroundOverride() ? pages_.backGroundImage() : std::filesystem::path{};
}

void GroupSubmasterPanelWindow::popupMenu() { view_->clkMenu()->popup(QCursor::pos()); }

void GroupSubmasterPanelWindow::showUnderPages()
{
    // Placed before it is shown, so the panel does not appear first at an old place. The redraw is
    // direct here and does not wait for the queued one.
    placeUnderPages();
    frame_->show();
    frame_->raise();
    view_->refresh();
}

void GroupSubmasterPanelWindow::placeUnderPages()
{
    // Under the page window, a fifth of the screen high, as wide as the pages.
    const QRect pages = pageFrame_.geometry();
    const QScreen* screen = main_.screen();
    const int screenHeight = screen ? screen->geometry().height() : 1080;
    // QRect's bottom() is the last row inside, so adding 1 gives the first free row; the gap is
    // half a percent of the screen height. On a 1080 high screen with the pages ending at row 599,
    // top is 599 + 1 + 5 = 605.
    const int top = pages.bottom() + 1 + static_cast<int>(screenHeight * 0.005);
    const int areaHeight = main_.mdiArea()->viewport()->height();
    // The height is cut to what is left of the work area but never drops below 60. On a 1080 high
    // screen the wish is 226: with top at 605, an area 900 high gives 226, one 700 high gives 95,
    // and one 640 high leaves 35 and so gives 60, which runs past the lower edge.
    const int height = std::max(60, std::min(static_cast<int>(screenHeight * 0.21), areaHeight - top));
    frame_->setGeometry(0, top, std::max(1, pages.width()), height);
}

void GroupSubmasterPanelWindow::wirePageFaders(frmSequenceShortcuts& page)
{
    for (int32_t g = 1; g <= frmSequenceShortcuts::kGroups; ++g) {
        PageGroupView* view = page.group(g);
        QSlider* fader = view->fader();
        // sliderMoved comes only from a drag, so a value that PageGroupView::showGroup() sets is
        // not sent back to the groups as if the operator had moved the fader.
        QObject::connect(fader, &QSlider::sliderMoved, fader, [this, g](int v) { groups_.sldrDimmer_Scroll(g, v); });
        QObject::connect(fader, &QSlider::sliderReleased, fader, [this, g] { groups_.sldrDimmer_MouseUp(g); });
        SkinnedButton* mode = view->modeButton();
        mode->setToolTip(QStringLiteral("Changes the submaster from controlling dimming of buttons in button group to "
                                        "speed of chases (right click to change)"));
        // The filter calls this only for a right release, so the button number passed on is fixed
        // at 2.
        mode->installEventFilter(new ModeButtonFilter([this, g] { groups_.cmdFaderMode_MouseUp(g, 2); }, mode));
    }
}

void GroupSubmasterPanelWindow::openKeyPad(int column, QPoint topLeft)
{
    if (!keyPad_)
        keyPad_ = new frmKeyPad(prompter_, &main_);
    // The callback carries its column, so the number entered goes to the strip that opened the
    // keypad, though one keypad serves them all.
    keyPad_->open("crossFade", column, [this, column](double value) {
        panel_.updateCrossFadeTime(column, static_cast<float>(value));
    }, topLeft);
}

} // namespace brillor
