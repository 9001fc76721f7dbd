// What the two views draw, read back as pixels: the painter view always, the OpenGL view
// where a context can be made (an X display with GL), else skipped with the reason.
#include "engine/visualizer/DefaultScenePictures.h"
#include "engine/visualizer/VisualizerFeed.h"
#include "engine/visualizer/VisualizerScene.h"
#include "support/TempDir.h"
#include "ui/visualizer/FramePacer.h"
#include "ui/visualizer/QtTextureStore.h"
#include "ui/visualizer/SceneFrameWorker.h"
#include "ui/visualizer/SceneGlRenderer.h"
#include "ui/visualizer/ScenePainter.h"
#include "ui/visualizer/SceneViews.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace brillor::test {
namespace {

enum class Renderer { Painter, OpenGl };

// Drawing and projecting must use the same size, or a world point would be looked up at the wrong
// pixel.
constexpr int kWidth = 320, kHeight = 240;

// Runs the same tests on both renderers over one rig: a single red fixture at height 15. A test
// changes the scene, calls draw() and reads colours at projected world points, so it needs no
// pixel positions of its own and both renderers must agree on where things are.
class ScenePixelsTest : public ::testing::TestWithParam<Renderer> {
protected:
    void SetUp() override
    {
        scene.addFixture(0, 15, 0, 0, 0, 1, "fixture1", 540, 270, 1, 0.5f, 1, true, 1);
        scene.setFixtureScale(1, 0.5f, 0.5f, 0.5f);
        scene.setFixtureBeamAngle(1, 12);
        scene.completeFixture(1);
        scene.setFixtureColor(1, 255); // red
        scene.setFixtureIntensity(1, 255);
        scene.resetView(); // "Front"
        if (GetParam() == Renderer::OpenGl) {
            context = std::make_unique<QOpenGLContext>();
            surface = std::make_unique<QOffscreenSurface>();
            if (!context->create())
                GTEST_SKIP() << "no OpenGL context on platform " << QGuiApplication::platformName().toStdString();
            // The surface takes the format the context really got, which may differ from the one
            // asked for; the two must be compatible for makeCurrent to work.
            surface->setFormat(context->format());
            surface->create();
            if (!context->makeCurrent(surface.get()))
                GTEST_SKIP() << "the OpenGL context cannot be made current";
            std::string error;
            // Needs the context made current just above. A failure here is fatal, so the test body
            // does not run with a half-made renderer.
            ASSERT_TRUE(renderer.initialise(error)) << error;
        }
    }
    // Runs after a skipped SetUp too, so the context may be null or not valid. The renderer is
    // declared before the context and therefore destroyed after it; its GL objects have to be
    // released here, while the context can still be made current.
    void TearDown() override
    {
        if (context && context->isValid() && context->makeCurrent(surface.get()))
            renderer.release();
    }
    QImage draw()
    {
        if (GetParam() == Renderer::Painter) {
            QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
            QPainter painter(&image);
            paintScene(painter, scene, textures, image.size());
            return image;
        }
        QOpenGLFramebufferObjectFormat format;
        // A framebuffer object has no depth buffer unless one is attached, and without it nearer
        // surfaces could not hide farther ones by depth test.
        format.setAttachment(QOpenGLFramebufferObject::Depth);
        QOpenGLFramebufferObject fbo(kWidth, kHeight, format);
        fbo.bind();
        renderer.render(scene, textures, kWidth, kHeight);
        fbo.release();
        return fbo.toImage();
    }
    // The point must lie inside the picture as seen by the current camera. Dropping the fractions
    // picks the pixel that holds the point: x = 159.7 reads column 159.
    QColor at(const QImage& image, const Vec3& world) const
    {
        float x = 0, y = 0, depth = 0;
        EXPECT_TRUE(scene.projection(kWidth, kHeight).toScreen(world, x, y, depth));
        return image.pixelColor(static_cast<int>(x), static_cast<int>(y));
    }
    // Walks from the beam's origin along its direction, so the point follows the fixture's place
    // and aim. Fixture 1 must exist, as the pointer is not checked.
    Vec3 beamPoint(float along) const
    {
        Vec3 origin, direction;
        scene.beamAxis(*scene.fixture(1), origin, direction);
        return origin + direction * along;
    }

    TempDir dir;
    QtTextureStore textures;
    // Holds a pointer to the textures, which are declared first so that they outlive the scene.
    VisualizerScene scene{&textures};
    SceneGlRenderer renderer;
    std::unique_ptr<QOpenGLContext> context;
    std::unique_ptr<QOffscreenSurface> surface;
};

TEST_P(ScenePixelsTest, SolidWallsAndOneRedBeamOnItsAxis)
{
    const QImage image = draw();
    // Nearly equal channels mean an untinted grey, and the floor of 30 tells a drawn wall from a
    // black picture.
    const QColor wall = at(image, {-7, 3, 10}); // the back wall, low on the left
    EXPECT_GT(wall.red(), 30);
    EXPECT_NEAR(wall.red(), wall.green(), 3);
    EXPECT_NEAR(wall.green(), wall.blue(), 3);
    const QColor beam = at(image, beamPoint(8));
    EXPECT_GT(beam.red(), beam.green() + 40) << beam.name().toStdString();
    // Green and blue stay level, so the surplus of red comes from the fixture's colour and not
    // from a general tint.
    EXPECT_NEAR(beam.green(), beam.blue(), 3);
}

TEST_P(ScenePixelsTest, WallPicturesGiveTheWallsTheirColours)
{
    // The callback gives each pixel as 0xRRGGBB, so this picture is pure blue and the next pure
    // green.
    writeFileBytes(dir / "blue.bmp", bmpBytes(8, 8, [](int32_t, int32_t) -> uint32_t { return 0x0000FF; }));
    writeFileBytes(dir / "green.bmp", bmpBytes(8, 8, [](int32_t, int32_t) -> uint32_t { return 0x00FF00; }));
    scene.setWallTexture(5, scene.loadTexture(dir / "blue.bmp"));  // back
    scene.setWallTexture(3, scene.loadTexture(dir / "green.bmp")); // floor
    const QImage image = draw();
    const QColor back = at(image, {-7, 3, 10});
    // Compares channels with a margin instead of an exact colour, which leaves room for the
    // shading of the walls.
    EXPECT_GT(back.blue(), back.red() + 60) << back.name().toStdString();
    const QColor floor = at(image, {6, 0, 6});
    EXPECT_GT(floor.green(), floor.red() + 60) << floor.name().toStdString();
}

TEST_P(ScenePixelsTest, HighlightDrawsTheHeadRed)
{
    // With the beam off, red at the head can come from the highlight alone.
    scene.setFixtureIntensity(1, 0);
    // The point is given in the head's own coordinates and carried into the room by the head's
    // transform, so it stays on the head however that is turned.
    const Vec3 head = scene.headTransform(*scene.fixture(1)).point({0, 0, -0.61f});
    const QColor plain = at(draw(), head);
    EXPECT_NEAR(plain.red(), plain.green(), 3);
    scene.highlightFixture(1, 255);
    const QColor marked = at(draw(), head);
    EXPECT_GT(marked.red(), 80);
    EXPECT_LT(marked.green(), 10);
}

TEST_P(ScenePixelsTest, IntensityZeroDrawsNoBeam)
{
    // Both readings use the same pixel, so the wall behind the beam is the same and the drop in
    // red is the beam's own share.
    const QColor lit = at(draw(), beamPoint(8));
    scene.setFixtureIntensity(1, 0);
    const QColor dark = at(draw(), beamPoint(8));
    EXPECT_GT(lit.red(), dark.red() + 40);
    EXPECT_NEAR(dark.red(), dark.green(), 3);
}

// The names become part of the test names, where googletest accepts letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Views, ScenePixelsTest, ::testing::Values(Renderer::Painter, Renderer::OpenGl),
                         [](const auto& info) { return info.param == Renderer::Painter ? "Painter" : "OpenGl"; });

TEST(ScenePainterViewTest, AClickOnTheHeadPicksAndOnAWallNothing)
{
    QtTextureStore textures;
    VisualizerScene scene(&textures);
    scene.addFixture(2, 12, -3, 0, 0, 7, "fixture7", 540, 270, 1, 0.5f, 1, true, 1);
    scene.setFixtureScale(7, 0.5f, 0.5f, 0.5f);
    std::vector<ScenePick> picks;
    const Subscription heard = scene.fixturePicks.subscribe([&picks](const ScenePick& p) { picks.push_back(p); });
    ScenePainterView view(scene, textures);
    // The view must have the size given to the projection below, or the clicks would land beside
    // their targets.
    view.resize(kWidth, kHeight);
    view.show();
    float x = 0, y = 0, depth = 0;
    ASSERT_TRUE(scene.projection(kWidth, kHeight).toScreen({2, 12, -3}, x, y, depth));
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(static_cast<int>(x), static_cast<int>(y)));
    ASSERT_EQ(picks.size(), 1u);
    EXPECT_EQ(picks[0].number, 7);
    EXPECT_EQ(picks[0].x, 2);
    EXPECT_EQ(picks[0].z, -3);
    ASSERT_TRUE(scene.projection(kWidth, kHeight).toScreen({-8, 4, 10}, x, y, depth));
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(static_cast<int>(x), static_cast<int>(y)));
    // The count still includes the first click's pick; a second entry would mean that the wall was
    // taken for a fixture.
    EXPECT_EQ(picks.size(), 1u);
    // Space toggles the eye-height view.
    QTest::keyClick(&view, Qt::Key_Space);
    EXPECT_TRUE(scene.virtualView());
}

// The painter view draws on a worker: a frame shows the scene as it was when the frame was
// asked for, one frame is under way at a time, and the next shows what changed meanwhile.
TEST(ScenePainterViewTest, AWorkerFrameShowsTheSceneAsAskedAndTheNextOneTheChange)
{
    QtTextureStore textures;
    VisualizerScene scene(&textures);
    scene.addFixture(0, 15, 0, 0, 0, 1, "fixture1", 540, 270, 1, 0.5f, 1, true, 1);
    scene.setFixtureScale(1, 0.5f, 0.5f, 0.5f);
    scene.completeFixture(1);
    scene.setFixtureColor(1, 255);
    scene.setFixtureIntensity(1, 255);
    scene.resetView();
    // As the view shows a frame drawn at a step of detail: its picture stretched over the view
    // (the pacer may choose a coarser step for the second frame when the first was slow).
    const auto painted = [&](std::size_t level) {
        const PainterDetail& detail = FramePacer::detailAt(level);
        // A pixelScale of 0.5 would give 160 x 120 pixels. With the device pixel ratio set to the
        // same 0.5 the painter still sees 320 x 240 units, so the scene is laid out as at full
        // detail.
        QImage frame((QSizeF(kWidth, kHeight) * detail.pixelScale).toSize(), QImage::Format_ARGB32_Premultiplied);
        frame.setDevicePixelRatio(detail.pixelScale);
        QPainter painter(&frame);
        paintScene(painter, scene, textures, QSize(kWidth, kHeight), detail);
        // Painting has to be finished before the frame serves as the source of the next drawing.
        painter.end();
        QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
        QPainter stretch(&image);
        stretch.drawImage(QRect(0, 0, kWidth, kHeight), frame);
        stretch.end();
        // QImage compares formats as well as pixels, so this picture and the grabbed one are both
        // brought to RGB32 before they are compared.
        return image.convertToFormat(QImage::Format_RGB32);
    };
    const auto shown = [](ScenePainterView& view) { return view.grab().toImage().convertToFormat(QImage::Format_RGB32); };

    ScenePainterView view(scene, textures);
    view.resize(kWidth, kHeight);
    view.show();
    // Set up before the first request, so that no frame goes unrecorded.
    QSignalSpy frames(&view, &ScenePainterView::frameShown);
    // Painted before the intensity changes, as the reference for the first frame. It matches only
    // if that frame is drawn at step 0.
    const QImage lit = painted(0);
    // The revision names the state of the scene that the frame must show; the change made after
    // the request must not appear under it.
    const uint64_t asked = scene.revision();
    ASSERT_TRUE(view.requestFrame());
    EXPECT_FALSE(view.requestFrame()) << "a second frame while the first is drawn";
    scene.setFixtureIntensity(1, 0); // after the ask: not in this frame
    ASSERT_TRUE(frames.wait(5000));
    EXPECT_EQ(frames.at(0).at(0).toULongLong(), asked);
    EXPECT_EQ(view.shownRevision(), asked);
    EXPECT_EQ(shown(view), lit);

    // The level is read after the first frame has set it and before the second is requested, since
    // that frame may move it again.
    const QImage dark = painted(view.pacer().level());
    // If the two references were equal, a view still showing the old frame would pass the last
    // check.
    ASSERT_NE(dark, lit);
    ASSERT_TRUE(view.requestFrame());
    // The spy already holds the first frame's signal, but wait() returns true only for one that
    // arrives during the wait.
    ASSERT_TRUE(frames.wait(5000));
    EXPECT_EQ(view.shownRevision(), scene.revision());
    EXPECT_EQ(shown(view), dark);
}

// Every step of detail the pacer may choose still shows the rig: the beam in its colour on
// its axis and the marked head, in a picture stretched over the whole view.
TEST(ScenePainterViewTest, EveryStepOfDetailShowsTheBeamAndTheHead)
{
    QtTextureStore textures;
    VisualizerScene scene(&textures);
    scene.addFixture(0, 15, 0, 0, 0, 1, "fixture1", 540, 270, 1, 0.5f, 1, true, 1);
    scene.setFixtureScale(1, 1, 1, 1); // a head of a few pixels even in the coarsest picture
    scene.setFixtureBeamAngle(1, 12);
    scene.completeFixture(1);
    scene.setFixtureColor(1, 255);
    scene.setFixtureIntensity(1, 255);
    scene.highlightFixture(1, 255);
    scene.resetView();
    Vec3 origin, direction;
    scene.beamAxis(*scene.fixture(1), origin, direction);
    const Vec3 head = scene.headTransform(*scene.fixture(1)).point({0, 0, -0.61f});
    // The scene stays unchanged through the loop, so one projection and one pair of points serve
    // every step.
    const Projection pr = scene.projection(kWidth, kHeight);
    const auto pixel = [&](const QImage& image, const Vec3& world) {
        float x = 0, y = 0, depth = 0;
        EXPECT_TRUE(pr.toScreen(world, x, y, depth));
        return image.pixelColor(static_cast<int>(x), static_cast<int>(y));
    };
    SceneFrameWorker worker;
    std::optional<SceneFrameWorker::Frame> drawn;
    // Moves the picture out of the worker's frame. Until this runs the optional is empty, and that
    // is what the loop waits on.
    worker.finished = [&drawn](SceneFrameWorker::Frame& f) { drawn = std::move(f); };
    for (std::size_t level = 0; level < FramePacer::levels(); ++level) {
        const PainterDetail& detail = FramePacer::detailAt(level);
        // Without the reset the wait would end at once on the previous step's frame.
        drawn.reset();
        ASSERT_TRUE(worker.request(scene, textures, QSize(kWidth, kHeight), 1, detail, level));
        // The wait keeps the event loop running; ten seconds is the limit for one frame, not a
        // delay.
        ASSERT_TRUE(QTest::qWaitFor([&] { return drawn.has_value(); }, 10000));
        EXPECT_EQ(drawn->level, level);
        EXPECT_EQ(drawn->size, QSize(kWidth, kHeight));
        // At the view's pixels whatever the detail, opaque, so the view copies it as it is;
        // a coarser detail is drawn with fewer pixels: no more distinct columns than it has.
        EXPECT_EQ(drawn->image.size(), QSize(kWidth, kHeight)) << "step " << level;
        EXPECT_FALSE(drawn->image.hasAlphaChannel()) << "step " << level;
        // Counts runs of equal neighbouring columns, starting with one for the first. A picture
        // stretched from 160 columns to 320 without blending repeats each of them, so it shows at
        // most 160 runs.
        int columns = 1;
        for (int x = 1; x < kWidth; ++x)
            for (int y = 0; y < kHeight; ++y)
                if (drawn->image.pixel(x, y) != drawn->image.pixel(x - 1, y)) {
                    ++columns;
                    // One differing pixel settles it; going on would count the same column once
                    // for each differing row.
                    break;
                }
        // Adding 0.5 rounds to the nearest whole width: a scale of 0.33 gives 105.6, so 106
        // columns are allowed.
        EXPECT_LE(columns, static_cast<int>(kWidth * detail.pixelScale + 0.5)) << "step " << level;
        QImage shown(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
        {
            // The inner block ends the painter before the pixels are read.
            QPainter painter(&shown);
            painter.drawImage(QRect(0, 0, kWidth, kHeight), drawn->image);
        }
        // The same margins as in the full-detail tests apply at every step: a coarser picture may
        // lose sharpness but not the beam's colour or the head's mark.
        const QColor beam = pixel(shown, origin + direction * 8);
        EXPECT_GT(beam.red(), beam.green() + 40) << "step " << level << ": " << beam.name().toStdString();
        const QColor marked = pixel(shown, head);
        EXPECT_GT(marked.red(), 80) << "step " << level;
        EXPECT_LT(marked.green(), 10) << "step " << level;
    }
}

} // namespace
} // namespace brillor::test
