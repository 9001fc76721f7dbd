// The monitor chooser and the gradient painter as windows.
#include "engine/shell/clsMonitors.h"
#include "ui/core/SkinnedButton.h"
#include "ui/shell/cLogo.h"
#include "ui/shell/frmMonitor.h"

#include <QCheckBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace brillor::test {
namespace {

// A desktop of two screens side by side, both 1920 x 1080; the second starts at x = 1920 where the
// first ends, so the whole is 3840 x 1080.
struct TwoScreens final : ScreenList {
    std::vector<ScreenRect> screens() override
    {
        return {ScreenRect{0, 0, 1920, 1080, 0, 0, 1920, 1080}, ScreenRect{1920, 0, 1920, 1080, 1920, 0, 1920, 1080}};
    }
    bool placementUnsupported() const override { return false; }
};

TEST(MonitorChooserWindowTest, PictureAndButtonsToScale)
{
    TwoScreens screens;
    const clsMonitors monitors(screens);
    bool fullScreen = false;
    frmMonitor dialog(monitors, 1, fullScreen);
    EXPECT_EQ(dialog.picDesktop()->size(), QSize(480, 288));
    EXPECT_EQ(dialog.cmdMonitor(0)->text(), "Monitor 1");
    EXPECT_EQ(dialog.cmdMonitor(1)->text(), "Monitor 2");
    // Across, the picture shows 3840 desktop pixels in 480, a scale of 8: the second screen starts
    // at 1920 / 8 = 240 and is 1920 / 8 = 240 wide. The height does not follow that scale (1080 /
    // 8 would be 135); the button fills the picture's whole 288.
    EXPECT_EQ(dialog.cmdMonitor(1)->geometry(), QRect(240, 0, 240, 288));
    EXPECT_TRUE(dialog.ok()->isEnabled());
}

// Opens the chooser modally; `act` runs once it is up.
int32_t answer(const clsMonitors& monitors, bool& fullScreen, std::function<void(frmMonitor&)> act)
{
    // ShowMonitorDialog() returns only when the dialog has ended, so the action must be queued
    // before the call; the timer fires once the dialog's own event loop runs.
    QTimer::singleShot(0, [act] {
        // The dialog is created inside ShowMonitorDialog(), so it has to be searched for among the
        // open windows.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<frmMonitor*>(w); d && d->isVisible()) {
                act(*d);
                return;
            }
        ADD_FAILURE() << "the chooser is not shown";
    });
    return ShowMonitorDialog(monitors, fullScreen, QStringLiteral("Choose a monitor"), QStringLiteral("Virtual Desktop"));
}

TEST(MonitorChooserWindowTest, AnswersOfTheModalDialog)
{
    TwoScreens screens;
    const clsMonitors monitors(screens);
    bool fullScreen = false;
    // The answer counts from 1 while cmdMonitor() counts from 0: picking button 1 gives 2. That
    // leaves 0 free to mean that no monitor was chosen.
    EXPECT_EQ(answer(monitors, fullScreen,
                     [](frmMonitor& d) {
                         QTest::mouseClick(d.cmdMonitor(1), Qt::LeftButton);
                         EXPECT_EQ(d.cmdMonitor(1)->themeColour(), MonitorChooser::kPickedColour);
                         QTest::mouseClick(d.ok(), Qt::LeftButton);
                     }),
              2);
    // OK without a pick gives 0, so the pick made in the dialog before is not carried over.
    EXPECT_EQ(answer(monitors, fullScreen, [](frmMonitor& d) { QTest::mouseClick(d.ok(), Qt::LeftButton); }), 0);
    EXPECT_EQ(answer(monitors, fullScreen,
                     [](frmMonitor& d) {
                         // With OK this pick would answer 1; the close box drops it.
                         QTest::mouseClick(d.cmdMonitor(0), Qt::LeftButton);
                         d.close(); // the close box
                     }),
              0);
    // "Playback Fullscreen", then Cancel: the flag stays as the box set it.
    EXPECT_EQ(answer(monitors, fullScreen,
                     [](frmMonitor& d) {
                         EXPECT_EQ(d.windowTitle(), "Virtual Desktop");
                         d.chkFullScreen()->click();
                         QTest::mouseClick(d.cancel(), Qt::LeftButton);
                     }),
              0);
    EXPECT_TRUE(fullScreen);
}

TEST(cLogoTest, PaintsOnlyWhenSomethingChanged)
{
    QImage strip(28, 221, QImage::Format_RGB32);
    strip.fill(Qt::black);
    cLogo logo;
    logo.Caption = QStringLiteral("Front");
    logo.setStartColor(0);
    EXPECT_EQ(logo.paints(), 0); // no picture yet
    logo.setDrawingObject(&strip);
    // The object and the end colour together cost one paint.
    logo.setEndColor(0xFF0000);
    EXPECT_EQ(logo.paints(), 1);
    EXPECT_EQ(strip.pixelColor(20, 220), QColor(0, 0, 0));
    // The red-looking 0xFF0000 comes out as blue, so the colour number holds blue in its high
    // byte. The gradient climbs from the start colour in the bottom row; 55845 / 221 is 252.7,
    // rounded to 253.
    EXPECT_EQ(strip.pixelColor(20, 0).blue(), 253); // 219 x 255 / 221: the last band lies above the top
    logo.setStartColor(0); // unchanged
    logo.setEndColor(0xFF0000);
    EXPECT_EQ(logo.paints(), 1);

    // An image without rows is a null QImage, and the colour formula divides by the height;
    // neither the setter nor Draw() counts a paint for it.
    QImage empty(28, 0, QImage::Format_RGB32);
    logo.setDrawingObject(&empty);
    logo.Draw();
    EXPECT_EQ(logo.paints(), 1);
}

} // namespace
} // namespace brillor::test
