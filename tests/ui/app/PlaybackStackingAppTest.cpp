// The eight playback windows of the demo show lie on one spot at start-up: the one drawn on
// top is the one a click reaches, and the desk's playback selector brings its choice there,
// over the pages of playback mode too.
#include "TestApp.h"
#include "app/ButtonPageWindows.h"

#include "engine/mainwindow/PlaybackRegistry.h"
#include "engine/playback/Playback.h"
#include "ui/core/SkinnedButton.h"
#include "ui/mainwindow/frmPlayBackManager.h"
#include "ui/playback/frmPlayBackControl.h"
#include "ui/programmer/Main.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

namespace brillor::test {
namespace {

class PlaybackStackingApp : public DemoApp {
protected:
    frmPlayBackManager& window() { return app->window(); }

    // The playback view Qt draws topmost at a point of the work area (viewport coordinates).
    QMdiSubWindow* viewOnTopAt(const QPoint& point)
    {
        for (QWidget* w = window().mdiArea()->viewport()->childAt(point); w; w = w->parentWidget())
            if (auto* sub = qobject_cast<QMdiSubWindow*>(w))
                return qobject_cast<frmPlayBackControl*>(sub->widget()) ? sub : nullptr;
        return nullptr;
    }
    static int32_t numberOf(QMdiSubWindow* view)
    {
        auto* control = view ? qobject_cast<frmPlayBackControl*>(view->widget()) : nullptr;
        return control ? control->playback().myPlaybackNumber : 0;
    }
    // Where the Pause button of the view lies, in viewport coordinates.
    static QPoint pauseSpot(QMdiSubWindow* view)
    {
        auto* pause = view->widget()->findChild<QPushButton*>(QStringLiteral("cmdPause"));
        return pause ? pause->mapTo(view->parentWidget(), pause->rect().center()) : QPoint();
    }
};

TEST_F(PlaybackStackingApp, TheWindowDrawnOnTopTakesTheClickAndTheDesk)
{
    Context& ctx = app->context();
    window().show();
    // The pages of playback mode lie over them: out of the way, the playback windows stack
    // among themselves.
    app->buttonPageWindows().frame()->hide();
    QMdiSubWindow* first = window().playbackView(1);
    ASSERT_NE(first, nullptr);
    const QPoint spot = pauseSpot(first);
    ASSERT_FALSE(spot.isNull());

    // Qt's stacking is the only one: a playback view with a window of its own on the display
    // is stacked there by the display, apart from the order Qt draws in, and takes clicks
    // meant for the view drawn above it.
    for (int32_t position = 1; position <= 8; ++position) {
        QMdiSubWindow* view = window().playbackView(position);
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(view->isVisible());
        int natives = view->testAttribute(Qt::WA_NativeWindow) ? 1 : 0;
        for (const QWidget* child : view->findChildren<QWidget*>())
            natives += child->testAttribute(Qt::WA_NativeWindow) ? 1 : 0;
        EXPECT_EQ(natives, 0) << "native windows in playback view " << position;
    }

    // The desk acts on the playback on top.
    QMdiSubWindow* top = viewOnTopAt(spot);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(ctx.show.currentPlayback, numberOf(top));
    EXPECT_EQ(app->desk().cmdAllPlaybacks->text(), QStringLiteral("Programmer - %1").arg(numberOf(top)));

    // A click on Pause, delivered to the main window as the display delivers it, stays
    // with the playback on top.
    const int32_t before = numberOf(top);
    const QPoint inWindow = window().mdiArea()->viewport()->mapTo(&window(), spot);
    QTest::mouseClick(window().windowHandle(), Qt::LeftButton, Qt::NoModifier, inWindow);
    EXPECT_EQ(ctx.show.currentPlayback, before);
    EXPECT_EQ(viewOnTopAt(spot), top);
}

TEST_F(PlaybackStackingApp, ChoosingAPlaybackOnTheDeskBringsItsWindowForward)
{
    Context& ctx = app->context();
    window().show();
    SkinnedButton* selector = app->desk().cmdOveride;
    const QPoint spot = pauseSpot(window().playbackView(1));
    EXPECT_EQ(viewOnTopAt(spot), nullptr) << "the pages of playback mode lie over the playback windows";
    for (const int32_t chosen : {5, 8, 2}) {
        // Pressing the selector lists the visible playbacks; the operator picks one.
        QTest::mousePress(selector, Qt::LeftButton);
        QTest::mouseRelease(selector, Qt::LeftButton);
        const auto& items = selector->items();
        int index = -1;
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i].data.toInt() == chosen)
                index = static_cast<int>(i);
        ASSERT_GE(index, 0) << "playback " << chosen << " is listed";
        emit selector->itemChosen(index);

        EXPECT_EQ(ctx.show.currentPlayback, chosen);
        EXPECT_EQ(numberOf(viewOnTopAt(spot)), chosen);
        EXPECT_EQ(numberOf(window().mdiArea()->activeSubWindow()), chosen);
        EXPECT_EQ(app->desk().cmdAllPlaybacks->text(), QStringLiteral("Programmer - %1").arg(chosen));
    }
}

} // namespace
} // namespace brillor::test
