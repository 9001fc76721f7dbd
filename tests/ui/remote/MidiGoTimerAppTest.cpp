// The GO timer in the running program: every message starts its own 10 ms timer carrying
// that message, so a GO note followed at once by anything still reaches the GO handler,
// and two notes reach it once each.
#include "../app/TestApp.h"

#include "engine/remote/MidiDispatch.h"

#include <QTest>

#include <gtest/gtest.h>

namespace brillor::test {
namespace {

using MidiGoTimerApp = DemoApp;

TEST_F(MidiGoTimerApp, EachMessageReachesTheGoHandlerOnceWithItself)
{
    MidiDispatch& dispatch = app->midiDispatch();
    std::vector<MidiTexts> go;
    const Subscription heard = dispatch.midiGO.subscribe([&go](const MidiTexts& m) { go.push_back(m); });
    const uint8_t goNote[] = {0x90, 49, 127}, fader[] = {0xB0, 48, 20}, second[] = {0x90, 54, 127};
    dispatch.receive(goNote);
    dispatch.receive(fader);
    EXPECT_TRUE(go.empty()) << "not before the timer";
    EXPECT_TRUE(QTest::qWaitFor([&] { return go.size() == 2; }, 2000));
    EXPECT_EQ(go, (std::vector<MidiTexts>{{"49", "1", "127"}, {"48", "33", "20"}}));

    go.clear();
    dispatch.receive(goNote);
    dispatch.receive(second);
    EXPECT_TRUE(QTest::qWaitFor([&] { return go.size() == 2; }, 2000));
    QTest::qWait(30);
    EXPECT_EQ(go, (std::vector<MidiTexts>{{"49", "1", "127"}, {"54", "1", "127"}}));
}

} // namespace
} // namespace brillor::test
