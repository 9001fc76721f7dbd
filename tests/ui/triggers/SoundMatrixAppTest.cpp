// Sound to matrix in the running program on the demo show's "Wall" (8 x 4 RGB pixels at
// channels 101 to 196): a step "10,Wall,255,0" on playback 1 starts the effect and asks for
// sound capture (logged when it fails, never a box) each time the step starts, a spectrum
// block through the main window lights Wall's bottom rows red, and emptying the playback
// darkens only Wall's colour channels. The editor's Audio panel writes that step.
#include "../app/TestApp.h"
#include "support/FakePlaybackProgramPort.h"

#include "engine/triggers/AudioTriggerModel.h"
#include "app/MatrixEditorWiring.h"
#include "app/SoundMatrixWiring.h"
#include "engine/effects/MatrixEditorModel.h"
#include "engine/triggers/SoundToMatrixPanel.h"
#include "engine/triggers/clsSoundToMatrix.h"
#include "ui/core/SkinnedButton.h"
#include "ui/core/WindowFactories.h"
#include "ui/effects/frmGondiMatrix.h"
#include "ui/effects/frmSoundToMatrix.h"
#include "ui/mainwindow/frmPlayBackManager.h"

#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include <gmock/gmock.h>

namespace brillor::test {
namespace {

constexpr int32_t kWallFirst = 101, kWallLast = 196;
constexpr const char* kNoDevice = "Wave input device didn't open.";

class SoundMatrixApp : public DemoApp {
protected:
    void SetUp() override
    {
        DemoApp::SetUp();
        driveOutputByHand();
        for (int32_t n = 1; n <= 8; ++n)
            if (ops().getChaserFlag(n))
                ops().stopLoadedSequence(n);
        playback().clearsequence();
        ctx().show.currentPlayback = 1;
        // Capture as a machine without sound input answers it; the effects are the program's.
        PlaybackProgramPort* tools = programTools = ctx().playbackContext.program;
        program.onRefreshPreviewPicture = [tools](const std::filesystem::path& base) { tools->refreshPreviewPicture(base); };
        program.onEmbedPresets = [tools](clsPalettePreset& events, int32_t n) { tools->embedPresets(events, n); };
        program.onMakeSoundMatrixEffect = [tools] { return tools->makeSoundMatrixEffect(); };
        program.onStartForMatrix = [this] {
            ++captureAsked;
            return std::string(kNoDevice);
        };
        ctx().playbackContext.program = &program;
    }
    void TearDown() override
    {
        if (app)
            ctx().playbackContext.program = programTools;
        DemoApp::TearDown();
    }
    Context& ctx() { return app->context(); }
    PlaybackOperations& ops() { return ctx().playbackOperations; }
    PlaybackWindow& playback() { return *ctx().playbackRegistry.first(1); }
    void ticks(int32_t n)
    {
        for (int32_t i = 0; i < n; ++i)
            ctx().outputLoop.tick(ctx().outputLoop.lastTickMs() + 50);
    }
    int32_t level(int32_t c) const { return app->context().show.dmxLevels[static_cast<std::size_t>(c)]; }
    // The colour of Wall's pixel at a cell (1-based, y from the top).
    int32_t pixel(int32_t x, int32_t y)
    {
        const ShowState& show = ctx().show;
        for (int32_t f = 1; f <= show.fixtureCount; ++f) {
            const PlacedFixture& p = show.fixtures[static_cast<std::size_t>(f)];
            if (p.fixtureMatrixName == "Wall" && p.fixtureMatrixX == x && p.fixtureMatrixY == y) {
                const int32_t red = p.fixtureStartChannel;
                return level(red) + 256 * level(red + 1) + 65536 * level(red + 2);
            }
        }
        ADD_FAILURE() << "no pixel at " << x << "," << y;
        return -1;
    }
    std::string appLog() const
    {
        const auto log = home.path() / "app.log";
        return std::filesystem::exists(log) ? readFileBytes(log) : "";
    }

    int32_t captureAsked = 0;
    FakePlaybackProgramPort program;
    PlaybackProgramPort* programTools = nullptr;
};

// Loud enough for bars three high in every column but the bass one (two high) at the
// default sensitivity.
std::vector<float> strongBlock() { return std::vector<float>(1025, 20240.0f); }

TEST_F(SoundMatrixApp, StepCommandRunsTheEffectAndEmptyingDarkensOnlyWall)
{
    ops().pressRecord(1, true);
    ASSERT_EQ(ops().getMaxSteps(1), 1);
    ops().setSceneStringLong(1, "10,Wall,255,0", 1);
    playback().cmdGo_Click();
    ticks(4);
    EXPECT_TRUE(playback().returnAudioToMatrixStatus());
    EXPECT_GE(captureAsked, 1);
    EXPECT_THAT(prompter.messages(), ::testing::IsEmpty());
    EXPECT_NE(appLog().find(kNoDevice), std::string::npos) << appLog();

    ops().sendAudioDataToPlaybacks(strongBlock());
    constexpr int32_t R = 255, K = 0;
    for (int32_t x = 1; x <= 8; ++x) {
        EXPECT_EQ(pixel(x, 4), R) << x;             // the bottom row
        EXPECT_EQ(pixel(x, 3), x == 1 ? K : R) << x; // the bass column stands two high
        EXPECT_EQ(pixel(x, 2), K) << x;
        EXPECT_EQ(pixel(x, 1), K) << x;
    }

    // Emptied: Wall goes dark where no playback holds it; every other free channel stays.
    ShowState& show = ctx().show;
    std::vector<int32_t> others;
    for (int32_t c = 1; c <= show.channelCount; ++c)
        if ((c < kWallFirst || c > kWallLast) && show.channelOwner[static_cast<std::size_t>(c)] == 0) {
            show.dmxLevels[static_cast<std::size_t>(c)] = 77;
            others.push_back(c);
        }
    ASSERT_FALSE(others.empty());
    ops().clearSequenceInChaser(1);
    EXPECT_FALSE(playback().returnAudioToMatrixStatus());
    for (int32_t c = kWallFirst; c <= kWallLast; ++c)
        EXPECT_EQ(level(c), 0) << c;
    for (int32_t c : others)
        EXPECT_EQ(level(c), 77) << c;
    // A later block reaches no effect.
    ops().sendAudioDataToPlaybacks(strongBlock());
    EXPECT_EQ(pixel(1, 4), K);
}

// The running effect asks the beat detector's Sensitivity slider at each block: at its top
// the totals are not divided, and the same block stands every bar the matrix's full height.
TEST_F(SoundMatrixApp, TheBeatDetectorsSensitivityReachesTheRunningEffect)
{
    ops().pressRecord(1, true);
    ops().setSceneStringLong(1, "10,Wall,255,0", 1);
    playback().cmdGo_Click();
    ticks(4);
    ASSERT_TRUE(playback().returnAudioToMatrixStatus());

    app->audioTriggerModel().detector().controls.sensitivity = kSensitivityMax;
    ops().sendAudioDataToPlaybacks(strongBlock());
    for (int32_t x = 1; x <= 8; ++x)
        for (int32_t y = 1; y <= 4; ++y)
            EXPECT_EQ(pixel(x, y), 255) << x << "," << y;
}

TEST_F(SoundMatrixApp, AudioPanelWritesTheStepOnlyOncePatternAndNameAllowIt)
{
    frmGondiMatrix* editor = app->matrixEditor().openEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(editor->cmboMatrixList->text(), "Wall");
    QTest::mouseClick(editor->cmdAudio, Qt::LeftButton);
    frmSoundToMatrix* panel = app->soundMatrix().panelWindow();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(editor->modePanels->currentWidget(), panel);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->cmdPickSoundToMatrix->text(), "Pick Audio Mode");
    ASSERT_EQ(panel->cmdPickSoundToMatrix->items().size(), 8u);
    EXPECT_EQ(panel->cmdPickSoundToMatrix->items()[6].key, "Random Color Flash");

    // Before a pattern is picked neither preview writes anything.
    const int32_t steps = ops().getMaxSteps(1);
    QTest::mouseClick(panel->cmdPreviewSoundToMatrix, Qt::LeftButton);
    QTest::mouseClick(editor->cmdPreview, Qt::LeftButton);
    EXPECT_THAT(prompter.messages(), ::testing::ElementsAre("Pick Audio Mode", "Pick Audio Mode"));
    EXPECT_EQ(ops().getMaxSteps(1), steps);
    EXPECT_EQ(captureAsked, 0);

    emit panel->cmdPickSoundToMatrix->itemChosen(1);
    EXPECT_EQ(panel->cmdPickSoundToMatrix->text(), "Normal EQ");
    QTest::mouseClick(panel->cmdPreviewSoundToMatrix, Qt::LeftButton);
    ASSERT_GE(ops().getMaxSteps(1), 1);
    EXPECT_EQ(ops().getSceneStringLong(1, 1), "10,Wall,255,0");
    ticks(4);
    EXPECT_TRUE(playback().returnAudioToMatrixStatus());
    EXPECT_GE(captureAsked, 1);
    ops().sendAudioDataToPlaybacks(strongBlock());
    EXPECT_EQ(pixel(2, 4), 255);

    // Picking another pattern stops the effect until the next preview; the editor's own
    // Preview writes the step and plays too.
    emit panel->cmdPickSoundToMatrix->itemChosen(7);
    EXPECT_FALSE(playback().returnAudioToMatrixStatus());
    QTest::mouseClick(editor->cmdPreview, Qt::LeftButton);
    EXPECT_EQ(ops().getSceneStringLong(1, 1), "16,Wall,255,0");
    ticks(4);
    EXPECT_TRUE(playback().returnAudioToMatrixStatus());

    // A colour chosen in its box goes into the step at once; a cancelled dialog keeps it.
    prompter.colourAnswers.push_back(65280);
    QTest::mouseClick(panel->pctFrontColor, Qt::LeftButton);
    EXPECT_EQ(ops().getSceneStringLong(1, 1), "16,Wall,65280,0");
    QTest::mouseClick(panel->pctBackColor, Qt::LeftButton);
    EXPECT_EQ(ops().getSceneStringLong(1, 1), "16,Wall,65280,0");

    // A matrix whose name holds a comma would split the command: refused.
    ShowState& show = ctx().show;
    for (int32_t f = 1; f <= show.fixtureCount; ++f)
        if (show.fixtures[static_cast<std::size_t>(f)].fixtureMatrixName == "Wall")
            show.fixtures[static_cast<std::size_t>(f)].fixtureMatrixName = "Wall,East";
    app->matrixEditor().editor().chooseMatrix("Wall,East");
    prompter.asked.clear();
    QTest::mouseClick(panel->cmdPreviewSoundToMatrix, Qt::LeftButton);
    ASSERT_EQ(prompter.messages().size(), 1u);
    EXPECT_NE(prompter.messages()[0].find("comma"), std::string::npos);
    EXPECT_EQ(ops().getSceneStringLong(1, 1), "16,Wall,65280,0");
}

TEST_F(SoundMatrixApp, SmokeNameOpensTheAudioPageWithNormalEq)
{
    QWidget* w = app->windows().open("matrix:audio");
    auto* editor = qobject_cast<frmGondiMatrix*>(w);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->cmdAudio->themeColour(), 255);
    frmSoundToMatrix* panel = app->soundMatrix().panelWindow();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(editor->modePanels->currentWidget(), panel);
    EXPECT_EQ(panel->cmdPickSoundToMatrix->text(), "Normal EQ");
}

} // namespace
} // namespace brillor::test
