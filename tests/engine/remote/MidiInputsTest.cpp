// Opening the inputs over ports the test makes up: ten at most, the wing's output by its
// device, maps by the stored names, never the program's own ports.
#include "engine/remote/MidiInputs.h"

#include "engine/core/IniFile.h"
#include "engine/show/ZelIni.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>

#include <stdexcept>

namespace brillor::test {
namespace {

using ::testing::ElementsAre;

// Runs MidiInputs against made-up port lists and checks which ports it opens, in what order and
// under which stored names. FakePorts writes each close and open into calls as text, so one
// comparison covers both the choice and the order. The fixture is itself the MidiInputsPort and
// gathers what is reported and what is logged. A test fills the ports and the names in zel, calls
// initMidi and reads the results; calls grows over several openings unless the test clears it.
struct FakePorts final : MidiPorts {
    std::vector<MidiPort> inputs, outputs;
    std::vector<std::string> calls;
    bool broken = false;
    std::vector<MidiPort> inputPorts() override
    {
        // Listing the inputs is where a missing MIDI system shows; the exception has to end inside
        // initMidi, since the tests call it unguarded.
        if (broken)
            throw std::runtime_error("no sequencer");
        return inputs;
    }
    std::vector<MidiPort> outputPorts() override { return outputs; }
    bool openInput(int slot, const MidiPort& port) override
    {
        // The attempt is recorded before the answer, so a port that refuses still shows in calls
        // with the slot it was given. Slots count from 0 here, the stored names from 1.
        calls.push_back("in " + std::to_string(slot) + " " + port.name);
        return port.name != "Dead:in";
    }
    bool openOutput(const MidiPort& port) override
    {
        calls.push_back("out " + port.name);
        return true;
    }
    void closeAll() override { calls.push_back("close"); }
};

MidiPort port(const std::string& client, const std::string& name, bool own = false)
{
    // The full name joins client and port, so port("Keys", "in") is "Keys:in", the text the
    // settings store.
    return {client + ":" + name, client, own};
}

class MidiInputsTest : public ::testing::Test, public MidiInputsPort {
protected:
    void report(const std::string& line) override { reported.push_back(line); }
    void log(const std::string& line) override { logged.push_back(line); }

    TempDir dir;
    ZelIni zel{dir / "zel.ini"};
    FakePorts ports;
    bool wing = false;
    // Built from the members above it, so those must stay declared first. The two vectors below
    // are built later, so nothing may be reported while this constructor runs.
    MidiInputs inputs{ports, zel, dir.path(), wing, *this};
    std::vector<std::string> reported, logged;
};

TEST_F(MidiInputsTest, EveryOtherInputOpensAndTheWingsOutputWithIt)
{
    // The second port is marked as the program's own. It is passed over and takes no slot, so the
    // third port gets slot 1.
    ports.inputs = {port("Keys", "in"), port("Brillor", "Brillor Wing Out", true), port("Brillor Control Wing", "out")};
    ports.outputs = {port("Keys", "thru"), port("Brillor Control Wing", "in")};
    inputs.initMidi();
    // The wing's output opens just before the wing's input. "Keys:thru" stays shut although an
    // input of the same client opens.
    EXPECT_THAT(ports.calls, ElementsAre("close", "in 0 Keys:in", "out Brillor Control Wing:in",
                                         "in 1 Brillor Control Wing:out"));
    EXPECT_TRUE(wing);
    EXPECT_TRUE(inputs.controlWingConnected());
    // The names of the opened ports are written back to the settings: slot 0 becomes stored name
    // 1.
    EXPECT_EQ(zel.midiInputDeviceName(1), "Keys:in");
    EXPECT_EQ(zel.midiInputDeviceName(2), "Brillor Control Wing:out");
    EXPECT_THAT(inputs.getMidiInDevices(), ElementsAre("Keys:in", "Brillor Control Wing:out"));
}

TEST_F(MidiInputsTest, TwoInputsAndOneOutputOpenNoWing)
{
    ports.inputs = {port("Keys", "a"), port("Pads", "b")};
    ports.outputs = {port("Synth", "in")};
    inputs.initMidi();
    EXPECT_THAT(ports.calls, ElementsAre("close", "in 0 Keys:a", "in 1 Pads:b"));
    EXPECT_FALSE(wing);
}

TEST_F(MidiInputsTest, TenAtMostAndTheRestIsReportedOnce)
{
    for (int i = 1; i <= 12; ++i)
        ports.inputs.push_back(port("Dev" + std::to_string(i), "in"));
    inputs.initMidi();
    inputs.initMidi();
    // Twelve ports on offer, ten opened in each of two runs, makes 20; the second run must not
    // repeat the report.
    EXPECT_EQ(std::count_if(ports.calls.begin(), ports.calls.end(), [](const std::string& c) { return c.starts_with("in "); }), 20);
    EXPECT_EQ(reported.size(), 1u);
    EXPECT_EQ(zel.midiInputDeviceName(10), "Dev10:in");
}

TEST_F(MidiInputsTest, DisabledInSlotOneOpensNothing)
{
    ports.inputs = {port("Keys", "in")};
    // The marker in the first stored name switches off all inputs. The old ones are still closed,
    // and the marker must survive instead of being replaced by a port name.
    zel.setMidiInputDeviceName(1, kMidiInputsDisabled);
    inputs.initMidi();
    EXPECT_THAT(ports.calls, ElementsAre("close"));
    EXPECT_EQ(zel.midiInputDeviceName(1), kMidiInputsDisabled);
}

TEST_F(MidiInputsTest, AStoredNameWithAMapTurnsTheWingOnAndRemaps)
{
    std::filesystem::create_directories(dir / "midiMaps");
    // A map is found by the stored device name plus ".ini". Its section is "note,channel", so note
    // 60 on channel 1 becomes 50.
    writeIniString(dir / "midiMaps" / "Pads:b.ini", "60,1", "note", "50");
    zel.setMidiInputDeviceName(2, "Pads:b");
    // Joined to the maps folder, this name would lead back up to the settings file itself.
    zel.setMidiInputDeviceName(1, "../zel"); // never read outside the maps
    ports.inputs = {port("Keys", "a"), port("Pads", "b")};
    inputs.initMidi();
    EXPECT_TRUE(wing);
    EXPECT_TRUE(inputs.map().active());
    EXPECT_EQ(inputs.map().deviceName(), "Pads:b");
    // A map alone sets the wing flag; this call stays false because no wing device is among the
    // inputs.
    EXPECT_FALSE(inputs.controlWingConnected());
    std::string note = "60", channel = "1";
    // Both texts are passed as variables because the map rewrites them in place.
    inputs.map().modifyMidi(note, channel);
    EXPECT_EQ(note, "50");
}

TEST_F(MidiInputsTest, FailuresAreReportedOnceAndOpenWhatCan)
{
    ports.inputs = {port("Dead", "in"), port("Keys", "in")};
    inputs.initMidi();
    inputs.initMidi();
    EXPECT_THAT(reported, ElementsAre("MIDI input cannot be opened: Dead:in"));
    ASSERT_EQ(inputs.openInputs().size(), 1u);
    // From here the listing throws. The text goes to the log once for two runs, and the inputs
    // opened before are no longer counted as open.
    ports.broken = true;
    inputs.initMidi();
    inputs.initMidi();
    EXPECT_EQ(reported.size(), 1u) << "no MIDI system is no news for the status line";
    EXPECT_EQ(logged.size(), 1u);
    EXPECT_TRUE(inputs.openInputs().empty());
    EXPECT_TRUE(inputs.getMidiInDevices().empty());
}

// The scheduler's time code: a device ticked opens when the settings left it shut, on the
// slot after the ones tried (a dead port keeps its slot), and the settings' inputs come back
// when time code goes off; one open already is used as it is.
TEST_F(MidiInputsTest, ATimeCodeDeviceOpensWhenShutAndTheSettingsReturnAfter)
{
    ports.inputs = {port("Dead", "in"), port("Clock", "mtc")};
    zel.setMidiInputDeviceName(1, kMidiInputsDisabled);
    inputs.initMidi();
    ports.calls.clear();
    // The argument counts devices from 0, so 1 is "Clock:mtc". The settings tried no port, so it
    // gets slot 0.
    ASSERT_TRUE(inputs.openTimeCodeInput(1));
    EXPECT_THAT(ports.calls, ElementsAre("in 0 Clock:mtc"));
    EXPECT_THAT(inputs.openInputs(), ElementsAre(port("Clock", "mtc")));
    ports.calls.clear();
    inputs.closeTimeCodeInput();
    EXPECT_THAT(ports.calls, ElementsAre("close"));
    EXPECT_TRUE(inputs.openInputs().empty());

    zel.setMidiInputDeviceName(1, "Dead:in");
    inputs.initMidi();
    ports.calls.clear();
    // Both ports were tried by initMidi and the clock is open on slot 1, so neither opening nor
    // closing time code touches a port.
    ASSERT_TRUE(inputs.openTimeCodeInput(1)) << "open since start";
    inputs.closeTimeCodeInput();
    EXPECT_TRUE(ports.calls.empty());

    ports.inputs.push_back(port("Late", "mtc")); // arrived after the opening
    ASSERT_TRUE(inputs.openTimeCodeInput(2));
    EXPECT_THAT(ports.calls, ElementsAre("in 2 Late:mtc"));
    ports.calls.clear();
    inputs.closeTimeCodeInput();
    // Going back to the settings lists the ports anew, so the late device is now opened as one of
    // the settings' inputs.
    EXPECT_THAT(ports.calls, ElementsAre("close", "in 0 Dead:in", "in 1 Clock:mtc", "in 2 Late:mtc"));
}

TEST_F(MidiInputsTest, ATimeCodeDeviceThatIsGoneOrDeadIsReported)
{
    ports.inputs = {port("Dead", "in")};
    zel.setMidiInputDeviceName(1, kMidiInputsDisabled);
    inputs.initMidi();
    // Only device 0 exists. The message counts from 1, so index 3 is reported as device 4.
    EXPECT_FALSE(inputs.openTimeCodeInput(3));
    EXPECT_FALSE(inputs.openTimeCodeInput(0));
    EXPECT_THAT(reported, ElementsAre("MIDI time code input is not there: device 4", "MIDI input cannot be opened: Dead:in"));
    EXPECT_TRUE(inputs.openInputs().empty());
}

} // namespace
} // namespace brillor::test
