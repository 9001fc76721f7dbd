// The M FX, RGB FX, Matrix and Media tabs in the running program on the demo show: each
// opens from its tab button and its smoke name; the demo's picture is a Media button whose
// press writes its step command into the current playback; an import through the tab
// keeps a video that cannot be decoded and gives a decodable one its middle picture; a
// shape press records its "m-fx" event in the current playback.
#include "../app/TestApp.h"
#include "../triggers/TinyVideoClip.h"

#include "app/PaletteAdjustWiring.h"
#include "app/PaletteEffectTabsWiring.h"
#include "app/PaletteWindowWiring.h"
#include "app/PreferencesWindows.h"
#include "engine/core/BinaryIo.h"
#include "engine/core/FileHelpers.h"
#include "engine/mainwindow/PlaybackWindow.h"
#include "engine/mainwindow/RegistryPlaybackHost.h"
#include "engine/palettes/PaletteController.h"
#include "engine/patch/StageView.h"
#include "engine/programmer/DeskSelection.h"
#include "engine/shell/TopBar.h"
#include "io/triggers/MediaBackend.h"
#include "ui/core/WindowFactories.h"
#include "ui/palettes/PaletteAdjustViews.h"
#include "ui/palettes/PresetButtonView.h"
#include "ui/palettes/frmPalettes.h"
#include "ui/core/SkinnedButton.h"
#include "ui/programmer/Main.h"
#include "ui/programmer/frmSequenceWizard.h"
#include "ui/triggers/VideoOutputWindow.h"

#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

namespace brillor::test {
namespace {

namespace fs = std::filesystem;

class EffectTabsAppTest : public DemoApp {
protected:
    void SetUp() override
    {
        DemoApp::SetUp();
        app->topBar().programmingMode();
        ASSERT_NE(window(), nullptr);
    }
    frmPalettes* window() { return app->paletteWindow().window(); }
    PaletteController& model() { return window()->model(); }
    fs::path media() const { return home.path() / "Palettes" / "Demo" / "Misc3"; }
    void click(int32_t index)
    {
        PresetButtonView* button = window()->presetButton(index);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible());
        QTest::mousePress(button, Qt::LeftButton);
        QTest::mouseRelease(button, Qt::LeftButton);
    }
};

TEST_F(EffectTabsAppTest, EveryTabOpensFromItsButtonAndItsSmokeName)
{
    struct Case {
        PaletteTabButton tab;
        const char* smoke;
        const char* type;
    };
    for (const Case& c : {Case{PaletteTabButton::Movements, "palette-mfx", "m-fx"},
                          Case{PaletteTabButton::Rgb, "palette-rgb", "rgb-fx"},
                          Case{PaletteTabButton::Matrix, "palette-matrix", "Matrix"},
                          Case{PaletteTabButton::Video, "palette-media", "Video"}}) {
        model().clickTab(PaletteTabButton::Color);
        window()->tabButton(c.tab)->click();
        EXPECT_TRUE(model().isTabActive(c.tab)) << c.smoke;
        EXPECT_EQ(model().activePaletteType(), c.type);
        model().clickTab(PaletteTabButton::Color);
        ASSERT_NE(app->windows().open(c.smoke), nullptr) << c.smoke;
        EXPECT_TRUE(model().isTabActive(c.tab)) << c.smoke;
        ASSERT_TRUE(model().buttons().count(0)) << c.smoke;
    }
    EXPECT_TRUE(prompter.messages().empty());
}

TEST_F(EffectTabsAppTest, TheDemoPictureIsAMediaButtonWhosePressWritesItsStepCommand)
{
    ASSERT_NE(app->windows().open("palette-media"), nullptr);
    ASSERT_EQ(model().buttons().size(), 2U);
    const PresetButton& picture = model().buttons().at(1);
    EXPECT_EQ(picture.toolTip, "\\Misc3\\A1-Stage Wash.bmp");
    EXPECT_EQ(picture.picturePath, media() / "A1-Stage Wash.bmp");
    ASSERT_EQ(window()->presetButton(1)->toolTip(), QStringLiteral("\\Misc3\\A1-Stage Wash.bmp"));

    Context& ctx = app->context();
    ctx.show.currentPlayback = 1;
    ctx.playbackOperations.pressRecord(1, true);
    click(1);
    const std::string command = ctx.playbackOperations.getSceneStringLong(1, 1);
    EXPECT_EQ(command.rfind("8,Demo\\Misc3\\A1-Stage Wash.bmp,100,", 0), 0U) << command;
    // The press deleted nothing and the tab still shows the picture.
    EXPECT_TRUE(fs::exists(media() / "A1-Stage Wash.bmp"));
    EXPECT_EQ(model().buttons().size(), 2U);
}

TEST_F(EffectTabsAppTest, TheVideoOutputShowsTheDemoPictureOnThePresetLayer)
{
    QWidget* output = app->windows().open("video-output");
    ASSERT_NE(output, nullptr);
    EXPECT_TRUE(output->isVisible());
    VideoOutputWindow& video = app->preferences().videoOutput();
    EXPECT_EQ(video.layers().layerFile(150), media() / "A1-Stage Wash.bmp");
    EXPECT_EQ(video.layers().currentLayer(), 150);
    const QImage shown = video.compositor().snapshot();
    EXPECT_NE(shown.pixelColor(shown.width() / 2, shown.height() / 2), QColor::fromRgb(SceneLayerCompositor::kBackground));
    // CLEAR ALL empties the output.
    QTest::mouseClick(app->desk().button(DeskButton::cmdCreateNew2), Qt::LeftButton);
    EXPECT_TRUE(video.layers().layerFile(150).empty());
    const QImage cleared = video.compositor().snapshot();
    EXPECT_EQ(cleared.pixelColor(cleared.width() / 2, cleared.height() / 2),
              QColor::fromRgb(SceneLayerCompositor::kBackground));
}

TEST_F(EffectTabsAppTest, ASequencesLayerFollowsItsPlaybackAndItsClearingFadeOutFreesIt)
{
    VideoOutputWindow& video = app->preferences().videoOutput();
    const std::string sequence = (home.path() / "Sequences" / "Page 1" / "Colour Chase.ASQ").string();
    // A "Start & Load Media" step of the sequence: its layer, at 0.
    app->playbackHost().runStepCommand(1, "8,Demo\\Misc3\\A1-Stage Wash.bmp,100,", sequence);
    ASSERT_EQ(video.layers().currentLayer(), 100);
    EXPECT_EQ(video.layers().layerOwner(100), sequence);
    SceneLayerCompositor& scene = video.compositor();
    const auto middle = [&scene] {
        const QImage shown = scene.snapshot();
        return shown.pixelColor(shown.width() / 2, shown.height() / 2);
    };
    EXPECT_EQ(middle(), QColor::fromRgb(SceneLayerCompositor::kBackground));
    // The playback's master raises it; its clearing fade-out frees it.
    app->playbackHost().mediaLevel(sequence, 255);
    EXPECT_NE(middle(), QColor::fromRgb(SceneLayerCompositor::kBackground));
    app->playbackHost().fadeOutEnded(sequence);
    EXPECT_TRUE(video.layers().layerOwner(100).empty());
    EXPECT_EQ(middle(), QColor::fromRgb(SceneLayerCompositor::kBackground));
}

TEST_F(EffectTabsAppTest, AnImportKeepsAVideoWithoutAThumbnailAndShowsTheStandIn)
{
    const fs::path in = home.path() / "import";
    fs::create_directories(in);
    ASSERT_EQ(writeFileAtomically(in / "Intro, take 2.mp4", "not a picture"), "");
    fs::copy_file(media() / "A1-Stage Wash.bmp", in / "still.bmp");
    ASSERT_EQ(writeFileAtomically(in / "song.mp3", "ID3"), "");
    PaletteEffectTabsWiring& tabs = app->paletteEffectTabs();
    prompter.fileListAnswers.push_back(
        {(in / "Intro, take 2.mp4").string(), (in / "still.bmp").string(), (in / "song.mp3").string()});
    window()->tabButton(PaletteTabButton::Video)->click();
    click(0);
    ASSERT_TRUE(tabs.thumbnailer().waitForDone(10000));
    QApplication::processEvents();
    EXPECT_TRUE(fs::exists(media() / "A2-Intro_ take 2.mp4"));
    EXPECT_TRUE(fs::exists(media() / "A3-still.bmp"));
    EXPECT_FALSE(fs::exists(media() / "VideoThumbnails" / "A2-Intro_ take 2.bmp"));
    ASSERT_TRUE(prompter.wasAsked("song.mp3 Cannot be Imported"));
    // Read again: the video keeps its file and its stand-in.
    window()->tabButton(PaletteTabButton::Video)->click();
    ASSERT_EQ(model().buttons().size(), 4U);
    EXPECT_TRUE(model().buttons().at(2).placeholder);
    EXPECT_EQ(model().buttons().at(3).picturePath, media() / "A3-still.bmp");
    EXPECT_TRUE(fs::exists(media() / "A2-Intro_ take 2.mp4"));
}

TEST_F(EffectTabsAppTest, AnImportedVideoShowsThePictureFromItsMiddleOnItsButton)
{
    if (!hasFfmpegMediaBackend())
        GTEST_SKIP() << "no media backend that decodes video files";
    const fs::path in = home.path() / "import";
    fs::create_directories(in);
    std::vector<QColor> frames(10, QColor(Qt::red));
    std::fill(frames.begin() + 5, frames.end(), QColor(Qt::green));
    ASSERT_TRUE(test::writeTinyVideoClip(QString::fromStdString((in / "Opening.avi").string()), frames, 10));
    PaletteEffectTabsWiring& tabs = app->paletteEffectTabs();
    prompter.fileListAnswers.push_back({(in / "Opening.avi").string()});
    window()->tabButton(PaletteTabButton::Video)->click();
    click(0);
    ASSERT_TRUE(tabs.thumbnailer().waitForDone(30000));
    QApplication::processEvents();
    const fs::path thumbnail = media() / "VideoThumbnails" / "A2-Opening.bmp";
    ASSERT_TRUE(fs::exists(thumbnail));
    // The finished thumbnail had the tab read again: the button shows it.
    ASSERT_EQ(model().buttons().size(), 3U);
    EXPECT_EQ(model().buttons().at(2).picturePath, thumbnail);
    EXPECT_FALSE(model().buttons().at(2).placeholder);
    const QColor middle = QImage(QString::fromStdString(thumbnail.string())).pixelColor(25, 18);
    EXPECT_GT(middle.green(), 180) << middle.name().toStdString();
    EXPECT_LT(middle.red(), 80) << middle.name().toStdString();
}

TEST_F(EffectTabsAppTest, AShapePressAppliesTheFileAndRecordsItsEventInTheCurrentPlayback)
{
    // The demo's "Circle" and "Figure Eight" shapes.
    Context& ctx = app->context();
    clickEmptyStage(app->stage());
    app->stage().selectIcon(9, true);
    app->stage().Form_MouseUp(1, 0, 0, 0);
    ctx.show.currentPlayback = 1;
    window()->tabButton(PaletteTabButton::Movements)->click();
    ASSERT_EQ(model().buttons().size(), 3U);
    EXPECT_EQ(model().buttons().at(1).toolTip, "\\Shapes\\Circle");
    click(1);
    // The file's 20 steps for the head, from step 1.
    EXPECT_EQ(ctx.playbackOperations.getMaxSteps(1), 20);
    EXPECT_TRUE(prompter.messages().empty());
    const SharedEventCollection events = ctx.playbackOperations.getMyEventCollection(1);
    ASSERT_TRUE(events);
    const auto shape = std::find_if(events->begin(), events->end(), [](const clsEvent& e) { return e.eventType == "m-fx"; });
    ASSERT_NE(shape, events->end());
    EXPECT_EQ(shape->eventName, "@Circle");
    EXPECT_EQ(shape->eventFixtureNumbers(), "9,");
}

// The sequence wizard waits on its effect page for the operator to apply a shape or an RGB
// macro (or to change a shape's step shift): then it moves on to its last page.
TEST_F(EffectTabsAppTest, AnAppliedShapeOrRgbMacroMovesTheSequenceWizardToItsLastPage)
{
    Context& ctx = app->context();
    auto select = [this](int32_t fixture) {
        clickEmptyStage(app->stage());
        app->stage().selectIcon(fixture, true);
        app->stage().Form_MouseUp(1, 0, 0, 0);
    };
    // The demo's moving head (pan and tilt) and its first par (RGB, no pan).
    ASSERT_GT(ctx.show.fixtureTypeSlot(ctx.show.fixtures[9].fixtureType).panChannel, 0);
    ASSERT_TRUE(ctx.show.fixtureTypeSlot(ctx.show.fixtures[5].fixtureType).rgbFixture);
    ASSERT_EQ(ctx.show.fixtureTypeSlot(ctx.show.fixtures[5].fixtureType).panChannel, 0);
    select(9);
    auto* wizard = qobject_cast<frmSequenceWizard*>(app->windows().open("sequence-wizard"));
    ASSERT_NE(wizard, nullptr);
    for (int next = 0; next < 6; ++next)
        QTest::mouseClick(wizard->cmdNext(), Qt::LeftButton);
    WizardController& pages = wizard->controller();
    ASSERT_EQ(pages.wizardPage, 7);
    ASSERT_TRUE(model().isTabActive(PaletteTabButton::Movements));
    click(1);
    EXPECT_EQ(pages.wizardPage, 8);
    EXPECT_EQ(wizard->cmdNext()->text(), "Save");

    // A changed step shift rewrites the shape, runs it again and moves the wizard on.
    pages.wizardPage = 7;
    const fs::path circle = home.path() / "Shapes" / "Circle.ASH";
    QSpinBox* box = app->paletteAdjust().views()->shapeBox();
    ASSERT_TRUE(box->isVisible());
    box->setValue(box->value() == 4 ? 5 : 4);
    const std::string bytes = readWholeFile(circle);
    ASSERT_GE(bytes.size(), 3U);
    EXPECT_EQ(static_cast<uint8_t>(bytes[bytes.size() - 3]), box->value());
    EXPECT_EQ(pages.wizardPage, 8);
    // A value the file cannot take is refused: no file, no shape, no page.
    pages.wizardPage = 7;
    const int32_t playback = ctx.show.currentPlayback;
    ctx.playbackOperations.clearSequenceInChaser(playback);
    ASSERT_EQ(ctx.playbackOperations.getMaxSteps(playback), 0);
    app->paletteAdjust().presses().stepShiftChange(300);
    EXPECT_TRUE(prompter.wasAsked("The step shift must be a number from 0 to 255."));
    EXPECT_EQ(ctx.playbackOperations.getMaxSteps(playback), 0);
    EXPECT_EQ(readWholeFile(circle), bytes);
    EXPECT_EQ(pages.wizardPage, 7);

    // An RGB fixture alone: the page asks for an RGB macro.
    select(5);
    pages.recieveStateChange(7);
    ASSERT_TRUE(model().isTabActive(PaletteTabButton::Rgb));
    ASSERT_TRUE(model().buttons().count(1));
    click(1);
    EXPECT_EQ(pages.wizardPage, 8);
}

// Without a sequence wizard open, a shape press makes none and records no extra step.
TEST_F(EffectTabsAppTest, AShapePressWithoutTheWizardOpensNone)
{
    clickEmptyStage(app->stage());
    app->stage().selectIcon(9, true);
    app->stage().Form_MouseUp(1, 0, 0, 0);
    app->context().show.currentPlayback = 1;
    window()->tabButton(PaletteTabButton::Movements)->click();
    click(1);
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<frmSequenceWizard*>(w), nullptr);
    EXPECT_EQ(app->context().playbackOperations.getMaxSteps(1), 20);
}

} // namespace
} // namespace brillor::test
