/*
 * Keeps at most one properties window and one menu entry, each held through a QPointer that goes
 * null when Qt deletes its object. open() reuses the living window or makes a new one, hands it
 * the fixture, places it and shows it; the menu entry ends in the same open() after checking the
 * selection. The window deletes itself on close, so a null pointer is the sign that the next
 * open() must make one.
 */
#include "ui/patch/FixturePropertiesWindow.h"

#include "engine/patch/StageView.h"
#include "engine/programmer/FixtureListModel.h"
#include "engine/show/MainState.h"
#include "engine/show/ShowState.h"
#include "engine/core/Prompter.h"
#include "ui/core/FormOnTop.h"
#include "ui/show/ShowMenus.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QScreen>

#include <algorithm>

namespace brillor {

FixturePropertiesWindow::FixturePropertiesWindow(FixturePropertiesServices services, FixtureListModel& fixtureList,
                                                 const StageView& stage, QWidget& mainWindow)
    : services_(services), stage_(stage), mainWindow_(mainWindow)
{
    // The handler can run before the first open() or after a close, so the pointer is tested
    // before the label is touched.
    aliasChanged_ = fixtureList.aliasChanged.subscribe([this](const std::string& name) {
        if (window_ && window_->isVisible())
            window_->lblFixturealias()->setText(QString::fromStdString(name));
    });
}

// The window asks the program through the port its opener owns: it goes with this view.
FixturePropertiesWindow::~FixturePropertiesWindow()
{
    // The entry's handler captures this, so the entry must not outlive it. If the menu has already
    // deleted the entry, the pointer is null and the delete does nothing.
    delete entry_.data();
    delete window_.data();
}

void FixturePropertiesWindow::addStartChannelEntry(QMenuBar& bar, const MainState& main)
{
    QMenu* fixture = showMenu(bar, ShowMenu::Fixture);
    if (!fixture)
        return;
    entry_ = fixture->addAction(QStringLiteral("View/Edit Start Channel"));
    entry_->setObjectName(QStringLiteral("clkeditFixtureproperties"));
    // The selection is read when the entry is chosen, not here; main is held by reference and must
    // live as long as the entry.
    QObject::connect(entry_, &QAction::triggered, entry_, [this, &main] {
        if (main.selectedFixture < 1) {
            services_.prompter.message("No fixture is selected.");
            return;
        }
        open(main.selectedFixture);
    });
}

frmFixtureProperties* FixturePropertiesWindow::open(int32_t fixture)
{
    // Fixture numbers start at 1: with 12 fixtures, 0 and 13 return null before a window is made.
    if (fixture < 1 || fixture > services_.show.fixtureCount)
        return nullptr;
    if (!window_) {
        window_ = new frmFixtureProperties(services_, &mainWindow_);
        window_->setAttribute(Qt::WA_DeleteOnClose);
        setFormOnTop(*window_, formOnTop);
    }
    // The fixture is set first because place() reads its number back from the window; placing
    // before show() keeps the window from appearing elsewhere and jumping.
    window_->setFixture(fixture);
    window_->showDetails();
    place();
    window_->show();
    window_->raise();
    return window_;
}

// Its right edge at the stage window's left edge, its top at the tile's top, kept on the
// screen.
void FixturePropertiesWindow::place()
{
    frmFixtureProperties& w = *window_;
    QPoint at = mainWindow_.mapToGlobal(QPoint(0, 0)) + QPoint(40, 80);
    // With the main window's top at 100 the start is 180, and a tile top of 3000 adds 200, giving
    // 380. With no visible tile it stays at 180.
    if (const auto tile = stage_.visibleTile(w.myFixtureNumber))
        at.setY(at.y() + tile->top / 15);
    if (const QScreen* screen = mainWindow_.screen()) {
        const QRect available = screen->availableGeometry();
        // std::clamp needs a lower bound not above the upper one. For a window wider than the
        // screen the inner max makes both bounds the left edge, so the window starts there.
        at.setX(std::clamp(at.x(), available.left(), std::max(available.left(), available.right() - w.width())));
        at.setY(std::clamp(at.y(), available.top(), std::max(available.top(), available.bottom() - w.height())));
    }
    w.move(at);
}

} // namespace brillor
