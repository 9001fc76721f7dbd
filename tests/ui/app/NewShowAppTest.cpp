// File > New Show on the demo show: the new show starts on a new playback, as the desk's
// "NEW Playback" leaves it.
#include "TestApp.h"

#include "engine/mainwindow/PlaybackRegistry.h"
#include "engine/mainwindow/PlaybackWindow.h"
#include "ui/core/SkinnedButton.h"
#include "ui/mainwindow/frmPlayBackManager.h"
#include "ui/programmer/Main.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTest>

namespace brillor::test {
namespace {

class NewShowAppTest : public DemoApp {};

TEST_F(NewShowAppTest, NewShowPressesNewPlayback)
{
    Context& ctx = app->context();
    PlaybackRegistry& registry = ctx.playbackRegistry;
    const int32_t windows = registry.DocumentCount();
    ASSERT_EQ(windows, 8);

    QAction* newShow = app->window().findChild<QAction*>(QStringLiteral("clearall"));
    ASSERT_NE(newShow, nullptr);
    newShow->trigger();
    QWidget* confirm = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("DialogConfirm") && w->isVisible())
            confirm = w;
    ASSERT_NE(confirm, nullptr);
    prompter.fileAnswers = {(home.path() / "Configurations" / "Fresh.ACF").string()};
    QTest::mouseClick(confirm->findChild<QPushButton*>(QStringLiteral("OKButton")), Qt::LeftButton);
    ASSERT_EQ(ctx.show.currentConfiguration(), "Fresh");
    EXPECT_EQ(ctx.show.fixtureCount, 0);

    // A ninth playback window, shown and current, and the desk's caption names it.
    ASSERT_EQ(registry.DocumentCount(), windows + 1);
    PlaybackWindow& added = registry.window(windows + 1);
    EXPECT_TRUE(added.isVisible());
    EXPECT_EQ(ctx.show.currentPlayback, added.myPlaybackNumber());
    const QString caption = QStringLiteral("Programmer - %1").arg(added.myPlaybackNumber());
    EXPECT_TRUE(QTest::qWaitFor([&] { return app->desk().cmdAllPlaybacks->text() == caption; }, 2000))
        << app->desk().cmdAllPlaybacks->text().toStdString();
}

} // namespace
} // namespace brillor::test
