// The held-channel walk against the dense walk. Two programs run side by side from one
// random script: in one every playback walks the channels it holds, in the other every
// playback walks every channel of the show, as the engine used to. After every output tick
// every live level, blind value, USB frame and Art-Net datagram must be equal; the first
// difference names the tick, the channel and both values.
//
// The script loads sequence files while playbacks run, at mixed priorities (10 included),
// with crossfades, delays, follows, wait-for-GO, jumps, reverse running and blind, some of
// them fading from the current look and some on a few universes of a larger show; it moves
// the playback dimmers and the grand master, fades out, clears and releases (pan and tilt
// rest at 128), edits steps (values, record, insert, delete) with undo snapshots and
// undoes them, reads loaded files again (some written anew meanwhile), takes holds and
// repatches channels between ticks. The held lists grow and
// shrink on the way; the dense walk never shrinks. After every action the lists, which
// follow step edits without reading every row, must hold all a listing afresh holds.

#include "engine/output/ArtNetSender.h"
#include "engine/output/DmxOutput.h"
#include "engine/mainwindow/PlaybackWindowAdapter.h"
#include "engine/mainwindow/RegistryPlaybackHost.h"
#include "support/FakePlaybackNeighbours.h"
#include "engine/playback/SequenceFile.h"
#include "engine/Context.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace brillor {
namespace {

struct RecordingUsb : UsbUniverseOutput {
    int32_t universe;
    std::array<int32_t, kDmxFrameSize> frame{};
    explicit RecordingUsb(int32_t u) : universe(u) {}
    bool isOutputMode() const override { return true; }
    int32_t universeNumber() const override { return universe; }
    void sendDmxData(std::span<const int32_t, kDmxFrameSize> data) override
    {
        std::copy(data.begin(), data.end(), frame.begin());
    }
};

struct RecordingSocket final : DatagramSocket {
    std::vector<std::vector<uint8_t>> sent; // the datagrams of the last frame
    std::string open(const std::string&, uint16_t) override { return {}; }
    bool send(std::span<const uint8_t> d) override
    {
        sent.emplace_back(d.begin(), d.end());
        return true;
    }
    void close() override {}
};

struct Outputs : DmxOutputs {
    std::vector<std::unique_ptr<RecordingUsb>> usb;
    ArtNetOutput* artNet = nullptr;
    bool usbOutputActive() const override { return true; }
    int32_t usbInterfaceCount() const override { return static_cast<int32_t>(usb.size()); }
    UsbUniverseOutput& usbInterface(int32_t i) override { return *usb[static_cast<std::size_t>(i)]; }
    ArtNetOutput* artNetOutput() override { return artNet; }
};

// The show both programs start from.
struct ShowPlan {
    int32_t universes = 1;
    int32_t playbacks = 1;
    int32_t intervalMs = 20;
    std::vector<int32_t> priorities;
};

// One program: the show, its playback windows, the output tick and recording outputs.
class Program {
public:
    Program(const ShowPlan& plan, bool dense, const std::filesystem::path& folder, uint32_t seed)
        : context_(folder, prompter_), host_(context_.playbackRegistry, playbackNeighbours_.peers()), dense_(dense)
    {
        ShowState& show = context_.show;
        show.redimForMoreUniverses(plan.universes * kChannelsPerUniverse);
        std::mt19937 random(seed);
        auto chance = [&](int percent) { return static_cast<int>(random() % 100) < percent; };
        static const char* roles[] = {"dimmer", "dimmer", "pan", "tilt", "gobo", "red", "green", "blue"};
        for (int32_t c = 1; c <= show.channelCount; ++c) {
            const auto i = static_cast<std::size_t>(c);
            const std::string role = chance(15) ? "none" : roles[random() % 8];
            show.channelFunction[i] = role;
            show.fadeChannel[i] = chance(80) ? 1 : 0;
            show.fadeOutChannel[i] = role == "dimmer" || chance(10) ? 1 : 0;
            show.invertChannel[i] = chance(5) ? 1 : 0;
        }
        // Two fixture types: a moving light with fine pan and tilt and a dimmer, and a
        // colour mixer without a dimmer.
        ClsFixture& mover = show.fixtureTypeSlot(1);
        mover.ChannelsUsed = 6;
        mover.dimmmerChannel = 1;
        mover.panChannel = 2;
        mover.panFineChannel = 3;
        mover.tiltChannel = 4;
        mover.tiltFineChannel = 5;
        ClsFixture& mixer = show.fixtureTypeSlot(2);
        mixer.ChannelsUsed = 3;
        mixer.rgbFixture = true;
        mixer.redChannel = 1;
        mixer.greenChannel = 2;
        mixer.blueChannel = 3;
        int32_t start = 1 + static_cast<int32_t>(random() % 20);
        int16_t count = 0;
        while (start + 6 < show.channelCount && count < 40) {
            PlacedFixture& f = show.fixtures[static_cast<std::size_t>(++count)];
            const bool isMover = chance(50);
            f.fixtureType = static_cast<int16_t>(isMover ? 1 : 2);
            f.fixtureStartChannel = static_cast<int16_t>(start);
            if (isMover) {
                f.fixtureDimmerChannel = static_cast<int16_t>(start);
                f.fixturePanChannel = static_cast<int16_t>(start + 1);
                f.fixturePanFineChannel = static_cast<int16_t>(start + 2);
                f.fixtureTiltChannel = static_cast<int16_t>(start + 3);
                f.fixtureTiltFineChannel = static_cast<int16_t>(start + 4);
            }
            start += 6 + static_cast<int32_t>(random() % 60);
        }
        show.fixtureCount = count;

        playbackNeighbours_.outputIntervalMs = [interval = plan.intervalMs] { return interval; };
        playbackNeighbours_.grandMasterLevel = [this] { return grandMaster; };
        context_.playbackRegistry.setWindowFactory(
            [this] { return std::make_unique<PlaybackWindowAdapter>(context_.playbackContext, host_, context_.playbackRegistry); });
        for (int32_t n = 1; n <= plan.playbacks; ++n) {
            context_.playbackRegistry.clkAddPlaybackControl(n, false, true, false);
            window(n).setPriority(plan.priorities[static_cast<std::size_t>(n - 1)]);
            playback(n).walkEveryChannel(dense_);
        }
        for (int32_t u = 1; u <= plan.universes; ++u)
            outputs_.usb.push_back(std::make_unique<RecordingUsb>(u));
        sender_ = std::make_unique<ArtNetSender>(socket_, folder / "zel.ini");
        sender_->startArtNet();
        outputs_.artNet = sender_.get();
        context_.outputLoop.setOutputs(&outputs_);
    }

    PlaybackWindow& window(int32_t n) { return context_.playbackRegistry.window(n); }
    Playback& playback(int32_t n) { return static_cast<PlaybackWindowAdapter&>(window(n)).playback(); }
    ShowState& show() { return context_.show; }

    void tick()
    {
        socket_.sent.clear();
        context_.outputLoop.tick(now_);
        now_ += 20;
    }

    const std::vector<std::vector<uint8_t>>& datagrams() const { return socket_.sent; }
    const RecordingUsb& usb(std::size_t u) const { return *outputs_.usb[u]; }
    std::size_t usbCount() const { return outputs_.usb.size(); }

    int16_t grandMaster = 100;

private:
    test::ScriptedPrompter prompter_;
    Context context_;
    test::FakePlaybackNeighbours playbackNeighbours_;
    RegistryPlaybackHost host_;
    bool dense_;
    Outputs outputs_;
    RecordingSocket socket_;
    std::unique_ptr<ArtNetSender> sender_;
    int64_t now_ = 0;
};

// A random sequence file: some sparse, some dense, with the step times, jumps and
// wait-for-GO steps of a real show.
SequenceData randomSequence(std::mt19937& random, int32_t showUniverses)
{
    SequenceData data;
    const int32_t universes = 1 + static_cast<int32_t>(random() % static_cast<uint32_t>(showUniverses + 1));
    const int32_t steps = 1 + static_cast<int32_t>(random() % 6);
    data.resize(universes, steps);
    const bool sparse = random() % 3 != 0;
    // Some sequences hold values on their last universe or two only.
    const int32_t firstUsed = random() % 3 == 0 ? std::max(1, universes - static_cast<int32_t>(random() % 2)) : 1;
    static const float fades[] = {0.0f, 0.05f, 0.1f, 0.3f, 0.6f, 1.0f};
    static const float delays[] = {0.0f, 0.0f, 0.0f, 0.1f, 0.25f};
    for (int32_t u = firstUsed; u <= universes; ++u) {
        SequenceUniverse& uni = data.universes[static_cast<std::size_t>(u - 1)];
        const int32_t used = sparse ? static_cast<int32_t>(random() % 12) : 60 + static_cast<int32_t>(random() % 200);
        for (int32_t k = 0; k < used; ++k) {
            const int32_t a = 1 + static_cast<int32_t>(random() % kSequenceAddresses);
            uni.mask[static_cast<std::size_t>(a - 1)] = random() % 4 == 0 ? 0 : 255;
            for (int32_t s = 1; s <= steps; ++s)
                uni.level(s, a) = static_cast<uint8_t>(random() % 3 == 0 ? 0 : random() % 256);
        }
    }
    for (SequenceStep& step : data.steps) {
        step.fadeUpTime = fades[random() % 6];
        step.fadeDownTime = fades[random() % 6];
        step.delayUpTime = delays[random() % 5];
        step.delayDownTime = delays[random() % 5];
        step.followTime = random() % 5 == 0 ? 0.15f : 0.0f;
        step.waitForGo = random() % 8 == 0;
        step.nextScene = random() % 6 == 0 ? 1 + static_cast<int32_t>(random() % static_cast<uint32_t>(steps)) : 0;
    }
    data.useMotionfade = random() % 6 != 0;
    data.triggerModeText = random() % 5 == 0 ? "0" : "1";
    return data;
}

// The first place where the two programs differ after a tick, empty when none.
std::string firstDifference(Program& list, Program& dense, int tick)
{
    std::ostringstream out;
    ShowState& a = list.show();
    ShowState& b = dense.show();
    for (int32_t c = 1; c <= a.channelCount; ++c) {
        const auto i = static_cast<std::size_t>(c);
        if (a.dmxLevels[i] != b.dmxLevels[i]) {
            out << "tick " << tick << ", channel " << c << ": live level " << a.dmxLevels[i] << ", dense walk "
                << b.dmxLevels[i];
            return out.str();
        }
        if (a.blindValues[i] != b.blindValues[i]) {
            out << "tick " << tick << ", channel " << c << ": blind value " << a.blindValues[i] << ", dense walk "
                << b.blindValues[i];
            return out.str();
        }
    }
    for (std::size_t u = 0; u < list.usbCount(); ++u)
        for (std::size_t k = 0; k < kDmxFrameSize; ++k)
            if (list.usb(u).frame[k] != dense.usb(u).frame[k]) {
                out << "tick " << tick << ", channel " << u * kDmxFrameSize + k + 1 << ": USB frame "
                    << list.usb(u).frame[k] << ", dense walk " << dense.usb(u).frame[k];
                return out.str();
            }
    if (list.datagrams().size() != dense.datagrams().size()) {
        out << "tick " << tick << ": " << list.datagrams().size() << " Art-Net datagrams, dense walk "
            << dense.datagrams().size();
        return out.str();
    }
    for (std::size_t d = 0; d < list.datagrams().size(); ++d) {
        const auto& x = list.datagrams()[d];
        const auto& y = dense.datagrams()[d];
        for (std::size_t k = 0; k < std::min(x.size(), y.size()); ++k)
            if (x[k] != y[k]) {
                out << "tick " << tick << ", channel " << d * kDmxFrameSize + (k >= 18 ? k - 17 : 0)
                    << ": Art-Net byte " << k << " of universe " << d + 1 << " is " << int{x[k]} << ", dense walk "
                    << int{y[k]};
                return out.str();
            }
    }
    return {};
}

// One operator action, the same on both programs.
void act(Program& program, const std::vector<std::filesystem::path>& files, uint32_t pick,
         int32_t playbacks)
{
    std::mt19937 r(pick); // the action's own numbers, equal for both programs
    const int32_t n = 1 + static_cast<int32_t>(r() % static_cast<uint32_t>(playbacks));
    PlaybackWindow& w = program.window(n);
    Playback& p = program.playback(n);
    ShowState& show = program.show();
    const auto channel = [&] { return 1 + static_cast<int32_t>(r() % static_cast<uint32_t>(show.channelCount)); };
    switch (r() % 21) {
    case 0:
    case 1:
        w.loadSeqenceIntoMemory(files[r() % files.size()].string(), static_cast<int32_t>(r() % 3));
        if (r() % 2 == 0)
            w.cmdGo_Click();
        break;
    case 2:
    case 3:
        w.cmdGo_Click();
        break;
    case 4:
        (r() % 2 == 0) ? w.cmdFoward_Click() : w.cmdBack_Click();
        break;
    case 5:
        w.fadeOutFromCurrent(true, w.returnMyCurrentStep());
        break;
    case 6:
        w.setBlindMode(!w.getBlindMode());
        break;
    case 7:
        w.setTheSliderValue(static_cast<int32_t>(r() % 101), r() % 4 == 0);
        break;
    case 8:
        program.grandMaster = static_cast<int16_t>(r() % 101);
        for (int32_t k = 1; k <= playbacks; ++k)
            program.window(k).changeGrandMaster();
        break;
    case 9: {
        static const int32_t priorities[] = {1, 5, 7, 10};
        w.setPriority(priorities[r() % 4]);
        w.takeOverHighPriorityChannels();
        break;
    }
    case 10:
    case 11: {
        // A step edit, through the value setter or the row as the editors write it.
        const int32_t step = 1 + static_cast<int32_t>(r() % static_cast<uint32_t>(std::max(p.stepCount, 1)));
        const int32_t c = channel();
        const auto v = static_cast<int32_t>(r() % 256);
        if (r() % 2 == 0)
            p.setStepValue(c, step, v);
        else if (p.validStep(step))
            p.stepRow(step)[c] = v;
        break;
    }
    case 12:
        (r() % 3 == 0) ? w.clearsequence() : w.releaseMyLoneChannels();
        break;
    case 13:
        w.cmdClear_Click();
        break;
    case 14:
        w.reverseChase(r() % 2 == 0);
        break;
    case 15: {
        // A hold taken or let go between ticks.
        const auto c = static_cast<std::size_t>(channel());
        show.spotlightChannel[c] = show.spotlightChannel[c] != 0 ? 0 : 1;
        break;
    }
    case 16: {
        // A channel repatched between ticks.
        const auto c = static_cast<std::size_t>(channel());
        show.raisePatchChanged();
        show.channelFunction[c] = show.channelFunction[c] == "none" ? "dimmer" : "none";
        break;
    }
    case 17:
        // A load that fades from the current look, as a button or the desk loads.
        w.loadSeqenceIntoMemory(files[r() % files.size()].string(), static_cast<int32_t>(r() % 3));
        w.fadeFromCurrent(1, r() % 4 != 0, 0);
        break;
    case 18:
        // A step edit after an undo snapshot.
        w.addUndo();
        switch (r() % 4) {
        case 0:
            w.recordScene(r() % 2 == 0);
            break;
        case 1:
            w.insertscene(r() % 2 == 0, r() % 3 == 0);
            break;
        case 2:
            w.clkDeleteScene_Click();
            break;
        default:
            w.updateCurrentSceneValues();
            break;
        }
        break;
    case 19:
        w.undo();
        break;
    case 20:
        // The loaded file read again, as the button page does after a fade-out ends (the
        // file may have been written anew since).
        w.refreshPlaybackChannels();
        break;
    }
}

TEST(HeldChannelEquivalence, EveryTickMatchesTheDenseWalk)
{
    constexpr int kSeeds = 16;
    constexpr int kTicks = 400;
    for (uint32_t seed = 1; seed <= kSeeds; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        test::TempDir dir;
        std::mt19937 random(seed);
        ShowPlan plan;
        // Every fourth show is larger, its sequences on a few of its universes.
        plan.universes = seed % 4 == 0 ? 12 + static_cast<int32_t>(random() % 5) : 1 + static_cast<int32_t>(random() % 8);
        plan.playbacks = 1 + static_cast<int32_t>(random() % 12);
        plan.intervalMs = random() % 2 == 0 ? 20 : 33;
        static const int32_t priorities[] = {1, 5, 5, 7, 10};
        for (int32_t n = 0; n < plan.playbacks; ++n)
            plan.priorities.push_back(priorities[random() % 5]);
        std::vector<std::filesystem::path> files;
        for (int k = 0; k < 6; ++k) {
            files.push_back(dir / ("seq" + std::to_string(k) + ".asq"));
            ASSERT_EQ(SequenceFile::write(files.back(), randomSequence(random, plan.universes)), "");
        }
        Program list(plan, false, dir.path(), seed);
        Program dense(plan, true, dir.path(), seed);

        // Every playback starts with a sequence and runs.
        for (int32_t n = 1; n <= plan.playbacks; ++n) {
            const auto file = files[random() % files.size()].string();
            for (Program* program : {&list, &dense}) {
                program->window(n).loadSeqenceIntoMemory(file, 2);
                program->window(n).cmdGo_Click();
            }
        }
        for (int tick = 1; tick <= kTicks; ++tick) {
            // Now and then a sequence file is written anew on disk, under both programs.
            if (random() % 100 < 2) {
                const SequenceData rewritten = randomSequence(random, plan.universes);
                ASSERT_EQ(SequenceFile::write(files[random() % files.size()], rewritten), "");
            }
            if (random() % 100 < 12) {
                const uint32_t pick = static_cast<uint32_t>(random());
                act(list, files, pick, plan.playbacks);
                act(dense, files, pick, plan.playbacks);
                // The list an edit left behind holds at least what a listing from every
                // row holds (the lists follow edits without reading the other rows).
                for (int32_t n = 1; n <= plan.playbacks; ++n) {
                    Playback& p = list.playback(n);
                    const std::vector<int32_t> kept = p.heldChannels();
                    p.walkEveryChannel(false); // lists again from every row
                    const std::vector<int32_t>& fresh = p.heldChannels();
                    const auto missing = std::find_if(fresh.begin(), fresh.end(), [&](int32_t c) {
                        return !std::binary_search(kept.begin(), kept.end(), c);
                    });
                    ASSERT_TRUE(missing == fresh.end())
                        << "tick " << tick << ", playback " << n << ": channel " << *missing << " left the list";
                }
            }
            list.tick();
            dense.tick();
            const std::string difference = firstDifference(list, dense, tick);
            ASSERT_TRUE(difference.empty()) << difference;
        }
    }
}

} // namespace
} // namespace brillor
