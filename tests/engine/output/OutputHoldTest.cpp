// Every call the DMX input session and the timing window make on an interface's transport
// comes while the frame output is held off, and the output timer comes back as it was.

#include "engine/output/DmxDongleCollection.h"
#include "engine/output/DmxInputSession.h"
#include "engine/output/DmxTimingModel.h"
#include "engine/output/OutputHold.h"

#include "engine/show/ShowState.h"
#include "support/FakeDmxInterface.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace brillor {
namespace {

// Stands in for the output timer: it remembers the last switch and reports it back, which lets a
// hold restore what it found.
struct TimerHost final : DmxScanHost {
    bool on = true;
    void setOutputTimerEnabled(bool enabled) override { on = enabled; }
    bool outputTimerEnabled() const override { return on; }
};

// The second number counts a part of the first: calls made on a transport while the timer was
// still on.
struct CallCount {
    int calls = 0;
    int whileOutputRuns = 0;
};

// The fake interface's transport, counting the calls made while the output timer runs.
class WatchedTransport final : public ByteTransport {
public:
    // Owns the wrapped transport but only refers to the host and the counter, so both must outlive
    // it.
    WatchedTransport(std::unique_ptr<ByteTransport> inner, const TimerHost& host, CallCount& count)
        : inner_(std::move(inner)), host_(host), count_(count)
    {
    }
    // The comma operator runs note() first, so the timer state is sampled before the real call is
    // made. The other overrides do the same.
    int32_t open(int32_t i) override { return note(), inner_->open(i); }
    void close() override { note(), inner_->close(); }
    int32_t setTimeouts(int32_t r, int32_t w) override { return note(), inner_->setTimeouts(r, w); }
    int32_t read(std::span<uint8_t> b, std::size_t& n) override { return note(), inner_->read(b, n); }
    int32_t write(std::span<const uint8_t> b, std::size_t& n) override { return note(), inner_->write(b, n); }
    int32_t purge(uint32_t m) override { return note(), inner_->purge(m); }
    int32_t getStatus(TransportStatus& s) override { return note(), inner_->getStatus(s); }
    int32_t userAreaSize(uint32_t& s) override { return note(), inner_->userAreaSize(s); }
    int32_t userAreaRead(std::span<uint8_t> b, std::size_t& n) override { return note(), inner_->userAreaRead(b, n); }
    int32_t userAreaWrite(std::span<const uint8_t> b) override { return note(), inner_->userAreaWrite(b); }

private:
    void note()
    {
        ++count_.calls;
        count_.whileOutputRuns += host_.on ? 1 : 0;
    }
    std::unique_ptr<ByteTransport> inner_;
    const TimerHost& host_;
    CallCount& count_;
};

// Wraps every transport it creates, and all of them add to one shared counter, whichever object
// asked for the transport.
class WatchedFactory final : public ByteTransportFactory {
public:
    WatchedFactory(std::vector<std::shared_ptr<test::FakeDmxInterface>> devices, const TimerHost& host,
                   CallCount& count)
        : inner_(std::move(devices)), host_(host), count_(count)
    {
    }
    std::unique_ptr<ByteTransport> create() override
    {
        return std::make_unique<WatchedTransport>(inner_.create(), host_, count_);
    }

private:
    test::FakeDmxTransportFactory inner_;
    const TimerHost& host_;
    CallCount& count_;
};

// Member order matters here: host, count and devices come before the factory that uses them, and
// the factory and show before the collection. The session, declared after the collection, is
// destroyed before it.
struct Rig {
    Rig()
    {
        show.redimForMoreUniverses(512);
        // The scan has to come first, because at(1) below needs the interfaces to exist. The host
        // is attached afterwards.
        dongles.scanInterfaces();
        dongles.setHost(&host);
        // One timing model works on the second interface of the collection; the other is given
        // none and has to get its own transport from the factory.
        timing.emplace(&dongles.at(1), &factory, &dongles);
        ownTiming.emplace(nullptr, &factory, &dongles);
    }
    TimerHost host;
    CallCount count;
    std::vector<std::shared_ptr<test::FakeDmxInterface>> devices{std::make_shared<test::FakeDmxInterface>(),
                                                                 std::make_shared<test::FakeDmxInterface>()};
    WatchedFactory factory{devices, host, count};
    ShowState show;
    DmxDongleCollection dongles{factory, show, {4, 6, 2}};
    // Held by pointer so that a case can destroy the session while input is still running.
    std::unique_ptr<DmxInputSession> session = std::make_unique<DmxInputSession>(&dongles);
    std::optional<DmxTimingModel> timing;
    std::optional<DmxTimingModel> ownTiming;
};

TEST(OutputHold, EveryInterfaceCallOfTheInputSessionAndTheTimingWindowComesWithTheOutputHeldOff)
{
    using Step = std::function<void(Rig&)>;
    const Step nothing = [](Rig&) {};
    const Step started = [](Rig& r) { r.session->start({0, 1}, 0); };
    const Step inInputMode = [&](Rig& r) {
        started(r);
        // The session started at time 0, so this step falls just when the settling time is over
        // and switches to input mode.
        r.session->step(DmxInputSession::kSettleMs);
    };
    // prepare brings the rig into the state a case starts from, and only the calls made by act are
    // judged.
    const struct {
        const char* name;
        Step prepare;
        Step act;
    } cases[] = {
        {"input starts: the interfaces are reopened", nothing, started},
        {"the pause is over: input mode", started, [](Rig& r) { r.session->step(DmxInputSession::kSettleMs); }},
        {"input stops: back to output", inInputMode, [](Rig& r) { r.session->stop(); }},
        {"the window goes while input runs", inInputMode, [](Rig& r) { r.session.reset(); }},
        {"a new start while input runs", inInputMode, [](Rig& r) { r.session->start({1}, 5000); }},
        {"the timing window loads", nothing, [](Rig& r) { r.timing->load(); }},
        {"a timing value changes", nothing,
         [](Rig& r) { r.timing->stepChanged(DmxTimingModel::breakTime, 180); }},
        {"standard defaults", nothing, [](Rig& r) { r.timing->useDefaultsReleased(true); }},
        {"factory settings", nothing, [](Rig& r) { r.timing->setNewDefaultsClicked(true); }},
        {"the timing window's own interface", nothing, [](Rig& r) { r.ownTiming->load(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        c.prepare(rig);
        // Forgets the calls of the scan and of prepare.
        rig.count = {};
        c.act(rig);
        // Without this check a case that never reached an interface would pass the next one for
        // nothing.
        EXPECT_GT(rig.count.calls, 0);
        EXPECT_EQ(rig.count.whileOutputRuns, 0);
        // The hold must also end, leaving the timer on as it was before.
        EXPECT_TRUE(rig.host.on);
    }
}

TEST(OutputHold, AnOutputAlreadyOffStaysOffAndNothingIsHeldWhereNothingChanges)
{
    Rig rig;
    rig.session->start({0}, 0);
    // The quit stops the output before the windows go.
    rig.host.on = false;
    rig.session->stop();
    EXPECT_FALSE(rig.host.on);
    {
        // Neither hold switched the timer off, so neither may switch it on when the scope ends.
        const OutputHold outer = rig.dongles.holdOutput();
        const OutputHold inner = rig.dongles.holdOutput();
        EXPECT_FALSE(rig.host.on);
    }
    EXPECT_FALSE(rig.host.on);

    // With the timer running, the outer hold is the one that switches it off, so only its end
    // brings the output back.
    rig.host.on = true;
    {
        const OutputHold outer = rig.dongles.holdOutput();
        {
            const OutputHold inner = rig.dongles.holdOutput();
        }
        EXPECT_FALSE(rig.host.on); // the inner hold found it off and leaves it so
    }
    EXPECT_TRUE(rig.host.on);

    // The input window's timer steps the session all the time: a step with nothing to
    // switch and a stop with nothing switched leave the output alone.
    struct Off final : DmxScanHost {
        // Counts switch-offs only. As this host reports the timer as on at all times, each
        // separate hold shows up as one more.
        int offs = 0;
        void setOutputTimerEnabled(bool on) override { offs += on ? 0 : 1; }
        bool outputTimerEnabled() const override { return true; }
    } counting;
    rig.dongles.setHost(&counting);
    DmxInputSession idle(&rig.dongles);
    // Nothing was started, so even a time far past the settling pause gives the session nothing to
    // switch.
    idle.step(1'000'000);
    idle.stop();
    EXPECT_EQ(counting.offs, 0);
    idle.start({0}, 0);
    EXPECT_EQ(counting.offs, 1);
    idle.step(1);
    EXPECT_EQ(counting.offs, 1); // still settling
    idle.step(DmxInputSession::kSettleMs);
    // One hold for the start and one for the change to input mode.
    EXPECT_EQ(counting.offs, 2);
    // The collection outlives this local host, so the pointer is cleared before the host goes out
    // of scope.
    rig.dongles.setHost(nullptr);
}

} // namespace
} // namespace brillor
