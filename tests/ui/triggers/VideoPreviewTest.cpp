// "Video Output Preview" mirrors the output: its view shows what the snapshot shows, scaled
// to the preview's size, and follows changes of the layers. The preview setting decides
// whether the output's opening brings it up; turning the setting off leaves it open.
#include "ui/triggers/frmVideoPreview.h"

#include "support/TempDir.h"
#include "ui/triggers/SceneLayerCompositor.h"
#include "ui/triggers/VideoOutputWindow.h"

#include "support/SolidPicture.h"

#include <gtest/gtest.h>

#include <QGraphicsView>
#include <QImage>

namespace brillor::test {
namespace {

namespace fs = std::filesystem;

fs::path picture(const TempDir& dir, const char* name, QColor colour) { return solidPicture(dir, name, colour); }

// The two pictures agree at a grid of points, each read at the same fraction of its size
// (points on an edge between colours are left out).
void expectSameLayout(const QImage& preview, const QImage& snapshot)
{
    for (int i = 1; i < 8; i += 2)
        for (int j = 1; j < 8; j += 2) {
            const QColor p = preview.pixelColor(preview.width() * i / 8, preview.height() * j / 8);
            const QColor s = snapshot.pixelColor(snapshot.width() * i / 8, snapshot.height() * j / 8);
            EXPECT_EQ(p.rgb(), s.rgb()) << i << "/8, " << j << "/8: " << p.name().toStdString() << " vs "
                                        << s.name().toStdString();
        }
}

TEST(VideoPreview, ThePreviewShowsWhatTheSnapshotShowsAtItsOwnSize)
{
    TempDir dir;
    SceneLayerCompositor layers;
    layers.setOutputSize(640, 480);
    layers.showPicture(100, picture(dir, "blue.bmp", Qt::blue), 255);
    layers.setRectangle(100, LayerRect{0, 0, 640, 480}, 255);
    layers.showPicture(150, picture(dir, "red.bmp", Qt::red), 255);
    layers.setRectangle(150, LayerRect{0, 0, 320, 240}, 255); // the top-left quarter
    frmVideoPreview preview(layers, dir / "windows.ini");
    preview.resize(304, 202);
    preview.show();
    QImage shown = preview.picture();
    ASSERT_EQ(shown.size(), QSize(304, 202));
    expectSameLayout(shown, layers.snapshot());
    EXPECT_EQ(shown.pixelColor(40, 40), QColor(Qt::red));
    EXPECT_EQ(shown.pixelColor(260, 160), QColor(Qt::blue));

    // It follows the layers and the output's size.
    layers.setLevel(150, 0);
    layers.setOutputSize(800, 600);
    layers.setRectangle(100, LayerRect{400, 300, 400, 300}, 255);
    shown = preview.picture();
    expectSameLayout(shown, layers.snapshot());
    EXPECT_EQ(shown.pixelColor(40, 40), QColor::fromRgb(SceneLayerCompositor::kBackground));
    EXPECT_EQ(shown.pixelColor(260, 160), QColor(Qt::blue));
}

TEST(VideoPreview, TheSettingDecidesWhetherTheOutputBringsItUp)
{
    TempDir dir;
    int32_t state = 0;
    {
        VideoOutputWindow video(dir / "windows.ini", nullptr, dir / "Sequences");
        video.previewState = [&state] { return state; };
        video.window();
        EXPECT_EQ(video.preview(), nullptr);
    }
    VideoOutputWindow video(dir / "windows.ini", nullptr, dir / "Sequences");
    video.previewState = [&state] { return state; };
    state = 1;
    video.window();
    ASSERT_NE(video.preview(), nullptr);
    EXPECT_TRUE(video.preview()->isVisible());
    EXPECT_EQ(video.preview()->windowTitle(), QStringLiteral("Video Output Preview"));
    // Clearing the setting leaves an open preview open.
    state = 0;
    video.showPreviewWindow();
    ASSERT_NE(video.preview(), nullptr);
    EXPECT_TRUE(video.preview()->isVisible());
}

} // namespace
} // namespace brillor::test
