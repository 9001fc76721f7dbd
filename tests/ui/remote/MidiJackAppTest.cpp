// Real MIDI into the running program: a control wing on the test's own JACK server (dummy
// driver, no sound card). The program opens the wing's ports, never its own; a note starts
// its button and is echoed; identical notes all arrive; a page key lights; quarter frames
// set the time code.
#include "../app/TestApp.h"

#include "engine/buttons/ButtonPages.h"
#include "engine/core/IniFile.h"
#include "engine/remote/MidiDispatch.h"
#include "engine/shell/TopBar.h"
#include "io/remote/MIDIEngine.h"
#include "engine/show/ZelIni.h"
#include "support/JackServer.h"
#include "support/JackWing.h"

#include <QTest>

#include <gmock/gmock.h>

#include <unistd.h>

namespace brillor::test {
namespace {

using Bytes = std::vector<uint8_t>;

class MidiJackApp : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::filesystem::path jackd = JackServer::findJackd();
        if (jackd.empty())
            GTEST_SKIP() << "jackd is not installed (scripts/deps.sh installs it)";
        ASSERT_TRUE(server.start(jackd));
        wing = std::make_unique<JackWing>();
        ASSERT_TRUE(wing->ok());
        ASSERT_EQ(prepareProgramFolder(home.path(), BRILLOR_SHARE_DIR), "");
        const auto notes = home / "Sequences" / "Demo" / "MIDIShortcuts.ini";
        writeIniString(notes, "60,1", "Page 1", "Dimmer Fade");
        writeIniString(notes, "60,1", "Channel", "1");
        writeIniString(notes, "Dimmer Fade", "Page 1", "60,1");
        BrillorAppOptions options = testAppOptions(
            home.path(), config.path(), prompter, computer,
            [this] { return std::make_unique<FakeDmxTransportFactory>(interfaces); },
            [] { return std::make_unique<QuietSocket>(); });
        options.midiApi = BrillorAppOptions::MidiApi::Jack;
        app = std::make_unique<BrillorApp>(std::move(options));
        ASSERT_EQ(app->start(), StartUpResult::Running);
        ASSERT_TRUE(QTest::qWaitFor([&] { return app->buttonPages().firstLoad(); }, 5000));
    }
    void TearDown() override
    {
        app.reset();
        wing.reset();
    }
    std::string tagOf(const std::string& name)
    {
        const ButtonPageModel& model = app->buttonPages().model;
        const int32_t i = model.getButtonIndex(name);
        return i > 0 ? model.button(i).tag : std::string("missing");
    }
    // What reached the wing, waiting for the message.
    bool wingGot(const Bytes& message, std::size_t times = 1)
    {
        return QTest::qWaitFor(
            [&] {
                const auto got = wing->received(0, 0);
                return static_cast<std::size_t>(std::count(got.begin(), got.end(), message)) >= times;
            },
            5000);
    }

    JackServer server{"brillor-app-" + std::to_string(getpid())};
    std::unique_ptr<JackWing> wing;
    TempDir home, config;
    ScriptedPrompter prompter;
    NoShutdown computer;
    std::vector<std::shared_ptr<FakeDmxInterface>> interfaces{std::make_shared<FakeDmxInterface>()};
    std::unique_ptr<BrillorApp> app;
};

TEST_F(MidiJackApp, TheWingDrivesTheProgramAndSeesItsLights)
{
    // The wing's ports, never the program's own.
    EXPECT_TRUE(app->topBar().controlWingConnected());
    EXPECT_TRUE(app->context().mainState.brillorControlWing);
    const ZelIni zel(home / "zel.ini");
    EXPECT_EQ(zel.midiInputDeviceName(1), "Brillor Control Wing:out");
    EXPECT_EQ(zel.midiInputDeviceName(2), "");
    EXPECT_THAT(app->topBar().getMidiInDevices(), ::testing::ElementsAre("Brillor Control Wing:out"));
    EXPECT_TRUE(wingGot({0x91, 98, 127})) << "page 1's key lit at start";

    // A note starts its button and comes back as it was sent.
    EXPECT_EQ(app->midi().openInputCount(), 1);
    wing->send({0x90, 60, 100});

    EXPECT_TRUE(QTest::qWaitFor([&] { return tagOf("Dimmer Fade") == "on"; }, 5000));
    EXPECT_TRUE(wingGot({0x90, 60, 100}));

    // Two identical messages both arrive.
    wing->send({0x90, 61, 100});
    wing->send({0x90, 61, 100});
    EXPECT_TRUE(wingGot({0x90, 61, 100}, 2));

    // Page key 2: page 2 shows and its key lights.
    wing->send({0x90, 99, 127});
    EXPECT_TRUE(QTest::qWaitFor([&] { return app->buttonPages().model.currentPage == "Page 2"; }, 5000));
    EXPECT_TRUE(wingGot({0x91, 99, 127}));

    // Quarter frames after a disorder: 04:03:02.01 at 25 frames.
    wing->send({0xF1, 0x30});
    for (uint8_t d : {0x01, 0x10, 0x22, 0x30, 0x43, 0x50, 0x64, 0x72})
        wing->send({0xF1, d});
    EXPECT_TRUE(QTest::qWaitFor([&] { return app->midiDispatch().currentTimeCode().format == "SMPTE 25"; }, 5000));
    EXPECT_EQ(app->midiDispatch().currentTimeCode().text(), "04:03:02.01");
}

} // namespace
} // namespace brillor::test
