// The main thread's end of the MIDI ports: a drain asked for while a box waits for its
// answer (an event loop inside the code that opened it), or from inside a drain, runs only
// once that is over; with no inputs seated nothing is drained.
#include "io/remote/MidiInboxLink.h"

#include "support/CoreApp.h"

#include "engine/remote/MidiDispatch.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace brillor {
namespace {

struct RecordingInputs : MidiDrainPort {
    std::vector<std::string> calls;
    std::function<void()> during; // run inside the first drain
    void drain() override
    {
        calls.push_back("drain");
        if (std::function<void()> once = std::exchange(during, nullptr))
            once();
        calls.push_back("drained");
    }
};

// Runs the main thread's loop, as the program's own, until `done` or two seconds.
void runUntil(const std::function<bool()>& done)
{
    QEventLoop program;
    QElapsedTimer waited;
    waited.start();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (done() || waited.elapsed() > 2000)
            program.quit();
    });
    poll.start(10);
    program.exec();
}

struct Inbox : ::testing::Test {
    Inbox() { test::coreApp(); }
    MidiDispatch dispatch;
    MidiInboxLink link{dispatch};
    RecordingInputs inputs;
};

TEST_F(Inbox, ADrainAskedWhileABoxWaitsRunsAfterTheBoxIsGone)
{
    Subscription seat = link.inputs.take(inputs);
    bool boxOpen = false;
    std::vector<std::string> whileOpen;
    QTimer::singleShot(0, [&] {
        // A box waiting for its answer: the port's drain arrives meanwhile.
        QEventLoop box;
        boxOpen = true;
        link.requestDrain();
        QTimer::singleShot(150, &box, &QEventLoop::quit);
        box.exec();
        whileOpen = inputs.calls;
        boxOpen = false;
    });
    runUntil([&] { return !inputs.calls.empty(); });
    EXPECT_TRUE(whileOpen.empty());
    EXPECT_FALSE(boxOpen);
    EXPECT_EQ(inputs.calls, (std::vector<std::string>{"drain", "drained"}));
}

TEST_F(Inbox, ADrainAskedInsideADrainRunsAfterIt)
{
    Subscription seat = link.inputs.take(inputs);
    inputs.during = [this] { link.drain(); };
    link.drain();
    EXPECT_EQ(inputs.calls, (std::vector<std::string>{"drain", "drained"}));
    runUntil([&] { return inputs.calls.size() == 4; });
    EXPECT_EQ(inputs.calls, (std::vector<std::string>{"drain", "drained", "drain", "drained"}));
}

TEST_F(Inbox, NothingIsDrainedWhileTheInputsAreGone)
{
    {
        Subscription seat = link.inputs.take(inputs);
    }
    link.requestDrain();
    link.drain();
    QElapsedTimer waited;
    waited.start();
    runUntil([&] { return waited.elapsed() > 100; });
    EXPECT_TRUE(inputs.calls.empty());
}

} // namespace
} // namespace brillor
