// The visualizer window on its own: its load and a failing feed.
#include "engine/show/ChannelDisplayColours.h"
#include "engine/visualizer/VisualizerFeed.h"
#include "engine/visualizer/VisualizerScene.h"
#include "support/TempDir.h"
#include "ui/visualizer/SceneViews.h"
#include "ui/visualizer/orvixVisualizerForm.h"

#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace brillor::test {
namespace {

// Builds the visualizer form directly over a small hand-made show, without the program around it,
// and drives its feed by calling the timer and the output tick with chosen times. The form works
// on the show and the visible flag owned by the test fixture, so it has to be gone before the
// fixture is. What it reports goes through the recording host into lists the tests compare. A
// separate table test covers telling software renderers from graphics cards by name.
class VisualizerWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // One universe with one fixture whose dimmer is channel 1. Fixtures, types and channels
        // are all counted from 1, so dmxLevels[1] is the level that drives this fixture.
        show.channelCount = 512;
        show.redimForMoreUniverses(512);
        show.fixtureTypeCount = 1;
        show.fixtureTypeSlot(1).fixtureType = "Par 64";
        show.fixtureCount = 1;
        show.fixtures[1].fixtureType = 1;
        show.fixtures[1].fixtureDimmerChannel = 1;
    }
    orvixVisualizerForm* open()
    {
        VisualizerWindowParts parts{show,
                                    colours,
                                    home.path(),
                                    false,
                                    28800,
                                    home / "windows.ini",
                                    &visible,
                                    nullptr};
        parts.host = &host;
        auto* form = new orvixVisualizerForm(std::move(parts));
        // Closing the form also deletes it, which the failing feed test relies on. Tests that
        // never close it delete it themselves.
        form->setAttribute(Qt::WA_DeleteOnClose);
        return form;
    }

    TempDir home;
    ShowState show;
    ChannelDisplayColours colours;
    // The form sets this through the pointer it is given: true once it is loaded, false again when
    // it is destroyed.
    bool visible = false;
    std::vector<std::string> messages, logged, status;
    // Hears what the window tells into the lists above.
    struct Recorder final : VisualizerHost {
        explicit Recorder(VisualizerWindowTest& test) : t(test) {}
        void message(const std::string& text) override { t.messages.push_back(text); }
        void log(const std::string& text) override { t.logged.push_back(text); }
        void statusText(const std::string& text) override { t.status.push_back(text); }
        VisualizerWindowTest& t;
    } host{*this};
};

TEST_F(VisualizerWindowTest, LoadBuildsTheSceneWithItsDefaultPictures)
{
    orvixVisualizerForm* form = open();
    EXPECT_TRUE(visible);
    EXPECT_TRUE(messages.empty()); // the default pictures were drawn into the empty folder
    EXPECT_EQ(form->scene().fixtureNumbers(), std::vector<int32_t>{1});
    EXPECT_EQ(form->scene().textures().size(), 7u);
    EXPECT_EQ(form->scene().viewRotation().x, 4);
    EXPECT_FALSE(form->scene().shadows());
    EXPECT_EQ(form->feed().fogDensityFactor, 0.45f);
    EXPECT_TRUE(form->feedRunning());
    show.dmxLevels[1] = 255;
    // Runs one feed step directly, with no waiting for a tick. A full level of 255 gives the
    // fixture an intensity of 115.
    form->HiResTimer1_Timer();
    EXPECT_EQ(form->scene().fixture(1)->intensity, 115);
    delete form;
    EXPECT_FALSE(visible);
}

// The feed runs from the output ticks, once every 45 ms of them, and not while stopped.
TEST_F(VisualizerWindowTest, TheFeedTicksFromTheOutputTickAtItsOwnPace)
{
    orvixVisualizerForm* form = open();
    ASSERT_TRUE(form->feedRunning());
    const auto intensity = [&] { return form->scene().fixture(1)->intensity; };
    show.dmxLevels[1] = 255;
    form->outputTick(1000);
    EXPECT_EQ(intensity(), 115) << "the first tick after the start feeds";
    // The level changes between ticks, so an intensity still at 115 proves that no feed ran, and 0
    // proves that one did.
    show.dmxLevels[1] = 0;
    form->outputTick(1025);
    EXPECT_EQ(intensity(), 115) << "25 ms on: not yet";
    form->outputTick(1050);
    EXPECT_EQ(intensity(), 0) << "45 ms passed";

    form->setFeedRunning(false);
    show.dmxLevels[1] = 255;
    // Seventeen ticks, from 1075 to 1475, cover far more than 45 ms, so only the stopped state can
    // hold the feed back.
    for (int64_t t = 1075; t < 1500; t += 25)
        form->outputTick(t);
    EXPECT_EQ(intensity(), 0) << "a stopped feed stays still";
    form->setFeedRunning(true);
    form->outputTick(1500);
    EXPECT_EQ(intensity(), 115) << "started again, the next output tick feeds";
    delete form;
}

TEST_F(VisualizerWindowTest, AFailingFeedIsLoggedOnceAndClosesAfterTheTick)
{
    // The form deletes itself during this test, and only a guarded pointer can show that without
    // touching freed memory.
    QPointer<orvixVisualizerForm> form = open();
    form->show();
    form->feedFailed("Subscript out of range");
    // A second failure must add nothing: the log and the status each keep one entry, with the text
    // of the first.
    form->feedFailed("again");
    EXPECT_FALSE(form->feedRunning());
    const std::string text = "Error in 3D visualizer:Subscript out of range ,try Restarting Application to resolve";
    EXPECT_EQ(logged, std::vector<std::string>{text});
    EXPECT_EQ(status, std::vector<std::string>{text});
    EXPECT_TRUE(messages.empty());
    ASSERT_FALSE(form.isNull()); // still there inside the tick
    // The close waits for the event loop, so that the form is not destroyed while its own tick is
    // still running. Waiting here lets it happen.
    QTest::qWait(20);
    EXPECT_TRUE(form.isNull());
    EXPECT_FALSE(visible);
}

// A GL drawn by the processor spreads every frame over all cores: such a session gets the
// QPainter view, whose frames keep to a share of one thread.
TEST(SceneViewChoiceTest, SoftwareRasterisersAreToldFromGraphicsCards)
{
    // Some card names share words with the software ones: the Radeon entry also contains LLVM, and
    // the Intel entry starts with Mesa like the swrast one. Matching on either word alone would
    // put real cards on the slow path.
    const struct {
        const char* renderer;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa DRI swrast", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", false},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(softwareRenderer(QString::fromLatin1(c.renderer)), c.software) << c.renderer;
}

} // namespace
} // namespace brillor::test
