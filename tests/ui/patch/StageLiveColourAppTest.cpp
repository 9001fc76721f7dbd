// The stage's tiles in the running program show what the fixtures send: RGB pars set to full
// from the Faders tab or the command line show white tiles, whichever universe they are
// patched on, in the session that patched them, after the program starts and after a load.
#include "../app/TestApp.h"

#include "app/PaletteFadersWiring.h"
#include "app/PaletteWindowWiring.h"
#include "engine/core/ProfileLoader.h"
#include "engine/palettes/ChannelFader.h"
#include "engine/palettes/FadersTab.h"
#include "engine/patch/PatchCommit.h"
#include "engine/patch/PropertyLookup.h"
#include "engine/patch/StageView.h"
#include "engine/programmer/DeskSelection.h"
#include "engine/shell/TopBar.h"
#include "ui/patch/StageViewWindow.h"
#include "engine/show/ShowManager.h"
#include "ui/core/Twips.h"
#include "ui/palettes/WheelView.h"
#include "ui/palettes/frmPalettes.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <vector>

namespace brillor::test {
namespace {

class StageLiveColourAppTest : public DemoApp {
protected:
    void SetUp() override
    {
        DemoApp::SetUp();
        app->topBar().programmingMode();
        ASSERT_NE(app->paletteWindow().window(), nullptr);
    }
    // Eight pars of the shipped library on the universe given (1-based), from its channel 1.
    std::vector<int32_t> patchPars(int32_t universe)
    {
        Context& ctx = app->context();
        ShowState& show = ctx.show;
        while (show.universeCount() < universe) {
            show.channelCount += kChannelsPerUniverse;
            show.redimForMoreUniverses(show.channelCount);
        }
        EXPECT_TRUE(loadFixtureSub(ctx.profileWorkspace(), home.path() / "Fixtures/Generic/Generic RGB Par.FIX").loaded);
        PatchRequest request;
        request.universeIndex = universe - 1;
        request.startText = universe == 1 ? "301" : "1"; // clear of the demo's own fixtures
        request.countText = "8";
        const PatchOutcome outcome = app->patchCommit().commit(request);
        EXPECT_EQ(outcome.result, PatchResult::Patched) << outcome.message;
        std::vector<int32_t> pars;
        for (int32_t f = show.fixtureCount - 7; f <= show.fixtureCount; ++f)
            pars.push_back(f);
        return pars;
    }
    void select(const std::vector<int32_t>& fixtures)
    {
        clickEmptyStage(app->stage());
        for (int32_t f : fixtures)
            app->stage().selectIcon(f, true);
        app->stage().Form_MouseUp(1, 0, 0, 0);
    }
    // The command typed into the stage's command line and entered.
    void command(const char* text)
    {
        auto* box = app->stageWindow()->findChild<QLineEdit*>(QStringLiteral("txtCommandLine"));
        ASSERT_NE(box, nullptr);
        box->setText(QString::fromLatin1(text));
        QTest::keyRelease(box, Qt::Key_Return);
        ASSERT_EQ(box->text(), QString()) << text << " was refused";
    }
    // A few output ticks, each followed by the stage's simulation tick.
    void tick()
    {
        Context& ctx = app->context();
        for (int round = 0; round < 3; ++round) {
            ctx.outputLoop.tick(ctx.outputLoop.lastTickMs() + 50);
            app->stage().simulationTick();
        }
    }
    // The fixtures' red, green and blue go out at full and their tiles show white.
    void expectWhite(const std::vector<int32_t>& fixtures)
    {
        const ShowState& show = app->context().show;
        for (int32_t f : fixtures) {
            for (const char* role : {"red", "green", "blue"}) {
                const int32_t channel = returnAChannelNumberForAChannelName(show, role, f);
                ASSERT_GT(channel, 0) << role;
                EXPECT_EQ(show.dmxLevels[static_cast<std::size_t>(channel)], 255) << f << " " << role;
            }
            EXPECT_EQ(app->stage().icon(f).GetColor(), 0xFFFFFF) << "fixture " << f;
        }
    }
    // File > Load Show, the show file chosen in the dialog.
    void loadShow(const std::string& name)
    {
        app->showManager().finishPendingSave();
        prompter.fileAnswers.push_back((home.path() / "Configurations" / (name + ".ACF")).string());
        app->showManager().LOADCONFIG_Click();
        ASSERT_TRUE(app->context().show.configurationLoaded);
        app->topBar().programmingMode();
    }
    // Types 255 into the fader of a role, as the operator types it into its value box.
    void full(const std::string& role)
    {
        frmPalettes* window = app->paletteWindow().window();
        FadersTab& faders = app->paletteFaders().faders();
        int32_t fader = 0;
        for (int32_t i = 1; i <= faders.count(); ++i)
            if (faders.fader(i).channelName == role)
                fader = i;
        ASSERT_GT(fader, 0) << role;
        WheelView* view = window->wheel(fader);
        ASSERT_NE(view, nullptr);
        const QRect value = WheelView::partRect("value");
        prompter.inputAnswers.push_back("255");
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier,
                          QPoint(twipsToPixels(value.center().x()), twipsToPixels(value.center().y())));
    }
};

TEST_F(StageLiveColourAppTest, RgbParsAtFullShowWhiteTilesOnEveryUniverse)
{
    for (const int32_t universe : {1, 2}) {
        SCOPED_TRACE("universe " + std::to_string(universe));
        const std::vector<int32_t> pars = patchPars(universe);
        select(pars);
        app->paletteWindow().window()->tabButton(PaletteTabButton::Faders)->click();
        for (const char* role : {"red", "green", "blue"})
            full(role);
        Context& ctx = app->context();
        const ShowState& show = ctx.show;
        for (int round = 0; round < 3; ++round) {
            ctx.outputLoop.tick(ctx.outputLoop.lastTickMs() + 50);
            app->stage().simulationTick();
        }
        for (int32_t f : pars) {
            for (const char* role : {"red", "green", "blue"}) {
                const int32_t channel = returnAChannelNumberForAChannelName(show, role, f);
                ASSERT_GT(channel, (universe - 1) * kChannelsPerUniverse) << role;
                EXPECT_EQ(show.dmxLevels[static_cast<std::size_t>(channel)], 255) << f << " " << role;
            }
            EXPECT_EQ(app->stage().icon(f).GetColor(), 0xFFFFFF) << "fixture " << f;
            EXPECT_TRUE(app->stage().icon(f).shutterOpen()) << "fixture " << f;
        }
    }
}

// Pars typed to full on the command line: the demo's pars 5 to 8 as the program starts and
// after the demo is loaded again, pars patched on universe 2 in the session and after the
// show holding them is loaded.
TEST_F(StageLiveColourAppTest, ParsTypedToFullShowWhiteTilesAfterStartAndAfterALoad)
{
    const std::vector<int32_t> demoPars{5, 6, 7, 8};
    {
        SCOPED_TRACE("the demo as the program starts");
        command("5 thru 8 @ 100");
        tick();
        expectWhite(demoPars);
    }
    {
        SCOPED_TRACE("the demo loaded again");
        loadShow("Demo");
        command("5 thru 8 @ 100");
        tick();
        expectWhite(demoPars);
    }
    const std::vector<int32_t> pars = patchPars(2);
    const std::string range = std::to_string(pars.front()) + " thru " + std::to_string(pars.back()) + " @ 100";
    {
        SCOPED_TRACE("pars patched on universe 2 in this session");
        command(range.c_str());
        tick();
        expectWhite(pars);
    }
    {
        SCOPED_TRACE("those pars after a load");
        loadShow("Demo");
        ASSERT_EQ(app->context().show.fixtureCount, pars.back());
        command(range.c_str());
        tick();
        expectWhite(pars);
    }
}

} // namespace
} // namespace brillor::test
