/*
 * Puts the stage view into a sub-window of the main window's work area and connects it to the
 * output tick, the mouse wheel, the Fixture menu and the window factories. The constructor does
 * this while the frame is hidden, place() then gives it its first position, and close() cuts the
 * tick. The sub-window owns the stage, so the plain pointer here is good only while that frame
 * lives.
 */
#include "ui/patch/StageViewFrame.h"

#include "engine/output/OutputLoop.h"
#include "engine/shell/TopBar.h"
#include "ui/core/WindowFactories.h"
#include "ui/mainwindow/MouseWheelHook.h"
#include "ui/mainwindow/frmPlayBackManager.h"
#include "ui/patch/StageViewWindow.h"
#include "ui/programmer/GroupsMenuView.h"
#include "ui/show/ShowMenus.h"

#include <QAction>
#include <QCursor>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

namespace brillor {

StageViewFrame::StageViewFrame(StageView& stage, frmPlayBackManager& window, OutputLoop& output, const TopBar& topBar,
                               GroupsMenuView& groups, MouseWheelHook& wheelHook, WindowFactories& windows,
                               const std::filesystem::path& placementStore)
    : main_(window), topBar_(topBar), groups_(groups), stage_(new StageViewWindow(stage))
{
    wake_ = window.outputTicked.subscribe([this, &output] { stage_->outputTick(output.lastTickMs()); });
    QMdiSubWindow* frame = window.mdiArea()->addSubWindow(stage_);
    frame->setWindowTitle(QStringLiteral("Fixture Layout Viewer"));
    frame->setAttribute(Qt::WA_DeleteOnClose, false); // closing hides: it stays loaded for the run
    frame->hide();
    // Needs the stage inside its sub-window already: loadPlacement() finds the frame through the
    // parent and watches it for closing.
    stage_->loadPlacement(placementStore);
    wheelHook.wheelHook(stage_, &stage);

    if (auto* fixture = showMenu(*window.menuBar(), ShowMenu::Fixture)) {
        QAction* action = fixture->addAction(QStringLiteral("Fixture Layout Viewer"));
        action->setObjectName(QStringLiteral("mnuFixtureLayoutViewer"));
        QObject::connect(action, &QAction::triggered, &window, [&windows] { windows.open("stage"); });
    }
    windows.add("stage", [this]() -> QWidget* {
        StageViewWindow& stage = *stage_;
        QWidget* frame = stage.parentWidget();
        if (auto* sub = qobject_cast<QMdiSubWindow*>(frame)) {
            stage.show(); // the frame's close button closed (hid) the stage inside it too
            sub->show();
            main_.mdiArea()->setActiveSubWindow(sub);
            return sub;
        }
        stage.show();
        return &stage;
    });
}

void StageViewFrame::place()
{
    if (topBar_.programingMode)
        return;
    // Width keeps the tiles apart: the stage's fixtures lie in long rows.
    auto* frame = qobject_cast<QMdiSubWindow*>(stage_->parentWidget());
    if (!stage_->restorePlacement()) {
        const QSize size = main_.mdiArea()->viewport()->size();
        // An odd height gives the lower half the extra pixel: 701 splits into a top of 350 and a
        // height of 351.
        frame->setGeometry(0, size.height() / 2, size.width(), size.height() - size.height() / 2);
    }
    frame->show();
    frame->hide();
}

void StageViewFrame::popupGroupsMenu()
{
    StageViewWindow* stage = stage_;
    GroupsMenuView& groups = groups_;
    // With the stage as context object, the call is dropped if the stage is destroyed before the
    // event loop gets to it.
    QTimer::singleShot(0, stage, [&groups, stage] { groups.popup(QCursor::pos(), stage); });
}

void StageViewFrame::close()
{
    wake_.reset();
    stage_->stopSimulation();
}

} // namespace brillor
