/*
 * Builds one list window inside an MDI subwindow, places it against the stage window, and takes it
 * down again. load() fills the model before it makes the window, because the window reads its rows
 * while it is constructed; open() loads only when no list stands. Both ways of taking it down
 * delete the subwindow, which owns the list, and a null list_ is the sign of "unloaded" that the
 * methods test. close() stores the placement before the delete, while drop(), which the destructor
 * uses, does not.
 */
#include "ui/patch/FixtureListFrame.h"

#include "engine/programmer/SelectionCommands.h"
#include "ui/core/Twips.h"
#include "ui/mainwindow/frmPlayBackManager.h"
#include "ui/patch/FixtureListWindow.h"
#include "ui/patch/StageViewWindow.h"
#include "ui/programmer/GroupsMenuView.h"
#include "ui/programmer/HotKeyFilter.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>

#include <algorithm>

namespace brillor {

FixtureListFrame::FixtureListFrame(SelectionCommands& selection, const ShowState& show, frmPlayBackManager& window,
                                   StageViewWindow& stage, GroupsMenuView& groups, HotKeyFilter& keys,
                                   const std::filesystem::path& placementStore)
    : selection_(selection), show_(show), main_(window), stage_(stage), groups_(groups), keys_(keys),
      placementStore_(placementStore)
{
}

FixtureListFrame::~FixtureListFrame() { drop(); }

void FixtureListFrame::drop()
{
    if (list_)
        delete list_->frame();
}

FixtureListWindow* FixtureListFrame::window() const { return list_; }

QWidget* FixtureListFrame::frame() const { return list_ ? list_->frame() : nullptr; }

void FixtureListFrame::load()
{
    // Stores the old window's place and deletes it before the model is refilled, so a reload never
    // leaves two lists; on a first load it returns at once.
    close();
    selection_.fixtureList.load(show_);
    list_ = new FixtureListWindow(selection_.fixtureList, selection_.locate);
    groupsPopup_ = list_->groupsPopup.subscribe([this](const QPoint& at) { groups_.popup(at, list_); });
    // The list takes no keys of its own.
    keys_.watch(*list_);
    // addSubWindow wraps the list in a new QMdiSubWindow that takes ownership of it, so from here
    // on deleting the frame deletes the list too.
    QMdiSubWindow* frame =
        main_.mdiArea()->addSubWindow(list_, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    frame->setObjectName(QStringLiteral("fixtureList"));
    frame->setWindowTitle(QStringLiteral("Fixture List"));
    // Placed before it is shown, so the frame does not appear in one spot and then jump to
    // another.
    place();
    frame->show();
}

void FixtureListFrame::close()
{
    if (!list_)
        return;
    list_->storePlacement(placementStore_);
    QWidget* frame = list_->frame();
    // Cleared before the delete, so whatever asks window() or frame() while the widgets are torn
    // down gets null and not a half-destroyed list. The frame had to be fetched first, since it is
    // reached through list_.
    list_ = nullptr;
    delete frame;
}

QWidget* FixtureListFrame::open()
{
    if (!list_)
        load();
    QWidget* frame = list_->frame();
    frame->show();
    frame->raise();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(frame))
        main_.mdiArea()->setActiveSubWindow(sub);
    return frame;
}

// A stage filling the lower half leaves the list in sight at the bottom right.
void FixtureListFrame::place()
{
    if (!list_)
        return;
    const QRect stage = stage_.frame()->geometry();
    const QScreen* screen = main_.screen();
    const QSize screenSize = screen ? screen->size() : QSize(1280, 1024);
    // placement() reckons in twips, so the pixel values are converted on the way in and its answer
    // is converted back.
    const QRect twips = FixtureListWindow::placement(
        QRect(pixelsToTwips(stage.x()), pixelsToTwips(stage.y()), pixelsToTwips(stage.width()),
              pixelsToTwips(stage.height())),
        QSize(pixelsToTwips(screenSize.width()), pixelsToTwips(screenSize.height())));
    QRect r(twipsToPixels(twips.x()), twipsToPixels(twips.y()), twipsToPixels(twips.width()),
            twipsToPixels(twips.height()));
    const QSize area = main_.mdiArea()->viewport()->size();
    // An empty viewport gives nothing to clamp against, so the rectangle then stays as computed.
    if (area.width() > 0 && area.height() > 0) {
        // No room below the stage: its bottom right corner, clear of the command line in the
        // middle of its bottom edge.
        if (r.bottom() >= area.height())
            r.moveLeft(area.width() - r.width());
        // The outer max wins when the list is larger than the area, which keeps its top left
        // corner in sight. In an area 800 wide, a list 300 wide at x 600 moves to 500; one 1000
        // wide gets min(x, -200) and then 0.
        r.moveLeft(std::max(0, std::min(r.x(), area.width() - r.width())));
        r.moveTop(std::max(0, std::min(r.y(), area.height() - r.height())));
    }
    list_->frame()->setGeometry(r);
    list_->frame()->raise();
}

} // namespace brillor
